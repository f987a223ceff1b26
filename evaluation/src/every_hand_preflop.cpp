/*
 * Tallies each token of one range against a full opposing range, laid out as one column per hand
 * class. Repeated tokens share one row; a row's cells are summed over the columns, three dead-card
 * passes get the same row sums to add to, and the sums are then spread back in the order of the
 * request. The tally takes no second range and presumes it is full, which isEveryHand tests.
 */
#include "every_hand_preflop.h"

#include "dead_card_against_all.h"
#include "dead_cards_boards_against_all.h"
#include "dead_pairs_against_all.h"
#include "token_pair_tallies.h"

#include <array>

namespace tallyforge {

// Order is free and Nothing tokens are passed over, but one Combination token gives false even
// beside a complete set of classes.
bool isEveryHand(const std::vector<RangeToken>& tokens)
{
    std::array<int, kHandClassCount> times{};
    for (const RangeToken& t : tokens) {
        if (t.kind == RangeToken::Kind::Combination)
            return false;
        if (t.kind == RangeToken::Kind::Class && ++times[static_cast<std::size_t>(t.handClass)] > 1)
            return false;
    }
    // Repeats have already returned, so a count other than one here is a zero: a class left out.
    for (int n : times)
        if (n != 1)
            return false;
    return true;
}

std::vector<ShowdownTally> talliesAgainstEveryHand(const std::vector<RangeToken>& tokens1, BoardType dead,
                                                   volatile bool& stop)
{
    std::vector<RangeToken> columns;
    for (int c = 0; c < kHandClassCount; ++c)
        columns.push_back({RangeToken::Kind::Class, c, -1});
    // Each token once: a token listed again takes the first one's counts.
    std::vector<RangeToken> rows;
    std::vector<int> rowOf(kTokenNumbers, -1);
    for (const RangeToken& t : tokens1) {
        // For tokens A, Nothing, A, the first A gets row 0 and the others add no row.
        if (t.kind != RangeToken::Kind::Nothing && rowOf[static_cast<std::size_t>(tokenNumber(t))] < 0) {
            rowOf[static_cast<std::size_t>(tokenNumber(t))] = static_cast<int>(rows.size());
            rows.push_back(t);
        }
    }
    std::vector<ShowdownTally> rowSums(rows.size());
    if (!rows.empty()) {
        const std::vector<ShowdownTally> cells = allBoardTokenPairTallies(rows, columns, dead);
        // Cells lie row by row, so row 2 starts at twice the column count.
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < columns.size(); ++c)
                rowSums[r] += cells[r * columns.size() + c];
        addDeadCardsAgainstAll(rows, dead, rowSums, stop);
        addDeadCardBoardsAgainstAll(rows, dead, rowSums, stop);
        addDeadPairsAgainstAll(rows, dead, rowSums, stop);
    }
    std::vector<ShowdownTally> results(tokens1.size());
    // A Nothing token has no row to read, so its result stays a default tally.
    for (std::size_t i = 0; i < tokens1.size(); ++i)
        if (tokens1[i].kind != RangeToken::Kind::Nothing)
            results[i] = rowSums[static_cast<std::size_t>(rowOf[static_cast<std::size_t>(tokenNumber(tokens1[i]))])];
    return results;
}

} // namespace tallyforge
