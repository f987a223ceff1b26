/*
 * Builds the main window's widgets, menus and toolbar in code and stores them in the form's
 * fields, through which the window class then works with them. The actions come first, because the
 * menus and the toolbar show them; the two content rows follow, then the scroll area around them
 * and the bars. Widgets are made without visible text and get it in one later pass, which
 * therefore needs them to exist. Signals are connected after that, so states set while building
 * reach no slot of the window. Ownership lies with the Qt parents, not with the fields.
 */
#include "app/VelmarquintForm.h"

#include "app/Velmarquint.h"
#include "evfe/widgets/EV_FE_CalculationsTab.h"
#include "foundation/IconButton.h"
#include "input/lines/ManagedHandRangeLine.h"
#include "foundation/layout/TextRoom.h"
#include "input/cards/BoardCardsWidget.h"
#include "foundation/layout/WholeContentScrollArea.h"
#include "foundation/layout/WindowGeometry.h"
#include "tabs/boardevaluation/BoardHitEvaluationTable.h"
#include "tabs/boardevaluation/BoardHitsTab.h"
#include "tabs/boardevaluation/TwoPlayerBoardHitsTab.h"
#include "tabs/boardevaluation/WinEvaluationTab.h"
#include "tabs/equitygraphs/EquityEvolutionTab.h"
#include "tabs/equitygraphs/EquityGraphTab.h"
#include "tabs/equitytable/EquityTableTab.h"
#include "tabs/training/EquityTrainingTab.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace Ui {

namespace {

// The help box's designed height: its least.
constexpr int helpBoxHeight = 74;

// Looks texts up in the context "VelmarquintClass", since the form is no QObject with a tr of its
// own. A text without a translation comes back as it was passed, so the English literals in
// retranslateUi serve as key and as fallback.
QString tr(const char* text)
{
    return QCoreApplication::translate("VelmarquintClass", text);
}

// Starts from the application's default font and sets the weight alone. Qt takes the attributes
// not set here, such as family and size, from the parent widget, so bold captions still follow a
// larger font.
QFont boldFont()
{
    QFont font;
    font.setBold(true);
    return font;
}

// Makes an action owned by the window, so it outlives the menu bar and toolbar, which the
// Velmarquint destructor deletes early. The text is left empty for retranslateUi. Without an icon
// path no icon is set.
QAction* createAction(QMainWindow* window, const char* name, const char* icon = nullptr, bool checkable = false)
{
    auto* action = new QAction(window);
    action->setObjectName(name);
    if (icon)
        action->setIcon(QIcon(icon));
    action->setCheckable(checkable);
    return action;
}

QLabel* createBoldLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(boldFont());
    return label;
}

// Makes the framed box that shows one player's equity. It takes rich text, and the mouse can
// select the figure or follow a link in it; the keyboard can do neither.
QLabel* createEquityLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(80);
    label->setFrameShape(QFrame::Box);
    label->setFrameShadow(QFrame::Raised);
    // For a raised box Qt draws a frame of twice the line width plus the middle line width: 2 * 0
    // + 1 gives a frame one pixel wide.
    label->setLineWidth(0);
    label->setMidLineWidth(1);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse);
    return label;
}

// Installs a row without gaps or margins directly on `parent`, which must not have a layout yet,
// as a widget holds just one. A caller that wants gaps sets the spacing afterwards, as
// createEquityBlock does with 6.
QHBoxLayout* bareRow(QWidget* parent, const char* name)
{
    auto* layout = new QHBoxLayout(parent);
    layout->setObjectName(name);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// One player's row: the bold label, the range line and its three buttons.
struct PlayerRow
{
    // These pointers own nothing: the row widget belongs to its parent and the rest to the row.
    // The struct merely carries them to createRangesBlock, which copies each into the form's field
    // for that player.
    QWidget* row;
    QHBoxLayout* layout;
    QLabel* label;
    ManagedHandRangeLine* line;
    QPushButton* selectRange;
    QPushButton* selectCards;
    QPushButton* clear;
};

// Builds the same row for either player, with object names made from the number: player 1 gives
// "player1Range" and "selectPlayer1RangeButton". The names chosen by comparison treat each number
// other than 1 as the second row, so `player` must be 1 or 2.
PlayerRow createPlayerRow(QWidget* parent, int player)
{
    const QByteArray n = QByteArray::number(player);
    PlayerRow row;
    row.row = new QWidget(parent);
    row.row->setObjectName(player == 1 ? "widget_3" : "widget_4");
    row.layout = bareRow(row.row, player == 1 ? "horizontalLayout_2" : "horizontalLayout_3");
    row.label = createBoldLabel(row.row, player == 1 ? "label_58" : "label_59");
    // A starting width; retranslateUi replaces it once the captions have their texts and the width
    // they need can be measured.
    row.label->setFixedWidth(75);
    row.line = new ManagedHandRangeLine(row.row);
    row.line->setObjectName("player" + n + "Range");
    row.selectRange = iconButton(row.row, "selectPlayer" + n + "RangeButton", ":/selectRange.png");
    row.selectCards = iconButton(row.row, "selectPlayer" + n + "CardsButton", ":/selectSingleCards.PNG");
    row.clear = iconButton(row.row, "clearPlayer" + n + "RangeButton", ":/clearRange.png");
    row.layout->addWidget(row.label);
    // The range line is the one item with a stretch factor, so it takes the width that the window
    // gains while the label and the buttons keep theirs.
    row.layout->addWidget(row.line, 1);
    row.layout->addWidget(row.selectRange);
    row.layout->addWidget(row.selectCards);
    row.layout->addWidget(row.clear);
    // Links the caption's mnemonic to the range line: with the text "Player &1", set later in
    // retranslateUi, Alt+1 moves the focus into player 1's line.
    row.label->setBuddy(row.line);
    TextRoom::fitMaximumHeight(*row.row, 31);
    return row;
}

} // namespace

// Fills the whole form, once for each window, from the Velmarquint constructor after the
// application's style sheet is loaded. It takes a Velmarquint rather than a plain main window
// because connectActions needs the window's own slots. Every field used by a later step has to be
// set by an earlier one.
void VelmarquintClass::setupUi(Velmarquint* window)
{
    // The style sheet below selects the window by this name. A name given beforehand is kept, and
    // the window's background rule would then not match it.
    if (window->objectName().isEmpty())
        window->setObjectName("VelmarquintClass");
    // The designed least size. The constructor reads it back through minimumSize() after the form
    // is built and fits it to the fonts and the screen, so a change here moves that starting point
    // too.
    window->setMinimumSize(874, 450);
    resizeWithinScreen(*window, QSize(1432, 1036));
    window->setWindowIcon(QIcon(":/velmarquint-Logo-small.png"));
    // Child widgets that set no locale of their own inherit this one, so those that format or read
    // numbers through their widget locale use a decimal point whatever the system's region.
    window->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    window->setStyleSheet("#centralWidget,#VelmarquintClass\n{\n\tbackground-color:rgba(253,253,253,255);\n}");

    // Must come before createMenusAndToolBar, which adds these actions by pointer.
    createActions(window);

    centralWidget = new QWidget(window);
    centralWidget->setObjectName("centralWidget");
    verticalLayout_2 = new QVBoxLayout(centralWidget);
    verticalLayout_2->setObjectName("verticalLayout_2");
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    secondRowWidget = new QWidget(centralWidget);
    secondRowWidget->setObjectName("secondRowWidget");
    horizontalLayout = bareRow(secondRowWidget, "horizontalLayout");
    createRangesBlock();
    createEquityBlock();
    // With stretch 7 against 0 the ranges take the extra width and the equity block stays about as
    // wide as its content asks.
    horizontalLayout->addWidget(mainRangesWidget, 7);
    horizontalLayout->addWidget(equityBlockWidget, 0);

    thirdRowWidget = new QWidget(centralWidget);
    thirdRowWidget->setObjectName("thirdRowWidget");
    verticalLayout = new QVBoxLayout(thirdRowWidget);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 12, 0, 0);
    createTabs();
    createHelpBox();
    verticalLayout->addWidget(tabWidgetContainer);
    verticalLayout->addWidget(explanatoryWidget);

    verticalLayout_2->addWidget(secondRowWidget);
    // The tabs' row alone has a stretch factor, so a taller window gives its extra height to the
    // tabs and the help box's row, not to the ranges and the board.
    verticalLayout_2->addWidget(thirdRowWidget, 1);
    // On a screen smaller than the window's least size the window keeps to the screen and its content scrolls.
    auto* scrolling = new WholeContentScrollArea(centralWidget, window);
    scrolling->setObjectName("centralScrollArea");
    // From here QMainWindow::centralWidget() returns the scroll area, not the form's field of the
    // same name. The Velmarquint destructor deletes what that function returns, so the scroll area
    // is what it destroys first.
    window->setCentralWidget(scrolling);

    createMenusAndToolBar(window);

    // Each call puts the second widget right behind the first, so the calls form a chain and must
    // stay in this order; a new widget needs both its neighbours' calls changed. Qt also requires
    // both widgets to be in the same window, hence the chain comes after the content has been
    // built.
    QWidget::setTabOrder(scenarios, editScenario);
    QWidget::setTabOrder(editScenario, addScenario);
    QWidget::setTabOrder(addScenario, deleteScenario);
    QWidget::setTabOrder(deleteScenario, player1Range);
    QWidget::setTabOrder(player1Range, selectPlayer1RangeButton);
    QWidget::setTabOrder(selectPlayer1RangeButton, selectPlayer1CardsButton);
    QWidget::setTabOrder(selectPlayer1CardsButton, clearPlayer1RangeButton);
    QWidget::setTabOrder(clearPlayer1RangeButton, player2Range);
    QWidget::setTabOrder(player2Range, selectPlayer2RangeButton);
    QWidget::setTabOrder(selectPlayer2RangeButton, selectPlayer2CardsButton);
    QWidget::setTabOrder(selectPlayer2CardsButton, clearPlayer2RangeButton);
    QWidget::setTabOrder(clearPlayer2RangeButton, tabWidget);
    QWidget::setTabOrder(tabWidget, explanatoryText);
    QWidget::setTabOrder(explanatoryText, hideExplanationButton);

    // Needs the tabs, menus, toolbar and the drop-down's first entry to exist, since it sets texts
    // on each of them.
    retranslateUi(window);
    connectActions(window);
    // The window connects to the tab widget's currentChanged later, in connectWidgets, so this
    // switch does not run reactToSwitchedTab; the constructor calls that itself once its setup is
    // done.
    tabWidget->setCurrentIndex(equityGraphsTabIndex);
}

// Creates the actions without text or shortcut, which retranslateUi adds. The ones made with
// `true` can be checked and report through toggled; the others are plain commands.
void VelmarquintClass::createActions(QMainWindow* window)
{
    action_New = createAction(window, "action_New", ":/actionNew.png");
    actionOpen_Analysis = createAction(window, "actionOpen_Analysis", ":/actionOpen.png");
    actionImportHandHistory = createAction(window, "actionImportHandHistory", ":/actionImport.png");
    actionSave_All_Scenarios = createAction(window, "actionSave_All_Scenarios", ":/actionSave.png");
    actionSave_All_Scenarios_As = createAction(window, "actionSave_All_Scenarios_As", ":/actionSave.png");
    actionTake_Screenshot = createAction(window, "actionTake_Screenshot", ":/actionScreenshot.png");
    action_Quit = createAction(window, "action_Quit", ":/actionQuit.png");
    actionUndo = createAction(window, "actionUndo", ":/undo.png");
    actionRedo = createAction(window, "actionRedo", ":/redo.png");
    actionShow_Hint_Tooltips = createAction(window, "actionShow_Hint_Tooltips", nullptr, true);
    // Checked before connectActions runs, so this starting state does not call
    // onShowHintTooltipsToggled. It has to follow the creation as checkable, because a plain
    // action takes no check mark.
    actionShow_Hint_Tooltips->setChecked(true);
    actionCalculate_Equity_Permanently = createAction(window, "actionCalculate_Equity_Permanently", nullptr, true);
    action_Hide_Empty_Lines_in_Board_Hits_Tabs =
        createAction(window, "action_Hide_Empty_Lines_in_Board_Hits_Tabs", nullptr, true);
    actionShow_Tab_Explanations = createAction(window, "actionShow_Tab_Explanations", nullptr, true);
    actionShow_Plot_Explanation = createAction(window, "actionShow_Plot_Explanation", nullptr, true);
    actionShow_EV_of_Single_Reactions = createAction(window, "actionShow_EV_of_Single_Reactions", nullptr, true);
    actionColor_Coding = createAction(window, "actionColor_Coding");
    actionOnline_Help = createAction(window, "actionOnline_Help", ":/actionOnlineHelp.png");
    actionRelease_Notes = createAction(window, "actionRelease_Notes", ":/actionImportLines.png");
    actionAbout = createAction(window, "actionAbout", ":/actionInfo.png");
    actionCheck_for_Updates_at_Startup = createAction(window, "actionCheck_for_Updates_at_Startup", nullptr, true);
}

// Builds the upper left block: the scenario row, a row for each player and the board. The rows'
// proportions are matched by createEquityBlock, so change the margins, the spacing and the stretch
// factors in both.
void VelmarquintClass::createRangesBlock()
{
    mainRangesWidget = new QWidget(secondRowWidget);
    mainRangesWidget->setObjectName("mainRangesWidget");
    mainRangesWidget->setStyleSheet("#mainRangesWidget{padding-left:10px;}");
    verticalLayout_3 = new QVBoxLayout(mainRangesWidget);
    verticalLayout_3->setObjectName("verticalLayout_3");
    verticalLayout_3->setSpacing(3);
    verticalLayout_3->setContentsMargins(9, 11, 9, 0);

    widget_2 = new QWidget(mainRangesWidget);
    widget_2->setObjectName("widget_2");
    horizontalLayout_9 = bareRow(widget_2, "horizontalLayout_9");
    label_4 = createBoldLabel(widget_2, "label_4");
    label_4->setFixedWidth(75);
    scenarios = new QComboBox(widget_2);
    scenarios->setObjectName("scenarios");
    // An empty entry that holds the place at index 0 until retranslateUi names it "Standard";
    // setting the text of an entry that does not exist would do nothing.
    scenarios->addItem(QString());
    widget_8 = new QWidget(widget_2);
    widget_8->setObjectName("widget_8");
    auto* buttons = bareRow(widget_8, "horizontalLayout_10");
    editScenario = iconButton(widget_8, "editScenario", ":/editVariant.png");
    addScenario = iconButton(widget_8, "addScenario", ":/addVariant.png");
    deleteScenario = iconButton(widget_8, "deleteScenario", ":/deleteVariant.png");
    // Room for its three buttons, as large as their style draws them.
    widget_8->setMaximumWidth(3 * iconButtonSide(*editScenario));
    buttons->addWidget(editScenario);
    buttons->addWidget(addScenario);
    buttons->addWidget(deleteScenario);
    horizontalLayout_9->addWidget(label_4, 1);
    horizontalLayout_9->addWidget(scenarios, 5);
    horizontalLayout_9->addWidget(widget_8, 1);
    horizontalLayout_9->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // addItem takes no stretch factor, so the spacer gets its own here by position: 3 is the
    // fourth item, after caption, drop-down and buttons. Another item put before it shifts this
    // index. As the caption's width is fixed and the buttons' is capped, the drop-down and the
    // blank share the rest at 5 to 5.
    horizontalLayout_9->setStretch(3, 5);
    label_4->setBuddy(scenarios);

    // The helper returns its widgets together and they are copied to the fields by hand. A field
    // left out here would stay unset although the widget is on screen, and connectWidgets and the
    // tab order use these fields.
    const PlayerRow first = createPlayerRow(mainRangesWidget, 1);
    widget_3 = first.row;
    horizontalLayout_2 = first.layout;
    label_58 = first.label;
    player1Range = first.line;
    selectPlayer1RangeButton = first.selectRange;
    selectPlayer1CardsButton = first.selectCards;
    clearPlayer1RangeButton = first.clear;
    const PlayerRow second = createPlayerRow(mainRangesWidget, 2);
    widget_4 = second.row;
    horizontalLayout_3 = second.layout;
    label_59 = second.label;
    player2Range = second.line;
    selectPlayer2RangeButton = second.selectRange;
    selectPlayer2CardsButton = second.selectCards;
    clearPlayer2RangeButton = second.clear;

    boardCardsWidget = new BoardCardsWidget(mainRangesWidget);
    boardCardsWidget->setObjectName("boardCardsWidget");
    boardCardsWidget->setMinimumHeight(70);

    // Three rows of weight 1 and the board with 3: of six parts of the height to share, the board
    // is due half, as far as the rows' least and greatest heights allow.
    verticalLayout_3->addWidget(widget_2, 1);
    verticalLayout_3->addWidget(widget_3, 1);
    verticalLayout_3->addWidget(widget_4, 1);
    verticalLayout_3->addWidget(boardCardsWidget, 3);
}

// Builds the block right of the ranges: the switch for the permanent calculation above one equity
// box for each player.
void VelmarquintClass::createEquityBlock()
{
    equityBlockWidget = new QWidget(secondRowWidget);
    equityBlockWidget->setObjectName("equityBlockWidget");
    verticalLayout_4 = new QVBoxLayout(equityBlockWidget);
    verticalLayout_4->setObjectName("verticalLayout_4");
    verticalLayout_4->setSpacing(3);
    verticalLayout_4->setContentsMargins(9, 11, 9, 0);

    calculateEquityPermanently = new QCheckBox(equityBlockWidget);
    calculateEquityPermanently->setObjectName("calculateEquityPermanently");
    TextRoom::fitMinimumHeight(*calculateEquityPermanently, 21);

    widget_5 = new QWidget(equityBlockWidget);
    widget_5->setObjectName("widget_5");
    horizontalLayout_6 = bareRow(widget_5, "horizontalLayout_6");
    // Replaces the zero spacing that bareRow set, to keep the caption apart from the framed box.
    horizontalLayout_6->setSpacing(6);
    label_50 = createBoldLabel(widget_5, "label_50");
    player1Wins = createEquityLabel(widget_5, "player1Wins");
    horizontalLayout_6->addWidget(label_50);
    horizontalLayout_6->addWidget(player1Wins);

    widget_6 = new QWidget(equityBlockWidget);
    widget_6->setObjectName("widget_6");
    horizontalLayout_7 = bareRow(widget_6, "horizontalLayout_7");
    horizontalLayout_7->setSpacing(6);
    label_52 = createBoldLabel(widget_6, "label_52");
    player2Wins = createEquityLabel(widget_6, "player2Wins");
    horizontalLayout_7->addWidget(label_52);
    horizontalLayout_7->addWidget(player2Wins);

    widget_7 = new QWidget(equityBlockWidget);
    widget_7->setObjectName("widget_7");
    widget_7->setMinimumHeight(63);

    // Same margins, spacing and 1:1:1:3 weights as the ranges block, so that the check box stands
    // beside the scenario row and each equity box beside its player's range. The empty widget_7
    // fills the place next to the board.
    verticalLayout_4->addWidget(calculateEquityPermanently, 1);
    verticalLayout_4->addWidget(widget_5, 1);
    verticalLayout_4->addWidget(widget_6, 1);
    verticalLayout_4->addWidget(widget_7, 3);
}

// Creates the analysis tabs in the order of their starting positions. The titles in retranslateUi
// and the tab index selected at the end of setupUi go by position, so a tab added, removed or
// moved here must be followed there.
void VelmarquintClass::createTabs()
{
    tabWidgetContainer = new QWidget(thirdRowWidget);
    tabWidgetContainer->setObjectName("tabWidgetContainer");
    // The selector limits the gradient to this container; without it the rule would also reach the
    // widgets inside.
    tabWidgetContainer->setStyleSheet("#tabWidgetContainer{background-color: qlineargradient(spread:pad, x1:0, y1:0, "
                                      "x2:0, y2:1, stop:0.005 rgba(253,253,253,255), stop:0.2 "
                                      "rgba(245,245,245,255));}");
    horizontalLayout_5 = bareRow(tabWidgetContainer, "horizontalLayout_5");
    tabWidget = new QTabWidget(tabWidgetContainer);
    tabWidget->setObjectName("tabWidget");
    tabWidget->setTabPosition(QTabWidget::North);
    tabWidget->setTabShape(QTabWidget::Rounded);
    tabWidget->setTabsClosable(false);
    // The user can drag tabs, so a position says nothing lasting about which tab it is. Code that
    // means a certain tab uses its field, as connectWidgets does.
    tabWidget->setMovable(true);
    horizontalLayout_5->addWidget(tabWidget);

    // The tabs are made without a parent; addTab gives them one and with it their owner. The field
    // is assigned while the argument is evaluated, so it is set before the tab is added.
    const auto add = [this](QWidget* tab, const char* name) {
        tab->setObjectName(name);
        tabWidget->addTab(tab, QString());
    };
    add(boardHitsTab = new BoardHitsTab, "boardHitsTab");
    add(twoPlayerBoardHitsTab = new TwoPlayerBoardHitsTab, "twoPlayerBoardHitsTab");
    add(winEvaluationTab = new WinEvaluationTab, "winEvaluationTab");
    add(equityTableTab = new EquityTableTab, "equityTableTab");
    add(equityEvolutionTab = new EquityEvolutionTab, "equityEvolutionTab");
    add(EV_FE_calculationsTab = new EV_FE_CalculationsTab, "EV_FE_calculationsTab");
    add(equityTrainingTab = new EquityTrainingTab, "equityTrainingTab");
    add(equityGraphTab = new EquityGraphTab, "equityGraphTab");
}

// Builds the help box below the tabs: a caption and a button on the left, the explanation on the
// right. The constructor fills in the text from the current tab's whatsThis().
void VelmarquintClass::createHelpBox()
{
    explanatoryWidget = new QWidget(thirdRowWidget);
    explanatoryWidget->setObjectName("explanatoryWidget");
    explanatoryWidget->setFixedHeight(helpBoxHeight);
    horizontalLayout_8 = new QHBoxLayout(explanatoryWidget);
    horizontalLayout_8->setObjectName("horizontalLayout_8");
    horizontalLayout_8->setSpacing(6);
    horizontalLayout_8->setContentsMargins(6, 6, 6, 6);

    widget = new QWidget(explanatoryWidget);
    widget->setObjectName("widget");
    verticalLayout_5 = new QVBoxLayout(widget);
    verticalLayout_5->setObjectName("verticalLayout_5");
    verticalLayout_5->setSpacing(0);
    verticalLayout_5->setContentsMargins(0, 4, 0, 0);
    label = createBoldLabel(widget, "label");
    hideExplanationButton = new QPushButton(widget);
    hideExplanationButton->setObjectName("hideExplanationButton");
    // Underline, blue text and the flat style make the button look like a link. Its other font
    // attributes still come from the parent.
    QFont underlined;
    underlined.setUnderline(true);
    hideExplanationButton->setFont(underlined);
    hideExplanationButton->setStyleSheet("text-align:left;color:#00f;");
    hideExplanationButton->setFlat(true);
    verticalLayout_5->addWidget(label);
    // The expanding spacer takes the free height, which keeps the caption at the top and the
    // button at the bottom when the box grows with its text.
    verticalLayout_5->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_5->addWidget(hideExplanationButton);

    explanatoryText = new QTextBrowser(explanatoryWidget);
    explanatoryText->setObjectName("explanatoryText");
    // A fully transparent background, so that the box behind the text shows through instead of the
    // browser's own base colour.
    explanatoryText->setStyleSheet("background-color:rgba(0,0,0,0);");
    explanatoryText->setFrameShape(QFrame::NoFrame);
    explanatoryText->setLineWidth(0);

    horizontalLayout_8->addWidget(widget);
    horizontalLayout_8->addWidget(explanatoryText);
    // The whole explanation in whole lines, however large the font; never lower than designed.
    TextRoom::fitHeightToText(*explanatoryWidget, *explanatoryText, helpBoxHeight);
}

// Builds the menus and the toolbar from the actions made earlier. Both show the same QAction
// objects, so a state set once appears in both places: updateUndoRedoActions greys Undo and Redo
// in the menu and on the toolbar alike.
void VelmarquintClass::createMenusAndToolBar(QMainWindow* window)
{
    menuBar = new QMenuBar(window);
    menuBar->setObjectName("menuBar");
    menu_File = new QMenu(menuBar);
    menu_File->setObjectName("menu_File");
    menuEdit = new QMenu(menuBar);
    menuEdit->setObjectName("menuEdit");
    menuPreferences = new QMenu(menuBar);
    menuPreferences->setObjectName("menuPreferences");
    menuHelp_Texts = new QMenu(menuPreferences);
    menuHelp_Texts->setObjectName("menuHelp_Texts");
    menuEV_FE_Calculations = new QMenu(menuPreferences);
    menuEV_FE_Calculations->setObjectName("menuEV_FE_Calculations");
    menuHelp = new QMenu(menuBar);
    menuHelp->setObjectName("menuHelp");
    window->setMenuBar(menuBar);

    toolBar = new QToolBar(window);
    toolBar->setObjectName("toolBar");
    toolBar->setIconSize(QSize(18, 18));
    toolBar->setStyleSheet("background-color:rgba(230,230,230,255);");
    window->addToolBar(Qt::TopToolBarArea, toolBar);

    // A parent only owns a menu; it appears once its menuAction is added. The order of the calls
    // is the order on screen, here and for the entries below.
    menuBar->addAction(menu_File->menuAction());
    menuBar->addAction(menuEdit->menuAction());
    menuBar->addAction(menuPreferences->menuAction());
    menuBar->addAction(menuHelp->menuAction());

    menu_File->addAction(action_New);
    menu_File->addAction(actionOpen_Analysis);
    menu_File->addAction(actionImportHandHistory);
    menu_File->addSeparator();
    menu_File->addAction(actionSave_All_Scenarios);
    menu_File->addAction(actionSave_All_Scenarios_As);
    menu_File->addAction(actionTake_Screenshot);
    menu_File->addSeparator();
    menu_File->addAction(action_Quit);
    menuEdit->addAction(actionUndo);
    menuEdit->addAction(actionRedo);
    menuPreferences->addAction(actionShow_Hint_Tooltips);
    menuPreferences->addAction(actionCalculate_Equity_Permanently);
    menuPreferences->addAction(action_Hide_Empty_Lines_in_Board_Hits_Tabs);
    // The two submenus are entries of the options menu through their own actions and get their
    // content further down.
    menuPreferences->addAction(menuHelp_Texts->menuAction());
    menuPreferences->addAction(menuEV_FE_Calculations->menuAction());
    menuHelp_Texts->addAction(actionShow_Tab_Explanations);
    menuHelp_Texts->addAction(actionShow_Plot_Explanation);
    menuEV_FE_Calculations->addAction(actionShow_EV_of_Single_Reactions);
    menuEV_FE_Calculations->addAction(actionColor_Coding);
    menuHelp->addAction(actionOnline_Help);
    menuHelp->addAction(actionRelease_Notes);
    menuHelp->addSeparator();
    menuHelp->addAction(actionAbout);

    toolBar->addAction(action_New);
    toolBar->addAction(actionOpen_Analysis);
    toolBar->addAction(actionSave_All_Scenarios);
    toolBar->addAction(actionImportHandHistory);
    toolBar->addAction(actionTake_Screenshot);
    toolBar->addSeparator();
    toolBar->addAction(actionUndo);
    toolBar->addAction(actionRedo);
    toolBar->addSeparator();
    toolBar->addAction(actionOnline_Help);
    toolBar->addAction(actionRelease_Notes);
    toolBar->addAction(actionAbout);
}

// Sets the visible texts, tooltips and shortcuts, then the widths that depend on them. It counts
// on the state right after building: it names the first scenario entry and titles the tabs by
// position, so it belongs before scenarios are loaded or tabs dragged.
void VelmarquintClass::retranslateUi(QMainWindow* window)
{
    // Stands until the first updateTitle, which puts the file's name in front.
    window->setWindowTitle(tr("Velmarquint"));
    action_New->setText(tr("&New"));
    action_New->setShortcut(QKeySequence(tr("Ctrl+N")));
    actionOpen_Analysis->setText(tr("Open Scenarios..."));
    actionOpen_Analysis->setShortcut(QKeySequence(tr("Ctrl+O")));
    actionImportHandHistory->setText(tr("Import From HEM/PT Hand History in Clipboard"));
    actionImportHandHistory->setShortcut(QKeySequence(tr("Ctrl+I")));
    actionSave_All_Scenarios->setText(tr("Save All Scenarios"));
    actionSave_All_Scenarios->setShortcut(QKeySequence(tr("Ctrl+S")));
    actionSave_All_Scenarios_As->setText(tr("Save All Scenarios As..."));
    actionTake_Screenshot->setText(tr("Save &Screenshot..."));
    action_Quit->setText(tr("&Quit"));
    // A first text for Undo and Redo; updateUndoRedoActions later replaces both with the texts the
    // history gives.
    actionUndo->setText(tr("Undo"));
    actionUndo->setShortcut(QKeySequence(tr("Ctrl+Z")));
    actionRedo->setText(tr("Redo"));
    actionRedo->setShortcut(QKeySequence(tr("Ctrl+Y")));
    actionShow_Hint_Tooltips->setText(tr("Show Hint Tooltips"));
    actionCalculate_Equity_Permanently->setText(tr("Calculate Equity &Permanently"));
    action_Hide_Empty_Lines_in_Board_Hits_Tabs->setText(tr("&Hide Empty Lines in Evaluation Tabs"));
    actionShow_Tab_Explanations->setText(tr("Show Tab Explanations"));
    actionShow_Plot_Explanation->setText(tr("Show Plot Explanation"));
    actionShow_EV_of_Single_Reactions->setText(tr("Show EV of Single Reactions"));
    actionColor_Coding->setText(tr("Color Coding..."));
    actionOnline_Help->setText(tr("Online Tutorials"));
    actionRelease_Notes->setText(tr("Release Notes"));
    actionAbout->setText(tr("&About"));
    actionCheck_for_Updates_at_Startup->setText(tr("Check for &Updates at Startup"));

    label_4->setText(tr("Scenario"));
    scenarios->setItemText(0, tr("Standard"));
    editScenario->setToolTip(tr("Edit Scenario Name"));
    addScenario->setToolTip(tr("Create New Scenario"));
    deleteScenario->setToolTip(tr("Delete Scenario"));
    label_58->setText(tr("Player &1"));
    label_59->setText(tr("Player &2"));
    // One column for the three captions: 75 wide as designed, or as the widest caption needs and a space apart from
    // its field.
    int captionWidth = 75;
    // The widest need has to be known before a width is set, hence two passes. If one caption with
    // its space comes to 86, all three become 86 wide; if the widest comes to 64, they stay at 75.
    for (QLabel* caption : {label_4, label_58, label_59})
        captionWidth = std::max(captionWidth, TextRoom::hintWidth(*caption, 0) +
                                                  caption->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    for (QLabel* caption : {label_4, label_58, label_59})
        caption->setFixedWidth(captionWidth);
    for (QPushButton* button : {selectPlayer1RangeButton, selectPlayer2RangeButton})
        button->setToolTip(tr("Select Range"));
    for (QPushButton* button : {selectPlayer1CardsButton, selectPlayer2CardsButton})
        button->setToolTip(tr("Select Cards"));
    for (QPushButton* button : {clearPlayer1RangeButton, clearPlayer2RangeButton})
        button->setToolTip(tr("Clear Range"));
    calculateEquityPermanently->setText(tr("Calculate Equity Permanently"));
    label_50->setText(tr("Equity:"));
    label_52->setText(tr("Equity:"));
    // Both captions as wide, so the two equity boxes line up.
    for (QLabel* caption : {label_50, label_52})
        caption->setMaximumWidth(TextRoom::hintWidth(*caption, 80));

    static const char* const titles[] = {"Board Hits",         "Two Player Board Hits", "Win Evaluation",
                                         "Equity Tables",      "Equity Evolutions",     "EV/FE Calculations",
                                         "Equity Training",    "Equity Graphs"};
    // Position 0 becomes "Board Hits" with the tooltip "F1", position 7 "Equity Graphs" with "F8".
    // createTabKeys builds its keys with the same index + 1. The table needs an entry for each
    // tab, as the loop runs to the tab count and not to the table's end.
    for (int index = 0; index < tabWidget->count(); ++index) {
        tabWidget->setTabText(index, tr(titles[index]));
        tabWidget->setTabToolTip(index, QStringLiteral("F%1").arg(index + 1));
    }

    label->setText(tr("Explanation for Tab:"));
    hideExplanationButton->setText(tr("Hide Help"));
    menu_File->setTitle(tr("&File"));
    menuEdit->setTitle(tr("&Edit"));
    menuPreferences->setTitle(tr("&Options"));
    menuHelp_Texts->setTitle(tr("Help Texts"));
    menuEV_FE_Calculations->setTitle(tr("EV/FE Calculations"));
    menuHelp->setTitle(tr("Hel&p"));
    toolBar->setWindowTitle(tr("toolBar"));
}

// Joins the actions to the window's slots, most of which are private: Velmarquint names this
// struct a friend for that. Undo and Redo are connected in connectWidgets instead, and the plot
// explanation's action is handed to the EV/FE tab by the constructor.
void VelmarquintClass::connectActions(Velmarquint* window)
{
    // Goes through close() rather than quitting the application, so closeEvent still asks about
    // unsaved changes, writes the settings and can refuse.
    QObject::connect(action_Quit, &QAction::triggered, window, &QWidget::close);
    QObject::connect(actionAbout, &QAction::triggered, window, &Velmarquint::showAbout);
    // Options use toggled, which also fires when code changes the check mark, so the slot follows
    // such a change as well. Commands use triggered, which setChecked does not fire.
    QObject::connect(actionShow_Tab_Explanations, &QAction::toggled, window, &Velmarquint::onTabHelpToggled);
    QObject::connect(actionColor_Coding, &QAction::triggered, window, &Velmarquint::onEV_FE_ColorCodingOptions);
    QObject::connect(action_Hide_Empty_Lines_in_Board_Hits_Tabs, &QAction::toggled, window,
                     &Velmarquint::onHideEmptyRowsInBoardHitsTabs);
    QObject::connect(action_New, &QAction::triggered, window, &Velmarquint::onNew);
    QObject::connect(actionShow_Hint_Tooltips, &QAction::toggled, window, &Velmarquint::onShowHintTooltipsToggled);
    QObject::connect(actionTake_Screenshot, &QAction::triggered, window, &Velmarquint::onTakeScreenshot);
    QObject::connect(actionSave_All_Scenarios_As, &QAction::triggered, window, &Velmarquint::onSaveAnalysisAs);
    QObject::connect(actionOpen_Analysis, &QAction::triggered, window, &Velmarquint::onOpenAnalysis);
    QObject::connect(actionShow_EV_of_Single_Reactions, &QAction::toggled, window,
                     &Velmarquint::onEV_FE_ShowEVOfSingleReactions);
    QObject::connect(actionOnline_Help, &QAction::triggered, window, &Velmarquint::onOnlineHelp);
    QObject::connect(actionImportHandHistory, &QAction::triggered, window, &Velmarquint::onImportHandHistory);
    QObject::connect(hideExplanationButton, &QPushButton::clicked, window, &Velmarquint::onHideHelpButton);
    QObject::connect(actionRelease_Notes, &QAction::triggered, window, &Velmarquint::onShowReleaseNotes);
    QObject::connect(actionSave_All_Scenarios, &QAction::triggered, window, &Velmarquint::onSaveAnalysis);
    // The check box beside the ranges is connected to the same slot in connectWidgets, so
    // reactToEquityToggle is called from either control with that control's new state.
    QObject::connect(actionCalculate_Equity_Permanently, &QAction::toggled, window,
                     &Velmarquint::reactToEquityToggle);
}

} // namespace Ui
