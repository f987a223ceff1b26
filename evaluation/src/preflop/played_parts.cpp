#include "preflop/played_parts.h"

#include "boards/cancel.h"
#include "text/cards_internal.h"
#include "dead_cards/hand_pair_boards.h"
#include "dead_cards/token_pairs_by_ranks.h"
#include "text/range_tokens.h"

namespace tallyforge {

namespace {

// Whether `hand` shares no card with some hand of `others`.
bool meetsSome(std::uint16_t hand, const std::vector<std::vector<std::uint16_t>>& others)
{
    for (const auto& hands : others)
        for (std::uint16_t h : hands)
            if ((handCards(hand).mask & handCards(h).mask) == 0)
                return true;
    return false;
}

// The parts of each hand of each row or column, as its pairs read them.
std::vector<std::vector<HandParts>> handParts(const PlayedHands& played)
{
    std::vector<std::vector<HandParts>> parts(played.hands.size());
    for (std::size_t t = 0; t < played.hands.size(); ++t) {
        parts[t].reserve(played.hands[t].size());
        for (std::uint16_t h : played.hands[t])
            parts[t].emplace_back(h);
    }
    return parts;
}

} // namespace

// Each dead card of `dead`, alone.
std::vector<BoardType> cardsOf(BoardType dead)
{
    std::vector<BoardType> cards;
    for (BoardType rest = dead; rest != 0; rest &= rest - 1)
        cards.push_back(rest & (~rest + 1));
    return cards;
}

PlayedHands meetingSome(const PlayedHands& played, const PlayedHands& others)
{
    PlayedHands meeting{{}, played.signs};
    meeting.hands.reserve(played.hands.size());
    for (const auto& hands : played.hands) {
        meeting.hands.emplace_back();
        meeting.hands.back().reserve(hands.size());
        for (std::uint16_t h : hands)
            if (meetsSome(h, others.hands))
                meeting.hands.back().push_back(h);
    }
    return meeting;
}

std::vector<SweepEntry> sweepSide(const PlayedHands& played)
{
    std::vector<SweepEntry> side;
    for (std::size_t t = 0; t < played.hands.size(); ++t)
        for (std::uint16_t h : played.hands[t])
            side.push_back({h, static_cast<std::uint16_t>(t), 1});
    return side;
}

PlayedPart planPart(const PlayedHands& allRows, const PlayedHands& allColumns, BoardType held, int sign,
                    const std::vector<bool>& asked)
{
    PlayedPart part{meetingSome(allRows, allColumns), meetingSome(allColumns, allRows), held, sign};
    const std::size_t columnCount = part.columns.hands.size();
    std::uint64_t handPairs = 0;
    for (std::size_t r = 0; r < part.rows.hands.size(); ++r) {
        for (std::size_t c = 0; c < columnCount; ++c) {
            if (asked[r * columnCount + c])
                handPairs += pairsSharingNoCard(part.rows.hands[r], part.columns.hands[c]);
        }
    }
    part.played = handPairs != 0;
    // The cheaper way, pair of hands by pair of hands, or rank by rank for all pairs of tokens at once: a cost for
    // each pair of hands, against a part for the count by ranks, one for each hand of either side (mostly their
    // boards that may make a flush) and one for each pair of hands. Held cards with three of a suit are counted by
    // ranks too: the boards then all may make a flush, but their corrections go by the sets of the suit's free
    // cards, a few hundred groups where board by board played over a thousand boards (a mixed range with dead
    // Jc6c2c9h, 590 -> 540 million instructions). Over the boards holding one card a token's hands holding other
    // dead cards against a few dozen of the other side's are cheaper pair by pair (a class added with three dead
    // cards of its ranks: 48 pairs of hands, 1.0 milliseconds against 1.7 by ranks). Pairs of hands share much of
    // their counts with pairs of the same ranks (hand_pair_boards.h), so over the boards holding two cards a class
    // added against a wide range is cheaper pair by pair too (a suited class with three dead cards of its ranks: 39
    // -> 16 million instructions).
    // In thousands of instructions. Each set of held cards fitted to callgrind's counts of both ways over the same
    // parts (499 parts: the first calls and edits of forty single combinations against a wide range with dead 2c3d,
    // Kc9h5d, Kh9h4h and of mixed ranges with four or five dead cards of one suit, Jc6c2c9d and QcTh5h8d2s): the median
    // per pair of hands, and by ranks a least-squares fit of relative errors (within 47 %). For one and two held cards
    // the fit roughly agrees with the costs set before by timing (a pair of hands 0.28 and 0.016 million instructions)
    // and those are kept: a pair's count by ranks is shared with the pairs of its ranks, which the fit cannot tell, and
    // they choose as well or better on every part measured. For three to five held cards a pair of hands costs a
    // hundredth of the count by ranks' own part, where those costs said a tenth or as much, so single classes and
    // combinations added against a wide range went by ranks at twice the cost: an edit adding one combination to a
    // mixed range with dead Jc6c2c9cAc, 118 -> 107 million instructions. Since a pair's walks end in flat loops a pair
    // over the boards holding one card costs about half of what was set (a combination against the hands taken from a
    // wide range's classes, 162 thousand instructions a pair), but its instructions take longer than those by ranks: at
    // 200 thousand, of the 111 benchmark sequences with dead cards 15 take 3 to 32 % fewer instructions and none more
    // (mixed ranges with four dead cards of one suit 10 to 16 %, their first calls on two cores 8 to 12 % less time),
    // while at 150 mixed ranges with five dead clubs took 2 % fewer instructions yet 7 % more time on their first
    // calls. For two held cards the cost set is still the best (12 or 24 take more instructions). For three held
    // cards a pair costs 0.5 to 1.2 thousand since the kept counts (a class added against a wide range: 0.9 against
    // 1.3 million by ranks over the boards holding three dead cards), so the pair's cost is set to 1.4: a class
    // added to mixed ranges with five dead cards, 68.4 -> 64.8 million, with no sequence taking more; at 1.1 the
    // narrow ranges with dead Jc6c2c9cAc took 29 % more, whose pairs walk three held cards of one suit.
    struct Costs
    {
        double perPair;
        double byRanks;
        double byRanksPerHand;
        double byRanksPerPair;
    };
    constexpr Costs kCosts[] = {
        {0, 0, 0, 0},          // by the number of held cards
        {200, 4830, 621, 69},  // the pair as measured since, the rest as set before by timing
        {16.2, 1620, 81, 8.1}, // as set before, 16.2 thousand a microsecond
        {1.4, 278, 8.6, 0.43}, // fitted, the pair as measured since
        {1.7, 83, 4.3, 0.083}, // fitted
        {1.4, 62, 3.9, 0.048}, // fitted
    };
    std::uint64_t hands1 = 0;
    std::uint64_t hands2 = 0;
    for (const auto& hands : part.rows.hands)
        hands1 += hands.size();
    for (const auto& hands : part.columns.hands)
        hands2 += hands.size();
    const Costs& costs = kCosts[cardCount(held)];
    const double byPairs = static_cast<double>(handPairs) * costs.perPair;
    const double byRanks = costs.byRanks + costs.byRanksPerHand * static_cast<double>(hands1 + hands2) +
                           costs.byRanksPerPair * static_cast<double>(hands1 * hands2);
    part.byRanks = byRanks < byPairs;
    return part;
}

void addPart(const PlayedPart& part, const std::vector<bool>& asked, std::vector<ShowdownTally>& tallies,
             volatile bool& stop)
{
    if (!part.played)
        return;
    const PlayedHands& rows = part.rows;
    const PlayedHands& columns = part.columns;
    const std::size_t columnCount = columns.hands.size();
    if (!part.byRanks) {
        const HeldCards heldCards(part.held);
        const std::vector<std::vector<HandParts>> rowParts = handParts(rows);
        const std::vector<std::vector<HandParts>> columnParts = handParts(columns);
        for (std::size_t r = 0; r < rows.hands.size(); ++r) {
            for (std::size_t c = 0; c < columnCount; ++c) {
                if (!asked[r * columnCount + c])
                    continue;
                ShowdownTally tally;
                for (const HandParts& hand1 : rowParts[r]) {
                    for (const HandParts& hand2 : columnParts[c]) {
                        if ((hand1.sum.cards & hand2.sum.cards) != 0)
                            continue;
                        checkStop(stop);
                        tally += handPairOverBoardsHolding(hand1, hand2, heldCards);
                    }
                }
                addSigned(tallies[r * columnCount + c], tally, part.sign * rows.signs[r] * columns.signs[c]);
            }
        }
        return;
    }
    const TokenPairCounts counts =
        countTokenPairsByRanks(sweepSide(rows), sweepSide(columns), static_cast<int>(rows.hands.size()),
                               static_cast<int>(columnCount), part.held, 0, stop, part.skippedSuits);
    // Every pair of hands sharing no card meets on the same number of these boards.
    const std::uint64_t boardsPerPair = binomial(kDeckSize - 4 - cardCount(part.held), 5 - cardCount(part.held));
    for (std::size_t r = 0; r < rows.hands.size(); ++r) {
        for (std::size_t c = 0; c < columnCount; ++c) {
            const std::size_t cell = r * columnCount + c;
            if (!asked[cell])
                continue;
            addSigned(tallies[cell],
                      counts.tallyOf(cell, pairsSharingNoCard(rows.hands[r], columns.hands[c]) * boardsPerPair),
                      part.sign * rows.signs[r] * columns.signs[c]);
        }
    }
}

} // namespace tallyforge
