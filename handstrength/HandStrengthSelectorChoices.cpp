/*
 * Translates the choices of a hand-strength selector into the list of keys to evaluate.
 * buildOptions gives each field its numbered options with their masks, and selectorValueSequence
 * expands a value and its comparator into the values it covers. buildSelectorCategories then walks
 * these sequences and joins the keys of the fields with |. In each field 0 means no constraint and
 * a larger number means a better hand, which "or better" and "or worse" rely on.
 */
#include "handstrength/HandStrengthSelectorChoices.h"

#include "handstrength/HandStrengthBits.h"

#include <algorithm>
#include <map>

using handstrength::flagBits;

namespace {

// With both masks left at 0 the option adds nothing to a key, which is how the 0 option of each
// field works.
SelectorOption option(std::uint32_t value, const char* text, std::uint64_t required = 0, std::uint64_t excluded = 0)
{
    return {value, text, HandStrengthKey(required, excluded)};
}

std::map<SelectorField, std::vector<SelectorOption>> buildOptions()
{
    using F = SelectorField;
    std::map<SelectorField, std::vector<SelectorOption>> o;
    // The value is 9 minus the bit number: Pair is value 2 and bit 7. The scale is turned round so
    // that a larger value is a stronger hand.
    o[F::HandValue] = {option(0, "Any"),
                       option(9, "Straight Flush", flagBits({0})),
                       option(8, "Four of a Kind", flagBits({1})),
                       option(7, "Full House", flagBits({2})),
                       option(6, "Flush", flagBits({3})),
                       option(5, "Straight", flagBits({4})),
                       option(4, "Three of a Kind", flagBits({5})),
                       option(3, "Twopair", flagBits({6})),
                       option(2, "Pair", flagBits({7})),
                       option(1, "Highcards", flagBits({8}))};
    o[F::Highcard] = {option(0, "Any"),
                      option(5, "Overcards with Ace", flagBits({46, 49})),
                      option(4, "Overcards without Ace", flagBits({46}), flagBits({49})),
                      option(3, "One Overcard with Ace", flagBits({47, 49})),
                      option(2, "One Overcard without Ace", flagBits({47}), flagBits({49})),
                      option(1, "Other Highcards", 0, flagBits({46, 47}))};
    o[F::Pair] = {option(0, "-"),
                  option(9, "Overpair", flagBits({15})),
                  option(8, "Top Pair", flagBits({9})),
                  option(7, "Pair <Top and >2nd Pair", flagBits({51})),
                  option(6, "2nd Pair", flagBits({10})),
                  option(5, "Pair <2nd and >3rd Pair", flagBits({52})),
                  option(4, "3rd Pair", flagBits({11})),
                  option(3, "Other PP", flagBits({53})),
                  option(2, "Other non-PP Pair", 0, flagBits({9, 10, 11, 14, 15, 51, 52, 53})),
                  option(1, "Board Pair Only", flagBits({14}))};
    o[F::PairKicker] = {option(0, "-"),
                        option(4, "Top Kicker", flagBits({18})),
                        option(3, "2nd Kicker", flagBits({19})),
                        option(2, "3rd Kicker", flagBits({20})),
                        option(1, "Weaker Kicker", 0, flagBits({18, 19, 20}))};
    o[F::Twopair] = {option(0, "-"),
                     option(4, "With Pocket Pair", flagBits({22})),
                     option(3, "With Two Hole Cards", flagBits({16})),
                     option(2, "With One Hole Card", flagBits({17})),
                     option(1, "Board Twopair Only", flagBits({14}))};
    o[F::PocketPairTwopair] = {option(0, "-"),
                               option(3, "With Overpair", flagBits({15})),
                               option(2, "With Middle Pair", flagBits({23})),
                               option(1, "With Underpair", flagBits({24}))};
    // Uses the same bits 9 to 11 as the Pair, OneCardTwopair and Flush options. What they grade
    // depends on the hand category they are joined with.
    o[F::TwoCardTwopair] = {option(0, "-"),
                            option(4, "Top One", flagBits({9})),
                            option(3, "2nd Top One", flagBits({10})),
                            option(2, "3rd Top One", flagBits({11})),
                            option(1, "Other One", 0, flagBits({9, 10, 11}))};
    o[F::OneCardTwopair] = {option(0, "-"),
                            option(3, "Top One", flagBits({9})),
                            option(2, "2nd Top One", flagBits({10})),
                            option(1, "3rd Top One", flagBits({11}))};
    // Listed in rising order, unlike the other fields, so code must search by value and not rely
    // on positions.
    o[F::Trips] = {option(0, "-"), option(1, "Trips", flagBits({17})), option(2, "Set", flagBits({16}))};
    o[F::TripsKicker] = {option(0, "-"),
                         option(4, "Top Kicker", flagBits({18})),
                         option(3, "2nd Kicker", flagBits({19})),
                         option(2, "3rd Kicker", flagBits({20})),
                         option(1, "Other Kicker", 0, flagBits({18, 19, 20}))};
    o[F::Flush] = {option(0, "-"),
                   option(6, "Nutflush", flagBits({9})),
                   option(5, "2nd Nutflush", flagBits({10})),
                   option(4, "3rd Nutflush", flagBits({11})),
                   option(3, "4th Nutflush", flagBits({12})),
                   option(2, "5th Nutflush", flagBits({13})),
                   option(1, "Weaker Flush", 0, flagBits({9, 10, 11, 12, 13}))};
    o[F::FlushDraw] = {option(0, "-"), option(2, "Flushdraw", flagBits({26})),
                       option(1, "Backdoor-Flushdraw", flagBits({29}))};
    o[F::FlushDrawStrength] = {option(0, "Any"),
                               option(6, "To Nuts", flagBits({31})),
                               option(5, "To 2nd Nuts", flagBits({32})),
                               option(4, "To 3rd Nuts", flagBits({33})),
                               option(3, "To 4th Nuts", flagBits({34})),
                               option(2, "To 5th Nuts", flagBits({35})),
                               option(1, "Weaker", 0, flagBits({31, 32, 33, 34, 35}))};
    o[F::FlushDrawCardNumber] = {option(0, "Any"), option(2, "With Two Hole Cards", flagBits({54})),
                                 option(1, "With One Hole Card", flagBits({21}))};
    // One scale from the weakest backdoor shape to the open-ended draw, so "or better" from 4 also
    // takes in the gutshot and the OESD. The backdoor options carry only their shape bit, not bit
    // 30.
    o[F::StraightDraw] = {option(0, "-"),
                          option(6, "OESD", flagBits({27})),
                          option(5, "Gutshot (GS)", flagBits({28})),
                          option(4, "Backdoor: 2xOESD, 2xGS", flagBits({36})),
                          option(3, "Backdoor: 1xOESD, 2xGS", flagBits({37})),
                          option(2, "Backdoor: 4xGS", flagBits({38})),
                          option(1, "Backdoor: 2xGS", flagBits({39}))};
    o[F::StraightDrawCardNumber] = {option(0, "Any"), option(2, "With Two Hole Cards", flagBits({56})),
                                    option(1, "With One Hole Card", flagBits({55}))};
    return o;
}

const std::map<SelectorField, std::vector<SelectorOption>>& allOptions()
{
    // Built once on first use and never changed, so the references given out by selectorOptions
    // stay valid.
    static const auto options = buildOptions();
    return options;
}

// A field's current value along its sequence; a value past its sequence constrains nothing.
struct FieldWalk
{
    SelectorField field;
    std::vector<std::uint32_t> sequence;

    // Returning 0 past the end lets fields with sequences of different lengths be walked with one
    // pass counter.
    std::uint32_t at(std::size_t pass) const { return pass < sequence.size() ? sequence[pass] : 0; }
    HandStrengthKey keyAt(std::size_t pass) const { return selectorKey(field, at(pass)); }
    bool activeAt(std::size_t pass) const { return at(pass) != 0; }
};

// Takes the field's own enum type and casts it to a number, so the enum values must agree with the
// option numbers in buildOptions.
template <typename Value>
FieldWalk walk(SelectorField field, Value value, Comparator comparator)
{
    return {field, selectorValueSequence(field, static_cast<std::uint32_t>(value), comparator)};
}

// Ends the pass loops. A chosen field never has a 0 within its sequence, so the first pass without
// an active field lies past the longest one.
bool anyActive(const std::vector<FieldWalk>& fields, std::size_t pass)
{
    return std::any_of(fields.begin(), fields.end(), [pass](const FieldWalk& f) { return f.activeAt(pass); });
}

// Takes the same position from each field, so the fields advance side by side and are not combined
// crosswise.
HandStrengthKey unionAt(const std::vector<FieldWalk>& fields, std::size_t pass)
{
    HandStrengthKey key(0, 0);
    for (const auto& f : fields)
        key = key | f.keyAt(pass);
    return key;
}

} // namespace

// at() throws std::out_of_range for a field that has no options.
const std::vector<SelectorOption>& selectorOptions(SelectorField field) { return allOptions().at(field); }

HandStrengthKey selectorKey(SelectorField field, std::uint32_t value)
{
    for (const auto& o : selectorOptions(field))
        if (o.value == value)
            return o.key;
    // A value that is not listed is treated like 0 and constrains nothing.
    return HandStrengthKey(0, 0);
}

std::uint32_t selectorMaximum(SelectorField field)
{
    // Scans the whole list, since the options are not sorted the same way in each field.
    std::uint32_t maximum = 0;
    for (const auto& o : selectorOptions(field))
        maximum = std::max(maximum, o.value);
    return maximum;
}

// The chosen value comes first, which the callers use as pass 0. HandValue 7 or better gives 7, 8,
// 9; Pair 3 or worse gives 3, 2, 1.
std::vector<std::uint32_t> selectorValueSequence(SelectorField field, std::uint32_t value, Comparator comparator)
{
    std::vector<std::uint32_t> sequence{value};
    // Must return early for 0: it has no better or worse, and value - 1 below would wrap round to
    // a huge number.
    if (value == 0 || comparator == Comparator::Exactly)
        return sequence;
    if (comparator == Comparator::OrBetter) {
        for (std::uint32_t v = value + 1; v <= selectorMaximum(field); ++v)
            sequence.push_back(v);
    } else {
        // Stops at 1, since 0 would mean no constraint and let in every hand. For value 1 the loop
        // does not run at all.
        for (std::uint32_t v = value - 1; v >= 1; --v)
            sequence.push_back(v);
    }
    return sequence;
}

// Each combination of draw values yields at least one key, so even with nothing chosen the result
// holds one empty key. Equal keys are not merged. Example without draws: Pair or better with Top
// Pair or better gives {7, 9} and {7, 15}, then the seven values from Twopair to Straight Flush,
// nine keys in all.
std::vector<HandStrengthKey> buildSelectorCategories(const HandStrengthSelectorChoices& c)
{
    using F = SelectorField;
    const FieldWalk handValue = walk(F::HandValue, c.handValue, c.handValueComparator);
    // The first level below the hand category. The fields in secondDetails refine these further,
    // as a kicker refines a pair.
    const std::vector<FieldWalk> details = {
        walk(F::Highcard, c.highcard, c.highcardComparator), walk(F::Pair, c.pair, c.pairComparator),
        walk(F::Twopair, c.twopair, c.twopairComparator), walk(F::Trips, c.trips, c.tripsComparator),
        walk(F::Flush, c.flush, c.flushComparator)};
    const std::vector<FieldWalk> secondDetails = {
        walk(F::TwoCardTwopair, c.twoCardTwopair, c.twoCardTwopairComparator),
        walk(F::OneCardTwopair, c.oneCardTwopair, c.oneCardTwopairComparator),
        walk(F::PocketPairTwopair, c.pocketPairTwopair, c.pocketPairTwopairComparator),
        walk(F::TripsKicker, c.tripsKicker, c.tripsKickerComparator),
        walk(F::PairKicker, c.pairKicker, c.pairKickerComparator)};

    const FieldWalk flushDraw = walk(F::FlushDraw, c.flushDraw, c.flushDrawComparator);
    const FieldWalk flushDrawStrength = walk(F::FlushDrawStrength, c.flushDrawStrength, c.flushDrawStrengthComparator);
    const FieldWalk flushDrawCards =
        walk(F::FlushDrawCardNumber, c.flushDrawCardNumber, c.flushDrawCardNumberComparator);
    const FieldWalk straightDraw = walk(F::StraightDraw, c.straightDraw, c.straightDrawComparator);
    const FieldWalk straightDrawCards =
        walk(F::StraightDrawCardNumber, c.straightDrawCardNumber, c.straightDrawCardNumberComparator);

    std::vector<HandStrengthKey> keys;
    // The draw fields are combined crosswise, unlike the made-hand fields. A flush draw of 1 or
    // better and a straight draw of 5 or better give 2 x 2 combinations; a field left at 0 has one
    // value and adds no rounds.
    for (std::uint32_t fd : flushDraw.sequence)
        for (std::uint32_t fds : flushDrawStrength.sequence)
            for (std::uint32_t fdc : flushDrawCards.sequence)
                for (std::uint32_t sd : straightDraw.sequence)
                    for (std::uint32_t sdc : straightDrawCards.sequence) {
                        const HandStrengthKey draws = selectorKey(F::FlushDraw, fd) |
                                                      selectorKey(F::FlushDrawStrength, fds) |
                                                      selectorKey(F::FlushDrawCardNumber, fdc) |
                                                      selectorKey(F::StraightDraw, sd) |
                                                      selectorKey(F::StraightDrawCardNumber, sdc);
                        // Only the chosen hand value is joined with the details, because they
                        // describe that category; the better or worse values follow without
                        // details at the end.
                        const HandStrengthKey made = draws | handValue.keyAt(0);

                        bool secondDetailAppended = false;
                        // The second details vary while the first stay at their chosen value. Top
                        // Pair with 2nd Kicker or better gives {7, 9, 19} and {7, 9, 18}.
                        for (std::size_t pass = 0; anyActive(secondDetails, pass); ++pass) {
                            keys.push_back(made | unionAt(details, 0) | unionAt(secondDetails, pass));
                            secondDetailAppended = true;
                        }
                        bool detailRan = false;
                        for (std::size_t pass = 0; anyActive(details, pass); ++pass) {
                            detailRan = true;
                            // The keys just added already cover the chosen detail more narrowly;
                            // adding it without its second detail would let in the kickers that
                            // were left out. Later passes carry no second detail.
                            if (pass == 0 && secondDetailAppended)
                                continue;
                            keys.push_back(made | unionAt(details, pass));
                        }
                        // Starts at 1 after a detail pass, since the chosen hand value is already
                        // in the list with its details and the bare category would undo that
                        // limit.
                        for (std::size_t i = detailRan ? 1 : 0; i < handValue.sequence.size(); ++i)
                            keys.push_back(draws | selectorKey(F::HandValue, handValue.sequence[i]));
                    }
    return keys;
}
