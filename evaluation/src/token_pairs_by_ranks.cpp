#include "token_pairs_by_ranks.h"

#include "cancel.h"
#include "evaluator.h"

#include <algorithm>
#include <array>

namespace tallyforge {

namespace {

constexpr int kRanks = 13;
constexpr int kSuits = 4;
constexpr int kBoardCards = 5;
constexpr BoardType kSuitCards = (BoardType{1} << kRanks) - 1;

// Binomials of up to four cards of a rank; a usage beyond the cards left makes 0.
constexpr std::uint64_t kBinomial[5][5] = {
    {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 2, 1, 0, 0}, {1, 3, 3, 1, 0}, {1, 4, 6, 4, 1}};

std::uint64_t groupKey(int group)
{
    return rankKeyOf(group / kRanks) + rankKeyOf(group % kRanks);
}

// One side's rows or columns: each one rank pair, with the cards of each rank its hands hold.
struct Groups
{
    std::vector<int> group; // by row or column, -1 when it holds no hand
    std::vector<std::array<std::uint8_t, kRanks>> uses;

    Groups(const std::vector<SweepEntry>& entries, int count)
        : group(static_cast<std::size_t>(count), -1), uses(static_cast<std::size_t>(count))
    {
        for (const SweepEntry& e : entries) {
            if (group[e.group] >= 0)
                continue;
            group[e.group] = rankPairOfHand(e.hand);
            ++uses[e.group][handCards(e.hand).first % kRanks];
            ++uses[e.group][handCards(e.hand).second % kRanks];
        }
    }
};

class RankCounter
{
public:
    RankCounter(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int rows, int columns,
                BoardType held, BoardType unused, volatile bool& stop)
        : m_side1(side1), m_side2(side2), m_rows(side1, rows), m_columns(side2, columns),
          m_rowCount(static_cast<std::uint32_t>(rows)), m_columnCount(static_cast<std::uint32_t>(columns)),
          m_held(held), m_free(~(held | unused) & ((BoardType{1} << kDeckSize) - 1)),
          m_stop(stop), m_counts{std::vector<std::uint64_t>(std::size_t{m_rowCount} * m_columnCount),
                                 std::vector<std::uint64_t>(std::size_t{m_rowCount} * m_columnCount)},
          m_pairs(m_counts.wins.size())
    {
        for (int card = 0; card < kDeckSize; ++card)
            if (m_free >> card & 1)
                ++m_available[card % kRanks];
        for (BoardType rest = held; rest != 0; rest &= rest - 1)
            m_heldKey += rankKeyOf(__builtin_ctzll(rest) % kRanks);
        m_missing = kBoardCards - __builtin_popcountll(held);
        for (const SweepEntry& e1 : side1)
            for (const SweepEntry& e2 : side2)
                if ((handCards(e1.hand).mask & handCards(e2.hand).mask) == 0)
                    m_pairs[std::size_t{e1.group} * m_columnCount + e2.group] += std::uint64_t{e1.weight} * e2.weight;
        for (int s = 0; s < 2; ++s) {
            const std::vector<SweepEntry>& entries = s == 0 ? side1 : side2;
            const std::uint32_t groups = s == 0 ? m_rowCount : m_columnCount;
            std::vector<std::vector<std::uint32_t>> byGroup(groups);
            for (std::uint32_t e = 0; e < entries.size(); ++e) {
                const BoardType hand = handCards(entries[e].hand).mask;
                m_sums[s].push_back(cardSumOf(hand));
                byGroup[entries[e].group].push_back(e);
                for (int suit = 0; suit < kSuits; ++suit)
                    for (int held = 0; held <= __builtin_popcountll(hand & (kSuitCards << (kRanks * suit))); ++held)
                        m_holdingSuit[s][suit][held].push_back(e);
            }
            std::vector<std::vector<std::uint32_t>> byGroupCard(std::size_t{groups} * kDeckSize);
            for (const std::vector<std::uint32_t>& list : byGroup) {
                m_start[s].push_back(static_cast<std::uint32_t>(m_byGroup[s].size()));
                m_byGroup[s].insert(m_byGroup[s].end(), list.begin(), list.end());
            }
            m_start[s].push_back(static_cast<std::uint32_t>(m_byGroup[s].size()));
            for (std::uint32_t e = 0; e < entries.size(); ++e)
                for (int card : {handCards(entries[e].hand).first, handCards(entries[e].hand).second})
                    byGroupCard[std::size_t{entries[e].group} * kDeckSize + static_cast<std::size_t>(card)].push_back(
                        e);
            for (const std::vector<std::uint32_t>& list : byGroupCard) {
                m_cardStart[s].push_back(static_cast<std::uint32_t>(m_byGroupCard[s].size()));
                m_byGroupCard[s].insert(m_byGroupCard[s].end(), list.begin(), list.end());
            }
            m_cardStart[s].push_back(static_cast<std::uint32_t>(m_byGroupCard[s].size()));
            m_weighedOn[s].assign(groups, 0);
            m_rankedWeight[s].assign(groups, 0);
            m_capableOn[s].assign(entries.size(), 0);
        }
    }

    TokenPairCounts count()
    {
        walkRanks(0, m_missing, m_heldKey, 0);
        correctFlushBoards();
        return m_counts;
    }

private:
    // The missing ranks rank by rank; `taken` ranks of the multiset so far in m_taken.
    void walkRanks(int rank, int left, std::uint64_t key, int taken)
    {
        if (left == 0) {
            countMultiset(key, taken);
            return;
        }
        for (; rank < kRanks; ++rank) {
            for (int count = 1; count <= std::min(m_available[rank], left); ++count) {
                m_taken[taken] = {rank, count};
                walkRanks(rank + 1, left - count, key + rankKeyOf(rank) * static_cast<std::uint64_t>(count), taken + 1);
            }
        }
    }

    // The boards of one multiset of missing ranks, as if no hand could make a flush on them.
    void countMultiset(std::uint64_t key, int taken)
    {
        if ((++m_multisets & 63) == 0)
            checkStop(m_stop);
        // The ways to realise the multiset when a pair of hands holds `used` cards of each taken rank.
        std::uint64_t ways[kBoardCards][5];
        for (int t = 0; t < taken; ++t)
            for (int used = 0; used <= 4; ++used)
                ways[t][used] = m_available[m_taken[t].rank] - used >= m_taken[t].count
                                    ? kBinomial[m_available[m_taken[t].rank] - used][m_taken[t].count]
                                    : 0;
        auto valueOf = [&](int group) { return handRankOfKey(key + groupKey(group)); };
        std::vector<std::uint32_t>& rowValues = m_rowValues;
        std::vector<std::uint32_t>& columnValues = m_columnValues;
        rowValues.assign(m_rowCount, 0);
        columnValues.assign(m_columnCount, 0);
        for (std::uint32_t c = 0; c < m_columnCount; ++c)
            if (m_columns.group[c] >= 0 && possible(m_columns.uses[c], taken))
                columnValues[c] = valueOf(m_columns.group[c]) + 1;
        for (std::uint32_t r = 0; r < m_rowCount; ++r) {
            if (m_rows.group[r] < 0 || !possible(m_rows.uses[r], taken))
                continue;
            const std::uint32_t value1 = valueOf(m_rows.group[r]) + 1;
            const std::uint8_t* uses1 = m_rows.uses[r].data();
            for (std::uint32_t c = 0; c < m_columnCount; ++c) {
                const std::uint32_t value2 = columnValues[c];
                if (value2 == 0 || value1 < value2)
                    continue;
                const std::uint8_t* uses2 = m_columns.uses[c].data();
                std::uint64_t boards = 1;
                for (int t = 0; t < taken; ++t)
                    boards *= ways[t][uses1[m_taken[t].rank] + uses2[m_taken[t].rank]];
                const std::size_t cell = std::size_t{r} * m_columnCount + c;
                const std::uint64_t showdowns = boards * m_pairs[cell];
                m_counts.notLost[cell] += showdowns;
                if (value1 > value2)
                    m_counts.wins[cell] += showdowns;
            }
        }
    }

    // Whether a hand of these ranks can be dealt beside the multiset (no fifth card of a rank).
    bool possible(const std::array<std::uint8_t, kRanks>& uses, int taken) const
    {
        for (int t = 0; t < taken; ++t)
            if (uses[m_taken[t].rank] + m_taken[t].count > m_available[m_taken[t].rank])
                return false;
        return true;
    }

    // Adds `times` (1, or -1 to take a count back) the showdowns of hand values 1 and 2.
    void add(std::size_t cell, std::uint64_t times, std::uint32_t value1, std::uint32_t value2)
    {
        if (value1 >= value2)
            m_counts.notLost[cell] += times;
        if (value1 > value2)
            m_counts.wins[cell] += times;
    }

    // The boards with three cards of a suit or more (more when no hand holds two of it), on which a hand may make a
    // flush: for every pair of hands in which one may, the showdown played and the one counted by ranks taken back.
    // Five cards hold three of at most one suit, so each board is met once.
    void correctFlushBoards()
    {
        for (int suit = 0; suit < kSuits; ++suit) {
            const BoardType suitCards = kSuitCards << (kRanks * suit);
            // A board may make a flush for a hand only with five cards of the suit less those the hand holds.
            int mostHeld = 0;
            for (const auto* entries : {&m_side1, &m_side2})
                for (const SweepEntry& e : *entries)
                    mostHeld = std::max(mostHeld, __builtin_popcountll(handCards(e.hand).mask & suitCards));
            const int onBoard = std::max(3, kBoardCards - mostHeld);
            const int needed = std::max(0, onBoard - __builtin_popcountll(m_held & suitCards));
            std::vector<int> ofSuit;
            std::vector<int> others;
            for (int card = 0; card < kDeckSize; ++card)
                if (m_free >> card & 1)
                    (card / kRanks == suit ? ofSuit : others).push_back(card);
            for (int inSuit = needed; inSuit <= m_missing; ++inSuit)
                forEachBoard(ofSuit, 0, inSuit, m_held, [&](BoardType suited) {
                    forEachBoard(others, 0, m_missing - inSuit, suited,
                                 [&](BoardType board) { correctBoard(board, suitCards); });
                });
        }
    }

    template <typename Visit>
    static void forEachBoard(const std::vector<int>& cards, std::size_t first, int size, BoardType base,
                             const Visit& visit)
    {
        if (size == 0) {
            visit(base);
            return;
        }
        for (std::size_t i = first; i + static_cast<std::size_t>(size) <= cards.size(); ++i)
            forEachBoard(cards, i + 1, size - 1, base | BoardType{1} << cards[i], visit);
    }

    void correctBoard(BoardType board, BoardType suitCards)
    {
        if ((++m_flushBoards & 63) == 0)
            checkStop(m_stop);
        const int needed = kBoardCards - __builtin_popcountll(board & suitCards);
        const CardSum boardSum = cardSumOf(board);
        // The value a rank pair's hands have without a flush, once a board.
        auto rankValue = [&](int group) {
            if (m_valuedOn[group] != m_flushBoards) {
                m_valuedOn[group] = m_flushBoards;
                m_rankValue[group] = handRankOfKey(boardSum.key + groupKey(group));
            }
            return m_rankValue[group];
        };
        // The hands that may make a flush, with their values: among those holding enough cards of the suit.
        const int suit = __builtin_ctzll(suitCards) / kRanks;
        for (int s = 0; s < 2; ++s) {
            m_capable[s].clear();
            const std::vector<SweepEntry>& entries = s == 0 ? m_side1 : m_side2;
            const std::vector<std::uint32_t>& holding = m_holdingSuit[s][suit][std::min(std::max(needed, 0), 2)];
            for (std::uint32_t e : holding) {
                if ((handCards(entries[e].hand).mask & board) == 0) {
                    m_capable[s].push_back({e, handRankOf(boardSum + m_sums[s][e])});
                    m_capableOn[s][e] = m_flushBoards;
                }
            }
        }
        // The hands of a row or column that play on the board by their ranks and share no card with `hand`: those
        // on the board, once a board, less those holding one of the hand's cards.
        auto ranked = [&](int s, std::uint32_t e) {
            const std::vector<SweepEntry>& entries = s == 0 ? m_side1 : m_side2;
            return (handCards(entries[e].hand).mask & board) == 0 && m_capableOn[s][e] != m_flushBoards;
        };
        auto rankedWeight = [&](int s, std::uint32_t group, BoardType hand) {
            const std::vector<SweepEntry>& entries = s == 0 ? m_side1 : m_side2;
            if (m_weighedOn[s][group] != m_flushBoards) {
                m_weighedOn[s][group] = m_flushBoards;
                std::uint64_t weight = 0;
                for (std::uint32_t k = m_start[s][group]; k < m_start[s][group + 1]; ++k)
                    if (ranked(s, m_byGroup[s][k]))
                        weight += entries[m_byGroup[s][k]].weight;
                m_rankedWeight[s][group] = weight;
            }
            std::uint64_t weight = m_rankedWeight[s][group];
            for (BoardType rest = hand; rest != 0; rest &= rest - 1) {
                const std::size_t list =
                    std::size_t{group} * kDeckSize + static_cast<std::size_t>(__builtin_ctzll(rest));
                for (std::uint32_t k = m_cardStart[s][list]; k < m_cardStart[s][list + 1]; ++k) {
                    const std::uint32_t e = m_byGroupCard[s][k];
                    // The hand itself holds both cards: taken out once.
                    const bool counted = (handCards(entries[e].hand).mask & hand & (rest - 1)) != 0;
                    if (!counted && ranked(s, e))
                        weight -= entries[e].weight;
                }
            }
            return weight;
        };
        // Adds the showdowns of value `played` against `against` and takes back those of `ranked` against it: only
        // the groups the flush moves past are looked at.
        auto correct = [&](std::size_t cell, std::uint64_t times, std::uint32_t played1, std::uint32_t played2,
                           std::uint32_t ranked1, std::uint32_t ranked2) {
            add(cell, times, played1, played2);
            add(cell, ~times + 1, ranked1, ranked2);
        };
        for (const Capable& a : m_capable[0]) {
            const SweepEntry& e1 = m_side1[a.entry];
            const BoardType hand1 = handCards(e1.hand).mask;
            const std::uint32_t ranked1 = rankValue(m_rows.group[e1.group]);
            for (std::uint32_t c = 0; c < m_columnCount; ++c) {
                if (m_columns.group[c] < 0)
                    continue;
                const std::uint32_t ranked2 = rankValue(m_columns.group[c]);
                if ((a.value > ranked2) == (ranked1 > ranked2) && (a.value >= ranked2) == (ranked1 >= ranked2))
                    continue;
                correct(std::size_t{e1.group} * m_columnCount + c, e1.weight * rankedWeight(1, c, hand1), a.value,
                        ranked2, ranked1, ranked2);
            }
            for (const Capable& b : m_capable[1]) {
                const SweepEntry& e2 = m_side2[b.entry];
                if (hand1 & handCards(e2.hand).mask)
                    continue;
                correct(std::size_t{e1.group} * m_columnCount + e2.group, std::uint64_t{e1.weight} * e2.weight, a.value,
                        b.value, ranked1, rankValue(m_columns.group[e2.group]));
            }
        }
        for (const Capable& b : m_capable[1]) {
            const SweepEntry& e2 = m_side2[b.entry];
            const BoardType hand2 = handCards(e2.hand).mask;
            const std::uint32_t ranked2 = rankValue(m_columns.group[e2.group]);
            for (std::uint32_t r = 0; r < m_rowCount; ++r) {
                if (m_rows.group[r] < 0)
                    continue;
                const std::uint32_t ranked1 = rankValue(m_rows.group[r]);
                if ((ranked1 > b.value) == (ranked1 > ranked2) && (ranked1 >= b.value) == (ranked1 >= ranked2))
                    continue;
                correct(std::size_t{r} * m_columnCount + e2.group, rankedWeight(0, r, hand2) * e2.weight, ranked1,
                        b.value, ranked1, ranked2);
            }
        }
    }

    struct Taken
    {
        int rank;
        int count;
    };
    struct Capable
    {
        std::uint32_t entry;
        std::uint32_t value; // played
    };

    const std::vector<SweepEntry>& m_side1;
    const std::vector<SweepEntry>& m_side2;
    Groups m_rows;
    Groups m_columns;
    std::uint32_t m_rowCount;
    std::uint32_t m_columnCount;
    BoardType m_held;
    BoardType m_free;
    volatile bool& m_stop;
    TokenPairCounts m_counts;
    std::vector<std::uint64_t> m_pairs; // by cell: the pairs of hands sharing no card, weights multiplied
    int m_available[kRanks] = {};
    std::uint64_t m_heldKey = 0;
    int m_missing = 0;
    Taken m_taken[kBoardCards + 1] = {}; // one more than a board can miss, for the compiler's bound
    std::vector<std::uint32_t> m_rowValues;
    std::vector<std::uint32_t> m_columnValues;
    std::uint64_t m_multisets = 0;
    std::uint64_t m_flushBoards = 0;
    std::array<std::uint64_t, kRanks * kRanks> m_valuedOn{}; // by group: the flush board it was valued on
    std::array<std::uint32_t, kRanks * kRanks> m_rankValue{};
    std::vector<CardSum> m_sums[2];          // by entry
    std::vector<std::uint32_t> m_byGroup[2]; // entries by row or column, flattened with m_start
    std::vector<std::uint32_t> m_start[2];
    std::vector<Capable> m_capable[2];                      // on the current flush board
    std::vector<std::uint64_t> m_capableOn[2];              // by entry: the flush board it may make a flush on
    std::vector<std::uint32_t> m_holdingSuit[2][kSuits][3]; // entries holding at least 0, 1, 2 cards of the suit
    std::vector<std::uint32_t> m_byGroupCard[2]; // entries by row or column and card they hold, with m_cardStart
    std::vector<std::uint32_t> m_cardStart[2];
    std::vector<std::uint64_t> m_weighedOn[2]; // by row or column: the flush board its ranked weight is of
    std::vector<std::uint64_t> m_rankedWeight[2];
};

} // namespace

bool countsByRanks(BoardType held)
{
    for (int suit = 0; suit < kSuits; ++suit)
        if (__builtin_popcountll(held & (kSuitCards << (kRanks * suit))) >= 3)
            return false;
    return __builtin_popcountll(held) >= 1 && __builtin_popcountll(held) <= 4;
}

TokenPairCounts countTokenPairsByRanks(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2,
                                       int rows, int columns, BoardType held, BoardType unused, volatile bool& stop)
{
    return RankCounter(side1, side2, rows, columns, held, unused, stop).count();
}

} // namespace tallyforge
