#include "dead_cards/token_pairs_by_ranks.h"

#include "boards/cancel.h"
#include "evaluator/evaluator.h"
#include "evaluator/rank_counting.h"
#include "dead_cards/lane_sums.h"
#include "dead_cards/token_pair_flush_boards.h"

#include <algorithm>
#include <array>

namespace tallyforge {

namespace {

using namespace rank_counting;

std::uint64_t groupKey(int group)
{
    return rankKeyOf(group / kRanks) + rankKeyOf(group % kRanks);
}

// One side's rows or columns: each one rank pair, with the cards of each rank its hands hold. Rows or columns of the
// same rank pair (single combinations of a class, a class beside its combinations) count alike on every multiset of
// ranks but for their pairs of hands, so each rank pair is counted once.
struct Groups
{
    std::vector<int> group;                // by row or column, -1 when it holds no hand
    std::vector<std::uint32_t> live;       // the rows or columns holding hands
    std::vector<std::uint32_t> rankPairOf; // by row or column: its place among the rank pairs held
    // By rank pair held: its group, the cards of each rank it uses, its ranks.
    std::vector<int> pairGroup;
    std::vector<std::array<std::uint8_t, kRanks>> uses;
    std::vector<std::uint32_t> rankMask;

    Groups(const std::vector<SweepEntry>& entries, int count)
        : group(static_cast<std::size_t>(count), -1), rankPairOf(static_cast<std::size_t>(count))
    {
        std::array<int, kRanks * kRanks> placeOfPair;
        placeOfPair.fill(-1);
        for (const SweepEntry& e : entries) {
            if (group[e.group] >= 0)
                continue;
            group[e.group] = rankPairOfHand(e.hand);
            int& place = placeOfPair[static_cast<std::size_t>(group[e.group])];
            if (place < 0) {
                place = static_cast<int>(pairGroup.size());
                pairGroup.push_back(group[e.group]);
                uses.emplace_back();
                ++uses.back()[handCards(e.hand).first % kRanks];
                ++uses.back()[handCards(e.hand).second % kRanks];
                rankMask.push_back(1u << handCards(e.hand).first % kRanks | 1u << handCards(e.hand).second % kRanks);
            }
            rankPairOf[e.group] = static_cast<std::uint32_t>(place);
        }
        for (std::uint32_t g = 0; g < group.size(); ++g)
            if (group[g] >= 0)
                live.push_back(g);
    }
};

class RankCounter
{
public:
    RankCounter(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int rows, int columns,
                BoardType held, BoardType unused, volatile bool& stop, std::uint32_t skippedSuits)
        : m_side1(side1), m_side2(side2), m_rows(side1, rows), m_columns(side2, columns), m_unused(unused),
          m_skippedSuits(skippedSuits), m_rowCount(static_cast<std::uint32_t>(rows)),
          m_columnCount(static_cast<std::uint32_t>(columns)), m_held(held),
          m_free(~(held | unused) & ((BoardType{1} << kDeckSize) - 1)),
          m_stop(stop), m_counts{zerosPolling<std::uint64_t>(std::size_t{m_rowCount} * m_columnCount, stop),
                                 zerosPolling<std::uint64_t>(std::size_t{m_rowCount} * m_columnCount, stop)},
          m_pairs(zerosPolling<std::uint64_t>(m_counts.wins.size(), stop))
    {
        m_lanes = wholeLanes(m_columns.pairGroup.size());
        m_sumWins.assign(m_rows.pairGroup.size() * m_lanes, 0);
        m_sumNotLost.assign(m_sumWins.size(), 0);
        for (int card = 0; card < kDeckSize; ++card)
            if (m_free >> card & 1)
                ++m_available[card % kRanks];
        for (BoardType rest = held; rest != 0; rest &= rest - 1)
            m_heldKey += rankKeyOf(__builtin_ctzll(rest) % kRanks);
        m_missing = kBoardCards - __builtin_popcountll(held);
        for (const SweepEntry& e1 : side1) {
            checkStop(stop); // every hand against every hand is 1.8 million pairs
            for (const SweepEntry& e2 : side2)
                if ((handCards(e1.hand).mask & handCards(e2.hand).mask) == 0)
                    m_pairs[std::size_t{e1.group} * m_columnCount + e2.group] += std::uint64_t{e1.weight} * e2.weight;
        }
    }

    TokenPairCounts count()
    {
        walkRanks(0, m_missing, m_heldKey, 0);
        for (std::uint32_t r : m_rows.live) {
            for (std::uint32_t c : m_columns.live) {
                const std::size_t cell = std::size_t{r} * m_columnCount + c;
                const std::size_t sum = m_rows.rankPairOf[r] * m_lanes + m_columns.rankPairOf[c];
                m_counts.wins[cell] = std::uint64_t{m_sumWins[sum]} * m_pairs[cell];
                m_counts.notLost[cell] = std::uint64_t{m_sumNotLost[sum]} * m_pairs[cell];
            }
        }
        correctFlushBoards(m_side1, m_side2, static_cast<int>(m_rowCount), static_cast<int>(m_columnCount), m_held,
                           m_unused, m_counts, m_stop, m_skippedSuits);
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
        std::uint32_t ways[kBoardCards][5];
        for (int t = 0; t < taken; ++t)
            for (int used = 0; used <= 4; ++used)
                ways[t][used] =
                    m_available[m_taken[t].rank] - used >= m_taken[t].count
                        ? static_cast<std::uint32_t>(kBinomial[m_available[m_taken[t].rank] - used][m_taken[t].count])
                        : 0;
        auto valueOf = [&](int group) { return handRankOfKey(key + groupKey(group)); };
        std::uint32_t takenRanks = 0;
        for (int t = 0; t < taken; ++t)
            takenRanks |= 1u << m_taken[t].rank;
        // The boards realising the multiset beside a row or column alone: beside a pair of them when the other holds
        // none of the taken ranks.
        auto alone = [&](const std::uint8_t* uses) {
            std::uint32_t boards = 1;
            for (int t = 0; t < taken; ++t)
                boards *= ways[t][uses[m_taken[t].rank]];
            return boards;
        };
        // Each rank pair of a side once: the boards summed by pair of rank pairs, the pairs of hands of each cell
        // multiplied in at the end. A column that cannot be dealt beside the multiset has no value and no boards,
        // as have those padding the columns to whole lanes.
        const std::size_t pairs1 = m_rows.pairGroup.size();
        const std::size_t pairs2 = m_columns.pairGroup.size();
        m_columnValues.assign(m_lanes, 0);
        m_columnBoards.assign(m_lanes, 0);
        m_takingColumns.clear();
        for (std::size_t c = 0; c < pairs2; ++c) {
            if (possible(m_columns.uses[c], taken)) {
                m_columnValues[c] = valueOf(m_columns.pairGroup[c]) + 1;
                m_columnBoards[c] = alone(m_columns.uses[c].data());
                if ((m_columns.rankMask[c] & takenRanks) != 0)
                    m_takingColumns.push_back(static_cast<std::uint32_t>(c));
            }
        }
        const std::uint32_t* columnValues = m_columnValues.data();
        for (std::size_t r = 0; r < pairs1; ++r) {
            // Every hand against every hand is 1.8 million cells a multiset: polled by cells, not multisets.
            m_cellsSincePoll += pairs2;
            if (m_cellsSincePoll > kCellsBetweenPolls) {
                m_cellsSincePoll = 0;
                checkStop(m_stop);
            }
            if (!possible(m_rows.uses[r], taken))
                continue;
            const std::uint32_t value1 = valueOf(m_rows.pairGroup[r]) + 1;
            const std::uint8_t* uses1 = m_rows.uses[r].data();
            std::uint32_t* notLost = m_sumNotLost.data() + r * m_lanes;
            std::uint32_t* wins = m_sumWins.data() + r * m_lanes;
            // Without branches on the values (which is higher is as good as random), in 32-bit lanes: a cell's boards
            // summed over the multisets are at most all boards. A row holding none of the taken ranks meets each column
            // on the column's boards alone; one holding some, on its own, but for the columns holding some too, where
            // the difference is added after.
            if ((m_rows.rankMask[r] & takenRanks) == 0) {
                sumBeaten(value1, m_columnBoards.data(), columnValues, m_lanes, wins, notLost);
                continue;
            }
            const std::uint32_t rowBoards = alone(uses1);
            sumBeatenDealt(value1, rowBoards, columnValues, m_lanes, wins, notLost);
            for (std::uint32_t c : m_takingColumns) {
                const std::uint8_t* uses2 = m_columns.uses[c].data();
                std::uint32_t boards = 1;
                for (int t = 0; t < taken; ++t)
                    boards *= ways[t][uses1[m_taken[t].rank] + uses2[m_taken[t].rank]];
                const std::uint32_t change = boards - rowBoards;
                notLost[c] += change & (0u - (value1 >= columnValues[c]));
                wins[c] += change & (0u - (value1 > columnValues[c]));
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

    struct Taken
    {
        int rank;
        int count;
    };

    const std::vector<SweepEntry>& m_side1;
    const std::vector<SweepEntry>& m_side2;
    Groups m_rows;
    Groups m_columns;
    BoardType m_unused;
    std::uint32_t m_skippedSuits;
    std::uint32_t m_rowCount;
    std::uint32_t m_columnCount;
    BoardType m_held;
    BoardType m_free;
    volatile bool& m_stop;
    TokenPairCounts m_counts;
    std::vector<std::uint64_t> m_pairs; // by cell: the pairs of hands sharing no card, weights multiplied
    // By rank pair of side 1 * m_lanes + rank pair of side 2: boards won and not lost, pairs not counted.
    std::vector<std::uint32_t> m_sumWins;
    std::vector<std::uint32_t> m_sumNotLost;
    std::size_t m_lanes = 0; // side 2's rank pairs padded to whole lanes: a row's length in the sums
    int m_available[kRanks] = {};
    std::uint64_t m_heldKey = 0;
    int m_missing = 0;
    Taken m_taken[kBoardCards + 1] = {}; // one more than a board can miss, for the compiler's bound
    // By column, for the multiset: its value (0 where it cannot be dealt) and its boards alone; and the columns
    // holding a taken rank.
    std::vector<std::uint32_t> m_columnValues;
    std::vector<std::uint32_t> m_columnBoards;
    std::vector<std::uint32_t> m_takingColumns;
    std::uint64_t m_multisets = 0;
    static constexpr std::size_t kCellsBetweenPolls = 1 << 16;
    std::size_t m_cellsSincePoll = 0;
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
                                       int rows, int columns, BoardType held, BoardType unused, volatile bool& stop,
                                       std::uint32_t skippedSuits)
{
    return RankCounter(side1, side2, rows, columns, held, unused, stop, skippedSuits).count();
}

} // namespace tallyforge
