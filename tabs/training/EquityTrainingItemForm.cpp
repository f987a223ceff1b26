/*
 * Builds the widget tree of the training page in code and gives the widgets their texts. Small
 * helpers create named, preconfigured lines, labels, spin boxes and sliders, and setupUi stacks
 * the results from top to bottom in one vertical layout: round, hand, board, guesses, solve
 * button, correct equities with differences, and buttons. Guesses and correct equities use the
 * same helpers and the same three-column grid, so both blocks share ranges and alignment. The
 * texts are set near the end of setupUi, before the caption widths are measured, because those
 * widths depend on the texts.
 */
#include "tabs/training/EquityTrainingItemForm.h"

#include "input/lines/HandRangeLine.h"
#include "foundation/layout/TextRoom.h"
#include "input/cards/CardRange.h"
#include "input/cards/CardRangeText.h"
#include "tabs/training/CaptionColumn.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The least width of the villains' range captions; wider where their font needs it.
constexpr int villainCaptionWidth = 124;

// The shape decides the direction: HLine between the blocks of the page, VLine between the two
// villains' columns.
QFrame* sunkenLine(const char* name, QFrame::Shape shape, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The parent deletes the widget, so callers may keep the plain pointer. The object name is what
// style sheet selectors and findChild go by; it does not affect the C++ member of the same name.
template <typename Widget> Widget* named(const char* name, QWidget* parent)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}

// Installs the layout on the widget itself, which must not have one yet, since Qt refuses a
// second. The margins go to zero so that nested widgets add no indent. With `spacing` true the
// style's own gap between items stays; with false the items touch.
QHBoxLayout* rowLayout(QWidget* widget, bool spacing)
{
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!spacing)
        layout->setSpacing(0);
    return layout;
}

// The minimum width given here is a starting value: setupUi raises it at its end for captions
// whose text needs more.
QLabel* fieldLabel(const char* name, QWidget* parent, int minimumWidth)
{
    auto* label = named<QLabel>(name, parent);
    label->setMinimumWidth(minimumWidth);
    TextRoom::fitMaximumHeight(*label, 23);
    return label;
}

// The font is changed on a copy, so nothing shows until setFont hands it back to the label.
QLabel* boldValue(const char* name, QWidget* parent)
{
    auto* label = named<QLabel>(name, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setWeight(75);
    label->setFont(font);
    return label;
}

// The range is set before the value because a new QDoubleSpinBox ends at 99.99, which would put a
// guess of 100 out of reach. The start value 50 is the middle of the range.
QDoubleSpinBox* equitySpin(const char* name, QWidget* parent)
{
    auto* spin = named<QDoubleSpinBox>(name, parent);
    spin->setRange(0, 100);
    spin->setDecimals(2);
    spin->setSingleStep(1);
    spin->setValue(50);
    return spin;
}

// Counts in half percents: 0 to 200 covers the same span as the spin box's 0 to 100, so 100 here
// stands beside the spin box's 50. The range has to come first, since a new slider ends at 99 and
// would cut the start value of 100 down to that.
QSlider* equitySlider(const char* name, QWidget* parent)
{
    auto* slider = named<QSlider>(name, parent);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 200);
    slider->setValue(100);
    return slider;
}

// Only the card faces show: the list itself is transparent.
void styleCardList(CardRange* list)
{
    showAsCardFaces(list);
    list->setFrameShape(QFrame::Box);
    list->setFrameShadow(QFrame::Plain);
    list->setLineWidth(1);
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role), QColor(0, 0, 0, 0));
    // Has to follow the loop, which would otherwise overwrite it. This one colour is opaque, so a
    // selection shows while the window is inactive; in the active group the highlight stays
    // transparent.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(51, 153, 255));
    list->setPalette(palette);
}
} // namespace

// Expects a page without a layout and is meant to run once per page. All the widgets become
// children or deeper descendants of the page and are deleted with it; this struct just keeps
// pointers to them. Layouts that nobody needs later, such as the rows and grids, remain local
// variables.
void TrainingEquityItem::setupUi(QWidget* page)
{
    page->setObjectName("TrainingEquityItem");
    page->resize(487, 637);
    // The selector matches by the object name set above, so the rule does not spread to the child
    // widgets. Whoever renames the page has to change both strings.
    page->setStyleSheet("#TrainingEquityItem\n{\n\tbackground-color:#fff;\n}\n");
    verticalLayout = new QVBoxLayout(page);

    auto* roundRow = new QHBoxLayout;
    label_2 = named<QLabel>("label_2", page);
    roundNumber = named<QLabel>("roundNumber", page);
    roundRow->addWidget(label_2);
    roundRow->addWidget(roundNumber);
    // Takes the spare width, so the caption and the number stay together at the left.
    roundRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(roundRow);
    line = sunkenLine("line", QFrame::HLine, page);
    verticalLayout->addWidget(line);

    auto* heroRow = new QHBoxLayout;
    label = named<QLabel>("label", page);
    TextRoom::fitMaximumHeight(*label, 23);
    heroCards = named<CardRange>("heroCards", page);
    // A fixed size keeps the hand from growing with the page; the stretch at the end of the row
    // takes the surplus instead.
    heroCards->setFixedSize(50, 33);
    styleCardList(heroCards);
    heroCardsText = named<CardRangeText>("heroCardsText", page);
    // Read-only, without a frame and with a transparent background, the text field looks like a
    // label, yet its text can still be selected and copied.
    heroCardsText->setReadOnly(true);
    heroCardsText->setFrame(false);
    heroCardsText->setAlignment(Qt::AlignCenter);
    heroCardsText->setStyleSheet("background-color:rgba(0,0,0,0)");
    heroRow->addWidget(label);
    heroRow->addWidget(heroCards);
    heroRow->addWidget(heroCardsText);
    heroRow->addStretch(1);
    verticalLayout->addLayout(heroRow);

    // Unlike the hand's row, the board's row lives in a widget of its own, so it can be shown,
    // hidden or moved as one piece.
    horizontalWidget_2 = named<QWidget>("horizontalWidget_2", page);
    QHBoxLayout* boardRow = rowLayout(horizontalWidget_2, true);
    label_3 = named<QLabel>("label_3", horizontalWidget_2);
    boardCards = named<CardRange>("boardCards", horizontalWidget_2);
    boardCards->setMinimumWidth(250);
    boardCards->setMaximumHeight(33);
    // A list grows in height by default, which would open a gap between the hand and the board.
    boardCards->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    styleCardList(boardCards);
    boardCardsText = named<CardRangeText>("boardCardsText", horizontalWidget_2);
    boardCardsText->setReadOnly(true);
    boardCardsText->setFrame(false);
    boardCardsText->setAlignment(Qt::AlignCenter);
    boardRow->addWidget(label_3);
    boardRow->addWidget(boardCards);
    boardRow->addWidget(boardCardsText);
    boardRow->addStretch(1);
    verticalLayout->addWidget(horizontalWidget_2);
    line_6 = sunkenLine("line_6", QFrame::HLine, page);
    verticalLayout->addWidget(line_6);

    auto* inputGrid = new QGridLayout;
    // The outer widget is the grid cell and the inner one holds caption and range. Its minimum
    // height of 50 also sets the least height of the grid's first row, which the second villain
    // shares.
    widget = named<QWidget>("widget", page);
    widget->setMinimumSize(50, 50);
    widget_4 = named<QWidget>("widget_4", widget);
    rowLayout(widget, false)->addWidget(widget_4);
    QHBoxLayout* range1Row = rowLayout(widget_4, false);
    label_59 = named<QLabel>("label_59", widget_4);
    label_59->setFixedWidth(villainCaptionWidth);
    villainRange1 = named<HandRangeLine>("villainRange1", widget_4);
    villainRange1->setReadOnly(true);
    range1Row->addWidget(label_59);
    range1Row->addWidget(villainRange1);

    // The second villain's caption and range sit in an inner widget as well. Hiding just
    // villainRange2Widget leaves widget_2 in its grid cell, so the columns keep their places.
    widget_2 = named<QWidget>("widget_2", page);
    villainRange2Widget = named<QWidget>("villainRange2Widget", widget_2);
    TextRoom::fitFixedHeight(*villainRange2Widget, 31);
    rowLayout(widget_2, false)->addWidget(villainRange2Widget);
    QHBoxLayout* range2Row = rowLayout(villainRange2Widget, false);
    label_66 = named<QLabel>("label_66", villainRange2Widget);
    label_66->setFixedWidth(villainCaptionWidth);
    villainRange2 = named<HandRangeLine>("villainRange2", villainRange2Widget);
    villainRange2->setReadOnly(true);
    range2Row->addWidget(label_66);
    range2Row->addWidget(villainRange2);

    // The guess row for the first villain. Spin box and slider are not connected to each other
    // here; keeping them in step is up to the page that owns this struct.
    widgetInput1 = named<QWidget>("widgetInput1", page);
    QHBoxLayout* input1Row = rowLayout(widgetInput1, true);
    equity1Label = fieldLabel("equity1Label", widgetInput1, 100);
    equity1Spin = equitySpin("equity1Spin", widgetInput1);
    equity1Slider = equitySlider("equity1Slider", widgetInput1);
    input1Row->addWidget(equity1Label);
    input1Row->addWidget(equity1Spin);
    input1Row->addWidget(equity1Slider);

    widgetInput2 = named<QWidget>("widgetInput2", page);
    QHBoxLayout* input2Row = rowLayout(widgetInput2, true);
    equity2Label = fieldLabel("equity2Label", widgetInput2, 100);
    equity2Spin = equitySpin("equity2Spin", widgetInput2);
    equity2Slider = equitySlider("equity2Slider", widgetInput2);
    input2Row->addWidget(equity2Label);
    input2Row->addWidget(equity2Spin);
    input2Row->addWidget(equity2Slider);

    inputSeparator = sunkenLine("inputSeparator", QFrame::VLine, page);
    // Column 0 belongs to the first villain and column 2 to the second, with the range in row 0
    // and the guess in row 1. The separator starts at row 0, column 1 and spans two rows and one
    // column.
    inputGrid->addWidget(widget, 0, 0);
    inputGrid->addWidget(widget_2, 0, 2);
    inputGrid->addWidget(widgetInput1, 1, 0);
    inputGrid->addWidget(widgetInput2, 1, 2);
    inputGrid->addWidget(inputSeparator, 0, 1, 2, 1);
    // Both grids split at the middle, so their separators stand in one line.
    inputGrid->setColumnStretch(0, 1);
    inputGrid->setColumnStretch(2, 1);
    verticalLayout->addLayout(inputGrid);
    line_2 = sunkenLine("line_2", QFrame::HLine, page);
    verticalLayout->addWidget(line_2);

    widgetSolve = named<QWidget>("widgetSolve", page);
    auto* solveRow = new QHBoxLayout(widgetSolve);
    // This label and equityLabel_3 carry no caption. With the same fixed width of 55 on either
    // side they keep the solve button centred and short of the page's edges.
    equityLabel_2 = named<QLabel>("equityLabel_2", widgetSolve);
    equityLabel_2->setFixedWidth(55);
    TextRoom::fitMaximumHeight(*equityLabel_2, 23);
    solveButton = named<QPushButton>("solveButton", widgetSolve);
    equityLabel_3 = named<QLabel>("equityLabel_3", widgetSolve);
    equityLabel_3->setFixedWidth(55);
    TextRoom::fitMaximumHeight(*equityLabel_3, 23);
    solveRow->addWidget(equityLabel_2);
    solveRow->addWidget(solveButton);
    solveRow->addWidget(equityLabel_3);
    verticalLayout->addWidget(widgetSolve);

    // Has no fixed size, so its height follows whatever is put into it, and the blocks below move
    // accordingly.
    loadingLabel = named<QLabel>("loadingLabel", page);
    loadingLabel->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(loadingLabel);

    // Holds the correct equities and the differences in one widget, so the whole block can be
    // shown or hidden at once.
    gridWidget = named<QWidget>("gridWidget", page);
    TextRoom::fitMinimumHeight(*gridWidget, 77);
    auto* resultGrid = new QGridLayout(gridWidget);
    // A layout set on a widget gets the style's margins by default, while the nested inputGrid has
    // none. Without the zeros the two grids' columns and separators would be out of line.
    resultGrid->setContentsMargins(0, 0, 0, 0);

    widgetResult1 = named<QWidget>("widgetResult1", gridWidget);
    QHBoxLayout* result1Row = rowLayout(widgetResult1, true);
    equityLabel_4 = fieldLabel("equityLabel_4", widgetResult1, 100);
    correctEquity1Spin = equitySpin("correctEquity1Spin", widgetResult1);
    // Read-only stops the user from typing but not the code from calling setValue. A slider has no
    // such mode, so it is disabled instead, which also makes the Tab key skip it.
    correctEquity1Spin->setReadOnly(true);
    correctEquity1Slider = equitySlider("correctEquity1Slider", widgetResult1);
    correctEquity1Slider->setEnabled(false);
    result1Row->addWidget(equityLabel_4);
    result1Row->addWidget(correctEquity1Spin);
    result1Row->addWidget(correctEquity1Slider);

    widgetResult2 = named<QWidget>("widgetResult2", gridWidget);
    QHBoxLayout* result2Row = rowLayout(widgetResult2, true);
    equityLabel_6 = fieldLabel("equityLabel_6", widgetResult2, 100);
    correctEquity2Spin = equitySpin("correctEquity2Spin", widgetResult2);
    correctEquity2Spin->setReadOnly(true);
    correctEquity2Slider = equitySlider("correctEquity2Slider", widgetResult2);
    correctEquity2Slider->setEnabled(false);
    result2Row->addWidget(equityLabel_6);
    result2Row->addWidget(correctEquity2Spin);
    result2Row->addWidget(correctEquity2Slider);

    widgetDifferences1 = named<QWidget>("widgetDifferences1", gridWidget);
    QHBoxLayout* differences1Row = rowLayout(widgetDifferences1, true);
    // 55 is less than these captions are likely to need; the pass at the end of setupUi widens
    // them to their text.
    equityLabel_5 = fieldLabel("equityLabel_5", widgetDifferences1, 55);
    absoluteDifference1 = boldValue("absoluteDifference1", widgetDifferences1);
    label_4 = named<QLabel>("label_4", widgetDifferences1);
    relativeDifference1 = boldValue("relativeDifference1", widgetDifferences1);
    for (QWidget* item :
         std::initializer_list<QWidget*>{equityLabel_5, absoluteDifference1, label_4, relativeDifference1})
        differences1Row->addWidget(item);

    widgetDifferences2 = named<QWidget>("widgetDifferences2", gridWidget);
    QHBoxLayout* differences2Row = rowLayout(widgetDifferences2, true);
    equityLabel_7 = fieldLabel("equityLabel_7", widgetDifferences2, 55);
    absoluteDifference2 = boldValue("absoluteDifference2", widgetDifferences2);
    label_5 = named<QLabel>("label_5", widgetDifferences2);
    relativeDifference2 = boldValue("relativeDifference2", widgetDifferences2);
    for (QWidget* item :
         std::initializer_list<QWidget*>{equityLabel_7, absoluteDifference2, label_5, relativeDifference2})
        differences2Row->addWidget(item);

    resultSeparator = sunkenLine("resultSeparator", QFrame::VLine, gridWidget);
    // The same cell scheme as inputGrid: one column per villain, correct equity above, differences
    // below, and the separator spanning both rows.
    resultGrid->addWidget(widgetResult1, 0, 0);
    resultGrid->addWidget(widgetResult2, 0, 2);
    resultGrid->addWidget(widgetDifferences1, 1, 0);
    resultGrid->addWidget(widgetDifferences2, 1, 2);
    resultGrid->addWidget(resultSeparator, 0, 1, 2, 1);
    resultGrid->setColumnStretch(0, 1);
    resultGrid->setColumnStretch(2, 1);
    verticalLayout->addWidget(gridWidget);
    line_3 = sunkenLine("line_3", QFrame::HLine, page);
    verticalLayout->addWidget(line_3);

    widgetButtons = named<QWidget>("widgetButtons", page);
    auto* buttonRow = new QHBoxLayout(widgetButtons);
    continueButton = named<QPushButton>("continueButton", widgetButtons);
    finishButton = named<QPushButton>("finishButton", widgetButtons);
    cancelButton = named<QPushButton>("cancelButton", widgetButtons);
    // The factors 2, 2 and 1 share out the width: of 500 pixels, spacing aside, continue and
    // finish get about 200 each and cancel 100, unless a text needs more.
    buttonRow->addWidget(continueButton, 2);
    buttonRow->addWidget(finishButton, 2);
    buttonRow->addWidget(cancelButton, 1);
    verticalLayout->addWidget(widgetButtons);
    // Absorbs the surplus height, so the blocks above stay packed at the top when the page is
    // taller than its content.
    verticalLayout->addItem(new QSpacerItem(20, 148, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // A buddy receives the focus when the caption's mnemonic is pressed. Without one, QLabel would
    // show the & of texts such as "Villain's Range&1:" literally. The targets must exist already,
    // hence the place after all the construction.
    label_3->setBuddy(boardCards);
    label_59->setBuddy(villainRange1);
    label_66->setBuddy(villainRange2);
    equity1Label->setBuddy(equity1Spin);
    equity2Label->setBuddy(equity2Spin);
    equityLabel_4->setBuddy(correctEquity1Spin);
    equityLabel_6->setBuddy(correctEquity2Spin);
    // The order runs down the first villain's column before it turns to the second's, which
    // differs from the order of creation.
    QWidget* tabOrder[] = {
        heroCards,      heroCardsText,      boardCards,           boardCardsText,     villainRange1,
        equity1Spin,    equity1Slider,      villainRange2,        equity2Spin,        equity2Slider,
        solveButton,    correctEquity1Spin, correctEquity1Slider, correctEquity2Spin, correctEquity2Slider,
        continueButton, finishButton,       cancelButton};
    // Links each widget to its successor, 17 calls for the 18 entries; testing i + 1 keeps the
    // second index inside the array. The calls have to run from front to back, since each one
    // continues the chain the previous one made.
    for (std::size_t i = 0; i + 1 < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i], tabOrder[i + 1]);

    // Must come before the measuring below: a label without text has a tiny size hint, and the
    // stated minimum would simply remain. With its text in place, a caption that needs 130 goes
    // from 100 to 130, and one that needs 80 stays at 100.
    retranslateUi(page);
    // The captions keep their stated minimum but never clip their text when the page is narrow.
    for (QLabel* caption : {equity1Label, equity2Label, equityLabel_4, equityLabel_6, equityLabel_5, equityLabel_7})
        caption->setMinimumWidth(qMax(caption->minimumWidth(), caption->minimumSizeHint().width()));
    fitCaptionColumn({label_59, label_66}, villainCaptionWidth);
}

// Besides the captions this resets the round number to 0 and the differences to 0%, so a call
// during a training wipes the values on display. It does not measure the captions again: after a
// change of language the widths are still those setupUi worked out.
void TrainingEquityItem::retranslateUi(QWidget* page)
{
    // Looks the texts up under the context "TrainingEquityItem", which has to match the context in
    // the translation files; a text without a translation comes back unchanged.
    auto text = [](const char* source) { return QCoreApplication::translate("TrainingEquityItem", source); };
    page->setWindowTitle(text("Form"));
    label_2->setText(text("Training Item: "));
    roundNumber->setText(text("0"));
    label->setText(text("Hero holds:"));
    heroCards->setToolTip(text("Doubleclick for card selection."));
    label_3->setText(text("Board:"));
    boardCards->setToolTip(text("Doubleclick for card selection."));
    // The & marks the key that moves the focus to the buddy, here Alt+1 for the first range and
    // Alt+2 for the second. A translation needs its own & to keep the shortcut.
    label_59->setText(text("Villain's Range&1:"));
    label_66->setText(text("Villain's Range&2:"));
    equity1Label->setText(text("&Equity vs. Range1:"));
    equity2Label->setText(text("&Equity vs. Range2:"));
    equityLabel_2->setText(QString());
    solveButton->setText(text("&Solve"));
    equityLabel_3->setText(QString());
    loadingLabel->setText(QString());
    equityLabel_4->setText(text("C&orrect vs. Range1:"));
    equityLabel_6->setText(text("C&orrect vs. Range2:"));
    equityLabel_5->setText(text("Absolute Difference:"));
    absoluteDifference1->setText(text("0%"));
    label_4->setText(text("Relative Difference:"));
    relativeDifference1->setText(text("0%"));
    equityLabel_7->setText(text("Absolute Difference:"));
    absoluteDifference2->setText(text("0%"));
    label_5->setText(text("Relative Difference:"));
    relativeDifference2->setText(text("0%"));
    continueButton->setText(text("&Continue"));
    finishButton->setText(text("&Finish"));
    cancelButton->setText(text("C&ancel"));
}
