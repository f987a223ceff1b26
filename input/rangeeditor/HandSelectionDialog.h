#pragma once
// The modal range editor. It edits in place either a bare range or a node of a player's range tree with its groups
// (the node's exclusive sub-ranges), around the 13 × 13 grid: the suit pen and its presets, the percentage slider, the
// range text, two selectors (hand strength, equity), the group boxes, and the library of saved ranges with its own
// commands and files. Two undo histories: one of the edited range with its groups, one of the library.
//
// The work is split by concern: the form (HandSelectionDialogForm.cpp), the window, statistics, settings and exits
// (HandSelectionDialog.cpp), groups and range commands (HandSelectionDialogGroups.cpp), selectors
// (HandSelectionDialogSelectors.cpp), the library commands (HandSelectionDialogLibrary.cpp) and the histories
// (HandSelectionDialogHistory.cpp).

#include "common/SettingsFile.h"
#include "input/library/HandSelectionTreeState.h"
#include "input/model/RangeEditorSnapshot.h"
#include "input/model/RangeLibraryStore.h"

#include "Range/tree/Tree.h"

#include "tallyforge/Tallyforge.h"

#include <QDialog>
#include <QModelIndex>
#include <QPixmap>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CardRange;
class EquityRangeSelectorTab;
class HandRangeMultiLine;
class HandSelectionTable;
class HandSelectionTree;
class HandSelectionTreeModel;
class HandStrengthSelectorTab;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QMovie;
class QPushButton;
class QScrollArea;
class QSlider;
class QSplitter;
class QTabWidget;
class QToolButton;
class RangeGroupBox;
class SuitSelectionTable;
class ThreadPool;

class HandSelectionDialog : public QDialog
{
    Q_OBJECT

public:
    // The range variant: a bare range (no groups are ever shown). The counts leave out the combinations holding a
    // card of the board, a dead card or one every combination of the other range holds.
    HandSelectionDialog(ThreadPool* threadPool, Range::HandRange* range, const std::string& boardText,
                        Range::HandRange* otherRange, bool editable, bool groupMode,
                        const std::string& deadCards = std::string());
    // The node variant: the node's range, and its groups when groupMode is set.
    HandSelectionDialog(ThreadPool* threadPool, Range::TreeRangeNode* node, const std::string& boardText,
                        Range::HandRange* otherRange, bool editable, bool groupMode,
                        const std::string& deadCards = std::string());
    ~HandSelectionDialog() override;

    void done(int result) override;
    void accept() override;
    void reject() override;

protected:
    // Grows to what the content needs, up to the screen's room: its minimum is known only once it is laid out.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Keeps each pane as high as its wrapped texts need at the width the splitter gives it.
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void UpdateButtonEnables(const QModelIndex& treeModelIndex);
    void UpdateButtonEnables();
    void addTreeCategory();
    void addCurrentTreeRange();
    void editTreeRange();
    void deleteTreeRange();
    void saveTreeRange();
    void importTreeFromFile();
    void exportTreeToFile();
    void onTreeChanged();
    void onTreeUndo();
    void onTreeRedo();
    void onTreeMoveUp();
    void onTreeMoveDown();
    void sliderValueChanged(int value);
    void onGroupBoxClick();
    void onDroppedOnTable();
    void onSelect();
    void onInvertRange();
    void onGetGroupRemainder();
    void onRangeChanged();
    void clearRange();
    void rangeTreeDoubleclicked(const QModelIndex& modelIndex);
    void rangeValueChanged(double value);
    void onEditGroupName();
    void onChangeGroupColor();
    void onDeleteGroup();
    void onParentGroupRangeIndexChange(int index);
    void onDefaultForNewGroupsStateChange(int state);
    void equitySelectorCalculationFinished(std::vector<BoardType> cards);
    void selectorTabChanged();
    void onSelectCardsWithRightMouseButtonToggle(bool checked);
    void onTextEditChange();
    void onUndo();
    void onRedo();
    void onChangedForMemento();

private:
    // Construction steps shared by both variants, after the members are filled.
    void construct(bool editable);
    void setupUi();
    void retranslateUi();
    // The splitter and the scroll area ask no height for a width: the pane asks for it as its minimum, so the
    // content scrolls rather than squeeze the pane's other rows.
    static void fitPaneHeight(QWidget& pane);
    // The suit buttons start below their heading as the font sets it.
    void fitSuitButtonsTitle();
    // Puts the panes beside one another as far as the width allows and the others below, so the content scrolls
    // only down.
    void arrangePanes();
    void connectForm();

    // Views of the current range: `skipGrid`/`skipText` leave out the view the change came from.
    void refreshViews(bool skipGrid = false, bool skipText = false);
    void updateStatistics();
    void showBoard();

    // Groups.
    void layoutGroupBoxes();
    void selectCompleteRange();
    void selectGroup(RangeGroupBox* box);
    // The group box holding the node of that id; the complete range when none holds it.
    void selectGroupById(std::uint32_t nodeId);
    void updateGroupHeader();
    void updateParentList();
    // False, with a warning, when the palette has no colour left for it.
    bool createGroupIn(RangeGroupBox* box);
    void resetBoxStates();

    // The best `percent` of all hands into the current range; no snapshot.
    void selectPercentage(float percent);
    // Combines selected combinations with the current range by the chosen mode; refresh and one snapshot.
    void applySelectorResult(const std::vector<BoardType>& cards);
    // A copy of the edited node's parent range when that parent is a range, else the full range.
    Range::HandRange selectorSource() const;
    void stopLoadingAnimation();

    // After the edited node or range was overwritten from a snapshot or a saved entry: with groups, the boxes are laid
    // out again and the box of `currentGroupId` selected (else the complete range); without, the views are refreshed.
    // The button states follow either way.
    void refreshAfterRestore(std::uint32_t currentGroupId);
    // One step of the range history put back; throws Range::Exception::RangeSerializeError, changing nothing.
    void restoreRangeStep(const RangeEditorSnapshot& step);

    // Settings.
    void loadSavedTree();
    void storeSavedTree();
    void readWindowSettings();
    void writeWindowSettings();
    SettingsValues windowValues() const;

    // The form.
    QScrollArea* scrollArea = nullptr;
    QWidget* belowPanes = nullptr;
    int panesBeside = 0;
    QSplitter* splitter = nullptr;
    // The window state as read: a close writes only what changed, so another copy's window state stays.
    SettingsValueTexts windowAsRead;
    // The splitter's state as read, restored once the first show has arranged the panes.
    QVariant savedSplitterState;
    QWidget* leftPart = nullptr;
    QLabel* label_3 = nullptr;
    SuitSelectionTable* suitSelection = nullptr;
    QLabel* label = nullptr;
    QGroupBox* suitButtonWrapper = nullptr;
    QWidget* suitButtonWidget = nullptr;
    QPushButton* selectAllButton = nullptr;
    QPushButton* selectAllClubsButton = nullptr;
    QPushButton* selectNoneButton = nullptr;
    QPushButton* selectAllHeartsButton = nullptr;
    QPushButton* selectAllDiamondsButton = nullptr;
    QPushButton* selectAllSpadesButton = nullptr;
    QPushButton* select25SuitsButton = nullptr;
    QPushButton* select75SuitsButton = nullptr;
    QPushButton* select50SuitsAButton = nullptr;
    QPushButton* select50SuitsBButton = nullptr;
    QLabel* label_10 = nullptr;
    QTabWidget* selectorTabs = nullptr;
    HandStrengthSelectorTab* handStrengthSelectorTab = nullptr;
    EquityRangeSelectorTab* equityRangeSelectorTab = nullptr;
    QComboBox* selectorMode = nullptr;
    QPushButton* selectorButton = nullptr;
    QLabel* flopLabel = nullptr;
    QLabel* turnLabel = nullptr;
    QLabel* riverLabel = nullptr;
    CardRange* flopCards = nullptr;
    CardRange* turnCard = nullptr;
    CardRange* riverCard = nullptr;

    QWidget* centerPart = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* groupLabel = nullptr;
    QLabel* groupName = nullptr;
    QWidget* groupFunctionsWidget = nullptr;
    QToolButton* groupEditButton = nullptr;
    QToolButton* groupSelectColorButton = nullptr;
    QToolButton* groupDeleteButton = nullptr;
    HandSelectionTable* handSelection = nullptr;
    QLabel* label_6 = nullptr;
    QSlider* horizontalSlider = nullptr;
    QPushButton* clearRangeButton = nullptr;
    QPushButton* inverseRangeButton = nullptr;
    QPushButton* groupDifferenceButton = nullptr;
    QPushButton* undoButton = nullptr;
    QPushButton* redoButton = nullptr;
    HandRangeMultiLine* handRangeTextEdit = nullptr;
    QLabel* combinationsLabel = nullptr;
    QLabel* rangeCombinations = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* rangeCombinationsDiscounted = nullptr;
    QLabel* label_4 = nullptr;
    QDoubleSpinBox* rangePercentage = nullptr;
    QLabel* label_9 = nullptr;
    QLabel* discountedRangePercentage = nullptr;
    QLabel* parentRangePercentageLabel = nullptr;
    QLabel* parentRangePercentage = nullptr;
    QLabel* parentRangePercentageDiscountedLabel = nullptr;
    QLabel* parentRangePercentageDiscounted = nullptr;
    QCheckBox* unselectCardsWithRightMouseButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    QWidget* rightPart = nullptr;
    QWidget* completeRangeWidget = nullptr;
    QLabel* completeRangeTitle = nullptr;
    RangeGroupBox* currentRangeBox = nullptr;
    QLabel* groupsTitleLabel = nullptr;
    QWidget* rangeGroupBoxes = nullptr;
    QWidget* widgetXy = nullptr;
    QWidget* widget_8 = nullptr;
    std::array<RangeGroupBox*, 16> groupBoxes{};
    QLabel* parentGroupLabel = nullptr;
    QWidget* parentGroupWidget = nullptr;
    QComboBox* parentGroupRange = nullptr;
    QCheckBox* defaultForNewGroups = nullptr;
    QLabel* label_7 = nullptr;
    HandSelectionTree* handSelectionTree = nullptr;
    QPushButton* renameTreeRangeButton = nullptr;
    QPushButton* addTreeCategoryButton = nullptr;
    QPushButton* saveTreeRangeButton = nullptr;
    QPushButton* deleteTreeRangeButton = nullptr;
    QPushButton* moveUpTreeButton = nullptr;
    QPushButton* moveDownTreeButton = nullptr;
    QPushButton* undoTreeButton = nullptr;
    QPushButton* redoTreeButton = nullptr;
    QPushButton* importTreeFromFileButton = nullptr;
    QPushButton* exportTreeToFileButton = nullptr;

    // The state.
    ThreadPool* threadPool = nullptr;
    QPixmap cardSheet;
    Range::Tree savedTree;
    std::unique_ptr<HandSelectionTreeModel> savedTreeModel;
    RangeLibraryStore libraryStore;
    Range::HandRange* editedRange = nullptr;
    Range::TreeRangeNode* editedNode = nullptr;
    QMovie* loadingMovie = nullptr;
    std::string initialRangeText;
    std::string initialNodeMemento;
    std::vector<RangeEditorSnapshot> rangeHistory;
    std::uint32_t rangeHistoryIndex = 0;
    std::vector<HandSelectionTreeState> treeHistory;
    std::uint32_t treeHistoryIndex = 0;
    Range::HandRange* currentRange = nullptr;
    Range::TreeRangeNode* currentNode = nullptr;
    Range::TreeRangeNode* newGroupParent = nullptr;
    bool groupMode = false;
    std::string boardText;
    std::string deadCards;
    Range::HandRange* otherRange = nullptr;

    // The board's cards, the dead cards, then the cards every combination of otherRange holds: what the discounted
    // counts leave out.
    std::vector<BoardType> highlightedCards;
    // The board alone and with the cards out of play, as masks for the hand-strength selector.
    BoardType boardMask = 0;
    BoardType deadMask = 0;
};
