#include "against_every_hand/dead_pairs_against_all.h"

#include "against_every_hand/board_pair_table.h"
#include "boards/cancel.h"
#include "text/cards_internal.h"
#include "preflop/played_parts.h"

#include <algorithm>

namespace tallyforge {

namespace {

// The hands of side 2 besides every hand, as columns sharing their ranks: those holding each other dead card, by
// the rank of their other card (taken away), and each two other dead cards (added back).
PlayedHands besidesEveryHand(const std::vector<int>& others, BoardType held)
{
    PlayedHands besides;
    for (int d : others) {
        const std::size_t first = besides.hands.size();
        besides.hands.resize(besides.hands.size() + kRankCount);
        besides.signs.resize(besides.hands.size(), -1);
        for (int x = 0; x < kDeckSize; ++x)
            if (x != d && (held >> x & 1) == 0)
                besides.hands[first + static_cast<std::size_t>(x % kRankCount)].push_back(
                    static_cast<std::uint16_t>(handNumber(d, x)));
    }
    for (std::size_t i = 0; i < others.size(); ++i) {
        for (std::size_t j = i + 1; j < others.size(); ++j) {
            besides.hands.push_back({static_cast<std::uint16_t>(handNumber(others[i], others[j]))});
            besides.signs.push_back(1);
        }
    }
    return besides;
}

} // namespace

void addDeadPairsAgainstAll(const std::vector<RangeToken>& rows, BoardType dead, std::vector<ShowdownTally>& tallies,
                            volatile bool& stop)
{
    PlayedHands live{{}, std::vector<int>(rows.size(), 1)};
    for (const RangeToken& row : rows)
        live.hands.push_back(handsOfToken(row, dead));
    if (std::all_of(live.hands.begin(), live.hands.end(), [](const auto& hands) { return hands.empty(); }))
        return;
    const std::vector<int> deadCards = cardIndicesOf(dead);
    for (std::size_t i = 0; i < deadCards.size(); ++i) {
        for (std::size_t j = i + 1; j < deadCards.size(); ++j) {
            checkStop(stop);
            const BoardPairKey key = boardPairKey(deadCards[i], deadCards[j]);
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (std::uint16_t h : live.hands[r])
                    tallies[r] += handAgainstAllOverBoardsHolding(h, key);
            const BoardType held = BoardType{1} << deadCards[i] | BoardType{1} << deadCards[j];
            std::vector<int> others;
            for (int card : deadCards)
                if (card != deadCards[i] && card != deadCards[j])
                    others.push_back(card);
            if (others.empty())
                continue;
            // Played as a part of a preflop count is, the cheaper way for its hands: a few rows (a class or a
            // combination added) pair by pair.
            const PlayedHands besides = besidesEveryHand(others, held);
            const std::vector<bool> asked(rows.size() * besides.hands.size(), true);
            std::vector<ShowdownTally> cells(asked.size());
            addPart(planPart(live, besides, held, 1, asked), asked, cells, stop);
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (std::size_t c = 0; c < besides.hands.size(); ++c)
                    tallies[r] += cells[r * besides.hands.size() + c];
        }
    }
}

} // namespace tallyforge
