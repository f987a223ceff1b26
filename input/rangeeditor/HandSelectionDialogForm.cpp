// The editor's form, built in code: three panes in a splitter (pen and selectors, grid and statistics, groups and
// library), then every text in one place.

#include "input/rangeeditor/HandSelectionDialog.h"

#include "handstrength/widgets/HandStrengthSelectorTab.h"
#include "foundation/dialogs/DialogReturn.h"
#include "input/rangeeditor/EquityRangeSelectorTab.h"
#include "input/lines/HandRangeMultiLine.h"
#include "input/grid/HandSelectionTable.h"
#include "input/library/HandSelectionTree.h"
#include "foundation/dialogs/LogoMessage.h"
#include "input/rangeeditor/RangeGroupBox.h"
#include "input/grid/SuitSelectionTable.h"
#include "input/cards/CardRange.h"
#include "foundation/layout/WindowGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Widget needs a constructor that takes just a parent. The parent owns the result, so the raw
// pointers kept by the dialog are never deleted by hand. The object name matters beyond debugging:
// the style sheet in setupUi picks out widgets by it, as with #leftPart or #selectorTabs, so
// renaming one here means changing the sheet too.
template <typename Widget> Widget* make(QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}

// The icon is a file name inside the Qt resources: "undo.png" is loaded from ":/undo.png". Leaving
// it out gives a button with text alone, as the suit presets have. The text itself comes later
// from retranslateUi.
QPushButton* button(QWidget* parent, const char* name, const char* icon = nullptr)
{
    auto* result = make<QPushButton>(parent, name);
    if (icon)
        result->setIcon(QIcon(QString(":/") + icon));
    return result;
}

// Unlike button(), this one expects an icon in each call, because these buttons show no text;
// retranslateUi gives them a tooltip instead. Auto raise draws the frame only while the mouse is
// over the button.
QToolButton* iconButton(QWidget* parent, const char* name, const char* icon)
{
    auto* result = make<QToolButton>(parent, name);
    result->setIcon(QIcon(QString(":/") + icon));
    result->setAutoRaise(true);
    return result;
}

// The font is copied, made bold and set again, since changing the copy alone would not reach the
// label. The copy holds the size the label has at this moment, so the dialog's font has to be set
// before the first call.
QLabel* boldLabel(QWidget* parent, const char* name)
{
    auto* result = make<QLabel>(parent, name);
    QFont font = result->font();
    font.setBold(true);
    result->setFont(font);
    return result;
}

// Makes a fixed-size list for the given number of board cards, which is both the limit handed to
// the list and the base of its width.
CardRange* boardList(QWidget* parent, const char* name, int cards)
{
    auto* list = make<CardRange>(parent, name);
    list->setMaxCards(unsigned(cards));
    list->setFlow(QListView::LeftToRight);
    // Icon mode turns dragging on by itself, so setDragEnabled(false) has to come after this call;
    // placed before it, it would be undone.
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(36, 50));
    // Each card gets 44 px, which is its 36 px icon and 8 px around it, plus 12 px for the whole
    // list: one card gives 56 px and three give 144 px. The height of 64 px leaves 14 px beyond
    // the 50 px icon. A change of the icon size has to be followed here, because the scroll bars
    // are switched off and cards that do not fit would be cut.
    list->setFixedSize(12 + cards * 44, 64);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setProperty("showDropIndicator", false);
    list->setDragEnabled(false);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    return list;
}

} // namespace

// Builds the widgets from the outside in: dialog layout, scroll area, splitter, then the three
// panes and the button box. It has to run once, before any other method here, since they all use
// the pointers it fills. Texts are left empty on the way and set at the end by retranslateUi.
void HandSelectionDialog::setupUi()
{
    setObjectName("HandSelectionDialog");
    resizeWithinScreen(*this, QSize(1359, 876));
    // The font is set before any child exists, because boldLabel copies the font its label has
    // when it is created. Set later, the bold labels could keep another size than the rest.
    QFont dialogFont = font();
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    setWindowIcon(smallLogoIcon());
    setWindowOpacity(1.0);
    setSizeGripEnabled(false);
    // The # rules match object names given through make(). The group box arrow is the same picture
    // for both states, so checking the box does not change it. The top margin of 18 px is the room
    // for a group box title; fitSuitButtonsTitle replaces it for the suit buttons when the font
    // needs more.
    setStyleSheet("#HandSelectionDialog\n{\n\tbackground-color:rgba(253,253,253,255);\n}\n"
                  "QGroupBox { border: none; margin-top: 18px; font-weight: bold; }\n"
                  "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; padding: 0 2px; }\n"
                  "QGroupBox::indicator:checked, QGroupBox::indicator:unchecked { image: url(:/arrowDown.png); }\n"
                  "#selectorTabs::pane { border: 1px solid #b4b4b3; background: rgba(248,248,248,255); }\n"
                  "#leftPart, #rightPart { background: white; }");

    auto* dialogLayout = new QVBoxLayout(this);
    dialogLayout->setContentsMargins(4, 4, 4, 4);
    // The editor is taller than small screens at larger fonts: there it scrolls down, while OK and Cancel stay in
    // sight below; panes that do not fit beside the others go below them (arrangePanes).
    scrollArea = make<QScrollArea>(this, "scrollArea");
    scrollArea->setFrameShape(QFrame::NoFrame);
    // The scroll area gives the panes its own width and scrolls only in height. With the
    // horizontal bar off, panes wider than the area would be cut at the side, which is why
    // arrangePanes moves them below instead.
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dialogLayout->addWidget(scrollArea, 1);
    auto* panes = make<QWidget>(scrollArea, "panes");
    auto* panesLayout = new QVBoxLayout(panes);
    panesLayout->setContentsMargins(0, 0, 0, 0);
    // The splitter holds the panes that stand beside each other and belowPanes the rest, stacked.
    // Both lie in the same scrolled widget, so a pane can move from one to the other and still
    // scroll with the form.
    splitter = make<QSplitter>(panes, "splitter");
    splitter->setOrientation(Qt::Horizontal);
    splitter->setChildrenCollapsible(true);
    splitter->setStyleSheet("QSplitter::handle { background: #fefefe; border-left: 1px solid #a0a0a0; "
                            "border-right: 1px solid #a0a0a0; }");
    panesLayout->addWidget(splitter, 1);
    belowPanes = make<QWidget>(panes, "belowPanes");
    // arrangePanes casts this layout back to QVBoxLayout, so its type may not change here alone.
    auto* belowLayout = new QVBoxLayout(belowPanes);
    belowLayout->setContentsMargins(0, 0, 0, 0);
    panesLayout->addWidget(belowPanes);
    // Hidden as long as it is empty, which fits the start with all three panes in the splitter.
    belowPanes->hide();
    scrollArea->setWidget(panes);

    // Left: the suit pen, its presets, the selectors and the board.
    leftPart = make<QWidget>(splitter, "leftPart");
    // Has the style draw the background of this plain widget, so that the white set for #leftPart
    // in the sheet shows.
    leftPart->setAttribute(Qt::WA_StyledBackground);
    auto* leftLayout = new QVBoxLayout(leftPart);
    label_3 = boldLabel(leftPart, "label_3");
    leftLayout->addWidget(label_3);
    auto* penRow = new QHBoxLayout;
    suitSelection = make<SuitSelectionTable>(leftPart, "suitSelection");
    // The suit grid keeps its own size; the spare width of the row goes to the hint beside it,
    // which has the stretch.
    suitSelection->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    penRow->addWidget(suitSelection, 0, Qt::AlignLeft | Qt::AlignTop);
    label = make<QLabel>(leftPart, "label");
    // A wrapped label needs more height the narrower it gets. This makes the height of the whole
    // left layout depend on its width, the case fitPaneHeight handles.
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    penRow->addWidget(label, 1);
    leftLayout->addLayout(penRow);

    suitButtonWrapper = make<QGroupBox>(leftPart, "suitButtonWrapper");
    suitButtonWrapper->setCheckable(true);
    suitButtonWrapper->setChecked(true);
    auto* wrapperLayout = new QVBoxLayout(suitButtonWrapper);
    wrapperLayout->setContentsMargins(0, 0, 0, 0);
    // The presets lie in one inner widget instead of directly in the checkable box, so that all
    // ten can be shown or hidden through a single pointer.
    suitButtonWidget = make<QWidget>(suitButtonWrapper, "suitButtonWidget");
    wrapperLayout->addWidget(suitButtonWidget);
    auto* presets = new QGridLayout(suitButtonWidget);
    presets->setContentsMargins(0, 0, 0, 0);
    selectAllButton = button(suitButtonWidget, "selectAllButton");
    selectAllClubsButton = button(suitButtonWidget, "selectAllClubsButton");
    selectNoneButton = button(suitButtonWidget, "selectNoneButton");
    selectAllHeartsButton = button(suitButtonWidget, "selectAllHeartsButton");
    selectAllDiamondsButton = button(suitButtonWidget, "selectAllDiamondsButton");
    selectAllSpadesButton = button(suitButtonWidget, "selectAllSpadesButton");
    select25SuitsButton = button(suitButtonWidget, "select25SuitsButton");
    select75SuitsButton = button(suitButtonWidget, "select75SuitsButton");
    select50SuitsAButton = button(suitButtonWidget, "select50SuitsAButton");
    select50SuitsBButton = button(suitButtonWidget, "select50SuitsBButton");
    // The place in the array is the place on screen: grid[2][1], Spades, goes to the third row,
    // second column. The array copies the pointers, so the buttons must have been created above
    // it.
    QPushButton* const grid[5][2] = {{selectAllButton, selectAllClubsButton},
                                     {selectNoneButton, selectAllHeartsButton},
                                     {selectAllDiamondsButton, selectAllSpadesButton},
                                     {select25SuitsButton, select75SuitsButton},
                                     {select50SuitsAButton, select50SuitsBButton}};
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 2; ++column)
            presets->addWidget(grid[row][column], row, column);
    leftLayout->addWidget(suitButtonWrapper);

    label_10 = boldLabel(leftPart, "label_10");
    leftLayout->addWidget(label_10);
    selectorTabs = make<QTabWidget>(leftPart, "selectorTabs");
    // Created without a parent, since addTab hands the page over to the tab widget. The tab titles
    // stay empty here and are set by index in retranslateUi, so the order of the two addTab calls
    // must match the indexes 0 and 1 there.
    handStrengthSelectorTab = new HandStrengthSelectorTab();
    handStrengthSelectorTab->setObjectName("handStrengthSelectorTab");
    selectorTabs->addTab(handStrengthSelectorTab, QString());
    equityRangeSelectorTab = new EquityRangeSelectorTab();
    equityRangeSelectorTab->setObjectName("equityRangeSelectorTab");
    selectorTabs->addTab(equityRangeSelectorTab, QString());
    selectorTabs->setCurrentIndex(0);
    leftLayout->addWidget(selectorTabs);
    auto* selectRow = new QHBoxLayout;
    selectorMode = make<QComboBox>(leftPart, "selectorMode");
    selectRow->addWidget(selectorMode, 1);
    selectorButton = button(leftPart, "selectorButton");
    selectorButton->setMinimumWidth(90);
    selectRow->addWidget(selectorButton);
    leftLayout->addLayout(selectRow);

    auto* board = new QGridLayout;
    flopLabel = boldLabel(leftPart, "flopLabel");
    turnLabel = boldLabel(leftPart, "turnLabel");
    riverLabel = boldLabel(leftPart, "riverLabel");
    // Three cards for the flop and one each for turn and river, which makes the lists 144, 56 and
    // 56 px wide. The labels go in the row above, in the same columns.
    flopCards = boardList(leftPart, "flopCards", 3);
    turnCard = boardList(leftPart, "turnCard", 1);
    riverCard = boardList(leftPart, "riverCard", 1);
    board->addWidget(flopLabel, 0, 0);
    board->addWidget(turnLabel, 0, 1);
    board->addWidget(riverLabel, 0, 2);
    board->addWidget(flopCards, 1, 0);
    board->addWidget(turnCard, 1, 1);
    board->addWidget(riverCard, 1, 2);
    // Column 3 holds nothing. It takes the spare width, so the three lists stay together at the
    // left instead of spreading over the pane.
    board->setColumnStretch(3, 1);
    leftLayout->addLayout(board);
    // Takes the spare height, so that the pane's contents stay at the top when the pane is taller
    // than they need.
    leftLayout->addStretch(1);

    // Centre: group header, grid, commands, text and statistics.
    centerPart = make<QWidget>(splitter, "centerPart");
    auto* centerLayout = new QVBoxLayout(centerPart);
    auto* header = new QHBoxLayout;
    label_2 = boldLabel(centerPart, "label_2");
    groupLabel = boldLabel(centerPart, "groupLabel");
    groupName = make<QLabel>(centerPart, "groupName");
    // The three group buttons share one widget, so that updateGroupHeader can show or hide them
    // together when the selection changes between a group and the complete range.
    groupFunctionsWidget = make<QWidget>(centerPart, "groupFunctionsWidget");
    auto* groupFunctions = new QHBoxLayout(groupFunctionsWidget);
    groupFunctions->setContentsMargins(0, 0, 0, 0);
    groupEditButton = iconButton(groupFunctionsWidget, "groupEditButton", "editVariant.png");
    groupSelectColorButton = iconButton(groupFunctionsWidget, "groupSelectColorButton", "colors.png");
    groupDeleteButton = iconButton(groupFunctionsWidget, "groupDeleteButton", "deleteVariant.png");
    groupFunctions->addWidget(groupEditButton);
    groupFunctions->addWidget(groupSelectColorButton);
    groupFunctions->addWidget(groupDeleteButton);
    header->addWidget(label_2);
    header->addWidget(groupLabel);
    header->addWidget(groupName);
    header->addWidget(groupFunctionsWidget);
    header->addStretch(1);
    centerLayout->addLayout(header);

    handSelection = make<HandSelectionTable>(centerPart, "handSelection");
    // Without stretch and centred, the grid is not widened with the pane; the extra width stays
    // empty on both sides.
    centerLayout->addWidget(handSelection, 0, Qt::AlignHCenter);
    label_6 = make<QLabel>(centerPart, "label_6");
    label_6->setTextFormat(Qt::RichText);
    centerLayout->addWidget(label_6);
    horizontalSlider = make<QSlider>(centerPart, "horizontalSlider");
    horizontalSlider->setOrientation(Qt::Horizontal);
    // One step is one whole percent, as sliderValueChanged passes the value on as a percentage.
    // Finer values come from the rangePercentage box, and the slider then shows them cut to a
    // whole number.
    horizontalSlider->setRange(0, 100);
    centerLayout->addWidget(horizontalSlider);

    auto* commands = new QHBoxLayout;
    clearRangeButton = button(centerPart, "clearRangeButton", "clearRange.png");
    inverseRangeButton = button(centerPart, "inverseRangeButton", "invertRange.png");
    groupDifferenceButton = button(centerPart, "groupDifferenceButton", "determineRange.PNG");
    // The form starts without a selected group, and a remainder can only be taken for a group
    // among its siblings. selectGroup enables the button and selectCompleteRange disables it
    // again.
    groupDifferenceButton->setEnabled(false);
    undoButton = button(centerPart, "undoButton", "undo.png");
    redoButton = button(centerPart, "redoButton", "redo.png");
    for (QPushButton* command : {clearRangeButton, inverseRangeButton, groupDifferenceButton, undoButton, redoButton})
        commands->addWidget(command);
    centerLayout->addLayout(commands);

    handRangeTextEdit = make<HandRangeMultiLine>(centerPart, "handRangeTextEdit");
    // The two limits let the text grow with the pane from 60 to 110 px, so that a long range
    // scrolls inside its box and does not push the statistics down.
    handRangeTextEdit->setMinimumHeight(60);
    handRangeTextEdit->setMaximumHeight(110);
    centerLayout->addWidget(handRangeTextEdit);

    auto* statistics = new QGridLayout;
    combinationsLabel = boldLabel(centerPart, "combinationsLabel");
    rangeCombinations = make<QLabel>(centerPart, "rangeCombinations");
    label_5 = boldLabel(centerPart, "label_5");
    rangeCombinationsDiscounted = make<QLabel>(centerPart, "rangeCombinationsDiscounted");
    label_4 = boldLabel(centerPart, "label_4");
    rangePercentage = make<QDoubleSpinBox>(centerPart, "rangePercentage");
    // A QDoubleSpinBox ends at 99.99 by default, so without this a full range could not be shown
    // or entered. The lower end stays at its default of 0.
    rangePercentage->setMaximum(100);
    rangePercentage->setSuffix("%");
    label_9 = boldLabel(centerPart, "label_9");
    discountedRangePercentage = make<QLabel>(centerPart, "discountedRangePercentage");
    parentRangePercentageLabel = boldLabel(centerPart, "parentRangePercentageLabel");
    parentRangePercentage = make<QLabel>(centerPart, "parentRangePercentage");
    parentRangePercentageDiscountedLabel = boldLabel(centerPart, "parentRangePercentageDiscountedLabel");
    parentRangePercentageDiscounted = make<QLabel>(centerPart, "parentRangePercentageDiscounted");
    // Each row is two pairs of a label and its value: the plain figure in columns 0 and 1, the
    // discounted one in columns 2 and 3. A new statistic needs a full row of four, because the
    // loop below adds every cell without checking for null.
    QWidget* const cells[3][4] = {{combinationsLabel, rangeCombinations, label_5, rangeCombinationsDiscounted},
                                  {label_4, rangePercentage, label_9, discountedRangePercentage},
                                  {parentRangePercentageLabel, parentRangePercentage,
                                   parentRangePercentageDiscountedLabel, parentRangePercentageDiscounted}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            statistics->addWidget(cells[row][column], row, column);
    // The value columns share the spare width equally, which keeps the labels as narrow as their
    // text.
    statistics->setColumnStretch(1, 1);
    statistics->setColumnStretch(3, 1);
    centerLayout->addLayout(statistics);

    unselectCardsWithRightMouseButton = make<QCheckBox>(centerPart, "unselectCardsWithRightMouseButton");
    centerLayout->addWidget(unselectCardsWithRightMouseButton);

    // Right: the complete range, the groups, the parent choice and the library.
    rightPart = make<QWidget>(splitter, "rightPart");
    rightPart->setAttribute(Qt::WA_StyledBackground);
    auto* rightLayout = new QVBoxLayout(rightPart);
    completeRangeWidget = make<QWidget>(rightPart, "completeRangeWidget");
    auto* complete = new QHBoxLayout(completeRangeWidget);
    complete->setContentsMargins(0, 0, 0, 0);
    completeRangeTitle = boldLabel(completeRangeWidget, "completeRangeTitle");
    currentRangeBox = make<RangeGroupBox>(completeRangeWidget, "currentRangeBox");
    // This box and the sixteen group boxes pass the same 36 by 30 to fittingSize. Change both
    // places together, or the complete range will look different from its groups.
    currentRangeBox->setFixedSize(currentRangeBox->fittingSize(QSize(36, 30)));
    complete->addWidget(completeRangeTitle);
    complete->addWidget(currentRangeBox);
    complete->addStretch(1);
    rightLayout->addWidget(completeRangeWidget);

    groupsTitleLabel = boldLabel(rightPart, "groupsTitleLabel");
    rightLayout->addWidget(groupsTitleLabel);
    rangeGroupBoxes = make<QWidget>(rightPart, "rangeGroupBoxes");
    auto* boxRows = new QVBoxLayout(rangeGroupBoxes);
    boxRows->setContentsMargins(0, 0, 0, 0);
    widgetXy = make<QWidget>(rangeGroupBoxes, "widgetXy");
    widget_8 = make<QWidget>(rangeGroupBoxes, "widget_8");
    // Each row must have its layout before the next loop runs, as that loop fetches it with
    // row->layout() and uses it without a check.
    for (QWidget* row : {widgetXy, widget_8}) {
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(3);
        boxRows->addWidget(row);
    }
    // The index counts from 0 and the number shown from 1. Index 7 is box "8", the last in the
    // first row; index 8 is box "9", named groupBox9, the first in the second row. The order in
    // groupBoxes carries meaning: layoutGroupBoxes fills the boxes in this order, and
    // createGroupIn offers the next one for a new group.
    for (int index = 0; index < 16; ++index) {
        QWidget* row = index < 8 ? widgetXy : widget_8;
        auto* box = new RangeGroupBox(QString::number(index + 1), row);
        box->setObjectName(QString("groupBox%1").arg(index + 1));
        box->setFixedSize(box->fittingSize(QSize(36, 30)));
        static_cast<QHBoxLayout*>(row->layout())->addWidget(box);
        groupBoxes[std::size_t(index)] = box;
    }
    // Added after the boxes so that the stretch ends the row. When some boxes are hidden, the
    // visible ones stay at the left, close together.
    for (QWidget* row : {widgetXy, widget_8})
        static_cast<QHBoxLayout*>(row->layout())->addStretch(1);
    rightLayout->addWidget(rangeGroupBoxes);

    parentGroupLabel = boldLabel(rightPart, "parentGroupLabel");
    rightLayout->addWidget(parentGroupLabel);
    parentGroupWidget = make<QWidget>(rightPart, "parentGroupWidget");
    auto* parentRow = new QHBoxLayout(parentGroupWidget);
    parentRow->setContentsMargins(0, 0, 0, 0);
    parentGroupRange = make<QComboBox>(parentGroupWidget, "parentGroupRange");
    defaultForNewGroups = make<QCheckBox>(parentGroupWidget, "defaultForNewGroups");
    parentRow->addWidget(parentGroupRange, 1);
    parentRow->addWidget(defaultForNewGroups);
    rightLayout->addWidget(parentGroupWidget);

    label_7 = boldLabel(rightPart, "label_7");
    rightLayout->addWidget(label_7);
    handSelectionTree = make<HandSelectionTree>(rightPart, "handSelectionTree");
    handSelectionTree->setUpForRangeEditor();
    // The tree is the part of this pane with stretch, so it takes the spare height.
    rightLayout->addWidget(handSelectionTree, 1);
    auto* treeButtons = new QGridLayout;
    renameTreeRangeButton = button(rightPart, "renameTreeRangeButton", "editVariant.png");
    addTreeCategoryButton = button(rightPart, "addTreeCategoryButton", "folder.png");
    saveTreeRangeButton = button(rightPart, "saveTreeRangeButton", "actionSave.png");
    deleteTreeRangeButton = button(rightPart, "deleteTreeRangeButton", "deleteVariant.png");
    moveUpTreeButton = button(rightPart, "moveUpTreeButton", "arrowUp.png");
    moveDownTreeButton = button(rightPart, "moveDownTreeButton", "arrowDown.png");
    undoTreeButton = button(rightPart, "undoTreeButton", "undo.png");
    redoTreeButton = button(rightPart, "redoTreeButton", "redo.png");
    importTreeFromFileButton = button(rightPart, "importTreeFromFileButton", "actionOpen.png");
    exportTreeToFileButton = button(rightPart, "exportTreeToFileButton", "actionSave.png");
    QPushButton* const rows[2][4] = {
        {renameTreeRangeButton, addTreeCategoryButton, saveTreeRangeButton, deleteTreeRangeButton},
        {moveUpTreeButton, moveDownTreeButton, undoTreeButton, redoTreeButton}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            treeButtons->addWidget(rows[row][column], row, column);
    // Import and export have longer texts and span two columns each, so together they fill the
    // same four columns as the two rows above.
    treeButtons->addWidget(importTreeFromFileButton, 2, 0, 1, 2);
    treeButtons->addWidget(exportTreeToFileButton, 2, 2, 1, 2);
    rightLayout->addLayout(treeButtons);

    // Adding the panes in this order gives them the indexes 0, 1 and 2. The stretch factor below
    // goes to index 1, the centre, so that a wider dialog widens the middle pane first.
    splitter->addWidget(leftPart);
    splitter->addWidget(centerPart);
    splitter->addWidget(rightPart);
    splitter->setStretchFactor(1, 1);
    // Has to agree with the three addWidget calls above. arrangePanes returns at once when its
    // result equals this number, so a wrong start value would leave the panes where they are.
    panesBeside = 3;
    // The dialog sees the events of each pane before the pane itself does. The filter stays on the
    // pane when arrangePanes moves it to another parent.
    for (QWidget* pane : {leftPart, centerPart, rightPart})
        pane->installEventFilter(this);

    buttonBox = make<QDialogButtonBox>(this, "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttonBox->setCenterButtons(true);
    dialogLayout->addWidget(buttonBox);
    keepReturnForTheDefaultButton(*this);
    // Comes last because it uses the text widgets made above without checking their pointers.
    retranslateUi();
}

// Counts how many panes fit beside each other at their smallest widths and moves the rest into
// belowPanes. With 300, 500 and 350 px for left, centre and right and handles of 5 px, three panes
// need 1160 px and two need 805 px: a room of 1200 px gives 3, 1000 px gives 2 and 700 px gives 1.
void HandSelectionDialog::arrangePanes()
{
    // Measured against the width left with a vertical scroll bar, so the bar's coming never rearranges the panes.
    const int room = scrollArea->width() - 2 * scrollArea->frameWidth() -
                     scrollArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollArea);
    const int handle = splitter->handleWidth();
    // The smallest width a pane needs does not depend on where it stands now, so the result does
    // not swing back and forth after a move. Hidden widgets take no room in a layout, so showing
    // or hiding parts of a pane can change the result at the same dialog width.
    const int left = leftPart->minimumSizeHint().width();
    const int center = centerPart->minimumSizeHint().width();
    const int right = rightPart->minimumSizeHint().width();
    // Three panes have two handles between them and two panes have one. An exact fit counts as
    // fitting. When not even two fit, one pane stays in the splitter, however narrow the room is.
    const int beside = left + center + right + 2 * handle <= room ? 3 : left + center + handle <= room ? 2 : 1;
    // Moving a pane changes its parent and starts a new layout, so nothing is touched while the
    // count stays the same.
    if (beside == panesBeside)
        return;
    panesBeside = beside;
    // A single pane in the splitter is the centre one, with the grid; the left pane then leads the
    // stack below it, followed by the right one. With two or three beside, the order is left,
    // centre, right.
    QWidget* const order[3] = {beside == 1 ? centerPart : leftPart, beside == 1 ? leftPart : centerPart, rightPart};
    auto* below = static_cast<QVBoxLayout*>(belowPanes->layout());
    // All three panes are placed again, even those that stay on their side, because this is what
    // restores the order. Going from 2 to 1, the right pane is already below; the left one is
    // added after it, and adding the right one again puts it last.
    for (int pane = 0; pane < 3; ++pane) {
        if (pane < beside)
            splitter->insertWidget(pane, order[pane]);
        else
            below->addWidget(order[pane]);
        // A widget that gets a new parent is hidden by Qt, so a moved pane would vanish without
        // this.
        order[pane]->show();
    }
    // The centre pane has index 0 when it is alone in the splitter and index 1 otherwise.
    splitter->setStretchFactor(beside == 1 ? 0 : 1, 1);
    belowPanes->setVisible(beside < 3);
}

// Raises or lowers the pane's minimum height to what its layout needs at the current width.
// Wrapped text takes more lines in a narrow pane, and the height must then grow so that the scroll
// area scrolls and nothing is squeezed.
void HandSelectionDialog::fitPaneHeight(QWidget& pane)
{
    QLayout* layout = pane.layout();
    // A pane whose height does not depend on its width is served by its layout's ordinary minimum
    // and is left alone.
    if (!layout || !layout->hasHeightForWidth())
        return;
    // The larger of two needs counts: with 640 px at this width and an ordinary minimum of 610 px,
    // the pane gets 640.
    const int least = std::max(layout->minimumHeightForWidth(pane.width()), layout->totalMinimumSize().height());
    // Setting the minimum starts another layout pass, so it is done only on a change; a repeated
    // call at the same width ends here.
    if (pane.minimumHeight() != least)
        pane.setMinimumHeight(least);
}

void HandSelectionDialog::fitSuitButtonsTitle()
{
    // The heading lies in the box's top margin, as high as its bold text or its arrow; the form's 18 px is the least.
    suitButtonWrapper->ensurePolished();
    // The style sheet makes the title bold, so the height is measured with a bold copy of the
    // box's font.
    QFont title = suitButtonWrapper->font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    const int arrow = suitButtonWrapper->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, suitButtonWrapper);
    // The taller of text and arrow, plus the descent, but at least 18 px. Text of 20 px, an arrow
    // of 13 px and a descent of 4 px give 24; text of 12 px with the same arrow and a descent of 3
    // px would give 16 and is raised to 18.
    const int margin = std::max(18, std::max(metrics.height(), arrow) + metrics.descent());
    // A sheet on the widget itself goes before the dialog's for the same property, so this
    // replaces the margin alone; the missing border, the bold title and the arrow still come from
    // the dialog's sheet.
    const QString sheet = QString("QGroupBox { margin-top: %1px; }").arg(margin);
    // Setting a sheet makes Qt style the box anew, so an unchanged one is not set again.
    if (suitButtonWrapper->styleSheet() != sheet)
        suitButtonWrapper->setStyleSheet(sheet);
}

// Sets fixed texts only and creates nothing, so it can run again after a change of language. Names
// and figures that depend on the range, such as groupName, are set elsewhere.
void HandSelectionDialog::retranslateUi()
{
    setWindowTitle(tr("Dialog"));
    label_3->setText(tr("Suits:"));
    label->setText(tr("<p><span style=\"color:#0000ff;\">First select suits, then select hands.</span></p>"
                      "<p>Percentages can be used for weighting.</p>"));
    suitButtonWrapper->setTitle(tr("Suit Selection Buttons"));
    // The ampersand makes the next letter the shortcut with Alt. A translation needs its own
    // ampersand to keep a shortcut.
    selectAllButton->setText(tr("&All"));
    selectAllClubsButton->setText(tr("&Clubs Only"));
    selectNoneButton->setText(tr("&None"));
    selectAllHeartsButton->setText(tr(" &Hearts Only"));
    selectAllDiamondsButton->setText(tr("&Diamonds Only"));
    selectAllSpadesButton->setText(tr("&Spades Only"));
    // Two figures, because a pair has 6 suit combinations, which do not divide by four: 2 of 6 is
    // 33% and 5 of 6 is 83%. Suited hands have 4 and offsuit hands 12, where 25% and 75% come out
    // even.
    select25SuitsButton->setText(tr("25%/33%"));
    select25SuitsButton->setToolTip(tr("Selects 25% of (off)suited and 33%  of paired suits"));
    select75SuitsButton->setText(tr("75% / 83%"));
    select75SuitsButton->setToolTip(tr("Selects 75% of (off)suited and 83% of paired suits"));
    select50SuitsAButton->setText(tr("50% A"));
    select50SuitsAButton->setToolTip(tr("Selects 50% of suits (variant a)"));
    select50SuitsBButton->setText(tr("50% B"));
    select50SuitsBButton->setToolTip(tr("Selects 50% of suits (variant b)"));
    label_10->setText(tr("Range Selectors:"));
    selectorTabs->setTabText(0, tr("Hand Strength"));
    selectorTabs->setTabText(1, tr("Equity / Range %"));
    selectorButton->setText(tr("&Select"));
    flopLabel->setText(tr(" Flop"));
    turnLabel->setText(tr("Turn"));
    riverLabel->setText(tr("River"));
    flopCards->setToolTip(tr("Flop"));
    turnCard->setToolTip(tr("Turn"));
    riverCard->setToolTip(tr("River"));

    label_2->setText(tr("Range:"));
    groupLabel->setText(tr("Group:"));
    groupEditButton->setToolTip(tr("Edit Group Name"));
    groupSelectColorButton->setToolTip(tr("Edit Group Colors"));
    groupDeleteButton->setToolTip(tr("Delete Group"));
    label_6->setText(tr("<b>Selection Shortcuts:</b> Line [Shift], Diagonal [Ctrl], Cross [Shift + Ctrl]"));
    clearRangeButton->setText(tr("Clear"));
    clearRangeButton->setToolTip(tr("Clear Marked Hands"));
    inverseRangeButton->setText(tr("&Invert Range"));
    groupDifferenceButton->setText(tr("Select &Remainder"));
    undoButton->setText(tr("Undo"));
    undoButton->setToolTip(tr("Undo Change in Range or Groups"));
    redoButton->setText(tr("Redo"));
    redoButton->setToolTip(tr("Undo Change in Range or Groups"));
    // This is the text for the complete range. selectGroup and selectCompleteRange set the label
    // again with each selection.
    combinationsLabel->setText(tr("Range Combinations:"));
    label_5->setText(tr("Discounted:"));
    label_4->setText(tr("Range:"));
    label_9->setText(tr("Discounted:"));
    parentRangePercentageLabel->setText(tr("Portion of Parent:"));
    parentRangePercentage->setToolTip(
        tr("This group's portion of the parent range/group ignoring card removal effects"));
    parentRangePercentageDiscountedLabel->setText(tr("Discounted:"));
    parentRangePercentageDiscounted->setToolTip(
        tr("This group's discounted combinations divided by the parent range's/group's discounted combinations"));
    unselectCardsWithRightMouseButton->setText(tr("&Unselect Hands/Suits With Right Mouse Button"));

    completeRangeTitle->setText(tr("Complete Range:"));
    groupsTitleLabel->setText(tr("Groups: (Range Parts)"));
    parentGroupLabel->setText(tr("Parent Group/Range:"));
    defaultForNewGroups->setText(tr("&Default for New Groups"));
    label_7->setText(tr("Range Tree:"));
    renameTreeRangeButton->setText(tr("Rename"));
    renameTreeRangeButton->setToolTip(tr("Edit Name"));
    addTreeCategoryButton->setText(tr("Add"));
    addTreeCategoryButton->setToolTip(tr("Add Folder"));
    saveTreeRangeButton->setText(tr("Save"));
    saveTreeRangeButton->setToolTip(tr("Edit Name"));
    deleteTreeRangeButton->setText(tr("Delete"));
    deleteTreeRangeButton->setToolTip(tr("Delete"));
    moveUpTreeButton->setText(tr("Up"));
    moveUpTreeButton->setToolTip(tr("Move Folder/Range Up"));
    moveDownTreeButton->setText(tr("Down"));
    moveDownTreeButton->setToolTip(tr("Move Range/Folder Down"));
    undoTreeButton->setText(tr("Undo"));
    undoTreeButton->setToolTip(tr("Undo Last Tree Operation"));
    redoTreeButton->setText(tr("Redo"));
    redoTreeButton->setToolTip(tr("Reverse Last \"Undo\" Operation in Tree"));
    importTreeFromFileButton->setText(tr("Import Tree From File"));
    importTreeFromFileButton->setToolTip(tr("Add Folder"));
    exportTreeToFileButton->setText(tr("Export Tree To File"));
    exportTreeToFileButton->setToolTip(tr("Add Folder"));
}
