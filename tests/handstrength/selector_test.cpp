/*
 * Runs the hand strength selector from choices to results. A table of cases fills a
 * HandStrengthSelectorChoices, passes it to buildSelectorCategories and compares the returned keys
 * with keys spelled out as bit masks. Two further tests give the same choices type a board and
 * candidate hands, and compare what evaluate() returns. The last test registers the selector's
 * enumerations with Qt and looks them up in both directions. Each test builds its own choices, so
 * none depends on another having run.
 */
#include "handstrength/HandStrengthBits.h"
#include "handstrength/HandStrengthSelectorChoices.h"
#include "handstrength/HandStrengthSelectorEvaluation.h"
#include "handstrength/HandStrengthSelectorMetaTypes.h"

#include "support/TestName.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <algorithm>
#include <functional>
#include <utility>

using handstrength::flagBits;

namespace {

// With one argument nothing is excluded, so key(0) is the key whose two masks are both empty.
HandStrengthKey key(std::uint64_t required, std::uint64_t excluded = 0) { return HandStrengthKey(required, excluded); }

// One row of the builder table: a default HandStrengthSelectorChoices goes through `choose`, which
// sets just the fields the case is about, and the keys built from it must equal `expected`.
struct BuilderCase
{
    // Becomes the test's name through testName. gtest needs the names within a suite to differ, so
    // two cases must not share a text.
    const char* what;
    std::function<void(HandStrengthSelectorChoices&)> choose;
    // Compared as a whole vector, so the order and number of keys count as much as their bits.
    std::vector<HandStrengthKey> expected;
};

class CategoryBuilder : public ::testing::TestWithParam<BuilderCase>
{
};

TEST_P(CategoryBuilder, BuildsKeysMostSpecificFirst)
{
    HandStrengthSelectorChoices choices;
    GetParam().choose(choices);
    EXPECT_EQ(buildSelectorCategories(choices), GetParam().expected);
}

// A comparator turns one choice into a key per accepted value, starting at the chosen one and
// moving away from it: a straight or better with an OESD gives bits 4, 3, 2, 1 and 0 in turn, each
// joined with bit 27.
INSTANTIATE_TEST_SUITE_P(
    Selector, CategoryBuilder,
    ::testing::Values(
        BuilderCase{"nothing chosen", [](HandStrengthSelectorChoices&) {}, {key(0)}},
        BuilderCase{"flush draw or worse",
                    [](HandStrengthSelectorChoices& c) {
                        c.flushDraw = FlushDrawValue::Flushdraw;
                        c.flushDrawComparator = Comparator::OrWorse;
                    },
                    {key(flagBits({26})), key(flagBits({29}))}},
        BuilderCase{"top pair or worse",
                    [](HandStrengthSelectorChoices& c) {
                        // Going down from bit 9, the bits 51, 52 and 53 alternate with 10 and 11.
                        // The catch-all after them has no bit of its own, so it is bit 7 with the
                        // eight named pair bits excluded. Bit 14 comes last.
                        c.handValue = HandValue::Pair;
                        c.pair = PairValue::TopPair;
                        c.pairComparator = Comparator::OrWorse;
                    },
                    {key(flagBits({7, 9})), key(flagBits({7, 51})), key(flagBits({7, 10})), key(flagBits({7, 52})),
                     key(flagBits({7, 11})), key(flagBits({7, 53})),
                     key(flagBits({7}), flagBits({9, 10, 11, 14, 15, 51, 52, 53})), key(flagBits({7, 14}))}},
        BuilderCase{"highcards with any detail",
                    [](HandStrengthSelectorChoices& c) { c.handValue = HandValue::Highcards; }, {key(flagBits({8}))}},
        BuilderCase{"straight or better with an OESD",
                    [](HandStrengthSelectorChoices& c) {
                        c.handValue = HandValue::Straight;
                        c.handValueComparator = Comparator::OrBetter;
                        c.straightDraw = StraightDrawValue::Oesd;
                    },
                    {key(flagBits({4, 27})), key(flagBits({3, 27})), key(flagBits({2, 27})), key(flagBits({1, 27})),
                     key(flagBits({0, 27}))}},
        BuilderCase{"weaker flush draw",
                    [](HandStrengthSelectorChoices& c) {
                        c.flushDraw = FlushDrawValue::Flushdraw;
                        // Weaker has no bit of its own either: it is bit 26 with bits 31 to 35
                        // excluded.
                        c.flushDrawStrength = FlushDrawStrength::Weaker;
                    },
                    {key(flagBits({26}), flagBits({31, 32, 33, 34, 35}))}},
        BuilderCase{"pair, top pair and top kicker, each or better",
                    [](HandStrengthSelectorChoices& c) {
                        // Keys for something better drop the details of the weaker choice: 7, 9
                        // and 18 are the exact choice, 7 and 15 the better pair without a kicker,
                        // and 6 down to 0 stand alone.
                        c.handValue = HandValue::Pair;
                        c.handValueComparator = Comparator::OrBetter;
                        c.pair = PairValue::TopPair;
                        c.pairComparator = Comparator::OrBetter;
                        c.pairKicker = KickerValue::TopKicker;
                        c.pairKickerComparator = Comparator::OrBetter;
                    },
                    {key(flagBits({7, 9, 18})), key(flagBits({7, 15})), key(flagBits({6})), key(flagBits({5})),
                     key(flagBits({4})), key(flagBits({3})), key(flagBits({2})), key(flagBits({1})),
                     key(flagBits({0}))}}),
    [](const auto& info) { return testName(info.param.what); });

// Serves boards and hole cards alike, since both are card sets of one type, written as rank and
// suit without separators.
BoardType cards(const std::string& text) { return getBoardFromNonSeperatedString(text); }

TEST(SelectorEvaluation, ReturnsEachMatchingHandOnceInMaskOrder)
{
    HandStrengthSelectorChoices choices;
    choices.board = cards("Ah7d2c");
    // On Ah7d2c, AsKs and AdKd pair the ace, 7h7s makes three sevens and QcJc stays at high card,
    // so three distinct hands remain of the five entries.
    choices.handValue = HandValue::Pair;
    choices.handValueComparator = Comparator::OrBetter;
    // Listed out of order, with a duplicate and a hand that only has a high card.
    choices.hands = {cards("AsKs"), cards("7h7s"), cards("QcJc"), cards("AdKd"), cards("AsKs")};
    const auto hands = HandStrengthSelectorEvaluation(choices).evaluate();
    // The order is that of the masks as 64-bit numbers, not that of the input, so the expected
    // hands are sorted the same way.
    std::vector<std::uint64_t> expected = {cards("AsKs"), cards("7h7s"), cards("AdKd")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(hands, expected);
}

TEST(SelectorEvaluation, FindsNothingWhenNoCandidateHasTheStrength)
{
    HandStrengthSelectorChoices choices;
    choices.board = cards("Ah7d2c");
    // Two hole cards cannot complete a straight flush on a board of three different suits, so the
    // result is empty although there are candidates.
    choices.handValue = HandValue::StraightFlush;
    choices.hands = {cards("AsKs"), cards("7h7s")};
    EXPECT_TRUE(HandStrengthSelectorEvaluation(choices).evaluate().empty());
    // Now the candidate list is the cause: with no hands given, even Any must not make the
    // evaluation come up with hands of its own.
    choices.hands.clear();
    choices.handValue = HandValue::Any;
    EXPECT_TRUE(HandStrengthSelectorEvaluation(choices).evaluate().empty());
}

} // namespace

// The boxes keep choices as item data and the tab finds the types by name.
TEST(SelectorMetaTypes, EachEnumerationIsFoundByItsNameAndSurvivesAVariant)
{
    registerHandStrengthSelectorMetaTypes();
    const std::vector<std::pair<const char*, int>> types{
        {"Comparator", qMetaTypeId<Comparator>()},
        {"HandValue", qMetaTypeId<HandValue>()},
        {"HighcardValue", qMetaTypeId<HighcardValue>()},
        {"PairValue", qMetaTypeId<PairValue>()},
        {"KickerValue", qMetaTypeId<KickerValue>()},
        {"TwopairValue", qMetaTypeId<TwopairValue>()},
        {"PocketPairTwopairValue", qMetaTypeId<PocketPairTwopairValue>()},
        {"TwoCardTwopairValue", qMetaTypeId<TwoCardTwopairValue>()},
        {"OneCardTwopairValue", qMetaTypeId<OneCardTwopairValue>()},
        {"TripsValue", qMetaTypeId<TripsValue>()},
        {"TripsTripsValue", qMetaTypeId<TripsTripsValue>()},
        {"FlushValue", qMetaTypeId<FlushValue>()},
        {"FlushDrawValue", qMetaTypeId<FlushDrawValue>()},
        {"FlushDrawStrength", qMetaTypeId<FlushDrawStrength>()},
        {"FlushDrawCardNumberValue", qMetaTypeId<FlushDrawCardNumberValue>()},
        {"StraightDrawValue", qMetaTypeId<StraightDrawValue>()},
        {"StraightDrawCardNumberValue", qMetaTypeId<StraightDrawCardNumberValue>()},
    };
    for (const auto& type : types) {
        // Both directions are needed, because an alias also resolves to the id while the id
        // reports its main name.
        EXPECT_EQ(QMetaType::type(type.first), type.second) << type.first;
        EXPECT_STREQ(QMetaType::typeName(type.second), type.first);
    }

    const QVariant data = QVariant::fromValue(PairValue::TopPair);
    // The type id is compared before the number, since value<T>() returns a default-constructed
    // value when it cannot convert.
    EXPECT_EQ(data.userType(), qMetaTypeId<PairValue>());
    // Pins the number behind TopPair, so renumbering the enumeration shows up here.
    EXPECT_EQ(static_cast<std::uint32_t>(data.value<PairValue>()), 8u);
}
