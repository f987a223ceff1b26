/*
 * Offers combo boxes for a made hand, its details and its draws, each beside a comparator, and
 * filters a list of hands by them. Choosing a hand value refills the first detail box, and
 * choosing that detail refills the second, so the same two boxes serve different enumerations in
 * turn. Item data keeps the enumeration type, and reading it as another type gives 0. Boxes that
 * do not apply are covered by an event filter but keep their state, so the handlers clear or reset
 * them. selectHandsByStrength gathers everything into one set of choices and passes it to the
 * evaluation.
 */
#include "handstrength/widgets/HandStrengthSelectorTab.h"

#include "handstrength/HandStrengthSelectorEvaluation.h"
#include "handstrength/HandStrengthSelectorMetaTypes.h"
#include "foundation/NoPaintFilter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

#include <utility>

namespace {

using F = SelectorField;

// Item data carries the value as its own enumeration.
QVariant optionData(SelectorField field, std::uint32_t value)
{
    // The type stored here must be the one later passed to read for the same field, since a
    // mismatch is not reported but read as 0. A new field needs its case here as well as in the
    // code that reads it.
    switch (field) {
    case F::HandValue:
        return QVariant::fromValue(HandValue(value));
    case F::Highcard:
        return QVariant::fromValue(HighcardValue(value));
    case F::Pair:
        return QVariant::fromValue(PairValue(value));
    case F::PairKicker:
        return QVariant::fromValue(KickerValue(value));
    case F::Twopair:
        return QVariant::fromValue(TwopairValue(value));
    case F::TripsKicker:
        return QVariant::fromValue(TripsTripsValue(value));
    case F::PocketPairTwopair:
        return QVariant::fromValue(PocketPairTwopairValue(value));
    case F::TwoCardTwopair:
        return QVariant::fromValue(TwoCardTwopairValue(value));
    case F::OneCardTwopair:
        return QVariant::fromValue(OneCardTwopairValue(value));
    case F::Trips:
        return QVariant::fromValue(TripsValue(value));
    case F::Flush:
        return QVariant::fromValue(FlushValue(value));
    case F::FlushDrawCardNumber:
        return QVariant::fromValue(FlushDrawCardNumberValue(value));
    case F::StraightDrawCardNumber:
        return QVariant::fromValue(StraightDrawCardNumberValue(value));
    case F::FlushDraw:
        return QVariant::fromValue(FlushDrawValue(value));
    case F::FlushDrawStrength:
        return QVariant::fromValue(FlushDrawStrength(value));
    case F::StraightDraw:
        return QVariant::fromValue(StraightDrawValue(value));
    }
    // A field without a case gets an invalid variant, which read also turns into 0.
    return {};
}

// Appends without clearing, so a box that is refilled must be emptied first. Adding the first item
// to an empty combo box makes it current, so a filled box starts on its first option.
void fill(QComboBox* combo, SelectorField field)
{
    for (const SelectorOption& option : selectorOptions(field))
        combo->addItem(QString::fromStdString(option.text), optionData(field, option.value));
}

// The order is relied on elsewhere: index 0 is the reset state, and onHandValueChange renames the
// items at 1 and 2.
void fillComparators(QComboBox* combo)
{
    combo->addItem(QObject::tr("Exactly"), QVariant::fromValue(Comparator::Exactly));
    combo->addItem(QObject::tr("Or Better"), QVariant::fromValue(Comparator::OrBetter));
    combo->addItem(QObject::tr("Or Worse"), QVariant::fromValue(Comparator::OrWorse));
}

// The current item's value as enumeration T; 0 without a current item or for data of another type.
template <typename T> T read(const QComboBox* combo)
{
    // An empty box returns an invalid variant, whose type matches no enumeration, so it takes the
    // same path to 0 as a mismatched type.
    const QVariant data = combo->currentData();
    return data.userType() == qMetaTypeId<T>() ? data.value<T>() : T(0);
}

// The detail a hand value has, if any.
bool detailOf(HandValue value, SelectorField& field)
{
    // `field` is written only when the result is true; callers must not use it after false.
    switch (value) {
    case HandValue::Highcards:
        field = F::Highcard;
        return true;
    case HandValue::Pair:
        field = F::Pair;
        return true;
    case HandValue::Twopair:
        field = F::Twopair;
        return true;
    case HandValue::ThreeOfAKind:
        field = F::Trips;
        return true;
    case HandValue::Flush:
        field = F::Flush;
        return true;
    default:
        return false;
    }
}

// The detail combo's value, read as the enumeration of the hand value's detail.
std::uint32_t readDetail(HandValue value, const QComboBox* detail)
{
    // The cases must stay in step with detailOf, which decides the enumeration the box is filled
    // with. The result is a plain number that has a meaning only together with the hand value.
    switch (value) {
    case HandValue::Highcards:
        return std::uint32_t(read<HighcardValue>(detail));
    case HandValue::Pair:
        return std::uint32_t(read<PairValue>(detail));
    case HandValue::Twopair:
        return std::uint32_t(read<TwopairValue>(detail));
    case HandValue::ThreeOfAKind:
        return std::uint32_t(read<TripsValue>(detail));
    case HandValue::Flush:
        return std::uint32_t(read<FlushValue>(detail));
    default:
        return 0;
    }
}

// Used both when the kicker box is shown and when it is read, so the two always agree on which
// pairs have a kicker.
bool pairWithKicker(PairValue pair)
{
    return pair == PairValue::TopPair || pair == PairValue::SecondPair || pair == PairValue::ThirdPair ||
           pair == PairValue::OtherNonPocketPair;
}

// The second detail a hand value and its detail have, if any.
bool secondDetailOf(HandValue value, std::uint32_t detail, SelectorField& field)
{
    // `detail` is converted only after the hand value is known, because the same number stands for
    // different things in TripsValue, TwopairValue and PairValue.
    if (value == HandValue::ThreeOfAKind && TripsValue(detail) == TripsValue::Trips) {
        field = F::TripsKicker;
        return true;
    }
    // Each kind of two pair has its own list of second details; the other kinds have none.
    if (value == HandValue::Twopair) {
        switch (TwopairValue(detail)) {
        case TwopairValue::WithPocketPair:
            field = F::PocketPairTwopair;
            return true;
        case TwopairValue::WithTwoHoleCards:
            field = F::TwoCardTwopair;
            return true;
        case TwopairValue::WithOneHoleCard:
            field = F::OneCardTwopair;
            return true;
        default:
            return false;
        }
    }
    if (value == HandValue::Pair && pairWithKicker(PairValue(detail))) {
        field = F::PairKicker;
        return true;
    }
    return false;
}

} // namespace

// The steps depend on each other: the event filter must exist before hideCombo installs it, and
// the boxes must exist before they are filled or connected.
HandStrengthSelectorTab::HandStrengthSelectorTab(QWidget* parent) : QWidget(parent)
{
    registerHandStrengthSelectorMetaTypes();
    noPaintFilter = new Utils::UI::NoPaintFilter(this);
    setupUi();
    fillItems();
    // These ten boxes depend on a choice in another box, so they start hidden until a handler
    // shows them.
    for (QComboBox* hidden : {handValueDetail, handValueDetail2, flushDrawStrength, handValueDetailComparator,
                              handValueDetail2Comparator, flushDrawStrengthComparator, flushDrawCardNumber,
                              flushDrawCardNumberComparator, straightDrawCardNumber, straightDrawCardNumberComparator})
        hideCombo(hidden);
    // The signal `activated` is emitted for choices by the user alone. The handlers can therefore
    // clear, fill and reset boxes without setting each other off.
    connect(handValue, qOverload<int>(&QComboBox::activated), this, &HandStrengthSelectorTab::onHandValueChange);
    connect(handValueDetail, qOverload<int>(&QComboBox::activated), this,
            &HandStrengthSelectorTab::onHandValueDetailChange);
    connect(flushDraw, qOverload<int>(&QComboBox::activated), this, &HandStrengthSelectorTab::onFlushDrawChange);
    connect(straightDraw, qOverload<int>(&QComboBox::activated), this, &HandStrengthSelectorTab::onStraightDrawChange);
}

HandStrengthSelectorTab::~HandStrengthSelectorTab() = default;

// The box is not hidden with QWidget::hide, so it keeps its cell and the grid does not jump. Its
// current item stays readable too, which is why callers reset it. Installing the same filter twice
// does not stack it, so repeated calls are undone by one showCombo.
void HandStrengthSelectorTab::hideCombo(QComboBox* combo)
{
    combo->installEventFilter(noPaintFilter);
}

void HandStrengthSelectorTab::showCombo(QComboBox* combo)
{
    combo->removeEventFilter(noPaintFilter);
    // Removing a filter does not repaint the widget, so a repaint is requested here.
    combo->update();
}

// Starts from a blank state, with both detail boxes empty and all four dependent boxes hidden,
// then shows what the new hand value needs. The second detail stays hidden until the user picks a
// first detail, because filling the box does not emit `activated`.
void HandStrengthSelectorTab::onHandValueChange()
{
    if (handValue->currentIndex() < 0)
        return;
    // Back to "Exactly", so that a comparator chosen for the previous hand value does not carry
    // over.
    handValueDetailComparator->setCurrentIndex(0);
    handValueDetail2Comparator->setCurrentIndex(0);
    handValueDetail->clear();
    handValueDetail2->clear();
    for (QComboBox* detail : {handValueDetail, handValueDetail2, handValueDetailComparator, handValueDetail2Comparator})
        hideCombo(detail);

    const HandValue value = read<HandValue>(handValue);
    SelectorField detailField;
    if (detailOf(value, detailField)) {
        fill(handValueDetail, detailField);
        showCombo(handValueDetail);
        showCombo(handValueDetailComparator);
    }
    // Only the captions of the items change. Their data remains OrBetter and OrWorse, so reading
    // the comparator is unaffected.
    const bool any = value == HandValue::Any;
    handValueDetailComparator->setItemText(1, any ? tr("Or Better") : tr("Or Above"));
    handValueDetailComparator->setItemText(2, any ? tr("Or Worse") : tr("Or Below"));
    update();
}

// Rebuilds the second detail from the hand value and the first detail together. For Twopair with
// WithPocketPair, readDetail gives the number of that option, secondDetailOf turns it into
// PocketPairTwopair, and the box is filled with that field's options.
void HandStrengthSelectorTab::onHandValueDetailChange()
{
    if (handValueDetail->currentIndex() < 0)
        return;
    // Cleared even if no new second detail follows, so that a later read finds no option of the
    // previous detail.
    handValueDetail2->clear();
    hideCombo(handValueDetail2);
    hideCombo(handValueDetail2Comparator);
    handValueDetail2Comparator->setCurrentIndex(0);

    const HandValue value = read<HandValue>(handValue);
    SelectorField secondField;
    if (secondDetailOf(value, readDetail(value, handValueDetail), secondField)) {
        fill(handValueDetail2, secondField);
        showCombo(handValueDetail2);
        showCombo(handValueDetail2Comparator);
    }
    update();
}

// Strength and card number apply to a flush draw or a backdoor flush draw; with another value
// their rows are hidden.
void HandStrengthSelectorTab::onFlushDrawChange()
{
    const FlushDrawValue value = read<FlushDrawValue>(flushDraw);
    const bool drawn = value == FlushDrawValue::Flushdraw || value == FlushDrawValue::BackdoorFlushdraw;
    for (QComboBox* row :
         {flushDrawStrength, flushDrawStrengthComparator, flushDrawCardNumber, flushDrawCardNumberComparator}) {
        if (drawn) {
            showCombo(row);
        } else {
            // A hidden box is still read by selectHandsByStrength. Without the reset, a strength
            // picked earlier would go on filtering after the draw was deselected.
            row->setCurrentIndex(0);
            hideCombo(row);
        }
    }
    update();
}

void HandStrengthSelectorTab::onStraightDrawChange()
{
    // Unlike the flush draw, which names the two values that have details, here every value except
    // None shows the card number.
    const bool drawn = read<StraightDrawValue>(straightDraw) != StraightDrawValue::None;
    for (QComboBox* row : {straightDrawCardNumber, straightDrawCardNumberComparator}) {
        if (drawn) {
            showCombo(row);
        } else {
            row->setCurrentIndex(0);
            hideCombo(row);
        }
    }
    update();
}

// Works on its own copy of the hands and leaves the widgets unchanged. Details that do not belong
// to the chosen hand value keep the defaults of HandStrengthSelectorChoices.
std::vector<BoardType> HandStrengthSelectorTab::selectHandsByStrength(std::vector<BoardType> hands,
                                                                      BoardType board) const
{
    HandStrengthSelectorChoices choices;
    choices.hands = std::move(hands);
    choices.board = board;
    choices.handValue = read<HandValue>(handValue);
    choices.handValueComparator = read<Comparator>(handValueComparator);
    const Comparator detailComparator = read<Comparator>(handValueDetailComparator);
    // One comparator box serves the first detail of all five hand values, so its value is copied
    // to each of their comparators. The switch below then sets the one detail that belongs to the
    // hand value.
    choices.highcardComparator = choices.pairComparator = choices.twopairComparator = choices.tripsComparator =
        choices.flushComparator = detailComparator;
    // The same holds for the second detail, whose comparator box is shared by five kinds.
    const Comparator secondDetailComparator = read<Comparator>(handValueDetail2Comparator);
    choices.pairKickerComparator = choices.tripsKickerComparator = choices.pocketPairTwopairComparator =
        choices.twoCardTwopairComparator = choices.oneCardTwopairComparator = secondDetailComparator;

    // Each case reads the box with the type it was filled with for that hand value. A wrong type
    // here would silently give 0.
    switch (choices.handValue) {
    case HandValue::Highcards:
        choices.highcard = read<HighcardValue>(handValueDetail);
        break;
    case HandValue::Pair:
        choices.pair = read<PairValue>(handValueDetail);
        if (pairWithKicker(choices.pair))
            choices.pairKicker = read<KickerValue>(handValueDetail2);
        break;
    case HandValue::Twopair:
        choices.twopair = read<TwopairValue>(handValueDetail);
        // The three kinds fill the same box with different enumerations, so the first detail
        // decides the type to read.
        if (choices.twopair == TwopairValue::WithPocketPair)
            choices.pocketPairTwopair = read<PocketPairTwopairValue>(handValueDetail2);
        else if (choices.twopair == TwopairValue::WithTwoHoleCards)
            choices.twoCardTwopair = read<TwoCardTwopairValue>(handValueDetail2);
        else if (choices.twopair == TwopairValue::WithOneHoleCard)
            choices.oneCardTwopair = read<OneCardTwopairValue>(handValueDetail2);
        break;
    case HandValue::ThreeOfAKind:
        choices.trips = read<TripsValue>(handValueDetail);
        // Read without testing the first detail: when that has no kicker, the second box is empty
        // and the result is 0.
        choices.tripsKicker = read<TripsTripsValue>(handValueDetail2);
        break;
    case HandValue::Flush:
        choices.flush = read<FlushValue>(handValueDetail);
        break;
    default:
        break;
    }

    // The draw boxes keep the same enumeration throughout, so they are read whether shown or
    // hidden; a hidden one stands at its first item.
    choices.flushDraw = read<FlushDrawValue>(flushDraw);
    choices.flushDrawComparator = read<Comparator>(flushDrawComparator);
    choices.flushDrawStrength = read<FlushDrawStrength>(flushDrawStrength);
    choices.flushDrawStrengthComparator = read<Comparator>(flushDrawStrengthComparator);
    choices.straightDraw = read<StraightDrawValue>(straightDraw);
    choices.straightDrawComparator = read<Comparator>(straightDrawComparator);
    choices.flushDrawCardNumber = read<FlushDrawCardNumberValue>(flushDrawCardNumber);
    choices.flushDrawCardNumberComparator = read<Comparator>(flushDrawCardNumberComparator);
    choices.straightDrawCardNumber = read<StraightDrawCardNumberValue>(straightDrawCardNumber);
    choices.straightDrawCardNumberComparator = read<Comparator>(straightDrawCardNumberComparator);

    HandStrengthSelectorEvaluation evaluation(choices);
    return evaluation.evaluate();
}

// The boxes handValueDetail and handValueDetail2 get no items here, since their options depend on
// later choices. The other boxes are filled once and keep their items.
void HandStrengthSelectorTab::fillItems()
{
    fill(handValue, F::HandValue);
    fill(flushDraw, F::FlushDraw);
    fill(flushDrawStrength, F::FlushDrawStrength);
    fill(flushDrawCardNumber, F::FlushDrawCardNumber);
    fill(straightDrawCardNumber, F::StraightDrawCardNumber);
    fill(straightDraw, F::StraightDraw);
    // All eight comparators get the same three items in the same order, so index 0 means the same
    // in each.
    for (QComboBox* comparator : {handValueComparator, handValueDetailComparator, handValueDetail2Comparator,
                                  flushDrawComparator, flushDrawStrengthComparator, flushDrawCardNumberComparator,
                                  straightDrawComparator, straightDrawCardNumberComparator})
        fillComparators(comparator);
}

// Builds a grid of two columns, with a value box on the left and its comparator on the right.
// Fixed rows let details appear below their main box without moving the others.
void HandStrengthSelectorTab::setupUi()
{
    // A name given before this point is kept.
    if (objectName().isEmpty())
        setObjectName("HandStrengthSelectorTab");
    resize(297, 300);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName("gridLayout");
    // The boxes are children of the tab, which deletes them with itself; the members are plain
    // pointers to them.
    const auto combo = [this](const char* name, int row, int column) {
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        gridLayout->addWidget(box, row, column);
        return box;
    };
    const auto caption = [this](const char* name, int row, int columns) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        gridLayout->addWidget(label, row, 0, 1, columns);
        return label;
    };
    handValueLabel = caption("handValueLabel", 0, 1);
    handValue = combo("handValue", 1, 0);
    handValueComparator = combo("handValueComparator", 1, 1);
    handValueDetail = combo("handValueDetail", 2, 0);
    handValueDetailComparator = combo("handValueDetailComparator", 2, 1);
    handValueDetail2 = combo("handValueDetail2", 3, 0);
    handValueDetail2Comparator = combo("handValueDetail2Comparator", 3, 1);
    flushDrawLabel = caption("flushDrawLabel", 4, 2);
    flushDraw = combo("flushDraw", 5, 0);
    flushDrawComparator = combo("flushDrawComparator", 5, 1);
    flushDrawStrength = combo("flushDrawStrength", 6, 0);
    flushDrawStrengthComparator = combo("flushDrawStrengthComparator", 6, 1);
    flushDrawCardNumber = combo("flushDrawCardNumber", 7, 0);
    flushDrawCardNumberComparator = combo("flushDrawCardNumberComparator", 7, 1);
    straightDrawLabel = caption("straightDrawLabel", 8, 2);
    straightDraw = combo("straightDraw", 9, 0);
    straightDrawComparator = combo("straightDrawComparator", 9, 1);
    straightDrawCardNumber = combo("straightDrawCardNumber", 10, 0);
    straightDrawCardNumberComparator = combo("straightDrawCardNumberComparator", 10, 1);
    // The expanding spacer in the last row takes the spare height, which keeps the boxes together
    // at the top.
    gridLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 11, 0, 1, 2);
    // Equal stretch factors share out spare width evenly between values and comparators.
    gridLayout->setColumnStretch(0, 1);
    gridLayout->setColumnStretch(1, 1);
    retranslateUi();
}

// Covers the window title and the three captions alone. The texts of the combo items are set when
// the boxes are filled, so calling this again does not change them.
void HandStrengthSelectorTab::retranslateUi()
{
    setWindowTitle(tr("Form"));
    handValueLabel->setText(tr("Hand Value"));
    flushDrawLabel->setText(tr("Flush Draw"));
    straightDrawLabel->setText(tr("Straight Draw"));
}
