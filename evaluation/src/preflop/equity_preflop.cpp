// Preflop equity, pair of tokens by pair of tokens: each side-1 token against each side-2 token, summed.
//
// Without dead cards every pair is read from the tables (table_tallies.h): class against class, a single
// combination against a class as a share of an entry, combination against combination from the hand-pair table.
// With one to five dead cards a pair is counted by parts (token_pair_tallies.h) and kept for the requests after
// it with the same dead cards (kept_token_pairs.h), so a request counts only the pairs of the tokens it adds. With
// more dead cards the boards that dead cards concern are played (preflop_played.h): those without a dead card, or
// those holding one where they are fewer. Played, all classes against all with four dead cards took 13 seconds and
// a wide range against itself with five 2.5; by parts 3 and 0.35. Against every hand (side 2 every class once), two
// to five dead cards, side-1 tokens are counted against all of it at once (every_hand_preflop.h), whatever the suits
// of the dead cards; against every hand but fewer than half the classes, less their pairs with side 1 counted as
// above.

#include "boards/boards.h"
#include "boards/cancel.h"
#include "text/cards_internal.h"
#include "board_equity/equity_internal.h"
#include "board_equity/equity_memo.h"
#include "against_every_hand/every_hand_preflop.h"
#include "board_equity/kept_token_pairs.h"
#include "preflop/preflop_played.h"
#include "text/range_tokens.h"
#include "text/range_text.h"
#include "preflop/token_pair_tallies.h"

#include <optional>
#include <utility>

namespace tallyforge {

namespace {

constexpr int kDeadCardsByParts = 5;

// A request that pairs hands one by one (dead cards or single combinations) answers a set stop flag, however few
// boards are left to play; pure class pairs never look at it.
bool pairsHandsOneByOne(const std::vector<RangeToken>& tokens1, const std::vector<RangeToken>& tokens2, BoardType dead)
{
    for (const RangeToken& t1 : tokens1) {
        for (const RangeToken& t2 : tokens2) {
            const bool oneByOne =
                dead != 0 || t1.kind == RangeToken::Kind::Combination || t2.kind == RangeToken::Kind::Combination;
            if (oneByOne && !handsOfToken(t1, dead).empty() && !handsOfToken(t2, dead).empty())
                return true;
        }
    }
    return false;
}

// Played, four dead cards or more of one suit once took less than by parts, whose boards holding three of them went
// board by board; counted by ranks there too, by parts is the cheaper for every suit (a narrow range with dead
// Jc6c2c9c: about 100 -> 25 milliseconds, and edits read the kept pairs).
bool countedByParts(BoardType dead)
{
    return cardCount(dead) <= kDeadCardsByParts;
}

// Two to five dead cards count each side-1 token against every hand at once.
bool againstEveryHand(BoardType dead)
{
    return cardCount(dead) >= 2 && countedByParts(dead);
}

// Reads side 1 and side 2 as tokens and answers a stop set before the first call as preflopShowdownsByToken does.
struct PreflopTokens
{
    std::vector<RangeToken> tokens1;
    std::vector<RangeToken> tokens2;
};

PreflopTokens readPreflopTokens(const std::vector<std::string>& classes1, const std::vector<std::string>& classes2,
                                BoardType dead, volatile bool& stop)
{
    PreflopTokens read{readRangeTokens(classes1, dead), readRangeTokens(classes2, dead)};
    if (isStopRequested(stop) && pairsHandsOneByOne(read.tokens1, read.tokens2, dead))
        throw TerminationOccured();
    return read;
}

std::vector<ShowdownTally> countTokenPairsByParts(const std::vector<RangeToken>& tokens1,
                                                  const std::vector<RangeToken>& tokens2, BoardType dead,
                                                  volatile bool& stop)
{
    return talliesByTokenPairs(
        tokens1, tokens2, {0, dead}, true,
        [&](const std::vector<RangeToken>& rows, const std::vector<RangeToken>& columns) {
            return tokenPairTallies(rows, columns, dead, stop);
        },
        &stop);
}

// Whether taking the classes of `missing` out of every hand is cheaper than counting the side's classes themselves.
bool fewMissing(const std::optional<std::vector<RangeToken>>& missing)
{
    return missing && 2 * missing->size() < kHandClassCount;
}

std::vector<ShowdownTally> showdownsByToken(const std::vector<RangeToken>& tokens1,
                                            const std::vector<RangeToken>& tokens2, BoardType dead, volatile bool& stop,
                                            PreflopMethod method)
{
    if (method == PreflopMethod::BoardsWithoutDead)
        return playBoardsWithoutDeadCards(tokens1, tokens2, dead, stop);
    if (method == PreflopMethod::AllLessBoardsWithDead)
        return allBoardsLessPlayedHoldingDeadCards(tokens1, tokens2, dead, stop);
    if (dead == 0)
        return allBoardTalliesByToken(tokens1, tokens2, stop); // a few table look-ups a pair: nothing worth keeping
    if (method == PreflopMethod::Cheapest && againstEveryHand(dead)) {
        // Against every hand but a few classes: against every hand, less against those classes.
        const std::optional<std::vector<RangeToken>> missing = classesMissing(tokens2);
        if (missing && (missing->empty() || fewMissing(missing))) {
            std::vector<ShowdownTally> results = talliesAgainstEveryHand(tokens1, dead, stop);
            if (!missing->empty()) {
                const std::vector<ShowdownTally> less = countTokenPairsByParts(tokens1, *missing, dead, stop);
                for (std::size_t i = 0; i < results.size(); ++i)
                    results[i] -= less[i];
            }
            return results;
        }
    }
    if (countedByParts(dead))
        return countTokenPairsByParts(tokens1, tokens2, dead, stop);
    const std::uint64_t boardsWithout = binomial(kDeckSize - cardCount(dead), kBoardCardCount);
    return boardsWithout < kAllBoardsCount - boardsWithout
               ? playBoardsWithoutDeadCards(tokens1, tokens2, dead, stop)
               : allBoardsLessPlayedHoldingDeadCards(tokens1, tokens2, dead, stop);
}

ShowdownTally sumOf(const std::vector<ShowdownTally>& tallies)
{
    ShowdownTally sum;
    for (const ShowdownTally& t : tallies)
        sum += t;
    return sum;
}

// Both sides every hand but a few classes (E - M1 against E - M2): side 1 against every hand, less every hand against
// M2 (M2's own counts against every hand, seen from the other side, which the full request kept), plus M1 against
// M2. So taking a class out of all on side 2 counts none of its pairs with side 1's 169 classes, and the request is
// never dearer than the full one (dead Jc6c2c9c: the step cost about a ninth of the full request).
std::optional<ShowdownTally> totalLessMissingOnBothSides(const PreflopTokens& read, BoardType dead, volatile bool& stop)
{
    if (!againstEveryHand(dead))
        return std::nullopt;
    const std::optional<std::vector<RangeToken>> missing2 = classesMissing(read.tokens2);
    if (!missing2 || missing2->empty() || !fewMissing(missing2))
        return std::nullopt;
    const std::optional<std::vector<RangeToken>> missing1 = classesMissing(read.tokens1);
    if (!fewMissing(missing1))
        return std::nullopt;
    ShowdownTally total = sumOf(talliesAgainstEveryHand(read.tokens1, dead, stop));
    ShowdownTally lacking = sumOf(talliesAgainstEveryHand(*missing2, dead, stop));
    std::swap(lacking.wins1, lacking.wins2);
    total -= lacking;
    if (!missing1->empty())
        total += sumOf(countTokenPairsByParts(*missing1, *missing2, dead, stop));
    return total;
}

ShowdownTally preflopShowdownTotal(const std::vector<std::string>& classes1, const std::vector<std::string>& classes2,
                                   BoardType dead, volatile bool& stop)
{
    const PreflopTokens read = readPreflopTokens(classes1, classes2, dead, stop);
    if (const std::optional<ShowdownTally> total = totalLessMissingOnBothSides(read, dead, stop))
        return *total;
    return sumOf(showdownsByToken(read.tokens1, read.tokens2, dead, stop, PreflopMethod::Cheapest));
}

} // namespace

std::vector<ShowdownTally> preflopShowdownsByToken(const std::vector<std::string>& classes1,
                                                   const std::vector<std::string>& classes2, BoardType dead,
                                                   volatile bool& stop, PreflopMethod method)
{
    const PreflopTokens read = readPreflopTokens(classes1, classes2, dead, stop);
    return showdownsByToken(read.tokens1, read.tokens2, dead, stop, method);
}

} // namespace tallyforge

using namespace tallyforge;

EquityEvaluation<unsigned long long> getEquity(const std::string& range1, const std::string& range2,
                                               const std::string& deadCards, volatile bool& stop)
{
    const BoardType dead = parseDeadCards(deadCards);
    const EquityRequest request = equityRequest(splitRangeTokens(range1), splitRangeTokens(range2), 0, dead, true);
    return toEvaluation(keptOrCounted(request, stop, [&] {
        return preflopShowdownTotal(splitRangeClasses(range1), splitRangeClasses(range2), dead, stop);
    }));
}
