// Equity on a board: every completion of the board, played once per suit-renaming class. On a flop or a turn, pair
// of tokens by pair of tokens, the pairs kept for the board and dead cards (board_token_pairs.h); on a river, one
// sweep of the river's hands kept in value order (river_showdowns.h). A side of a few hands plays the completions
// directly (few_hands.h).

#include "board_equity/board_token_pairs.h"
#include "boards/boards.h"
#include "boards/cancel.h"
#include "text/cards_internal.h"
#include "board_equity/equity_internal.h"
#include "board_equity/equity_memo.h"
#include "board_equity/few_hands.h"
#include "board_equity/hand_tallies.h"
#include "board_equity/kept_token_pairs.h"
#include "board_equity/river_showdowns.h"
#include "text/range_text.h"
#include "board_equity/showdown_enumeration.h"
#include "boards/suit_symmetry.h"

#include <stdexcept>

namespace tallyforge {

WeightedHands weighRanges(const std::string& range1, const std::string& range2, BoardType excluded)
{
    WeightedHands weights;
    for (BoardType hand : getCardsInOne(range1, excluded))
        ++weights.weight1[handNumberOfMask(hand)];
    for (BoardType hand : getCardsInOne(range2, excluded))
        ++weights.weight2[handNumberOfMask(hand)];
    return weights;
}

// Every pair of combinations over every completion of a flop, turn or river, at once.
ShowdownTally enumerateCompletions(const std::string& range1, const std::string& range2, BoardType boardCards,
                                   BoardType dead, volatile bool& stop)
{
    ShowdownEnumeration enumeration;
    enumeration.weights = weighRanges(range1, range2, boardCards | dead);
    enumeration.symmetries = findSuitSymmetries(enumeration.weights, {boardCards, dead}, {});
    enumeration.avoidCards = dead;
    return enumerateShowdowns(
               enumeration, std::make_shared<const std::vector<BoardType>>(getBoardCompletions(boardCards, dead)), stop)
        .tally;
}

LongedEvaluation toEvaluation(const ShowdownTally& tally)
{
    LongedEvaluation result;
    result.total = tally.total;
    result.wins1 = tally.wins1;
    result.wins2 = tally.wins2;
    result.ties = tally.ties;
    return result;
}

} // namespace tallyforge

using namespace tallyforge;

EquityEvaluation<unsigned long long> getEquity(const std::string& range1, const std::string& range2,
                                               const std::string& board, const std::string& deadCards,
                                               volatile bool& stop)
{
    const BoardType boardCards = parseBoardCards(board);
    const BoardType dead = parseDeadCards(deadCards);
    if ((boardCards & dead) != 0)
        throw std::runtime_error("Invalid card."); // a card cannot be both dealt and out of play
    if (boardCards == 0) {
        // Every board: the same counts as the preflop form, from its tables. A set flag is answered as on a board.
        checkStop(stop);
        return getEquity(range1, range2, deadCards, stop);
    }
    const EquityRequest request =
        equityRequest(splitRangeTokens(range1), splitRangeTokens(range2), boardCards, dead, false);
    return toEvaluation(keptOrCounted(request, stop, [&] {
        if (cardCount(boardCards) == 3 || cardCount(boardCards) == 4) {
            checkStop(stop); // kept pairs play no board: a set flag is answered all the same
            const BoardType excluded = boardCards | dead;
            const WeightedHands weights = weighRanges(range1, range2, excluded);
            if (worthPlayingFewHands(weights, boardCards))
                return playFewHands(weights, boardCards, dead, stop);
            const std::vector<RangeToken> tokens1 = readRangeTokens(splitRangeClasses(range1), excluded);
            const std::vector<RangeToken> tokens2 = readRangeTokens(splitRangeClasses(range2), excluded);
            const KeptPairsKey key{boardCards, dead};
            const CountTokenPairs count = [&](const std::vector<RangeToken>& rows,
                                              const std::vector<RangeToken>& columns) {
                return boardTokenPairTallies(rows, columns, boardCards, dead, stop);
            };
            const std::size_t hands = distinctTokenHands(tokens1, tokens2, excluded);
            const auto cheaperToCount = [&](std::size_t pairs) {
                return tokenPairsCheaperThanPlaying(pairs, hands, boardCards);
            };
            return totalByMendingLastRequest(tokens1, tokens2, key, count, cheaperToCount, [&](int edited) {
                AfreshCount afresh; // the hands' counts or the pairs kept, for the edits after it
                if (!tokenPairsCheaperThanAllHands(tokens1, tokens2, boardCards, dead)) {
                    CountedByHand counted = countCompletionsByHand(weights, boardCards, dead, edited, stop);
                    afresh.total = counted.total;
                    if (counted.hands)
                        afresh.hands = std::make_shared<const HandTallies>(std::move(*counted.hands));
                    return afresh;
                }
                for (const ShowdownTally& t : talliesByTokenPairs(tokens1, tokens2, key, true, count, &stop))
                    afresh.total += t;
                return afresh;
            });
        }
        if (cardCount(boardCards) == 5) {
            checkStop(stop); // one pass over the river's hands: a set flag is answered all the same
            const WeightedHands weights = weighRanges(range1, range2, boardCards | dead);
            if (worthPlayingFewHands(weights, boardCards))
                return playFewHands(weights, boardCards, dead, stop);
            return riverShowdowns(weights, boardCards, dead);
        }
        return enumerateCompletions(range1, range2, boardCards, dead, stop);
    }));
}
