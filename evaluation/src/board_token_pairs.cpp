/*
 * Counts wins and ties for pairs of range tokens over a board's completions, and estimates whether
 * that costs less than playing all the hands. Tokens are expanded into hands free of board and
 * dead cards, each tagged with its row or column. One of two counters then fills a table of cells,
 * and each cell's total comes from combinatorics, not from counting.
 */
#include "board_token_pairs.h"

#include "boards.h"
#include "cards_internal.h"
#include "showdown_enumeration.h"
#include "suit_symmetry.h"
#include "token_pairs_by_ranks.h"

#include <algorithm>
#include <memory>

namespace tallyforge {

std::vector<ShowdownTally> boardTokenPairTallies(const std::vector<RangeToken>& rows,
                                                 const std::vector<RangeToken>& columns, BoardType board,
                                                 BoardType dead, volatile bool& stop)
{
    const BoardType excluded = board | dead;
    std::vector<std::vector<std::uint16_t>> rowHands;
    std::vector<std::vector<std::uint16_t>> columnHands;
    std::vector<SweepEntry> side1;
    std::vector<SweepEntry> side2;
    WeightedHands weights;
    std::vector<std::uint16_t> combinations;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rowHands.push_back(handsOfToken(rows[r], excluded));
        // The entry carries its row number, so a hand listed by two tokens is swept once for each
        // and both rows stay separate.
        for (std::uint16_t h : rowHands.back())
            side1.push_back({h, static_cast<std::uint16_t>(r), 1}), ++weights.weight1[h];
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
        columnHands.push_back(handsOfToken(columns[c], excluded));
        for (std::uint16_t h : columnHands.back())
            side2.push_back({h, static_cast<std::uint16_t>(c), 1}), ++weights.weight2[h];
    }
    std::vector<ShowdownTally> tallies(rows.size() * columns.size());
    // With no hands on one side every tally stays zero, and no board is played.
    if (side1.empty() || side2.empty())
        return tallies;
    // A combination's hand stays itself; a class's hands may be renamed into each other.
    for (const auto* tokens : {&rows, &columns})
        for (const RangeToken& t : *tokens)
            if (t.kind == RangeToken::Kind::Combination)
                combinations.push_back(static_cast<std::uint16_t>(t.hand));
    const int rowCount = static_cast<int>(rows.size());
    const int columnCount = static_cast<int>(columns.size());
    const TokenPairCounts counts =
        countsByRanks(board)
            ? countTokenPairsByRanks(side1, side2, rowCount, columnCount, board, dead, stop)
            : sweepTokenPairs(side1, side2, rowCount, columnCount,
                              findSuitSymmetries(weights, {board, dead}, combinations),
                              std::make_shared<const std::vector<BoardType>>(getBoardCompletions(board, dead)), stop);
    // Every pair of hands sharing no card meets on the same number of completions.
    const int missing = kBoardCardCount - cardCount(board);
    // The two hands take four more cards: on a flop without dead cards C(45, 2) = 990 completions,
    // on a turn C(44, 1) = 44.
    const std::uint64_t boardsPerPair = binomial(kDeckSize - cardCount(excluded) - 4, missing);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::size_t cell = r * columns.size() + c;
            // Aces against kings on a flop holding neither rank: 36 pairs times 990 boards gives a
            // total of 35,640.
            tallies[cell] = counts.tallyOf(cell, pairsSharingNoCard(rowHands[r], columnHands[c]) * boardsPerPair);
        }
    }
    return tallies;
}

bool tokenPairsCheaperThanAllHands(const std::vector<RangeToken>& tokens1, const std::vector<RangeToken>& tokens2,
                                   BoardType board, BoardType dead)
{
    if (cardCount(board) != 3 || !countsByRanks(board))
        return false;
    std::vector<bool> seen(kTokenNumbers);
    std::size_t hands = 0;
    auto distinct = [&](const std::vector<RangeToken>& tokens) {
        std::fill(seen.begin(), seen.end(), false);
        std::size_t count = 0;
        for (const RangeToken& t : tokens) {
            // Nothing is tested first, so such a token is never numbered; a repeat on the same
            // side adds neither pairs nor hands.
            if (t.kind == RangeToken::Kind::Nothing || seen[static_cast<std::size_t>(tokenNumber(t))])
                continue;
            seen[static_cast<std::size_t>(tokenNumber(t))] = true;
            ++count;
            hands += handsOfToken(t, board | dead).size();
        }
        return count;
    };
    // Both calls add to `hands`, so this must precede the comparison; `seen` is cleared per side,
    // and a token on both sides counts for each.
    const std::size_t pairs = distinct(tokens1) * distinct(tokens2);
    constexpr double kPairsMicroseconds = 600;
    constexpr double kPerPair = 6.5;
    constexpr double kAllHandsMicroseconds = 1500;
    constexpr double kPerHand = 6;
    // With 20 distinct tokens a side, 400 pairs cost 3,200, so pairs win from 284 hands upwards
    // (1,500 + 1,704 = 3,204).
    return kPairsMicroseconds + kPerPair * static_cast<double>(pairs) <
           kAllHandsMicroseconds + kPerHand * static_cast<double>(hands);
}

} // namespace tallyforge
