/*
 * Builds the form on which an equity training is set up and turns its state into one start signal.
 * Three identical rows, indexed by RowIndex, each pair a range line with buttons, and the lines
 * work directly on the range members of the page through pointers. The board widget calls back
 * into the page to adjust its turn and river parts to the ticked radio button, and each board
 * change is passed on to the three lines. Starting gathers texts, combination counts, board and
 * randomness, has them checked, and then either warns or emits copies. Widgets must exist before
 * texts are set, and texts before widths are measured.
 */
#include "tabs/training/EquityTrainingStart.h"

#include "calculation/ThreadPool.h"
#include "input/DialogOpeners.h"
#include "input/lines/HandRangeLine.h"
#include "foundation/IconButton.h"
#include "foundation/dialogs/Prompter.h"
#include "foundation/layout/TextRoom.h"
#include "input/cards/BoardCardsWidget.h"
#include "input/cards/CardRange.h"
#include "input/cards/CardRangeText.h"
#include "tabs/training/CaptionColumn.h"
#include "tabs/training/model/TrainingStartChecks.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The least width of the captions before the fields; wider where their font needs it.
constexpr int captionWidth = 134;
// Both widths are floors in pixels; retranslateUi raises them when the translated texts need more
// room.
constexpr int pageLeastWidth = 623;
constexpr int inputsLeastWidth = 520;

QLabel* rowLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // This is only a starting width: retranslateUi passes the same labels to fitCaptionColumn once
    // they have their texts.
    label->setFixedWidth(captionWidth);
    QFont font = label->font();
    font.setBold(true);
    font.setWeight(75);
    label->setFont(font);
    return label;
}

// Returns the row widget and hands its new layout back through the reference, so the caller can
// fill the row. Spacing and margins are zero, so gaps between the fields have to come from the
// widgets or their texts.
QWidget* rowWidget(const char* name, QWidget* parent, QHBoxLayout*& layout)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    TextRoom::fitFixedHeight(*widget, 31);
    layout = new QHBoxLayout(widget);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return widget;
}

// An empty label that keeps the button centred between equal margins.
QLabel* fixedSpacerLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Both spacers of the button row get this same width; changing it for one side only would
    // shift the button off centre.
    label->setFixedWidth(55);
    TextRoom::fitMaximumHeight(*label, 23);
    return label;
}

// Sets or removes the mark by which the card picker knows not to move on into a list.
void markStronglyDisabled(CardRange& list, bool marked)
{
    // Qt removes a dynamic property when it is set to an invalid QVariant, so an unmarked list
    // looks as if it had never been marked.
    list.setProperty("stronglyDisabled", marked ? QVariant(true) : QVariant());
}

// Empties the text field and the card list together so that the two cannot disagree. Only the item
// in row 0 is removed, which fits the turn and the river, the two streets this is called for, with
// one card each. The count check covers a street that is already empty, and the removed item has
// to be deleted here because the list gives it up.
void clearStreet(CardRange& list, CardRangeText& text)
{
    text.clear();
    if (list.count() > 0)
        delete list.takeItem(0);
}
} // namespace

EquityTrainingStart::EquityTrainingStart(QWidget* parent) : QWidget(parent)
{
    // The order matters: retranslateUi writes into labels and buttons that setupUi creates, and
    // the connections below need the same widgets.
    setupUi();
    retranslateUi();

    boardCardsWidget->setDeadCardsShown(false);
    // Set only after setupUi, because the callback looks at the radio buttons. The pointers are
    // turned into references unchecked, so the board widget has to pass a valid object for each of
    // them.
    boardCardsWidget->setStateCallback([this](QPushButton* flopSelect, QPushButton* turnSelect,
                                              QPushButton* riverSelect, CardRange* flop, CardRange* turn,
                                              CardRange* river, CardRangeText* flopText, CardRangeText* turnText,
                                              CardRangeText* riverText) {
        reactToRadioChanges(*flopSelect, *turnSelect, *riverSelect, *flop, *turn, *river, *flopText, *turnText,
                            *riverText);
    });
    // The lines receive the addresses of the members, not copies. What they read from the text
    // therefore lands in the ranges that onStartTraining counts and emits, and the pointers must
    // be withdrawn before those members die.
    rows[Hero].line->setRange(&heroHandRange);
    rows[Villain1].line->setRange(&villainHandRange1);
    rows[Villain2].line->setRange(&villainHandRange2);
    connect(boardCardsWidget, &BoardCardsWidget::changeOccured, this, &EquityTrainingStart::updateBoardForRanges);
    for (RowIndex index : {Hero, Villain1, Villain2})
        wireRow(index);
    // A new choice applies to the board at once: cards on a street that is now random must not stay behind.
    for (QRadioButton* button : randomButtons)
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            // Switching from one radio button to another emits toggled twice, once for the button
            // that goes off and once for the one that goes on. Reacting to the second alone
            // handles each change once.
            if (!checked)
                return;
            // The refresh comes first so that the lines are given the board text as it stands
            // afterwards.
            boardCardsWidget->refreshStates();
            updateBoardForRanges();
        });
    connect(startTrainingButton, &QPushButton::clicked, this, &EquityTrainingStart::onStartTraining);

    // The name and the style sheet replace those given in setupUi. The selector has to match the
    // final object name, or the white background no longer applies to the page.
    setObjectName("EquityTrainingStart");
    setStyleSheet("#EquityTrainingStart, #equityTrainingStart, QScrollArea, #scrollAreaWidgets "
                  "{background-color:#fff;}");
}

// Members are destroyed after this body but before the QWidget base class deletes the child
// widgets. The lines and the board widget thus outlive the ranges and the rest of the page, and
// their links back must be cut here.
EquityTrainingStart::~EquityTrainingStart()
{
    // A focused line still reads its text into its range when it loses the focus while the page goes away, and the
    // ranges are gone by then.
    for (RangeRow& row : rows)
        row.line->setRange(nullptr);
    // The callback reads the page, which is going away.
    boardCardsWidget->setStateCallback(nullptr);
}

void EquityTrainingStart::setupUi()
{
    setObjectName("TrainingEquityStart");
    resize(689, 417);
    setMinimumWidth(pageLeastWidth);
    setStyleSheet("#TrainingEquityStart\n{\n\tbackground-color:#fff;\n}\n");
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setSpacing(0);
    pageLayout->setContentsMargins(9, 0, 9, 0);

    inputs = new QWidget(this);
    inputs->setObjectName("widget_3b");
    inputs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    inputs->setMinimumWidth(inputsLeastWidth);
    auto* inputRows = new QVBoxLayout(inputs);
    inputRows->setSpacing(0);
    // A margin of -1 leaves the value to the widget style, so only the left and right margins are
    // forced to zero.
    inputRows->setContentsMargins(0, -1, 0, -1);

    // The entries stand in the order of RowIndex, because the loop below uses the same index for
    // this table and for rows. A reordered entry would give a row the object names of another one.
    const struct
    {
        const char* widget;
        const char* label;
        const char* line;
        const char* selectRange;
        const char* selectCards;
        const char* clear;
    } forms[] = {
        {"widget_3", "label_58", "heroRange", "selectHeroRangeButton", "selectHeroCardsButton", "clearHeroRangeButton"},
        {"widget_4", "label_59", "villainRange1", "selectVillainRange1Button", "selectVillainCards1Button",
         "clearVillainRange1Button"},
        {"widget_7", "label_66", "villainRange2", "selectVillainRange2Button", "selectVillainCards2Button",
         "clearVillainRange2Button"},
    };
    for (int index = Hero; index <= Villain2; ++index) {
        RangeRow& row = rows[std::size_t(index)];
        QHBoxLayout* layout = nullptr;
        row.widget = rowWidget(forms[index].widget, inputs, layout);
        row.label = rowLabel(forms[index].label, row.widget);
        row.line = new HandRangeLine(row.widget);
        row.line->setObjectName(forms[index].line);
        row.selectRange = iconButton(row.widget, forms[index].selectRange, ":/selectRange.png");
        row.selectCards = iconButton(row.widget, forms[index].selectCards, ":/selectSingleCards.PNG");
        row.clear = iconButton(row.widget, forms[index].clear, ":/clearRange.png");
        // The list gives the order from left to right in which the widgets appear in the row.
        for (QWidget* widget :
             std::initializer_list<QWidget*>{row.label, row.line, row.selectRange, row.selectCards, row.clear})
            layout->addWidget(widget);
        inputRows->addWidget(row.widget);
    }
    rows[Hero].clear->setIconSize(QSize(12, 12));

    boardCardsWidget = new BoardCardsWidget(inputs);
    boardCardsWidget->setObjectName("boardCardsWidget");
    TextRoom::fitMinimumHeight(*boardCardsWidget, 52);
    inputRows->addWidget(boardCardsWidget);

    QHBoxLayout* randomRow = nullptr;
    QWidget* randomWidget = rowWidget("widget_8", inputs, randomRow);
    randomCardsLabel = rowLabel("label_67", randomWidget);
    randomRow->addWidget(randomCardsLabel);
    const char* radioNames[] = {"randomNone", "randomPartialFlop", "randomTurn", "randomRiver"};
    for (std::size_t i = 0; i < randomButtons.size(); ++i) {
        // The four buttons share one parent, which makes Qt treat them as exclusive: ticking one
        // releases the others. Their position in the array is also their EquityTrainingRandomness
        // value, so index 2 must stay the turn button.
        randomButtons[i] = new QRadioButton(randomWidget);
        randomButtons[i]->setObjectName(radioNames[i]);
        randomRow->addWidget(randomButtons[i]);
    }
    // Ticked before the constructor connects the toggled signals, so this default does not run
    // their handler on a half-built page.
    randomButtons[RandomNone]->setChecked(true);
    randomRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    inputRows->addWidget(randomWidget);
    TextRoom::fitMaximumHeight(*inputs, 219);
    pageLayout->addWidget(inputs);

    auto* solveRow = new QWidget(this);
    solveRow->setObjectName("widgetSolve");
    auto* solveLayout = new QHBoxLayout(solveRow);
    solveLayout->addWidget(fixedSpacerLabel("equityLabel_2", solveRow));
    startTrainingButton = new QPushButton(solveRow);
    startTrainingButton->setObjectName("startTrainingButton");
    solveLayout->addWidget(startTrainingButton);
    solveLayout->addWidget(fixedSpacerLabel("equityLabel_3", solveRow));
    pageLayout->addWidget(solveRow);

    explanationLabel = new QLabel(this);
    explanationLabel->setObjectName("label");
    explanationLabel->setWordWrap(true);
    pageLayout->addWidget(explanationLabel);
    // The expanding spacer takes up the spare height, which keeps the inputs and the button
    // together at the top of a tall page.
    pageLayout->addItem(new QSpacerItem(20, 207, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void EquityTrainingStart::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("TrainingEquityStart", "Form"));
    // These captions follow RowIndex as well. The English strings double as lookup keys for the
    // translations, so changing one also detaches its translated text.
    const char* labels[] = {"Hero's Range", "Villain's Range1", "Villain's Range2"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].label->setText(QCoreApplication::translate("TrainingEquityStart", labels[i]));
        rows[i].selectRange->setToolTip(QCoreApplication::translate("TrainingEquityStart", "Select Range"));
        rows[i].selectCards->setToolTip(QCoreApplication::translate("TrainingEquityStart", "Select Cards"));
        rows[i].clear->setToolTip(QCoreApplication::translate("TrainingEquityStart", "Clear Range"));
    }
    rows[Hero].title = tr("Select Hero Range");
    rows[Villain1].title = tr("Select Villain's Range 1");
    rows[Villain2].title = tr("Select Villain's Range 2");
    randomCardsLabel->setText(QCoreApplication::translate("TrainingEquityStart", "Random Cards:"));
    // The trailing blanks separate the buttons, since the row layout has no spacing of its own.
    // They belong to the lookup key and have to be kept in step with the translations.
    const char* radioTexts[] = {"None   ", "Flop (1-3 Cards)   ", "Turn and Before", "River and Before"};
    for (std::size_t i = 0; i < randomButtons.size(); ++i)
        randomButtons[i]->setText(QCoreApplication::translate("TrainingEquityStart", radioTexts[i]));
    // Runs after the four captions have their texts, since their widths depend on them. All four
    // share one column so that the fields beside them start at the same position.
    fitCaptionColumn({rows[Hero].label, rows[Villain1].label, rows[Villain2].label, randomCardsLabel}, captionWidth);
    // The least widths are minimums: wider captions and radio buttons widen the rows and the page.
    inputs->setMinimumWidth(std::max(inputsLeastWidth, inputs->minimumSizeHint().width()));
    // Measured after the inputs have received their minimum, because the hint of the page includes
    // them. An inputs hint of 560 raises their minimum from 520 to 560, while a hint of 480 leaves
    // it at 520.
    setMinimumWidth(std::max(pageLeastWidth, minimumSizeHint().width()));
    startTrainingButton->setText(QCoreApplication::translate("TrainingEquityStart", "&Start Training"));
    explanationLabel->setText(QCoreApplication::translate(
        "TrainingEquityStart", "All non-given cards will be created randomly for each training item, if the "
                               "corresponding random cards radio buttons are checked."));
}

void EquityTrainingStart::wireRow(RowIndex index)
{
    // The three tables are indexed by RowIndex, so their entries must keep the order Hero,
    // Villain1, Villain2. A double click on a line shares the slot of its range button and opens
    // the same dialog.
    static constexpr void (EquityTrainingStart::*selectRangeSlots[])() = {
        &EquityTrainingStart::onHeroSelectRange, &EquityTrainingStart::onVillainRange1SelectRange,
        &EquityTrainingStart::onVillainRange2SelectRange};
    static constexpr void (EquityTrainingStart::*selectCardsSlots[])() = {
        &EquityTrainingStart::onHeroSelectCards, &EquityTrainingStart::onVillainRange1SelectCards,
        &EquityTrainingStart::onVillainRange2SelectCards};
    static constexpr void (EquityTrainingStart::*clearSlots[])() = {&EquityTrainingStart::onHeroClearRange,
                                                                    &EquityTrainingStart::onVillainRange1ClearRange,
                                                                    &EquityTrainingStart::onVillainRange2ClearRange};
    const RangeRow& row = rows[std::size_t(index)];
    connect(row.selectRange, &QPushButton::clicked, this, selectRangeSlots[index]);
    connect(row.selectCards, &QPushButton::clicked, this, selectCardsSlots[index]);
    connect(row.clear, &QPushButton::clicked, this, clearSlots[index]);
    connect(row.line, &HandRangeLine::doubleClicked, this, selectRangeSlots[index]);
}

// The pointer is kept in a QPointer, which turns null if the pool is destroyed before the page.
void EquityTrainingStart::setThreadPool(ThreadPool* pool)
{
    threadPool = pool;
}

void EquityTrainingStart::paintEvent(QPaintEvent* /*event*/)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void EquityTrainingStart::reactToRadioChanges(QPushButton& /*selectFlopCardsButton*/, QPushButton& selectTurnCardButton,
                                              QPushButton& selectRiverCardButton, CardRange& flopCards,
                                              CardRange& turnCard, CardRange& riverCard,
                                              CardRangeText& /*flopCardsText*/, CardRangeText& turnCardText,
                                              CardRangeText& riverCardText)
{
    // Holds no value until a ticked button is found, hence the return before anything reads it.
    EquityTrainingRandomness randomness;
    if (!tickedRandomness(randomness))
        return;
    // The flop and turn counts are taken before any street is cleared below, so one result decides
    // both streets consistently. The flop controls are left as they are.
    const TrainingStartChecks::StreetStates states =
        TrainingStartChecks::streetStates(randomness, flopCards.count(), turnCard.count());
    if (states.clearTurn)
        clearStreet(turnCard, turnCardText);
    if (states.clearRiver)
        clearStreet(riverCard, riverCardText);
    for (QWidget* widget : std::initializer_list<QWidget*>{&selectTurnCardButton, &turnCardText, &turnCard})
        widget->setEnabled(states.turnEnabled);
    for (QWidget* widget : std::initializer_list<QWidget*>{&selectRiverCardButton, &riverCardText, &riverCard})
        widget->setEnabled(states.riverEnabled);
    markStronglyDisabled(turnCard, states.turnMarked);
    markStronglyDisabled(riverCard, states.riverMarked);
}

// The ranges are assigned first because updateText shows what the lines find in them. The radio
// button is ticked before the cards are set, so the board is filled in under the final choice.
void EquityTrainingStart::setInputs(const Range::HandRange& hero, const Range::HandRange& villain1,
                                    const Range::HandRange& villain2, const QString& board,
                                    EquityTrainingRandomness randomness)
{
    heroHandRange = hero;
    villainHandRange1 = villain1;
    villainHandRange2 = villain2;
    for (RangeRow& row : rows)
        row.line->updateText();
    // A value outside 0 to 3 keeps the present choice instead of reaching past the array.
    // RandomTurn, for example, is 2 and ticks the third button.
    if (randomness >= 0 && std::size_t(randomness) < randomButtons.size())
        randomButtons[std::size_t(randomness)]->setChecked(true);
    boardCardsWidget->setCards(board, QString());
    // Needed even though the toggled handler does the same: ticking a button that is already
    // ticked emits nothing, and the handler runs before the cards are set.
    updateBoardForRanges();
}

// The index of the first ticked button becomes the enum value, so the third button yields
// RandomTurn. Without a ticked button the argument keeps whatever the caller put in.
bool EquityTrainingStart::tickedRandomness(EquityTrainingRandomness& randomness) const
{
    for (std::size_t i = 0; i < randomButtons.size(); ++i) {
        if (randomButtons[i]->isChecked()) {
            randomness = EquityTrainingRandomness(i);
            return true;
        }
    }
    return false;
}

void EquityTrainingStart::onStartTraining()
{
    // Preset because the result of tickedRandomness is not looked at here: with no button ticked,
    // the training starts without random cards.
    EquityTrainingRandomness randomness = RandomNone;
    tickedRandomness(randomness);
    // Only the hero and the first villain range enter the checks; the second villain range is
    // optional. Text and combination count are passed separately, so the checks can look at what
    // was typed as well as at what was understood.
    TrainingStartChecks::Input input;
    input.heroText = rows[Hero].line->text();
    input.heroCombos = heroHandRange.GetComboCount();
    input.villain1Text = rows[Villain1].line->text();
    input.villain1Combos = villainHandRange1.GetComboCount();
    input.randomness = randomness;
    input.board = boardCardsWidget->getBoardText();
    if (const auto problem = TrainingStartChecks::firstProblem(input)) {
        Prompter::warning(this, problem->title, problem->text, QMessageBox::Ok);
        return;
    }
    // The ranges travel as copies because the receiver replaces this page, and the members go with
    // it. Nothing of the page is used after the signal.
    emit trainingStarted(Range::HandRange(heroHandRange), Range::HandRange(villainHandRange1),
                         Range::HandRange(villainHandRange2), input.board, QString(), randomness);
}

// Gives every line the current board as text. It has to run after each change of the board, or the
// lines keep working with the previous cards.
void EquityTrainingStart::updateBoardForRanges()
{
    const std::string board = boardCardsWidget->getBoardText().toStdString();
    for (RangeRow& row : rows)
        row.line->setBoard(board);
}

void EquityTrainingStart::selectRange(RowIndex index)
{
    RangeRow& row = rows[std::size_t(index)];
    // The training deals no dead cards.
    Utils::UI::selectRange(threadPool, row.line, boardCardsWidget->getBoardText(), QString(), nullptr, row.title,
                           false);
}

void EquityTrainingStart::selectCards(RowIndex index)
{
    RangeRow& row = rows[std::size_t(index)];
    Utils::UI::selectHandCards(row.title, row.line);
}

// Empties the page's own range through the pointer held by the line, then rewrites the text from
// it. Without the second step the old text would stay visible beside an empty range.
void EquityTrainingStart::clearRange(RowIndex index)
{
    RangeRow& row = rows[std::size_t(index)];
    row.line->getRange()->Clear();
    row.line->updateText();
}

void EquityTrainingStart::onHeroSelectRange()
{
    selectRange(Hero);
}

void EquityTrainingStart::onHeroSelectCards()
{
    selectCards(Hero);
}

void EquityTrainingStart::onHeroClearRange()
{
    clearRange(Hero);
}

void EquityTrainingStart::onVillainRange1SelectRange()
{
    selectRange(Villain1);
}

void EquityTrainingStart::onVillainRange1SelectCards()
{
    selectCards(Villain1);
}

void EquityTrainingStart::onVillainRange1ClearRange()
{
    clearRange(Villain1);
}

void EquityTrainingStart::onVillainRange2SelectRange()
{
    selectRange(Villain2);
}

void EquityTrainingStart::onVillainRange2SelectCards()
{
    selectCards(Villain2);
}

void EquityTrainingStart::onVillainRange2ClearRange()
{
    clearRange(Villain2);
}
