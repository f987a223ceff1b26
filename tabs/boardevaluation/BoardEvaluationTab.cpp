/*
 * Drives a result tab through one cycle: the stored range, board and dead-card texts go to the
 * subclass's evaluate, rebuildTable replaces the table, and updateValues fills it from the schema.
 * Folding a row and a finished win evaluation enter at the rebuild, while ticks and a changed
 * schema or custom sum run the whole cycle. A menu click keeps a copy of the row's detail, from
 * which the action slots build ranges for the clipboard or for signals. Labels carry group and
 * entry indexes into the schema, so a replaced schema needs a rebuild before those indexes are
 * used again.
 */
#include "tabs/boardevaluation/BoardEvaluationTab.h"

#include "handstrength/HandGroupSchema.h"
#include "handstrength/HandStrengthBits.h"
#include "handstrength/StandardSchema.h"
#include "handstrength/widgets/HandGroupSchemaSelection.h"
#include "handstrength/widgets/HandGroupTickSchemaSelection.h"
#include "handstrength/widgets/SchemaNames.h"
#include "input/grid/HandRangeHover.h"
#include "foundation/PointerLeaveWatch.h"
#include "foundation/look/PopupTranslucency.h"
#include "foundation/layout/TextRoom.h"
#include "foundation/layout/WindowGeometry.h"
#include "foundation/dialogs/Prompter.h"
#include "Range/HandRangeElementConversion.h"
#include "Range/text/RangeTextManipulator.h"
#include "tabs/boardevaluation/BoardHitEvaluationTable.h"
#include "tabs/boardevaluation/HandStrengthLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <stdexcept>

using BoardEvaluationGestures::LabelClick;
using BoardEvaluationGestures::MenuCommand;

namespace {

using Slot = void (BoardEvaluationTab::*)();

// Gives the parameterless slot that showContextMenu connects to an item. Separator has no slot and
// yields null, so the caller has to sort separators out before it connects.
Slot slotOf(MenuCommand command)
{
    switch (command) {
    case MenuCommand::CopyRange1:
        return &BoardEvaluationTab::onCopyRange1ToClipboardAction;
    case MenuCommand::CopyRange2:
        return &BoardEvaluationTab::onCopyRange2ToClipboardAction;
    case MenuCommand::Range1AsPlayer1Range:
        return &BoardEvaluationTab::onUseRange1AsPlayer1RangeAction;
    case MenuCommand::Range1AsPlayer2Range:
        return &BoardEvaluationTab::onUseRange1AsPlayer2RangeAction;
    case MenuCommand::Range2AsPlayer1Range:
        return &BoardEvaluationTab::onUseRange2AsPlayer1RangeAction;
    case MenuCommand::Range2AsPlayer2Range:
        return &BoardEvaluationTab::onUseRange2AsPlayer2RangeAction;
    case MenuCommand::Range1AsNewPlayer1Group:
        return &BoardEvaluationTab::onUseRange1AsNewPlayer1GroupAction;
    case MenuCommand::Range1AsNewPlayer2Group:
        return &BoardEvaluationTab::onUseRange1AsNewPlayer2GroupAction;
    case MenuCommand::Range2AsNewPlayer1Group:
        return &BoardEvaluationTab::onUseRange2AsNewPlayer1GroupAction;
    case MenuCommand::Range2AsNewPlayer2Group:
        return &BoardEvaluationTab::onUseRange2AsNewPlayer2GroupAction;
    case MenuCommand::Separator:
        break;
    }
    return nullptr;
}

// The Minimum width policy makes the text's own width the lower limit, so a narrow tab squeezes
// the selectors and not the captions.
QLabel* captionLabel(const QString& text, QWidget* parent)
{
    auto* caption = new QLabel(text, parent);
    caption->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    return caption;
}

// Stands in wherever there is no row to take hands from. clickedHands returns a reference to it,
// so it has to outlive the call and cannot be a local.
const std::vector<std::uint64_t> kNoHands;

} // namespace

// Builds only what the tabs share: an empty bar, the scroll area and a default schema. The table
// stays null until the first refresh, because createTable is the subclass's and cannot be reached
// from here. topLayout is constructed on topBar, so topBar must stay declared before it in the
// class.
BoardEvaluationTab::BoardEvaluationTab(QWidget* parent)
    : QWidget(parent), topBar(new QWidget(this)), topLayout(new QHBoxLayout(topBar)), scrollArea(new QScrollArea(this)),
      pointerWatch(new PointerLeaveWatch(this))
{
    connect(pointerWatch, &PointerLeaveWatch::left, this, &BoardEvaluationTab::closePopups);
    topBar->setObjectName(QStringLiteral("topBar"));
    // The bar's selectors come later and follow the font: the cap gives way to them.
    TextRoom::fitMaximumHeight(*topBar, 60);
    auto* tabLayout = new QVBoxLayout(this);
    tabLayout->addWidget(topBar);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    frameScrollArea();
    tabLayout->addWidget(scrollArea);

    schema = new HandGroupSchema(this);
    connectSchema();
    // White around the selectors, as on every analysis tab.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

BoardEvaluationTab::~BoardEvaluationTab()
{
    // The popups read the hover ranges, which die before the tab's children.
    delete hoverPopup1.data();
    // Either pointer may be null, and deleting null does nothing.
    delete hoverPopup2.data();
}

// A 1-pixel #a0a0a0 line around the table, white below its rows. Drawn by the frame itself rather than by a style
// sheet: a style sheet on the tab runs every widget of every rebuilt table through the style-sheet style, which
// made a rebuild of the unfolded table a fifth slower.
void BoardEvaluationTab::frameScrollArea()
{
    // A Plain frame is drawn in the widget's foreground role, so the role set below colours this
    // line without changing the text colour the table's widgets inherit.
    scrollArea->setFrameStyle(QFrame::Box | QFrame::Plain);
    scrollArea->setLineWidth(1);
    QPalette border = scrollArea->palette();
    // A role only tool tips read, which are windows of their own: the table's widgets keep their colours.
    border.setColor(QPalette::ToolTipText, QColor(0xa0, 0xa0, 0xa0));
    scrollArea->setPalette(border);
    scrollArea->setForegroundRole(QPalette::ToolTipText);
    // The viewport is a widget with a palette of its own. It shows wherever the table does not
    // reach, since the table grows no taller than its rows.
    QPalette white = scrollArea->viewport()->palette();
    white.setColor(QPalette::Window, Qt::white);
    scrollArea->viewport()->setPalette(white);
    scrollArea->viewport()->setAutoFillBackground(true);
}

void BoardEvaluationTab::addRangeSelector()
{
    QLabel* caption = captionLabel(QStringLiteral("Range:"), topBar);
    caption->setMaximumWidth(150);
    rangeSelector = new QComboBox(topBar);
    rangeSelector->setObjectName(QStringLiteral("rangeSelector"));
    rangeSelector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    TextRoom::fitEntries(*rangeSelector);
    rangeSelector->addItem(QStringLiteral("Player 1"));
    rangeSelector->addItem(QStringLiteral("Player 2"));
    topLayout->addWidget(caption);
    topLayout->addWidget(rangeSelector);
}

void BoardEvaluationTab::addSchemaSelector()
{
    schemaSelector = new HandGroupSchemaSelection(topBar);
    schemaSelector->setObjectName(QStringLiteral("schemaSelector"));
    schemaSelector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    TextRoom::fitEntries(*schemaSelector);
    connect(schemaSelector, &HandGroupSchemaSelection::schemaChanged, this, &BoardEvaluationTab::reactToChangedSchema);
    topLayout->addWidget(captionLabel(QStringLiteral("Schema:"), topBar));
    topLayout->addWidget(schemaSelector);
}

// Two signals serve two purposes. tickSchemaChanged brings the new keys and leads to an
// evaluation; activated comes only from a pick by the user, so a selection set by the program, as
// toggleTick does, opens no message.
void BoardEvaluationTab::addCustomSumSelector()
{
    customSumSelector = new HandGroupTickSchemaSelection(topBar);
    customSumSelector->setObjectName(QStringLiteral("customSumSelector"));
    customSumSelector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    TextRoom::fitEntries(*customSumSelector);
    connect(customSumSelector, &HandGroupTickSchemaSelection::tickSchemaChanged, this,
            &BoardEvaluationTab::reactToChangedTickSchema);
    connect(customSumSelector, qOverload<int>(&QComboBox::activated), this,
            &BoardEvaluationTab::reactToPickedCustomSum);
    topLayout->addWidget(captionLabel(QStringLiteral("Custom Sum:"), topBar));
    topLayout->addWidget(customSumSelector);
}

void BoardEvaluationTab::addAbsolutePercentagesCheckBox()
{
    absolutePercentagesCheckBox = new QCheckBox(QStringLiteral("Absolute Percentages"), topBar);
    absolutePercentagesCheckBox->setObjectName(QStringLiteral("absolutePercentagesCheckBox"));
    absolutePercentagesCheckBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    absolutePercentagesCheckBox->setToolTip(
        QStringLiteral("If checked, percentages of subordinated hand strengths will be absolute percentages and not "
                       "relative to parent percentage."));
    connect(absolutePercentagesCheckBox, &QCheckBox::stateChanged, this, qOverload<>(&BoardEvaluationTab::DoRefresh));
    topLayout->addWidget(absolutePercentagesCheckBox);
}

void BoardEvaluationTab::addTrailingSpacing()
{
    // Gives way where the tab is short of room (a small screen at a large scale), rather than widening the window.
    topLayout->addSpacerItem(new QSpacerItem(200, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
}

// Kept as well as passed on: reactToChangedSchema creates a new schema and has to hand it the same
// pool.
void BoardEvaluationTab::setThreadPool(ThreadPool* pool)
{
    threadPool = pool;
    schema->setThreadPool(pool);
}

// The selector exists only if the subclass's constructor added it. It gets the pool here and
// nowhere else, so the bar has to be complete before this is called.
void BoardEvaluationTab::setHandGroupSchemaPool(HandGroupSchemaPool* pool)
{
    schemaPool = pool;
    if (schemaSelector)
        schemaSelector->setSchemaPool(pool);
}

// The pool is also kept for looking up custom sums by name, in reactToChangedSchema and
// reactToPickedCustomSum. Both cope with a null pool.
void BoardEvaluationTab::setHandGroupTickSchemaPool(HandGroupTickSchemaPool* pool)
{
    tickSchemaPool = pool;
    if (customSumSelector)
        customSumSelector->setTickSchemaPool(pool);
}

// Needed once for each new schema object. UniqueConnection refuses a second identical connection,
// which would rebuild the table twice for one finished evaluation.
void BoardEvaluationTab::connectSchema()
{
    connect(schema, &HandGroupSchema::WinEvaluationFinished, this, &BoardEvaluationTab::reactToFinishedWinEvaluation,
            Qt::UniqueConnection);
}

void BoardEvaluationTab::DoRefresh()
{
    refresh(false);
}

// Stores the texts before evaluating, because refresh and the later rebuilds read only the stored
// ones. The texts are compared as written: "AsKs" and "KsAs" count as different and are evaluated
// again.
void BoardEvaluationTab::DoRefresh(const std::string& range1, const std::string& range2, const std::string& board,
                                   const std::string& dead, bool alwaysRefresh)
{
    if (!alwaysRefresh && range1 == range1Text && range2 == range2Text && board == boardText && dead == deadText)
        return;
    range1Text = range1;
    range2Text = range2;
    boardText = board;
    deadText = dead;
    refresh(true);
}

// Evaluates the stored texts, then builds the table, then fills in its values. The order matters:
// the rows are chosen from the evaluated schema, and updateValues needs the new table. Callers
// that changed something other than the four texts, such as the custom sum, pass true.
void BoardEvaluationTab::refresh(bool alwaysRefresh)
{
    if (!alwaysRefresh)
        return;
    const bool absolute = absolutePercentagesCheckBox && absolutePercentagesCheckBox->isChecked();
    // Makes reactToFinishedWinEvaluation return early for a signal sent from inside evaluate, so
    // that no table is built from half-finished results.
    evaluating = true;
    try {
        evaluate(range1Text, range2Text, boardText, deadText, absolute);
    } catch (const std::exception&) {
        // Text the library cannot read ("Invalid card."): with nothing to evaluate every count is 0.
        evaluate({}, {}, {}, {}, absolute);
    }
    evaluating = false;
    rebuildTable();
    table->updateValues(*schema);
}

// Replaces the table by a new one made from the schema's present results, without evaluating. The
// new table has no values until the caller runs updateValues.
void BoardEvaluationTab::rebuildTable()
{
    if (QWidget* old = scrollArea->widget()) {
        // Read before the table is taken out, as the scroll bar's range shrinks with it.
        savedScrollValue = scrollArea->verticalScrollBar()->value();
        old->hide();
        scrollArea->takeWidget();
        // takeWidget leaves the old table without an owner, so it has to be freed here. The
        // deletion is put off because this may run inside a click handler of one of its own
        // labels, which must live until that handler returns.
        old->deleteLater();
    }
    // The previewed row is gone. A new label may take a deleted one's place in memory; the next hover must fill the
    // ranges afresh.
    closePopups();
    hoveredLabel = nullptr;
    table = createTable(*schema, range1Text, range2Text, boardText, scrollArea);
    table->setObjectName(QStringLiteral("table"));
    connect(table, &BoardHitEvaluationTable::clicked, this, &BoardEvaluationTab::handStrengthLabelClicked);
    connect(table, &BoardHitEvaluationTable::hovered, this, &BoardEvaluationTab::handStrengthLabelHovered);
    connect(table, &BoardHitEvaluationTable::hoverLost, this, &BoardEvaluationTab::handStrengthLabelHoverLost);
    scrollArea->setWidget(table);
    // Comes after setWidget, since a scroll bar limits a value to its range. If the new table is
    // shorter, for example after folding, the view ends up at its lower end.
    scrollArea->verticalScrollBar()->setValue(savedScrollValue);
}

// Sorts a click by its position on the label: the arrow folds, the box ticks, the right button
// stores the row for the menu.
void BoardEvaluationTab::handStrengthLabelClicked(HandStrengthLabel* clickedLabel, QMouseEvent* ev)
{
    // A replaced table lives on until the event loop deletes it, and its labels can still send
    // events. Their parent is then no longer the current table, so their outdated indexes are
    // never used.
    if (!clickedLabel || !table || clickedLabel->parent() != table)
        return;
    const int group = static_cast<int>(clickedLabel->groupIndex);
    const int entry = static_cast<int>(clickedLabel->entryIndex);
    switch (BoardEvaluationGestures::labelClick(ev->x(), table->hasCheckBoxes(), ev->buttons() & Qt::RightButton)) {
    case LabelClick::Arrow:
        // Folding changes only which rows are shown, so a rebuild from the results at hand is
        // enough. The indexes fit the schema as this table was built from it.
        schema->toggleChildren(group, entry);
        rebuildTable();
        table->updateValues(*schema);
        break;
    case LabelClick::Tick:
        toggleTick(clickedLabel->key);
        break;
    case LabelClick::Menu:
        // The detail is looked up by key, not by index; a key the schema does not hold opens no
        // menu.
        if (const HandStrengthDetail* detail = schema->findDetail(clickedLabel->key))
            setClickedLabel(detail, ev);
        break;
    case LabelClick::None:
        break;
    }
}

// Changes the schema's custom sum, brings the selector into line and evaluates again. The key
// refers into the clicked label, which stays alive through the refresh because rebuildTable only
// schedules the old table's deletion.
void BoardEvaluationTab::toggleTick(const HandStrengthKey& key)
{
    // The custom-sum row shows no box: it is the sum, never a part of it.
    if (key.required == handstrength::kCustomSumMarker)
        return;
    if (BoardEvaluationGestures::tickRemoves(*schema, key))
        schema->removeFromCustomSum(key);
    else
        schema->addToCustomSum(key);
    if (customSumSelector) {
        // The list is read back from the schema after the change, so the selector shows what the
        // schema really holds, even where one tick altered several rows.
        std::vector<HandStrengthKey> keys;
        for (const HandStrengthDetail& detail : schema->getCustomSumDetails())
            keys.push_back(detail.key);
        customSumSelector->SetCurrentlySelectedHandStrengths(keys);
    }
    // The four texts are unchanged, so only a forced refresh brings the new sum into the table.
    refresh(true);
}

void BoardEvaluationTab::setClickedLabel(const HandStrengthDetail* detail, QMouseEvent*)
{
    if (detail)
        clickedDetail = *detail;
    else
        clickedDetail.reset();
}

// Expects clickedDetail to be set, since without it the hand lists are empty and each item is
// disabled. exec runs its own event loop, so a win evaluation may rebuild the table while the menu
// is open; the slots read the stored copy and are not affected.
void BoardEvaluationTab::showContextMenu(const std::vector<BoardEvaluationGestures::MenuItem>& items, QMouseEvent* ev)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("handStrengthMenu"));
    for (const auto& item : items) {
        if (item.command == MenuCommand::Separator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(item.text);
        action->setEnabled(!clickedHands(item.handList).empty());
        connect(action, &QAction::triggered, this, slotOf(item.command));
    }
    menu.exec(ev->globalPos());
}

// Loads the row's hands into the member ranges that the popups display. The indexes are checked
// against the schema, and a row that is not found gives an empty range. The second range is left
// alone in a tab that uses one.
void BoardEvaluationTab::fillHoverRanges(const HandStrengthLabel* label)
{
    const auto& groups = schema->getGroups();
    const HandStrengthDetail* detail = nullptr;
    if (label->groupIndex < groups.size() &&
        label->entryIndex < groups[label->groupIndex].evaluations.categories.size())
        detail = &groups[label->groupIndex].evaluations.categories[label->entryIndex];
    hoverRange1.Clear();
    HandRangeStringManipulator(&hoverRange1).InsertCombos(detail ? detail->hands1 : kNoHands);
    if (usesBothRanges()) {
        hoverRange2.Clear();
        HandRangeStringManipulator(&hoverRange2).InsertCombos(detail ? detail->hands2 : kNoHands);
    }
}

// Gives the first proposal only, measured against the primary screen; handStrengthLabelHovered
// then fits it to the tab's own screen. hoverPopup1 must be open, as its size is read here.
QPoint BoardEvaluationTab::popupPosition(const HandStrengthLabel* label, const QMouseEvent* ev) const
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    return BoardEvaluationGestures::popupPosition(label->mapToGlobal(ev->pos()), hoverPopup1->size(), screen);
}

// The popup keeps reading the range it is given, so callers pass a member range and not a local
// one. adjustSize settles the size before the first show, because the position is worked out from
// it.
HandRangeHover* BoardEvaluationTab::openPopup(Range::HandRange* range)
{
    std::vector<BoardType> blocked;
    try {
        blocked = cardTextToMasks(boardText);
    } catch (const std::exception&) {
        // A board the library cannot read blocks no card here either.
    }
    auto* popup = new HandRangeHover(this, range, blocked);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->installNoPaintFilter();
    popup->adjustSize();
    return popup;
}

void BoardEvaluationTab::hideEvent(QHideEvent* event)
{
    closePopups();
    QWidget::hideEvent(event);
}

// Closing deletes a popup only later, through WA_DeleteOnClose. The pointers are therefore cleared
// at once; otherwise the next hover would take a closing popup for an open one and just move it.
void BoardEvaluationTab::closePopups()
{
    pointerWatch->stop();
    for (QPointer<HandRangeHover>* popup : {&hoverPopup1, &hoverPopup2}) {
        if (*popup)
            (*popup)->close();
        *popup = nullptr;
    }
}

void BoardEvaluationTab::handStrengthLabelHovered(HandStrengthLabel* clickedLabel, QMouseEvent* ev)
{
    if (!clickedLabel || !table || clickedLabel->parent() != table || !table->hasCheckBoxes() ||
        !QApplication::activeWindow())
        return;
    // A preview counts its hands once: another row gets previews of its own.
    if (hoverPopup1 && clickedLabel != hoveredLabel)
        closePopups();
    // Runs on the first hover over a row. Further moves on the same row skip it and only shift the
    // open previews. The ranges are filled before a popup is made from them.
    if (!hoverPopup1) {
        hoveredLabel = clickedLabel;
        fillHoverRanges(clickedLabel);
        hoverPopup1 = openPopup(&hoverRange1);
        if (usesBothRanges())
            hoverPopup2 = openPopup(&hoverRange2);
        // A second way to close the previews, next to hoverLost: the watch's left signal leads to
        // closePopups.
        pointerWatch->watch(clickedLabel);
    }
    // Each preview whole on the screen; on a screen too narrow for both beside each other the second covers a part
    // of the first.
    const QRect available = screen() ? screen()->availableGeometry() : QRect(QPoint(0, 0), QSize(1 << 20, 1 << 20));
    const QPoint position = popupPosition(clickedLabel, ev);
    // The previews are placed as one block, so that near an edge both move together. With two of
    // 300 pixels and the block at x = 1000, the first stands at 1000 and the second at 1300.
    const QSize pair(hoverPopup1->width() + (hoverPopup2 ? hoverPopup2->width() : 0), hoverPopup1->height());
    const QPoint first = positionWithin(QRect(position, pair), available);
    hoverPopup1->move(positionWithin(QRect(first, hoverPopup1->size()), available));
    if (hoverPopup2)
        hoverPopup2->move(positionWithin(QRect(first + QPoint(hoverPopup1->width(), 0), hoverPopup2->size()), available));
    // Placed and painted before they are mapped: a screen without compositing shows no stale or half-drawn preview.
    for (HandRangeHover* popup : {hoverPopup1.data(), hoverPopup2.data()})
        if (popup && !popup->isVisible())
            showPainted(*popup);
}

void BoardEvaluationTab::handStrengthLabelHoverLost(HandStrengthLabel* clickedLabel, QEvent* ev)
{
    // A loss reported for another row is ignored, as it may arrive after the new row has already
    // opened its previews. A null label closes them in any case.
    if (hoverPopup1 && (!clickedLabel || clickedLabel == hoveredLabel))
        closePopups();
    if (ev)
        ev->accept();
}

// Results that arrive later are already in the schema, so the table is rebuilt without calling
// evaluate again.
void BoardEvaluationTab::reactToFinishedWinEvaluation()
{
    // Results an evaluation reports at once are shown by the rebuild that ends the refresh.
    if (evaluating)
        return;
    rebuildTable();
    table->updateValues(*schema);
}

// List 2 means hands2, and any other number hands1. The reference is good until the next
// setClickedLabel, which overwrites or drops the detail.
const std::vector<std::uint64_t>& BoardEvaluationTab::clickedHands(int handList) const
{
    if (!clickedDetail)
        return kNoHands;
    return handList == 2 ? clickedDetail->hands2 : clickedDetail->hands1;
}

Range::HandRange BoardEvaluationTab::clickedRange(int handList) const
{
    Range::HandRange range;
    HandRangeStringManipulator(&range).InsertCombos(clickedHands(handList));
    return range;
}

void BoardEvaluationTab::copyToClipboard(int handList)
{
    const Range::HandRange range = clickedRange(handList);
    QApplication::clipboard()->setText(QString::fromStdString(HandRangeStringReader(&range).ToSortedString()));
}

// Any player other than 1 is taken as player 2; useAsNewGroup does the same.
void BoardEvaluationTab::useAsRange(int handList, int player)
{
    if (player == 1)
        emit Player1RangeChange(clickedRange(handList));
    else
        emit Player2RangeChange(clickedRange(handList));
}

void BoardEvaluationTab::useAsNewGroup(int handList, int player)
{
    // Taken before the dialog opens, so the group gets the hands of the row the menu was opened
    // on.
    const Range::HandRange range = clickedRange(handList);
    Prompter::TextRequest request;
    request.title = QStringLiteral("Group Name");
    request.label = QStringLiteral("How would you like to name the group? (keep empty for \"Group <number>\")");
    bool confirmed = false;
    const QString name = Prompter::getText(this, request, &confirmed);
    // Cancel adds no group; a confirmed empty name lets the main window number the group.
    if (!confirmed)
        return;
    if (player == 1)
        emit NewPlayer1Group(name.toStdString(), range);
    else
        emit NewPlayer2Group(name.toStdString(), range);
}

// The slots from here on only fix the arguments, since a menu action can pass none. The hand list
// comes first and the player second: useAsRange(2, 1) gives list 2 to player 1.
void BoardEvaluationTab::onCopyRange1ToClipboardAction()
{
    copyToClipboard(1);
}
void BoardEvaluationTab::onUseRange1AsPlayer1RangeAction()
{
    useAsRange(1, 1);
}
void BoardEvaluationTab::onUseRange1AsPlayer2RangeAction()
{
    useAsRange(1, 2);
}
void BoardEvaluationTab::onUseRange1AsNewPlayer1GroupAction()
{
    useAsNewGroup(1, 1);
}
void BoardEvaluationTab::onUseRange1AsNewPlayer2GroupAction()
{
    useAsNewGroup(1, 2);
}
void BoardEvaluationTab::onCopyRange2ToClipboardAction()
{
    copyToClipboard(2);
}
void BoardEvaluationTab::onUseRange2AsPlayer1RangeAction()
{
    useAsRange(2, 1);
}
void BoardEvaluationTab::onUseRange2AsPlayer2RangeAction()
{
    useAsRange(2, 2);
}
void BoardEvaluationTab::onUseRange2AsNewPlayer2GroupAction()
{
    useAsNewGroup(2, 2);
}
void BoardEvaluationTab::onUseRange2AsNewPlayer1GroupAction()
{
    useAsNewGroup(2, 1);
}

// Replaces the schema object and carries the custom sum over. The keys are read from the old
// schema first, because the new one starts without them.
void BoardEvaluationTab::reactToChangedSchema(HandGroupSchemaData schemaData)
{
    std::vector<HandStrengthKey> keys;
    for (const HandStrengthDetail& detail : schema->getCustomSumDetails())
        keys.push_back(detail.key);

    HandGroupSchema* old = schema;
    // The old schema lives until the event loop deletes it; cut off here, it can no longer trigger
    // a rebuild with a late result.
    disconnect(old, nullptr, this, nullptr);
    old->deleteLater();
    schema = new HandGroupSchema(this, schemaData);
    schema->setThreadPool(threadPool);
    connectSchema();

    if (customSumSelector) {
        // A name the pool no longer holds keeps the ticks the user had.
        const QString chosen = customSumSelector->currentText();
        // With a named custom sum chosen, the pool's keys replace the carried ones. With the
        // custom item chosen, the user's own ticks stay: two ticked rows remain two ticked rows
        // under the new schema.
        if (chosen != SchemaNames::kCustomItem && tickSchemaPool)
            if (const auto* tickSchema = tickSchemaPool->findSchema(chosen.toStdString()))
                keys = tickSchema->handStrengths;
        schema->setCustomSum(keys);
    }
    // Has to follow the replacement, as the tool tip depends on the groups of the new schema.
    explainCustomSumGroup();
    refresh(true);
}

// All three values go into one arg call, which fills the places in a single pass. A schema name
// that itself contains "%2" is then shown as it is and not filled in again.
QString BoardEvaluationTab::noCustomSumGroupText() const
{
    return tr("The schema \"%1\" has no \"%2\" group: the custom sum chosen here is kept, and shown with a schema that "
              "has that group, such as \"%3\".")
        .arg(QString::fromStdString(schema->getName()), QString::fromLatin1(handstrength::kCustomSumGroupName),
             QString::fromLatin1(kStandardSchemaName));
}

void BoardEvaluationTab::explainCustomSumGroup()
{
    // An empty text removes the tool tip, so an explanation left from an earlier schema
    // disappears.
    if (customSumSelector)
        customSumSelector->setToolTip(schema->hasCustomSumGroup() ? QString() : noCustomSumGroupText());
}

// Speaks up only for a name the pool knows. Picking the custom item, or any other entry without a
// stored schema, passes silently.
void BoardEvaluationTab::reactToPickedCustomSum(int index)
{
    const QString picked = customSumSelector->itemText(index);
    if (schema->hasCustomSumGroup() || !tickSchemaPool || !tickSchemaPool->findSchema(picked.toStdString()))
        return;
    Prompter::information(this, tr("Custom Sum Not Shown"), noCustomSumGroupText());
}

// The picked keys replace the whole custom sum and are not added to the ticks already there.
void BoardEvaluationTab::reactToChangedTickSchema(HandGroupTickSchemaPool::HandGroupTickSchema schemaData)
{
    schema->setCustomSum(schemaData.handStrengths);
    refresh(true);
}
