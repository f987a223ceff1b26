#include "against_every_hand/dead_pairs_against_all.h"

#include "against_every_hand/board_pair_table.h"
#include "boards/cancel.h"
#include "text/cards_internal.h"
#include "dead_cards/token_pairs_by_ranks.h"

namespace tallyforge {

namespace {

// The hands of side 2 besides every hand, as columns sharing their ranks: those holding each other dead card, by
// the rank of their other card (taken away), and each two other dead cards (added back).
struct Besides
{
    std::vector<SweepEntry> entries;
    std::vector<std::vector<std::uint16_t>> hands; // by column
    std::vector<int> signs;
};

Besides besidesEveryHand(const std::vector<int>& others, BoardType held)
{
    Besides besides;
    for (int d : others) {
        const auto first = static_cast<std::uint16_t>(besides.hands.size());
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
    for (std::size_t c = 0; c < besides.hands.size(); ++c)
        for (std::uint16_t h : besides.hands[c])
            besides.entries.push_back({h, static_cast<std::uint16_t>(c), 1});
    return besides;
}

} // namespace

void addDeadPairsAgainstAll(const std::vector<RangeToken>& rows, BoardType dead, std::vector<ShowdownTally>& tallies,
                            volatile bool& stop)
{
    std::vector<std::vector<std::uint16_t>> live;
    std::vector<SweepEntry> side1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        live.push_back(handsOfToken(rows[r], dead));
        for (std::uint16_t h : live.back())
            side1.push_back({h, static_cast<std::uint16_t>(r), 1});
    }
    if (side1.empty())
        return;
    const std::vector<int> deadCards = cardIndicesOf(dead);
    // Every pair of hands sharing no card meets on the boards of three of the other 46 cards.
    const std::uint64_t boardsPerPair = binomial(kDeckSize - 6, 3);
    for (std::size_t i = 0; i < deadCards.size(); ++i) {
        for (std::size_t j = i + 1; j < deadCards.size(); ++j) {
            checkStop(stop);
            const BoardPairKey key = boardPairKey(deadCards[i], deadCards[j]);
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (std::uint16_t h : live[r])
                    tallies[r] += handAgainstAllOverBoardsHolding(h, key);
            const BoardType held = BoardType{1} << deadCards[i] | BoardType{1} << deadCards[j];
            std::vector<int> others;
            for (int card : deadCards)
                if (card != deadCards[i] && card != deadCards[j])
                    others.push_back(card);
            if (others.empty())
                continue;
            const Besides besides = besidesEveryHand(others, held);
            const auto columns = static_cast<int>(besides.hands.size());
            TokenPairCounts counts =
                countTokenPairsByRanks(side1, besides.entries, static_cast<int>(rows.size()), columns, held, 0, stop);
            for (std::size_t r = 0; r < rows.size(); ++r) {
                for (std::size_t c = 0; c < besides.hands.size(); ++c) {
                    const std::size_t cell = r * besides.hands.size() + c;
                    const ShowdownTally tally =
                        counts.tallyOf(cell, pairsSharingNoCard(live[r], besides.hands[c]) * boardsPerPair);
                    if (besides.signs[c] > 0)
                        tallies[r] += tally;
                    else
                        tallies[r] -= tally;
                }
            }
        }
    }
}

} // namespace tallyforge
