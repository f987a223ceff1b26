/*
 * Holds pointers to the main window's widgets, actions, menus and tool bar, and declares the
 * methods that build them in code. The private methods return nothing, so one step hands its
 * objects to the next through the pointer members, which makes their order matter. The pointers
 * start as null, so the window may use them only after setupUi. With no destructor here, freeing
 * is left to Qt's parent-child tree, and a pointer dangles once its object is deleted.
 */
#pragma once

// Only pointers to these types appear below, so declarations are enough; a source file that calls
// a method on one must include its header. They stand outside namespace Ui, as inside it they
// would name new types such as Ui::QLabel.
class BoardCardsWidget;
class BoardHitsTab;
class EquityEvolutionTab;
class EquityGraphTab;
class EquityTableTab;
class ManagedHandRangeLine;
class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QToolBar;
class QVBoxLayout;
class QWidget;
class TwoPlayerBoardHitsTab;
class Velmarquint;
class WinEvaluationTab;
class EV_FE_CalculationsTab;
class EquityTrainingTab;

namespace Ui {

// The main window's widgets, actions, menus and tool bar, built in code. Everything is a child of the window.
struct VelmarquintClass
{
    // Builds the widget tree, actions, menus, tool bar, buddies and tab order, sets the texts, makes the form's own
    // connections to the window's slots and selects the last tab ("Equity Graphs").
    void setupUi(Velmarquint* window);
    // Needs the objects that setupUi creates, as the pointers are null before that.
    void retranslateUi(QMainWindow* window);

    // An action is one object however many menus or tool bars show it, so its text, enabled state
    // and check mark are changed once, here, for all of them.
    QAction* action_New = nullptr;
    QAction* actionOpen_Analysis = nullptr;
    QAction* actionImportHandHistory = nullptr;
    QAction* actionSave_All_Scenarios = nullptr;
    QAction* actionSave_All_Scenarios_As = nullptr;
    QAction* actionTake_Screenshot = nullptr;
    QAction* action_Quit = nullptr;
    QAction* actionUndo = nullptr;
    QAction* actionRedo = nullptr;
    QAction* actionShow_Hint_Tooltips = nullptr;
    QAction* actionCalculate_Equity_Permanently = nullptr;
    QAction* action_Hide_Empty_Lines_in_Board_Hits_Tabs = nullptr;
    QAction* actionShow_Tab_Explanations = nullptr;
    QAction* actionShow_Plot_Explanation = nullptr;
    QAction* actionShow_EV_of_Single_Reactions = nullptr;
    QAction* actionColor_Coding = nullptr;
    QAction* actionOnline_Help = nullptr;
    QAction* actionRelease_Notes = nullptr;
    QAction* actionAbout = nullptr;
    QAction* actionCheck_for_Updates_at_Startup = nullptr;

    QWidget* centralWidget = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* secondRowWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;

    QWidget* mainRangesWidget = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QWidget* widget_2 = nullptr;
    QHBoxLayout* horizontalLayout_9 = nullptr;
    QLabel* label_4 = nullptr;
    // The combo box, not the window's own container of the same name, to which the hand history
    // import appends.
    QComboBox* scenarios = nullptr;
    QWidget* widget_8 = nullptr;
    QPushButton* editScenario = nullptr;
    QPushButton* addScenario = nullptr;
    QPushButton* deleteScenario = nullptr;
    QWidget* widget_3 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* label_58 = nullptr;
    ManagedHandRangeLine* player1Range = nullptr;
    QPushButton* selectPlayer1RangeButton = nullptr;
    QPushButton* selectPlayer1CardsButton = nullptr;
    QPushButton* clearPlayer1RangeButton = nullptr;
    QWidget* widget_4 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* label_59 = nullptr;
    ManagedHandRangeLine* player2Range = nullptr;
    QPushButton* selectPlayer2RangeButton = nullptr;
    QPushButton* selectPlayer2CardsButton = nullptr;
    QPushButton* clearPlayer2RangeButton = nullptr;
    BoardCardsWidget* boardCardsWidget = nullptr;

    QWidget* equityBlockWidget = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    // A separate object from actionCalculate_Equity_Permanently: Qt keeps the two check marks
    // equal only if they are connected.
    QCheckBox* calculateEquityPermanently = nullptr;
    QWidget* widget_5 = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QLabel* label_50 = nullptr;
    QLabel* player1Wins = nullptr;
    QWidget* widget_6 = nullptr;
    QHBoxLayout* horizontalLayout_7 = nullptr;
    QLabel* label_52 = nullptr;
    QLabel* player2Wins = nullptr;
    QWidget* widget_7 = nullptr;

    QWidget* thirdRowWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* tabWidgetContainer = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QTabWidget* tabWidget = nullptr;
    BoardHitsTab* boardHitsTab = nullptr;
    TwoPlayerBoardHitsTab* twoPlayerBoardHitsTab = nullptr;
    WinEvaluationTab* winEvaluationTab = nullptr;
    EquityTableTab* equityTableTab = nullptr;
    EquityEvolutionTab* equityEvolutionTab = nullptr;
    EV_FE_CalculationsTab* EV_FE_calculationsTab = nullptr;
    EquityTrainingTab* equityTrainingTab = nullptr;
    EquityGraphTab* equityGraphTab = nullptr;

    QWidget* explanatoryWidget = nullptr;
    QHBoxLayout* horizontalLayout_8 = nullptr;
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QLabel* label = nullptr;
    QPushButton* hideExplanationButton = nullptr;
    QTextBrowser* explanatoryText = nullptr;

    QMenuBar* menuBar = nullptr;
    QMenu* menu_File = nullptr;
    QMenu* menuEdit = nullptr;
    QMenu* menuPreferences = nullptr;
    QMenu* menuHelp_Texts = nullptr;
    QMenu* menuEV_FE_Calculations = nullptr;
    QMenu* menuHelp = nullptr;
    QToolBar* toolBar = nullptr;

    // Tab indexes count from zero, so the last of the eight tabs has index 7. Adding, removing or
    // moving a tab ahead of it means changing this number too.
    static constexpr int equityGraphsTabIndex = 7;

private:
    void createActions(QMainWindow* window);
    // Without a window argument, this and the next three methods can reach existing parents only
    // through members, which must be set beforehand.
    void createRangesBlock();
    void createEquityBlock();
    void createTabs();
    void createHelpBox();
    void createMenusAndToolBar(QMainWindow* window);
    // Takes the concrete class because the slots belong to it, not to QMainWindow. The actions
    // must exist by then, as a connection from a null sender fails.
    void connectActions(Velmarquint* window);
};

} // namespace Ui
