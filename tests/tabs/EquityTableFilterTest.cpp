/*
 * Checks which records applyFilters() keeps, in what order, and how many card combinations they
 * stand for. A table of cases feeds one parameterised test, which compares the kept hands, the
 * total and the counts per class. The records are deliberately listed out of order in many cases,
 * so the sort by equity is tested along with the bounds. Separate tests cover ties in equity and
 * preflopExcludedCards(), which finds the cards that no hand of the range can hold.
 */
#include "EquityTableRecords.h"

#include "tabs/equitytable/model/EquityTableFilter.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One call of applyFilters() with its expected selection.
struct FilterCase
{
    const char* name;
    WinEvaluationsByHand records;
    EquityTableBounds bounds;
    EquityTableInputs inputs;
    std::vector<std::string> kept; // best first
    std::uint32_t totalCombinations;
    // Only the classes listed here are compared; an empty map leaves the counts per class
    // unchecked for that case.
    std::map<std::string, std::uint32_t> classCombinations; // by class text of handClassOf's key
};

// Found by GoogleTest through the argument's namespace, so a failure prints the case's name
// instead of its raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

// The three texts are the board, the dead cards and the opponent's range, in that order.
const EquityTableInputs preflop{"", "", ""};
const EquityTableInputs onFlop{"2c7d9h", "", ""};

// Bounds on equity alone; the band of best hands stays open from 0 to 100.
EquityTableBounds equity(double lower, double upper)
{
    return {lower, upper, 0, 100};
}

// Bounds on the band of best hands alone, in percent counted from the top; equity stays open.
EquityTableBounds best(double lower, double upper)
{
    return {0, 100, lower, upper};
}

// Preflop classes, best first: AA 6, KK 6, AKs 4, QQ 6 combinations (22 in all).
const WinEvaluationsByHand classes{record("QQ", 50, 0, 50), record("AA", 80, 0, 20), record("AKs", 60, 0, 40),
                                   record("KK", 70, 0, 30)};

// Preflop, a record's place in the band is the share of combinations before it. For the four
// classes that is 0, 6, 12 and 16 of 22, or 0, 27, 55 and 73 %, so 0 to 50 keeps AA and KK, and 50
// to 100 keeps AKs and QQ. Crossed bounds differ: equity 60 to 40 still keeps KK at exactly 3 / 5
// = 60 %, while a crossed band keeps nothing. A fully blocked hand such as AsQd stays listed but
// counts 0, giving 3 + 3 + 0 + 6 = 12.
const std::vector<FilterCase> cases{
    {"AllBoundsKeepEverythingBestFirst",
     classes,
     {},
     preflop,
     {"AA", "KK", "AKs", "QQ"},
     22,
     {{"AA", 6}, {"KK", 6}, {"AKs", 4}, {"QQ", 6}}},
    {"EquityBoundsCrossingKeepTheLowerBoundExactly",
     {record("AA", 7, 0, 3), record("KK", 3, 0, 2), record("QQ", 1, 0, 1)},
     equity(60, 40),
     preflop,
     {"KK"},
     6,
     {{"KK", 6}}},
    {"EquityBoundsAreInclusive", classes, equity(60, 70), preflop, {"KK", "AKs"}, 10, {}},
    {"PercentileBoundsCrossingKeepNothing", classes, best(60, 40), preflop, {}, 0, {}},
    // Before KK 6 of 22 (27 %) lie, before AKs 12 of 22 (55 %): the class crossing half stays.
    {"ClassesUpToHalfKeepTheClassCrossingIt", classes, best(0, 50), preflop, {"AA", "KK"}, 12, {}},
    {"ClassesFromHalf", classes, best(50, 100), preflop, {"AKs", "QQ"}, 10, {}},
    {"ThreeCombinationsOnABoardUpToHalfKeepOne",
     {record("AsKs", 5, 0, 5), record("AhKh", 6, 0, 4), record("AdKd", 7, 0, 3)},
     best(0, 50),
     onFlop,
     {"AdKd"},
     1,
     {{"AKs", 1}}},
    // Preflop each combination weighs 1: before the second lies a third, before the third two thirds.
    {"ThreeCombinationsPreflopUpToHalfKeepTwo",
     {record("AsKs", 5, 0, 5), record("AhKh", 6, 0, 4), record("AdKd", 7, 0, 3)},
     best(0, 50),
     preflop,
     {"AdKd", "AhKh"},
     2,
     {{"AKs", 2}}},
    {"TrailingCombinationStaysInTheWholeBand",
     {record("QQ", 60, 0, 40), record("AsKd", 1, 0, 9)},
     best(0, 100),
     preflop,
     {"QQ", "AsKd"},
     7,
     {{"QQ", 6}, {"AKo", 1}}},
    // A combination first: 1, 6 and 6 of 19 combinations lie before AA, KK and QQ; not one hand each.
    {"BestRecordACombinationStillWeighsCombinations",
     {record("AsKs", 9, 0, 1), record("AA", 8, 0, 2), record("KK", 7, 0, 3), record("QQ", 6, 0, 4)},
     best(0, 50),
     preflop,
     {"AsKs", "AA", "KK"},
     13,
     {}},
    // AA keeps one combination: 7 of 13 lie before QQ (54 %), so it stays below 60 %.
    {"DeadCardsWeighTheBandAndTheCounts",
     {record("AA", 8, 0, 2), record("KK", 7, 0, 3), record("QQ", 6, 0, 4)},
     best(0, 60),
     {"", "AsAh", ""},
     {"AA", "KK", "QQ"},
     13,
     {{"AA", 1}, {"KK", 6}, {"QQ", 6}}},
    {"PartialClassCountsItsCombinations",
     {record("AsKs", 6, 0, 4), record("AhKh", 6, 0, 4), record("QQ", 5, 0, 5)},
     {},
     preflop,
     {"AsKs", "AhKh", "QQ"},
     8,
     {{"AKs", 2}, {"QQ", 6}}},
    // Every combination of the opponent's range holds the As, which no hand of the range can then hold.
    {"CardsOfTheOpponentsEveryCombinationBlock",
     {record("AA", 8, 0, 2), record("AKs", 6, 0, 4), record("AsQd", 5, 0, 5), record("KK", 4, 0, 6)},
     {},
     {"", "", "AsKd,AsKc"},
     {"AA", "AKs", "AsQd", "KK"},
     12,
     {{"AA", 3}, {"AKs", 3}, {"AQo", 0}, {"KK", 6}}},
    {"RecordsWithoutShowdownsShowNowhere",
     {record("AA", 0, 0, 0), record("KK", 5, 0, 5)},
     {},
     preflop,
     {"KK"},
     6,
     {{"KK", 6}}},
    {"OnABoardEveryRecordIsOneCombination",
     {record("AsKs", 5, 0, 5), record("AhKd", 6, 0, 4), record("QcQd", 0, 0, 0)},
     {},
     onFlop,
     {"AhKd", "AsKs"},
     2,
     {{"AKs", 1}, {"AKo", 1}}},
    {"NoRecords", {}, {}, preflop, {}, 0, {}},
};

class ApplyFilters : public testing::TestWithParam<FilterCase>
{
};

TEST_P(ApplyFilters, keepsTheBandAndCountsItsCombinations)
{
    const FilterCase& c = GetParam();
    const EquityTableSelection selection = applyFilters(c.records, c.bounds, c.inputs);

    std::vector<std::string> kept;
    for (const WinEvaluationByHand& r : selection.filtered)
        kept.push_back(r.hand);
    // Compares the order too, not just which hands are kept.
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(selection.totalCombinations, c.totalCombinations);
    for (const auto& [hand, combinations] : c.classCombinations) {
        // Looking up by handClassOf() lets a case name a class by its text, such as "AKs",
        // whichever of its combinations were kept.
        const auto entry = selection.aggregated.find(handClassOf(hand));
        // This must be an ASSERT, because the next line dereferences the iterator.
        ASSERT_NE(entry, selection.aggregated.end()) << hand;
        EXPECT_EQ(entry->second.combinations, combinations) << hand;
    }
    EXPECT_EQ(selection.displayed.size(), selection.aggregated.size());
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, ApplyFilters, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST(ApplyFilters, equalEquitiesKeepTheirOrder)
{
    // KK and AA both have an equity of 1 / 2 and QQ has 2 / 3. QQ moves to the front, while KK
    // stays before AA as given, although AA is the higher pair.
    const EquityTableSelection selection =
        applyFilters({record("KK", 1, 0, 1), record("AA", 1, 0, 1), record("QQ", 2, 0, 1)}, {}, preflop);
    ASSERT_EQ(selection.filtered.size(), 3u);
    EXPECT_EQ(selection.filtered[1].hand, "KK");
    EXPECT_EQ(selection.filtered[2].hand, "AA");
}

TEST(PreflopExcludedCards, holdsTheDeadCardsAndTheOpponentsCertainCards)
{
    // AsKd and AsKc share only the As, so that card joins the dead Qc; neither king is certain.
    EXPECT_EQ(preflopExcludedCards("Qc", "AsKd,AsKc"), getBoardFromNonSeperatedString("QcAs"));
    EXPECT_EQ(preflopExcludedCards("", "AsKd"), getBoardFromNonSeperatedString("AsKd"));
    // Any given ace is missing from some of the six combinations of AA, so none is certain and the
    // mask is 0.
    EXPECT_EQ(preflopExcludedCards("", "AA"), 0u);
    EXPECT_EQ(preflopExcludedCards("", ""), 0u);
    // A dead-card text that names no card adds nothing and does not disturb the opponent's part.
    EXPECT_EQ(preflopExcludedCards("zz", "AsKd"), getBoardFromNonSeperatedString("AsKd"));
}

} // namespace
