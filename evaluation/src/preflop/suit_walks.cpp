#include "preflop/suit_walks.h"

#include "text/cards_internal.h"
#include "dead_cards/token_pair_flush_boards.h"
#include "evaluator/rank_counting.h"

#include <algorithm>

namespace tallyforge {

namespace {

// A walk over every board values each group afresh (a part holding cards keeps the values of each multiset of the
// missing ranks) and walks the sets holding one dead card as a part does: it costs less than the parts it stands for
// from three of them. With four or five dead cards of one suit, first calls of mixed ranges take 6 to 13 % fewer
// instructions. With three, 1 to 2 % more, yet 3 to 5 % less time on two cores (mixed ranges, forty single
// combinations against a wide range): each set of the suit is walked once rather than once a part, and fewer fresh
// pages are touched.
constexpr int kMergedParts = 3;

BoardType suitCardsOf(BoardType dead, int suit)
{
    return dead & (rank_counting::kSuitCards << (rank_counting::kRanks * suit));
}

} // namespace

bool suitWalksMayRun(BoardType dead)
{
    for (int suit = 0; suit < rank_counting::kSuits; ++suit)
        if (cardCount(suitCardsOf(dead, suit)) >= kMergedParts)
            return true;
    return false;
}

std::vector<SuitWalk> suitWalks(BoardType dead, std::vector<PlayedPart>& single, std::vector<PlayedPart>& several)
{
    std::vector<SuitWalk> walks;
    for (int suit = 0; suit < rank_counting::kSuits; ++suit) {
        const BoardType ofSuit = suitCardsOf(dead, suit);
        const int count = cardCount(ofSuit);
        if (count < kMergedParts)
            continue;
        // Each dead card of the suit by its place, lowest rank first.
        std::vector<BoardType> marked = cardsOf(ofSuit);
        const auto subsetOf = [&](BoardType cards) {
            std::uint32_t subset = 0;
            for (std::size_t i = 0; i < marked.size(); ++i)
                subset |= (cards & marked[i]) != 0 ? 1u << i : 0;
            return subset;
        };
        std::uint32_t byRanks = 0;
        for (const PlayedPart& part : single)
            if ((part.held & ofSuit) != 0 && part.played && part.byRanks)
                byRanks |= subsetOf(part.held);
        if (__builtin_popcount(byRanks) >= kMergedParts) {
            SuitWalk walk{suit, ofSuit, std::vector<std::uint32_t>(std::size_t{1} << count), true, -1};
            for (std::uint32_t subset = 0; subset < walk.weights.size(); ++subset)
                walk.weights[subset] = static_cast<std::uint32_t>(__builtin_popcount(subset & byRanks));
            for (PlayedPart& part : single)
                if ((subsetOf(part.held) & byRanks) != 0)
                    part.skippedSuits |= 1u << suit;
            walks.push_back(std::move(walk));
        }
        // Several dead cards all of the suit: every such part by ranks, or none merged (the weights would go below
        // zero).
        bool allByRanks = true;
        for (const PlayedPart& part : several)
            if ((part.held & ~ofSuit) == 0)
                allByRanks = allByRanks && part.played && part.byRanks;
        if (!allByRanks)
            continue;
        SuitWalk walk{suit, ofSuit, std::vector<std::uint32_t>(std::size_t{1} << count), false, 1};
        for (std::uint32_t subset = 0; subset < walk.weights.size(); ++subset)
            walk.weights[subset] = static_cast<std::uint32_t>(std::max(__builtin_popcount(subset) - 1, 0));
        for (PlayedPart& part : several)
            if ((part.held & ~ofSuit) == 0)
                part.skippedSuits |= 1u << suit;
        walks.push_back(std::move(walk));
    }
    return walks;
}

void addSuitWalk(const SuitWalk& walk, const PlayedHands& allRows, const PlayedHands& allColumns,
                 const std::vector<bool>& asked, std::vector<ShowdownTally>& tallies, volatile bool& stop)
{
    const PlayedHands rows = meetingSome(allRows, allColumns);
    const PlayedHands columns = meetingSome(allColumns, allRows);
    const std::size_t cells = rows.hands.size() * columns.hands.size();
    TokenPairCounts counts{std::vector<std::uint64_t>(cells), std::vector<std::uint64_t>(cells)};
    correctMarkedFlushBoards(sweepSide(rows), sweepSide(columns), static_cast<int>(rows.hands.size()),
                             static_cast<int>(columns.hands.size()), walk.suit, walk.marked, walk.weights, counts,
                             stop);
    // Corrections only: their boards were counted by the parts.
    for (std::size_t r = 0; r < rows.hands.size(); ++r) {
        for (std::size_t c = 0; c < columns.hands.size(); ++c) {
            const std::size_t cell = r * columns.hands.size() + c;
            if (asked[cell])
                addSigned(tallies[cell], counts.tallyOf(cell, 0), walk.sign * rows.signs[r] * columns.signs[c]);
        }
    }
}

} // namespace tallyforge
