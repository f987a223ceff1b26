// The editor's window: construction, wiring, the views of the current range and its statistics, the button states,
// the settings and what accepting and cancelling leave behind.

#include "input/rangeeditor/HandSelectionDialog.h"

#include "calculation/ThreadPool.h"
#include "common/Formatting.h"
#include "handstrength/widgets/HandStrengthSelectorTab.h"
#include "input/rangeeditor/EquityRangeSelectorTab.h"
#include "input/lines/HandRangeMultiLine.h"
#include "input/grid/HandSelectionTable.h"
#include "input/library/HandSelectionTree.h"
#include "input/library/HandSelectionTreeModel.h"
#include "foundation/Options.h"
#include "input/rangeeditor/RangeGroupBox.h"
#include "input/library/RangeLibraryStorage.h"
#include "foundation/dialogs/SettingsWriteWarning.h"
#include "input/grid/SuitSelectionTable.h"
#include "input/cards/Card.h"
#include "input/cards/CardRange.h"
#include "input/model/CardsOutOfPlay.h"
#include "input/model/RangeEditorButtons.h"
#include "input/model/SelectorMode.h"
#include "foundation/layout/SavedLayoutRestore.h"
#include "foundation/layout/WindowGeometry.h"

#include "Range/HandRangeElementConversion.h"
#include "common/ProgramSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// The settings group holding pos, size, maximized and splitterState. readWindowSettings and
// writeWindowSettings must name the same group, or a saved window place is never found again.
const QString windowGroup = QStringLiteral("handselectiondialog");
// Option key read with a default of true in readWindowSettings and written by the checkbox
// handler.
const QString rightButtonKey = QStringLiteral("unselectCardWithRightButton");

// ORs the card masks into one. An empty list gives 0, and a card listed twice, say on the board
// and among the dead cards, changes nothing.
BoardType unionOf(const std::vector<BoardType>& cards)
{
    BoardType mask = 0;
    for (BoardType card : cards)
        mask |= card;
    return mask;
}

} // namespace

// Leaves editedNode and currentNode null; the rest of the class tells the two variants apart by
// that. Both ranges are kept as pointers and the edited one is changed in place, so they must
// outlive the dialog.
HandSelectionDialog::HandSelectionDialog(ThreadPool* threadPool, Range::HandRange* range, const std::string& boardText,
                                         Range::HandRange* otherRange, bool editable, bool groupMode,
                                         const std::string& deadCards)
    : QDialog(nullptr), threadPool(threadPool), editedRange(range), currentRange(range), groupMode(groupMode),
      boardText(boardText), deadCards(deadCards), otherRange(otherRange)
{
    construct(editable);
}

// editedRange points at the range inside the node, so either member reaches the same data.
// currentRange and currentNode start at the node itself and have to move together afterwards,
// since the statistics take the counts from one and the parent's share from the other.
HandSelectionDialog::HandSelectionDialog(ThreadPool* threadPool, Range::TreeRangeNode* node,
                                         const std::string& boardText, Range::HandRange* otherRange, bool editable,
                                         bool groupMode, const std::string& deadCards)
    : QDialog(nullptr), threadPool(threadPool), editedRange(&node->GetRange()), editedNode(node),
      currentRange(&node->GetRange()), currentNode(node), newGroupParent(node), groupMode(groupMode),
      boardText(boardText), deadCards(deadCards), otherRange(otherRange)
{
    construct(editable);
}

// Left to Qt, the tree view would be deleted by the QWidget base destructor, which runs after the
// members and so after savedTreeModel is gone. Deleting it here also takes it off the list of
// children, so it is not deleted twice.
HandSelectionDialog::~HandSelectionDialog()
{
    // The view goes before the model it shows.
    delete handSelectionTree;
    handSelectionTree = nullptr;
}

// The order matters: the library model must exist before it is set on the view and connected,
// setupUi must create the widgets before anything touches them, and the initial state must be
// captured before the user can change the range. The window settings come last, because their
// baseline is read from the finished form.
void HandSelectionDialog::construct(bool editable)
{
    qRegisterMetaType<SelectorMode>("SelectorMode");
    cardSheet = Card::loadCardSheet();
    savedTreeModel = std::make_unique<HandSelectionTreeModel>(nullptr, &savedTree);
    loadingMovie = new QMovie(QStringLiteral(":/loading.gif"), QByteArray(), this);

    setupUi();
    label_10->hide();
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMaximizeButtonHint);

    for (CardRange* list : {flopCards, turnCard, riverCard})
        list->setCardSheet(cardSheet);

    // What reject() puts back. A node is saved as a memento under its id, a bare range as its
    // text; the same test on editedNode picks the matching way back there.
    if (editedNode)
        initialNodeMemento = editedNode->GetTree().CreateMemento(editedNode->GetId());
    else
        initialRangeText = editedRange->ToString();

    handSelectionTree->setModel(savedTreeModel.get());
    connectForm();
    for (RangeGroupBox* box : groupBoxes)
        connect(box, &RangeGroupBox::clicked, this, &HandSelectionDialog::onGroupBoxClick);
    connect(currentRangeBox, &RangeGroupBox::clicked, this, &HandSelectionDialog::onGroupBoxClick);

    layoutGroupBoxes();
    showBoard();
    if (editedNode) {
        handSelection->setNode(editedNode);
        handRangeTextEdit->setNode(editedNode);
    } else {
        handSelection->setRange(editedRange);
        handRangeTextEdit->setRange(editedRange);
    }
    // The same cards the range previews discount, so that both show the same counts.
    highlightedCards = cardsOutOfPlay(boardText, deadCards, otherRange);
    handSelection->setBlockedCards(highlightedCards);
    // The text field gets the board and dead cards as one joined string. Cards that follow from
    // otherRange are left out here, while the grid above gets them too.
    handRangeTextEdit->setBlockedCards(boardText + deadCards);
    // The empty dead cards and the null other range reduce the list to the board's cards, so
    // boardMask holds the board alone while deadMask covers everything out of play.
    boardMask = unionOf(cardsOutOfPlay(boardText, std::string(), nullptr));
    deadMask = unionOf(highlightedCards);

    for (QWidget* widget : std::initializer_list<QWidget*>{
             suitSelection, suitButtonWidget, clearRangeButton, horizontalSlider, rangePercentage, handSelection,
             rangeGroupBoxes, handSelectionTree, addTreeCategoryButton, renameTreeRangeButton, deleteTreeRangeButton})
        widget->setEnabled(editable);

    // The position in this array is cast to SelectorMode below, so the texts must stand in the
    // order of the enumerators: index 0 is Overwrite, index 5 Subtract Inverted. QT_TR_NOOP only
    // marks the texts for translation; tr() translates them as they are added.
    const char* modeTexts[selectorModeCount] = {QT_TR_NOOP("Overwrite"),    QT_TR_NOOP("Add"),
                                                QT_TR_NOOP("Subtract"),     QT_TR_NOOP("Overwrite Inverted"),
                                                QT_TR_NOOP("Add Inverted"), QT_TR_NOOP("Subtract Inverted")};
    for (int mode = 0; mode < selectorModeCount; ++mode)
        selectorMode->addItem(tr(modeTexts[mode]), QVariant::fromValue(static_cast<SelectorMode>(mode)));
    selectorMode->setCurrentIndex(0);

    UpdateButtonEnables(QModelIndex());
    parentGroupLabel->hide();
    parentGroupWidget->hide();
    updateGroupHeader();

    loadSavedTree();

    equityRangeSelectorTab->setThreadPool(threadPool);
    equityRangeSelectorTab->setOtherRange(otherRange);
    connect(equityRangeSelectorTab, &EquityRangeSelectorTab::calculationFinished, this,
            &HandSelectionDialog::equitySelectorCalculationFinished);
    connect(selectorTabs, &QTabWidget::currentChanged, this, &HandSelectionDialog::selectorTabChanged);
    // currentChanged fires only on a change of tab, so the tab shown at the start is handled by
    // this direct call.
    selectorTabChanged();

    refreshViews(true);
    onTreeChanged();
    onChangedForMemento();
    readWindowSettings();
}

// Works in a fixed order: width, arrangement of the panes, height, then the saved splitter state.
// Each step measures what the one before has set.
void HandSelectionDialog::showEvent(QShowEvent* event)
{
    fitSuitButtonsTitle();
    if (!isMaximized()) {
        // As wide as the three panes beside one another need, where the screen has the room; then as high as the
        // panes so arranged need.
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollArea);
        // The sum of what three panes side by side need. With minimum widths of 300, 500 and 300,
        // handles of 5 and a scroll bar of 17 it is 1100 + 10 + 8 + 17 = 1135, so a dialog 900
        // wide asks for 1135 and one 1400 wide stays as it is.
        const int wide = leftPart->minimumSizeHint().width() + centerPart->minimumSizeHint().width() +
                         rightPart->minimumSizeHint().width() + 2 * splitter->handleWidth() + 8 + scrollBar;
        resizeWithinScreen(*this, QSize(std::max(width(), wide), height()));
        // The height needed depends on which panes stand beside one another, so they are arranged
        // for the new width before the height is measured.
        arrangePanes();
        const int high = scrollArea->widget()->minimumSizeHint().height() + buttonBox->sizeHint().height() + 16;
        resizeWithinScreen(*this, QSize(width(), std::max(height(), high)));
    }
    // Also reached when maximized, where the block above was skipped, and needed again after the
    // change of height.
    arrangePanes();
    // Saved with the panes the editor had beside one another then (fewer at a larger scale) and their sizes there:
    // taken where it fits the panes as now arranged.
    if (savedSplitterState.isValid()) {
        restoreSplitterState(*splitter, savedSplitterState);
        // Cleared so that hiding and showing the dialog again does not throw away sizes the user
        // has set since.
        savedSplitterState.clear();
    }
    QDialog::showEvent(event);
}

void HandSelectionDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    arrangePanes();
}

// Reacts to a new width as well as to a changed content of a pane, since both can alter the height
// its wrapped texts need. The event is then passed to the base class and not swallowed, so the
// pane still handles it.
bool HandSelectionDialog::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) &&
        (watched == leftPart || watched == centerPart || watched == rightPart))
        fitPaneHeight(*static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

void HandSelectionDialog::connectForm()
{
    connect(buttonBox, &QDialogButtonBox::accepted, this, &HandSelectionDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &HandSelectionDialog::reject);
    connect(horizontalSlider, &QSlider::valueChanged, this, &HandSelectionDialog::sliderValueChanged);
    // onChangedForMemento hangs on the release and not on valueChanged, so a drag from 10 to 40
    // does not trigger it for each value passed on the way.
    connect(horizontalSlider, &QSlider::sliderReleased, this, &HandSelectionDialog::onChangedForMemento);
    connect(rangePercentage, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &HandSelectionDialog::rangeValueChanged);
    connect(suitSelection, &SuitSelectionTable::suitsUpdated, handSelection, &HandSelectionTable::AssignPen);

    // Pairs each preset button with the pen's slot; a further preset needs just one more row. The
    // clicked(bool) argument is dropped, as the slots take none.
    const std::pair<QPushButton*, void (SuitSelectionTable::*)()> presets[] = {
        {selectAllButton, &SuitSelectionTable::selectAll},
        {selectNoneButton, &SuitSelectionTable::selectNone},
        {selectAllHeartsButton, &SuitSelectionTable::selectAllHearts},
        {selectAllDiamondsButton, &SuitSelectionTable::selectAllDiamonds},
        {selectAllClubsButton, &SuitSelectionTable::selectAllClubs},
        {selectAllSpadesButton, &SuitSelectionTable::selectAllSpades},
        {select25SuitsButton, &SuitSelectionTable::select25Percent},
        {select50SuitsAButton, &SuitSelectionTable::select50PercentA},
        {select50SuitsBButton, &SuitSelectionTable::select50PercentB},
        {select75SuitsButton, &SuitSelectionTable::select75Percent}};
    for (const auto& [preset, slot] : presets)
        connect(preset, &QPushButton::clicked, suitSelection, slot);
    // Unchecking the group box hides its content instead of merely disabling it, so the box works
    // as a fold.
    connect(suitButtonWrapper, &QGroupBox::toggled, suitButtonWidget, &QWidget::setVisible);

    connect(handSelection, &HandSelectionTable::RangeDropped, this, &HandSelectionDialog::onDroppedOnTable);
    connect(handSelection, &HandSelectionTable::RangeChanged, this, &HandSelectionDialog::onRangeChanged);
    connect(handSelection, &HandSelectionTable::mouseReleased, this, &HandSelectionDialog::onChangedForMemento);
    connect(handRangeTextEdit, &HandRangeMultiLine::RangeChanged, this, &HandSelectionDialog::onTextEditChange);

    connect(clearRangeButton, &QPushButton::clicked, this, &HandSelectionDialog::clearRange);
    connect(inverseRangeButton, &QPushButton::clicked, this, &HandSelectionDialog::onInvertRange);
    connect(groupDifferenceButton, &QPushButton::clicked, this, &HandSelectionDialog::onGetGroupRemainder);
    connect(undoButton, &QPushButton::clicked, this, &HandSelectionDialog::onUndo);
    connect(redoButton, &QPushButton::clicked, this, &HandSelectionDialog::onRedo);
    connect(groupEditButton, &QToolButton::clicked, this, &HandSelectionDialog::onEditGroupName);
    connect(groupSelectColorButton, &QToolButton::clicked, this, &HandSelectionDialog::onChangeGroupColor);
    connect(groupDeleteButton, &QToolButton::clicked, this, &HandSelectionDialog::onDeleteGroup);
    connect(selectorButton, &QPushButton::clicked, this, &HandSelectionDialog::onSelect);
    connect(parentGroupRange, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HandSelectionDialog::onParentGroupRangeIndexChange);
    connect(defaultForNewGroups, &QCheckBox::stateChanged, this,
            &HandSelectionDialog::onDefaultForNewGroupsStateChange);
    connect(unselectCardsWithRightMouseButton, &QCheckBox::toggled, this,
            &HandSelectionDialog::onSelectCardsWithRightMouseButtonToggle);

    connect(handSelectionTree, &QTreeView::clicked, this,
            qOverload<const QModelIndex&>(&HandSelectionDialog::UpdateButtonEnables));
    connect(handSelectionTree, &QTreeView::doubleClicked, this, &HandSelectionDialog::rangeTreeDoubleclicked);
    // An index remembered from before the removal may no longer exist. The overload without an
    // argument asks the view for its current index instead.
    connect(savedTreeModel.get(), &QAbstractItemModel::rowsRemoved, this,
            qOverload<>(&HandSelectionDialog::UpdateButtonEnables));
    connect(savedTreeModel.get(), &HandSelectionTreeModel::changeOccured, this, &HandSelectionDialog::onTreeChanged);

    connect(renameTreeRangeButton, &QPushButton::clicked, this, &HandSelectionDialog::editTreeRange);
    connect(addTreeCategoryButton, &QPushButton::clicked, this, &HandSelectionDialog::addTreeCategory);
    connect(saveTreeRangeButton, &QPushButton::clicked, this, &HandSelectionDialog::saveTreeRange);
    connect(deleteTreeRangeButton, &QPushButton::clicked, this, &HandSelectionDialog::deleteTreeRange);
    connect(moveUpTreeButton, &QPushButton::clicked, this, &HandSelectionDialog::onTreeMoveUp);
    connect(moveDownTreeButton, &QPushButton::clicked, this, &HandSelectionDialog::onTreeMoveDown);
    connect(undoTreeButton, &QPushButton::clicked, this, &HandSelectionDialog::onTreeUndo);
    connect(redoTreeButton, &QPushButton::clicked, this, &HandSelectionDialog::onTreeRedo);
    connect(importTreeFromFileButton, &QPushButton::clicked, this, &HandSelectionDialog::importTreeFromFile);
    connect(exportTreeToFileButton, &QPushButton::clicked, this, &HandSelectionDialog::exportTreeToFile);
}

void HandSelectionDialog::refreshViews(bool skipGrid, bool skipText)
{
    if (!skipGrid)
        handSelection->redraw();
    if (!skipText)
        handRangeTextEdit->updateText();
    updateStatistics();
}

// Shows the plain and the discounted figures of currentRange, which may be the complete range or a
// group. The parent's rows appear only for a node that has a parent, so a bare range leaves early.
void HandSelectionDialog::updateStatistics()
{
    const std::uint32_t discounted = Range::countCombosWithoutCards(*currentRange, highlightedCards);
    rangeCombinations->setText(QString::number(currentRange->GetComboCount()));
    rangeCombinationsDiscounted->setText(QString::number(discounted));
    {
        // The spin box's valueChanged is connected to rangeValueChanged. Without the blocker,
        // showing a figure would call that slot as if the user had typed it.
        const QSignalBlocker blocker(rangePercentage);
        rangePercentage->setValue(static_cast<double>(currentRange->GetFraction()) * 100.0);
    }
    // The divisor stays the number of all combinations, not of those still possible. A full range
    // of 1326 combinations with one card out of play keeps 1275 and so shows about 96.2 %, not 100
    // %.
    discountedRangePercentage->setText(
        toPercentString(static_cast<float>(discounted) / static_cast<float>(Range::comboCountAll)));

    const Range::TreeNode* parent = currentNode ? currentNode->GetParent() : nullptr;
    const bool showParent = editedNode && parent;
    for (QWidget* widget :
         {static_cast<QWidget*>(parentRangePercentageLabel), static_cast<QWidget*>(parentRangePercentage),
          static_cast<QWidget*>(parentRangePercentageDiscountedLabel),
          static_cast<QWidget*>(parentRangePercentageDiscounted)})
        widget->setVisible(showParent);
    if (!showParent)
        return;
    // An empty parent (0 of 0) or a folder above the node has no share: both figures show 0, as the preview does.
    const float share = currentNode->GetShareOfParent();
    float discountedShare = 0;
    if (std::isfinite(share)) {
        // The cast holds only because the share is finite: a folder as parent gives none, so the
        // parent must be a range node here. Moving this out of the check would read a folder as a
        // range.
        const auto& parentRange = static_cast<const Range::TreeRangeNode*>(parent)->GetRange();
        const std::uint32_t parentDiscounted = Range::countCombosWithoutCards(parentRange, highlightedCards);
        // A parent can hold combinations and still have none left once the blocked cards are
        // discounted; the share then stays 0 instead of dividing by zero. With 30 of the parent's
        // 120 remaining combinations it becomes 0.25.
        if (parentDiscounted != 0)
            discountedShare = static_cast<float>(discounted) / static_cast<float>(parentDiscounted);
    }
    parentRangePercentage->setText(toPercentString(std::isfinite(share) ? share : 0.0f));
    parentRangePercentageDiscounted->setText(toPercentString(discountedShare));
}

// Takes two characters per card. For a text of six characters, cards 0 to 2 pass the check (2, 4
// and 6 <= 6) and go to flopCards; card 3 would need 8 and ends the loop. An empty board sets
// nothing, and an odd last character is ignored.
void HandSelectionDialog::showBoard()
{
    CardRange* const lists[] = {flopCards, flopCards, flopCards, turnCard, riverCard};
    for (std::size_t card = 0; card < 5 && 2 * card + 2 <= boardText.size(); ++card)
        lists[card]->setCardsFromText(QString::fromStdString(boardText.substr(2 * card, 2)));
}

// Does not call onChangedForMemento, unlike the text handler below: for the grid that call is tied
// to mouseReleased, so painting over many cells does not trigger it cell by cell.
void HandSelectionDialog::onRangeChanged()
{
    refreshViews(true);
}

// Leaves the text field alone, since rewriting it would disturb the text being typed. The field
// has no counterpart to the grid's mouseReleased connected, so onChangedForMemento is called here
// on each change.
void HandSelectionDialog::onTextEditChange()
{
    refreshViews(false, true);
    onChangedForMemento();
}

// The invalid index makes the other overload fall back to the tree's current entry.
void HandSelectionDialog::UpdateButtonEnables()
{
    UpdateButtonEnables(QModelIndex());
}

// Sets the buttons of both histories and of the library in one pass, so it must run after a step
// in either history as well as after a new selection in the tree.
void HandSelectionDialog::UpdateButtonEnables(const QModelIndex& treeModelIndex)
{
    const HistoryButtons tree = historyButtons(treeHistory.size(), treeHistoryIndex);
    undoTreeButton->setEnabled(tree.undo);
    redoTreeButton->setEnabled(tree.redo);
    const HistoryButtons range = historyButtons(rangeHistory.size(), rangeHistoryIndex);
    undoButton->setEnabled(range.undo);
    redoButton->setEnabled(range.redo);

    QModelIndex index = treeModelIndex.isValid() ? treeModelIndex : handSelectionTree->currentIndex();
    // An empty library has no entry a command could work on. Dropping the index here makes
    // libraryButtons receive a null pointer below, its sign for no selection.
    if (savedTreeModel->rowCount() == 0)
        index = QModelIndex();
    LibraryEntry entry;
    if (index.isValid()) {
        const auto* node = index.data(Qt::UserRole).value<Range::TreeNode*>();
        entry.folder = node && node->IsFolder();
        entry.inUserArea = savedTreeModel->isInCustomRanges(index);
        entry.editable = savedTreeModel->isEditableNode(index);
        entry.firstChild = index.row() == 0;
        // Rows count from 0 among the siblings: of three, row 2 is the last, as 3 - 1 = 2. An only
        // child is both first and last.
        entry.lastChild = index.row() == savedTreeModel->rowCount(index.parent()) - 1;
    }
    const LibraryButtons library = libraryButtons(index.isValid() ? &entry : nullptr);
    addTreeCategoryButton->setEnabled(library.add);
    renameTreeRangeButton->setEnabled(library.rename);
    deleteTreeRangeButton->setEnabled(library.remove);
    saveTreeRangeButton->setEnabled(library.save);
    moveUpTreeButton->setEnabled(library.up);
    moveDownTreeButton->setEnabled(library.down);
}

void HandSelectionDialog::onSelectCardsWithRightMouseButtonToggle(bool checked)
{
    // Stored first, because both tables fetch the option again in readOptions and would otherwise
    // pick up the old value.
    Options::setFlag(rightButtonKey, checked, this);
    handSelection->readOptions();
    suitSelection->readOptions();
}

void HandSelectionDialog::loadSavedTree()
{
    loadRangeLibrary(handSelectionTree, &savedTree, libraryStore);
}

void HandSelectionDialog::storeSavedTree()
{
    storeRangeLibrary(handSelectionTree, &savedTree, libraryStore);
}

void HandSelectionDialog::readWindowSettings()
{
    {
        // Without the blocker, setChecked could emit toggled and write back the option that has
        // just been read.
        const QSignalBlocker blocker(unselectCardsWithRightMouseButton);
        unselectCardsWithRightMouseButton->setChecked(Options::flag(rightButtonKey, true));
    }
    ProgramSettings settings;
    settings->beginGroup(windowGroup);
    restoreWindowPlace(*this, settings->value(QStringLiteral("pos")), settings->value(QStringLiteral("size")),
                       settings->value(QStringLiteral("maximized")));
    savedSplitterState = settings->value(QStringLiteral("splitterState"));
    // The baseline for writeWindowSettings. It is taken from the window after its place was
    // restored, not from the stored values, so a place adjusted to the screen does not count as a
    // change by the user.
    windowAsRead = settingsValueTexts(windowValues());
    // The saved splitter state is applied only at the first show, so the splitter does not have it
    // yet. The baseline takes the saved value instead; otherwise merely opening and closing the
    // editor could look like a change. A value of another type is not used, and the splitter's
    // present state remains the baseline.
    if (savedSplitterState.userType() == QMetaType::QByteArray)
        windowAsRead[QStringLiteral("splitterState")] =
            settingsValueTexts({{QStringLiteral("splitterState"), savedSplitterState}}).begin()->second;
}

// Serves both the baseline and the writing, so the two compare the same keys.
SettingsValues HandSelectionDialog::windowValues() const
{
    const bool maximized = isMaximized();
    SettingsValues values = {{QStringLiteral("pos"), pos()},
                             {QStringLiteral("maximized"), maximized},
                             {QStringLiteral("splitterState"), splitter->saveState()}};
    // The size of a maximized window is the screen's. Leaving it out keeps the stored normal size
    // for when the window is no longer maximized.
    if (!maximized)
        values.emplace_back(QStringLiteral("size"), size());
    return values;
}

void HandSelectionDialog::writeWindowSettings()
{
    // The baseline moves on only after a successful write. After a failure it stays, so the next
    // attempt still sees the differences and tries them again.
    if (writeChangedSettingsOrWarn(windowGroup, windowValues(), windowAsRead, this))
        windowAsRead = settingsValueTexts(windowValues());
}

// QDialog's accept() and reject() both end here, and closing the window goes through reject(), so
// the cancelling and the saving of the window state need no copy in either. The settings are
// written before the base class hides the dialog.
void HandSelectionDialog::done(int result)
{
    // A selection still running would land in a closed editor.
    if (equityRangeSelectorTab->isRunning()) {
        equityRangeSelectorTab->cancelCalculation();
        stopLoadingAnimation();
    }
    writeWindowSettings();
    QDialog::done(result);
}

// The range was edited in place, so there is nothing to copy back; the library is all that remains
// to be stored.
void HandSelectionDialog::accept()
{
    storeSavedTree();
    QDialog::accept();
}

void HandSelectionDialog::reject()
{
    // Cancelling takes back the range but not the library, so edits to saved ranges are stored
    // here just as on accepting.
    storeSavedTree();
    if (editedNode) {
        // Runs before QDialog::reject(), so the caller finds the initial range once the dialog
        // returns. editedNode is used again right after the restore, which therefore has to leave
        // that node object in place and not replace it.
        editedNode->GetTree().RestoreFromMemento(initialNodeMemento, editedNode->GetId());
        refreshAfterRestore(editedNode->GetId());
    } else {
        editedRange->FromString(initialRangeText);
        refreshViews();
    }
    QDialog::reject();
}
