/*
 * Counts each side-1 token against all of side 2, either by playing the boards free of dead cards
 * or by taking all boards from the tables and subtracting the played ones that hold a dead card.
 * Both ways share one helper, which turns tokens into hand weights, runs the enumeration and
 * gathers its per-hand counts back by token. Results keep the order of the side-1 tokens.
 */
#include "preflop/preflop_played.h"

#include "boards/boards.h"
#include "board_equity/showdown_enumeration.h"
#include "boards/suit_symmetry.h"
#include "preflop/token_pair_tallies.h"

namespace tallyforge {

namespace {

// The boards of `enumeration` between the hands of both sides without a dead card, by side-1 token.
std::vector<ShowdownTally> playByToken(const std::vector<RangeToken>& tokens1, const std::vector<RangeToken>& tokens2,
                                       ShowdownEnumeration enumeration, BoardType dead, volatile bool& stop)
{
    std::vector<ShowdownTally> results(tokens1.size());
    std::vector<std::uint16_t> combinations;
    bool any1 = false;
    bool any2 = false;
    for (const RangeToken& t : tokens1) {
        // A hand listed by several tokens of a side gains one weight for each.
        for (std::uint16_t h : handsOfToken(t, dead))
            ++enumeration.weights.weight1[h], any1 = true;
        // Classes need no entry, as renaming suits maps a class onto itself, while it can turn a
        // single AhKh into AsKs.
        if (t.kind == RangeToken::Kind::Combination)
            combinations.push_back(static_cast<std::uint16_t>(t.hand));
    }
    for (const RangeToken& t : tokens2)
        for (std::uint16_t h : handsOfToken(t, dead))
            ++enumeration.weights.weight2[h], any2 = true;
    // With no live hand on one side there is no showdown, so every token keeps a zero tally.
    if (!any1 || !any2)
        return results;
    // Each token's hands must be mapped onto themselves: a combination's hand stays itself.
    enumeration.symmetries = findSuitSymmetries(enumeration.weights, {dead}, combinations);
    enumeration.countPerHand = true;
    const ShowdownEnumerationResult played = enumeration.requireCard != 0
                                                 ? enumerateShowdownsHoldingAny(enumeration, stop)
                                                 : enumerateShowdowns(enumeration, allBoardsList(), stop);
    for (std::size_t i = 0; i < tokens1.size(); ++i) {
        for (std::uint16_t h : handsOfToken(tokens1[i], dead)) {
            results[i].total += played.perHand[h].total();
            results[i].wins1 += played.perHand[h].wins;
            // Per-hand counts are seen from side 1, so its losses are side 2's wins.
            results[i].wins2 += played.perHand[h].losses;
            results[i].ties += played.perHand[h].ties;
        }
    }
    return results;
}

} // namespace

std::vector<ShowdownTally> playBoardsWithoutDeadCards(const std::vector<RangeToken>& tokens1,
                                                      const std::vector<RangeToken>& tokens2, BoardType dead,
                                                      volatile bool& stop)
{
    ShowdownEnumeration enumeration;
    enumeration.avoidCards = dead;
    return playByToken(tokens1, tokens2, enumeration, dead, stop);
}

std::vector<ShowdownTally> allBoardsLessPlayedHoldingDeadCards(const std::vector<RangeToken>& tokens1,
                                                               const std::vector<RangeToken>& tokens2, BoardType dead,
                                                               volatile bool& stop)
{
    std::vector<ShowdownTally> results(tokens1.size());
    const std::vector<ShowdownTally> allBoards = allBoardTokenPairTallies(tokens1, tokens2, dead, stop);
    // Cells lie row by row: with three side-2 tokens, token 1 of side 1 sums cells 3, 4 and 5.
    for (std::size_t i = 0; i < tokens1.size(); ++i)
        for (std::size_t j = 0; j < tokens2.size(); ++j)
            results[i] += allBoards[i * tokens2.size() + j];
    // Needed before the subtraction: a required card of 0 would make the helper play every board,
    // and the whole count would be taken away.
    if (dead == 0)
        return results;
    ShowdownEnumeration holdingDead;
    holdingDead.requireCard = dead;
    const std::vector<ShowdownTally> played = playByToken(tokens1, tokens2, holdingDead, dead, stop);
    for (std::size_t i = 0; i < tokens1.size(); ++i)
        results[i] -= played[i];
    return results;
}

} // namespace tallyforge
