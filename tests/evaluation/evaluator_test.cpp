#include "text/cards_internal.h"
#include "evaluator/evaluator.h"
#include "evaluator/evaluator_rules.h"
#include "evaluator/in_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <random>
#include <tuple>
#include <vector>

namespace {

using tallyforge::evaluateSevenCards;

ShowdownValue bits(std::initializer_list<int> positions)
{
    ShowdownValue value = 0;
    for (const int position : positions)
        value |= ShowdownValue{1} << position;
    return value;
}

struct EvaluatorCase
{
    const char* hand;
    ShowdownValue expected;
};

class EvaluatorCases : public testing::TestWithParam<EvaluatorCase>
{
};

TEST_P(EvaluatorCases, GivesTheValueOfTheLayout)
{
    const BoardType hand = getBoardFromNonSeperatedString(GetParam().hand);
    ASSERT_EQ(__builtin_popcountll(hand), 7);
    EXPECT_EQ(evaluateBoard(hand, 7), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, EvaluatorCases,
    testing::Values(EvaluatorCase{"AhKhQhJhTh2c3d", bits({33, 12})}, // royal flush
                    EvaluatorCase{"5h4h3h2hAh9c9d", bits({33, 3})},  // steel wheel
                    EvaluatorCase{"Ah2d3c4s5h9cJd", bits({29, 3})},  // wheel
                    EvaluatorCase{"6h2d3c4s5h9cJd", bits({29, 4})},  // six-high straight
                    EvaluatorCase{"AhKhQh9h2h3d4s", bits({30, 12, 11, 10, 7, 0})},
                    EvaluatorCase{"KhKdKsQcQdQh2c", bits({31, 24, 10})}, // two three-card ranks
                    EvaluatorCase{"AhAdAsKhKdQhQd", bits({31, 25, 11})}, // the higher of two pairs
                    EvaluatorCase{"AhAdAsAcKhKdKs", bits({32, 25, 11})},
                    EvaluatorCase{"AhAdKhKdQhQdJc", bits({27, 25, 24, 10})}, // third pair beats the jack
                    EvaluatorCase{"AhAdKhKdQhQd2c", bits({27, 25, 24, 10})},
                    EvaluatorCase{"AhAdKsKc9h7d3c", bits({27, 25, 24, 7})},
                    EvaluatorCase{"AhAdAsKc9h7d3c", bits({28, 25, 11, 7})},
                    EvaluatorCase{"AhAdKcQs9h7d3c", bits({26, 25, 11, 10, 7})},
                    EvaluatorCase{"AhKdQs9c7h5d3c", bits({12, 11, 10, 7, 5})},
                    EvaluatorCase{"2h2d3s3c4h4d5c", bits({27, 15, 14, 3})}, // three pairs, single rank kicks
                    EvaluatorCase{"2h2d2s3c3h3dAc", bits({31, 14, 0})},     // trips of threes over trips of deuces
                    EvaluatorCase{"9h9d9s9cAh2d2c", bits({32, 20, 12})},    // quads, ace kicks over the pair
                    EvaluatorCase{"9h9d9s9c8h8d8c", bits({32, 20, 6})},     // quads beside trips
                    EvaluatorCase{"Th9h8h7h6h5h4h", bits({33, 8})},         // seven-card straight flush
                    EvaluatorCase{"AhKhQhJh9h8h2h", bits({30, 12, 11, 10, 9, 7})}, // seven-card flush
                    EvaluatorCase{"AhKdQsJcTh9d8s", bits({29, 12})}));

TEST(Evaluator, ComparesTheEdgeCasesAsPokerRanksThem)
{
    const auto value = [](const char* hand) { return evaluateBoard(getBoardFromNonSeperatedString(hand), 7); };
    EXPECT_LT(value("Ah2d3c4s5h9cJd"), value("6h2d3c4s5h9cJd"));
    EXPECT_EQ(value("AhAdKhKdQhQdJc"), value("AhAdKhKdQhQd2c"));
    EXPECT_LT(value("5h4h3h2hAh9c9d"), value("6h5h4h3h2h9c9d"));
    EXPECT_LT(value("AhKhQhJh9h2c3d"), value("2h2d2s3c3hKdQc")); // flush below full house
}

TEST(RankTables, FollowTheirRules)
{
    using namespace tallyforge;
    EXPECT_EQ(straightTop[0x1F00], 0x1000u);
    EXPECT_EQ(straightTop[0x100F], 0x8u);
    EXPECT_EQ(straightTop[0x3F], 0x20u);
    EXPECT_EQ(straightTop[0x100E], 0u);
    for (std::uint32_t mask = 0; mask < kRankTableSize; ++mask) {
        const auto count = static_cast<std::uint32_t>(__builtin_popcount(mask));
        ASSERT_EQ(rankCount[mask], count);
        ASSERT_EQ(lowestRank[mask], mask == 0 ? 0u : 1u << __builtin_ctz(mask));
        ASSERT_EQ(highestRank[mask], mask == 0 ? 0u : 1u << (31 - __builtin_clz(mask)));
        const std::uint32_t five = topFive[mask];
        ASSERT_EQ(five & ~mask, 0u);
        ASSERT_EQ(static_cast<std::uint32_t>(__builtin_popcount(five)), std::min(count, 5u));
        ASSERT_TRUE(five == mask || lowestRank[five] > (mask ^ five)); // the dropped ranks are the lowest
    }
}

// Counts of every category over all 133,784,560 seven-card hands, as combinatorics gives them.
TEST(Evaluator, CategoryCountsOfAllSevenCardHands)
{
    std::array<std::uint64_t, 9> counts{};
    for (int a = 0; a < 46; ++a)
        for (int b = a + 1; b < 47; ++b)
            for (int c = b + 1; c < 48; ++c)
                for (int d = c + 1; d < 49; ++d)
                    for (int e = d + 1; e < 50; ++e) {
                        const BoardType five = BoardType{1} << a | BoardType{1} << b | BoardType{1} << c |
                                               BoardType{1} << d | BoardType{1} << e;
                        for (int f = e + 1; f < 51; ++f)
                            for (int g = f + 1; g < 52; ++g) {
                                const ShowdownValue category =
                                    evaluateSevenCards(five | BoardType{1} << f | BoardType{1} << g) >> 26;
                                ++counts[category == 0 ? 0 : 1 + __builtin_ctzll(category)];
                            }
                    }
    const std::array<std::uint64_t, 9> expected = {23294460, 58627800, 31433400, 6461620, 6180020,
                                                   4047644,  3473184,  224848,   41584};
    EXPECT_EQ(counts, expected);
}

// The in-order form, whose multiset tables are built at run time: every hand against the summed form (checked
// against the rules below), and the category counts over all hands as combinatorics gives them.
TEST(Evaluator, InOrderFormGivesEveryHandItsRank)
{
    using namespace tallyforge;
    std::array<std::uint64_t, 9> counts{};
    std::uint64_t mismatches = 0;
    BoardType firstMismatch = 0;
    BoardType previous = 0;
    std::uint64_t outOfOrder = 0;
    forEachSevenCardHandInOrder([&](const CardSum& five, int sixth, int seventh, std::uint32_t rank) {
        const CardSum seven = five + kCardSums[sixth] + kCardSums[seventh];
        if (handRankOf(seven) != rank)
            firstMismatch = mismatches++ == 0 ? seven.cards : firstMismatch;
        // In order: the lowest card where a hand differs from the one before belongs to the one before.
        const BoardType differ = previous ^ seven.cards;
        outOfOrder += previous != 0 && (differ & -differ & previous) == 0 ? 1 : 0;
        previous = seven.cards;
        const ShowdownValue category = showdownValueOfRank[rank] >> 26;
        ++counts[category == 0 ? 0 : 1 + __builtin_ctzll(category)];
    });
    EXPECT_EQ(mismatches, 0u) << "first: " << handToText(firstMismatch);
    EXPECT_EQ(outOfOrder, 0u);
    const std::array<std::uint64_t, 9> expected = {23294460, 58627800, 31433400, 6461620, 6180020,
                                                   4047644,  3473184,  224848,   41584};
    EXPECT_EQ(counts, expected);
}

// The boards of a hand in order: every board once, beside neither hole card, each with the summed form's rank.
TEST(Evaluator, InOrderBoardsOfAHandGiveEveryBoardItsRank)
{
    using namespace tallyforge;
    const std::array<std::array<int, 2>, 4> holes = {{{0, 1}, {12, 25}, {7, 46}, {50, 51}}};
    for (const auto& hole : holes) {
        const BoardType held = BoardType{1} << hole[0] | BoardType{1} << hole[1];
        std::uint64_t boards = 0;
        std::uint64_t wrong = 0;
        BoardType previous = 0;
        forEachBoardInOrder(hole[0], hole[1], [&](const CardSum& five, int d, int e, std::uint32_t rank) {
            const CardSum seven = five + kCardSums[d] + kCardSums[e];
            const BoardType board = seven.cards & ~held;
            const BoardType differ = previous ^ board;
            wrong += __builtin_popcountll(seven.cards) != 7 || __builtin_popcountll(board) != 5 ||
                     handRankOf(seven) != rank || (previous != 0 && (differ & -differ & previous) == 0);
            previous = board;
            ++boards;
        });
        EXPECT_EQ(boards, 2118760u) << hole[0] << " " << hole[1];
        EXPECT_EQ(wrong, 0u) << hole[0] << " " << hole[1];
    }
}

// The generated tables against the rules they come from, on every hand, through each form: from the mask,
// added up card by card as the sweeps do, and from the cards' indices.
TEST(Evaluator, EveryHandMatchesTheRulesInEachForm)
{
    using namespace tallyforge;
    std::uint64_t mismatches = 0;
    BoardType firstMismatch = 0;
    for (int a = 0; a < 46; ++a) {
        const CardSum sa = kCardSums[a];
        for (int b = a + 1; b < 47; ++b) {
            const CardSum sb = sa + kCardSums[b];
            for (int c = b + 1; c < 48; ++c) {
                const CardSum sc = sb + kCardSums[c];
                for (int d = c + 1; d < 49; ++d) {
                    const CardSum sd = sc + kCardSums[d];
                    for (int e = d + 1; e < 50; ++e) {
                        const CardSum se = sd + kCardSums[e];
                        for (int f = e + 1; f < 51; ++f) {
                            const CardSum sf = se + kCardSums[f];
                            for (int g = f + 1; g < 52; ++g) {
                                const CardSum seven = sf + kCardSums[g];
                                const ShowdownValue expected = evaluateSevenCardsByRules(seven.cards);
                                const std::uint8_t indices[7] = {
                                    static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(a),
                                    static_cast<std::uint8_t>(f), static_cast<std::uint8_t>(b),
                                    static_cast<std::uint8_t>(e), static_cast<std::uint8_t>(c),
                                    static_cast<std::uint8_t>(d)}; // in no particular order
                                if (showdownValueOfRank[handRankOf(seven)] != expected ||
                                    showdownValueOfRank[handRankOfCardIndices(indices)] != expected ||
                                    evaluateSevenCards(seven.cards) != expected) {
                                    firstMismatch = mismatches++ == 0 ? seven.cards : firstMismatch;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0u) << "first: " << handToText(firstMismatch);
}

// An obviously correct evaluator: the best of the 21 five-card hands, each classified from its rank counts.
class SlowEvaluator
{
public:
    static ShowdownValue evaluate(BoardType cards)
    {
        std::vector<int> all;
        for (int card = 0; card < 52; ++card)
            if ((cards >> card) & 1)
                all.push_back(card);
        Hand best{};
        for (std::size_t skip1 = 0; skip1 < all.size(); ++skip1)
            for (std::size_t skip2 = skip1 + 1; skip2 < all.size(); ++skip2) {
                std::vector<int> five;
                for (std::size_t i = 0; i < all.size(); ++i)
                    if (i != skip1 && i != skip2)
                        five.push_back(all[i]);
                best = std::max(best, classify(five));
            }
        return encode(best);
    }

private:
    // Category 0 (high card) to 8 (straight flush), then the ranks in the order they compare.
    using Hand = std::tuple<int, std::vector<int>>;

    static Hand classify(const std::vector<int>& five)
    {
        std::array<int, 13> countOfRank{};
        bool flush = true;
        for (const int card : five) {
            ++countOfRank[card % 13];
            flush = flush && card / 13 == five[0] / 13;
        }
        // Ranks by count, then by rank, both descending: quads before kicker, trips before pair, ...
        std::vector<std::pair<int, int>> groups;
        for (int rank = 12; rank >= 0; --rank)
            if (countOfRank[rank] > 0)
                groups.emplace_back(countOfRank[rank], rank);
        std::stable_sort(groups.begin(), groups.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
        std::vector<int> ranks;
        for (const auto& group : groups)
            ranks.push_back(group.second);

        int straightTop = -1;
        if (groups.size() == 5) {
            if (ranks[0] - ranks[4] == 4)
                straightTop = ranks[0];
            else if (ranks == std::vector<int>{12, 3, 2, 1, 0})
                straightTop = 3;
        }
        if (straightTop >= 0)
            return {flush ? 8 : 4, {straightTop}};
        if (flush)
            return {5, ranks};
        if (groups[0].first == 4)
            return {7, ranks};
        if (groups[0].first == 3)
            return {groups[1].first == 2 ? 6 : 3, ranks};
        if (groups[0].first == 2)
            return {groups[1].first == 2 ? 2 : 1, ranks};
        return {0, ranks};
    }

    static ShowdownValue encode(const Hand& hand)
    {
        const int category = std::get<0>(hand);
        const std::vector<int>& ranks = std::get<1>(hand);
        // How many of the leading ranks go into the upper mask, per category.
        static constexpr int kUpperCount[9] = {0, 1, 2, 1, 0, 0, 1, 1, 0};
        ShowdownValue value = category == 0 ? 0 : ShowdownValue{1} << (25 + category);
        for (std::size_t i = 0; i < ranks.size(); ++i)
            value |= ShowdownValue{1} << (ranks[i] + (static_cast<int>(i) < kUpperCount[category] ? 13 : 0));
        return value;
    }
};

TEST(Evaluator, AgreesWithAnObviousEvaluatorOnRandomHands)
{
    std::mt19937_64 generator(7);
    std::uniform_int_distribution<int> card(0, 51);
    for (int i = 0; i < 300000; ++i) {
        BoardType hand = 0;
        while (__builtin_popcountll(hand) < 7)
            hand |= BoardType{1} << card(generator);
        ASSERT_EQ(evaluateSevenCards(hand), SlowEvaluator::evaluate(hand)) << tallyforge::handToText(hand);
    }
}

} // namespace
