/*
 * Counts the showdowns of every row token against every column token over the completions of one
 * board, and estimates when that costs less than playing hands. For the counting, each token is
 * expanded into its hands without board or dead cards, each hand is tagged with its token's index,
 * and both lists go to one of two counters, chosen by countsByRanks. Each pair's total is worked
 * out separately, from its pairs of hands that share no card. The cost estimates take only numbers
 * of tokens and hands and play nothing.
 */
#include "board_equity/board_token_pairs.h"

#include "boards/boards.h"
#include "text/cards_internal.h"
#include "board_equity/showdown_enumeration.h"
#include "boards/suit_symmetry.h"
#include "dead_cards/token_pairs_by_ranks.h"

#include <algorithm>
#include <memory>

namespace tallyforge {

std::vector<ShowdownTally> boardTokenPairTallies(const std::vector<RangeToken>& rows,
                                                 const std::vector<RangeToken>& columns, BoardType board,
                                                 BoardType dead, volatile bool& stop)
{
    // The turned call has fewer rows than columns, so it cannot turn again.
    if (!countsByRanks(board) && rows.size() > columns.size()) {
        // The sweep's work grows with its rows: the fewer tokens swept as rows (169 rows against 2 columns on a flop
        // of one suit took 20 times as long as 2 rows against 169 columns).
        const std::vector<ShowdownTally> turned = boardTokenPairTallies(columns, rows, board, dead, stop);
        std::vector<ShowdownTally> tallies(turned.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                // The cell's indexes change places: with 3 rows and 2 columns, row 2 and column 0
                // are cell 2 * 2 + 0 = 4 here and cell 0 * 3 + 2 = 2 in the turned result. Total
                // and ties read the same from both sides; only the wins must be swapped.
                ShowdownTally& tally = tallies[r * columns.size() + c];
                tally = turned[c * rows.size() + r];
                std::swap(tally.wins1, tally.wins2);
            }
        }
        return tallies;
    }
    const BoardType excluded = board | dead;
    std::vector<std::vector<std::uint16_t>> rowHands;
    std::vector<std::vector<std::uint16_t>> columnHands;
    std::vector<SweepEntry> side1;
    std::vector<SweepEntry> side2;
    WeightedHands weights;
    std::vector<std::uint16_t> combinations;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rowHands.push_back(handsOfToken(rows[r], excluded));
        // A hand held by two row tokens gets an entry for each of them and a weight of 2. The
        // weights serve only the search for suit symmetries below; the entries are what is
        // counted.
        for (std::uint16_t h : rowHands.back())
            side1.push_back({h, static_cast<std::uint16_t>(r), 1}), ++weights.weight1[h];
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
        columnHands.push_back(handsOfToken(columns[c], excluded));
        for (std::uint16_t h : columnHands.back())
            side2.push_back({h, static_cast<std::uint16_t>(c), 1}), ++weights.weight2[h];
    }
    std::vector<ShowdownTally> tallies(rows.size() * columns.size());
    // The caller still gets one tally for each pair of tokens, all zero.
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
    // The 4 are the cards of the two hands. On a flop without dead cards, 52 - 3 - 4 = 45 cards
    // are left for 2 places, which makes 990 completions; on a turn, 44 cards for one place make
    // 44.
    const std::uint64_t boardsPerPair = binomial(kDeckSize - cardCount(excluded) - 4, missing);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::size_t cell = r * columns.size() + c;
            tallies[cell] = counts.tallyOf(cell, pairsSharingNoCard(rowHands[r], columnHands[c]) * boardsPerPair);
        }
    }
    return tallies;
}

std::size_t distinctTokenHands(const std::vector<RangeToken>& tokens1, const std::vector<RangeToken>& tokens2,
                               BoardType excluded)
{
    std::vector<bool> seen(kTokenNumbers);
    std::size_t hands = 0;
    for (const auto* tokens : {&tokens1, &tokens2}) {
        // Cleared for each side: a token repeated within a side counts once, but a token on both
        // sides counts on each.
        std::fill(seen.begin(), seen.end(), false);
        for (const RangeToken& t : *tokens) {
            if (t.kind == RangeToken::Kind::Nothing || seen[static_cast<std::size_t>(tokenNumber(t))])
                continue;
            seen[static_cast<std::size_t>(tokenNumber(t))] = true;
            hands += handCountOfToken(t, excluded);
        }
    }
    return hands;
}

namespace {

std::size_t distinctTokens(const std::vector<RangeToken>& tokens)
{
    std::vector<bool> seen(kTokenNumbers);
    std::size_t count = 0;
    for (const RangeToken& t : tokens) {
        if (t.kind == RangeToken::Kind::Nothing || seen[static_cast<std::size_t>(tokenNumber(t))])
            continue;
        seen[static_cast<std::size_t>(tokenNumber(t))] = true;
        ++count;
    }
    return count;
}

} // namespace

bool tokenPairsCheaperThanAllHands(const std::vector<RangeToken>& tokens1, const std::vector<RangeToken>& tokens2,
                                   BoardType board, BoardType dead)
{
    if (cardCount(board) != 3 || !countsByRanks(board))
        return false;
    const std::size_t pairs = distinctTokens(tokens1) * distinctTokens(tokens2);
    const std::size_t hands = distinctTokenHands(tokens1, tokens2, board | dead);
    constexpr double kPairsMicroseconds = 600;
    constexpr double kPerPair = 6.5;
    constexpr double kAllHandsMicroseconds = 1500;
    constexpr double kPerHand = 6;
    // One token against 169 is 169 pairs, about 1,699 microseconds; with 1,000 hands the other way
    // is put at 7,500, so pairs are chosen. For 100 tokens against 100 it is 65,600 against 13,500
    // at 2,000 hands, and playing is chosen.
    return kPairsMicroseconds + kPerPair * static_cast<double>(pairs) <
           kAllHandsMicroseconds + kPerHand * static_cast<double>(hands);
}

// With 60 hands, a board counted by ranks takes up to 59 pairs. A swept board takes up to 10,
// since 7 * 10 = 70 is below 60 + 16 = 76 and 7 * 11 = 77 is not.
bool tokenPairsCheaperThanPlaying(std::size_t pairs, std::size_t hands, BoardType board)
{
    // Swept, a pair costs about seven hands played, and playing costs about sixteen hands more to begin with.
    return countsByRanks(board) ? pairs < hands : 7 * pairs < hands + 16;
}

} // namespace tallyforge
