// Win evaluations: the showdowns of equity broken down by the hands of range 1.
//
// On a board each completion is played once per suit-renaming class, with one evaluation per hand (the equity
// enumeration). Renamings that keep the ranges, board and dead cards map hands onto hands with equal counts, so
// a hand's exact counts are the weighted counts summed over its renaming orbit and divided by the orbit's size.

#include "boards/boards.h"
#include "boards/cancel.h"
#include "text/cards_internal.h"
#include "board_equity/equity_internal.h"
#include "evaluations/hand_detail.h"
#include "evaluations/hand_strength_match.h"
#include "text/range_text.h"
#include "board_equity/showdown_enumeration.h"
#include "boards/suit_symmetry.h"

#include <algorithm>

namespace tallyforge {

namespace {

// Board and dead cards stay separate masks because the symmetry search and the board completions
// take them as two sets.
struct BoardWinInput
{
    BoardType board = 0;
    BoardType dead = 0;
    std::vector<BoardType> hands1;
    std::vector<BoardType> hands2;
};

BoardWinInput prepareBoardWinInput(const std::string& range1, const std::string& range2, const std::string& board,
                                   const std::string& deadCards)
{
    BoardWinInput input;
    input.board = parseBoardCards(board);
    input.dead = parseDeadCards(deadCards);
    input.hands1 = getCardsInOne(range1, input.board | input.dead);
    input.hands2 = getCardsInOne(range2, input.board | input.dead);
    return input;
}

// Turns counts weighted by board classes into each hand's own counts (see above).
void spreadOverRenamings(std::vector<HandTally>& perHand, const WeightedHands& weights,
                         const std::vector<SuitPermutation>& symmetries)
{
    // A single renaming leaves no other hand to share counts with, so the tallies stand as they
    // are.
    if (symmetries.size() <= 1)
        return;
    std::vector<bool> done(kHandCount, false);
    std::vector<int> orbit;
    for (int h = 0; h < kHandCount; ++h) {
        // Skips hands already settled as members of an earlier orbit, which would otherwise be
        // summed and divided again, and hands that range 1 does not hold.
        if (done[h] || weights.weight1[h] == 0)
            continue;
        orbit.clear();
        // Different renamings can send a hand to the same place, so only distinct hands enter the
        // orbit: with three interchangeable suits, the six renamings take a suited hand in one of
        // them to just 3 hands. The divisor below relies on this.
        for (const SuitPermutation& renaming : symmetries) {
            const int renamed = permuteHand(h, renaming);
            if (std::find(orbit.begin(), orbit.end(), renamed) == orbit.end())
                orbit.push_back(renamed);
        }
        HandTally sum;
        for (int member : orbit) {
            sum.wins += perHand[member].wins;
            sum.ties += perHand[member].ties;
            sum.losses += perHand[member].losses;
        }
        // The sum is complete before a member is overwritten. Wins of 12, 0 and 6 in an orbit of 3
        // hands give each of them 18 / 3 = 6.
        const std::uint64_t size = orbit.size();
        for (int member : orbit) {
            perHand[member] = {sum.wins / size, sum.ties / size, sum.losses / size};
            done[member] = true;
        }
    }
}

// Counts of every hand (by hand number) against all of range 2 over the completions of the board.
std::vector<HandTally> showdownsPerHand(const BoardWinInput& input, volatile bool& stop)
{
    // With one side empty there are no showdowns to play. The zero tallies keep the full length,
    // so callers can still index them by hand number.
    if (input.hands1.empty() || input.hands2.empty())
        return std::vector<HandTally>(kHandCount);
    ShowdownEnumeration enumeration;
    for (BoardType hand : input.hands1)
        ++enumeration.weights.weight1[handNumberOfMask(hand)];
    for (BoardType hand : input.hands2)
        ++enumeration.weights.weight2[handNumberOfMask(hand)];
    // The renamings have to leave the weights unchanged, so both weight tables must be filled
    // before this search.
    enumeration.symmetries = findSuitSymmetries(enumeration.weights, {input.board, input.dead}, {});
    enumeration.countPerHand = true;
    ShowdownEnumerationResult played = enumerateShowdowns(
        enumeration, std::make_shared<const std::vector<BoardType>>(getBoardCompletions(input.board, input.dead)),
        stop);
    // Takes the same symmetries the enumeration ran with; another set would form orbits that do
    // not fit its board classes.
    spreadOverRenamings(played.perHand, enumeration.weights, enumeration.symmetries);
    // A member of a local object would be copied by a plain return; std::move hands the vector
    // over.
    return std::move(played.perHand);
}

// Shares are fractions of the three counts together: 3 wins, 1 tie and 4 losses give a total of 8
// and shares of 0.375, 0.125 and 0.5.
WinEvaluationByHand recordOf(const std::string& hand, std::uint64_t wins, std::uint64_t ties, std::uint64_t losses)
{
    WinEvaluationByHand record(hand);
    record.wins = wins;
    record.ties = ties;
    record.losses = losses;
    record.total = wins + ties + losses;
    const auto total = static_cast<float>(record.total);
    record.winShare = static_cast<float>(wins) / total;
    record.tieShare = static_cast<float>(ties) / total;
    record.lossShare = static_cast<float>(losses) / total;
    return record;
}

} // namespace

} // namespace tallyforge

using namespace tallyforge;

WinEvaluationByHand::WinEvaluationByHand(const std::string& hand) : hand(hand) {}

DetailWinEvaluation::DetailWinEvaluation(const HandStrengthKey& key) : key(key) {}

// Gives one record per concrete hand of range 1, in the order of the expansion. The enumeration
// runs once for all of them, and each record is a lookup by hand number.
std::vector<WinEvaluationByHand> getWinEvaluationByHand(const std::string& range1, const std::string& range2,
                                                        const std::string& board, const std::string& deadCards,
                                                        volatile bool& stop)
{
    const BoardWinInput input = prepareBoardWinInput(range1, range2, board, deadCards);
    const std::vector<HandTally> perHand = showdownsPerHand(input, stop);
    std::vector<WinEvaluationByHand> records;
    records.reserve(input.hands1.size());
    for (BoardType hand : input.hands1) {
        const HandTally& tally = perHand[handNumberOfMask(hand)];
        records.push_back(recordOf(handToText(hand), tally.wins, tally.ties, tally.losses));
    }
    return records;
}

// Without a board the records follow the classes written in range 1, not single hands, and carry
// the class text as their label.
std::vector<WinEvaluationByHand> getWinEvaluationByHand(const std::string& range1, const std::string& range2,
                                                        const std::string& deadCards, volatile bool& stop)
{
    const BoardType dead = parseDeadCards(deadCards);
    const std::vector<std::string> classes1 = splitRangeClasses(range1);
    const std::vector<std::string> classes2 = splitRangeClasses(range2);
    if (!classes1.empty() && !classes2.empty())
        checkStop(stop);
    const std::vector<ShowdownTally> byToken = preflopShowdownsByToken(classes1, classes2, dead, stop);
    std::vector<WinEvaluationByHand> records;
    records.reserve(classes1.size());
    // byToken runs parallel to classes1. Its wins2 are the showdowns won by range 2, which are the
    // losses of this class.
    for (std::size_t i = 0; i < classes1.size(); ++i)
        records.push_back(recordOf(classes1[i], byToken[i].wins1, byToken[i].ties, byToken[i].wins2));
    return records;
}

void getDetailWinEvaluation(const std::string& range1, const std::string& range2, const std::string& board,
                            const std::string& deadCards, std::vector<DetailWinEvaluation>& categories,
                            volatile bool& stop)
{
    const BoardWinInput input = prepareBoardWinInput(range1, range2, board, deadCards);
    // A flop at least: without one the enumeration takes hours and the 32-bit counts wrap.
    if (cardCount(input.board) < 3)
        throw std::runtime_error("Invalid card.");
    // Strength is judged on the board as given, while the wins, ties and losses come from its
    // completions: a category tells how hands of that strength now fare in the end.
    const auto nBoardCards = static_cast<unsigned>(cardCount(input.board));
    const std::vector<HandTally> perHand = showdownsPerHand(input, stop);
    for (BoardType hand : input.hands1) {
        const HandTally& tally = perHand[handNumberOfMask(hand)];
        // A hand that met no opponent has nothing to add, so its flags are not worked out.
        if (tally.total() == 0)
            continue;
        const HandStrengthFlags flags = handStrengthFlagsOf(input.board, hand, nBoardCards);
        // No break after a match: a hand adds its full counts to each category it fits, so the
        // categories can overlap and their sums can exceed the number of showdowns.
        for (DetailWinEvaluation& category : categories) {
            if (!matchesKey(flags, category.key))
                continue;
            category.wins += static_cast<std::uint32_t>(tally.wins);
            category.losses += static_cast<std::uint32_t>(tally.losses);
            category.ties += static_cast<std::uint32_t>(tally.ties);
        }
    }
}
