#include "token_pair_tallies.h"

#include "cancel.h"
#include "cards_internal.h"
#include "hand_pair_boards.h"
#include "showdown_enumeration.h"
#include "suit_symmetry.h"
#include "table_tallies.h"

#include <memory>

namespace tallyforge {

namespace {

// Unsigned counts: intermediate differences wrap, the final sums are exact.
ShowdownTally& addSigned(ShowdownTally& to, const ShowdownTally& tally, int sign)
{
    if (sign > 0)
        return to += tally;
    to.total -= tally.total;
    to.wins1 -= tally.wins1;
    to.wins2 -= tally.wins2;
    to.ties -= tally.ties;
    return to;
}

struct TokenParts
{
    int wholeClass = -1;             // -1 for a combination
    std::vector<SignedHand> hands;   // besides the whole class
    std::vector<std::uint16_t> live; // the hands without a dead card
};

std::vector<TokenParts> partsOf(const std::vector<RangeToken>& tokens, BoardType dead)
{
    std::vector<TokenParts> parts;
    for (const RangeToken& t : tokens)
        parts.push_back(
            {t.kind == RangeToken::Kind::Class ? t.handClass : -1, signedHandsOf(t, dead), handsOfToken(t, dead)});
    return parts;
}

ShowdownTally allBoardsTally(const TokenParts& a, const TokenParts& b)
{
    ShowdownTally tally;
    if (a.wholeClass >= 0 && b.wholeClass >= 0)
        tally += classPairTally(a.wholeClass, b.wholeClass);
    if (a.wholeClass >= 0)
        for (const SignedHand& h : b.hands)
            addSigned(tally, classAgainstHandTally(a.wholeClass, h.hand), h.sign);
    if (b.wholeClass >= 0)
        for (const SignedHand& h : a.hands)
            addSigned(tally, handAgainstClassTally(h.hand, b.wholeClass), h.sign);
    for (const SignedHand& h1 : a.hands)
        for (const SignedHand& h2 : b.hands)
            addSigned(tally, handPairTally(h1.hand, h2.hand), h1.sign * h2.sign);
    return tally;
}

// Whether some hand of each token without a dead card can be dealt beside the other.
bool meet(const TokenParts& a, const TokenParts& b)
{
    for (std::uint16_t h1 : a.live)
        for (std::uint16_t h2 : b.live)
            if ((handCards(h1).mask & handCards(h2).mask) == 0)
                return true;
    return false;
}

bool holds(std::uint16_t hand, BoardType cards)
{
    return (handCards(hand).mask & cards) != 0;
}

// Over the boards holding the dead card `card`, where a hand holding it is never dealt: whole classes from the
// tables, the hands besides them played against each other.
ShowdownTally holdingCardTally(const TokenParts& a, const TokenParts& b, BoardType card)
{
    const int cardIndex = cardIndexOfMask(card);
    ShowdownTally tally;
    if (a.wholeClass >= 0 && b.wholeClass >= 0)
        tally += deadCardClassPairTally(a.wholeClass, b.wholeClass, cardIndex);
    if (a.wholeClass >= 0)
        for (const SignedHand& h : b.hands)
            if (!holds(h.hand, card))
                addSigned(tally, deadCardClassAgainstHand(a.wholeClass, h.hand, cardIndex), h.sign);
    if (b.wholeClass >= 0)
        for (const SignedHand& h : a.hands)
            if (!holds(h.hand, card))
                addSigned(tally, deadCardHandAgainstClass(h.hand, b.wholeClass, cardIndex), h.sign);
    for (const SignedHand& h1 : a.hands) {
        if (holds(h1.hand, card))
            continue;
        for (const SignedHand& h2 : b.hands) {
            if (holds(h2.hand, card | handCards(h1.hand).mask))
                continue;
            addSigned(tally, handPairOverBoardsHolding(h1.hand, h2.hand, card), h1.sign * h2.sign);
        }
    }
    return tally;
}

// Each dead card of `dead`, alone.
std::vector<BoardType> cardsOf(BoardType dead)
{
    std::vector<BoardType> cards;
    for (BoardType rest = dead; rest != 0; rest &= rest - 1)
        cards.push_back(rest & (~rest + 1));
    return cards;
}

// The sets of two or more dead cards, each with its sign in the inclusion and exclusion: those of two added,
// that of three taken away.
std::vector<std::pair<BoardType, int>> severalDeadCards(BoardType dead)
{
    const std::vector<BoardType> cards = cardsOf(dead);
    std::vector<std::pair<BoardType, int>> sets;
    for (unsigned subset = 1; subset < (1u << cards.size()); ++subset) {
        BoardType held = 0;
        for (std::size_t k = 0; k < cards.size(); ++k)
            if (subset & (1u << k))
                held |= cards[k];
        if (cardCount(held) >= 2)
            sets.emplace_back(held, cardCount(held) % 2 == 1 ? -1 : 1);
    }
    return sets;
}

// The boards holding every card of `cards`, the rest of the five from the other cards.
BoardList boardsHoldingAll(BoardType cards)
{
    auto boards = std::make_shared<std::vector<BoardType>>();
    const int missing = 5 - cardCount(cards);
    auto fill = [&](auto& self, BoardType board, int first, int left) -> void {
        if (left == 0) {
            boards->push_back(board);
            return;
        }
        for (int card = first; card <= kDeckSize - left; ++card)
            if ((cards & (BoardType{1} << card)) == 0)
                self(self, board | (BoardType{1} << card), card + 1, left - 1);
    };
    fill(fill, cards, 0, missing);
    return boards;
}

std::uint64_t binomial(int n, int k)
{
    std::uint64_t result = 1;
    for (int i = 0; i < k; ++i)
        result = result * static_cast<std::uint64_t>(n - i) / static_cast<std::uint64_t>(i + 1);
    return result;
}

// Over the boards holding every card of `held` (two or three dead cards), the hands without a dead card played,
// added to `tallies` with `sign`.
void addHoldingSeveral(const std::vector<TokenParts>& rows, const std::vector<TokenParts>& columns,
                       const std::vector<RangeToken>& rowTokens, const std::vector<RangeToken>& columnTokens,
                       BoardType dead, BoardType held, int sign, std::vector<ShowdownTally>& tallies,
                       volatile bool& stop)
{
    std::vector<SweepEntry> side1;
    std::vector<SweepEntry> side2;
    WeightedHands weights;
    std::vector<std::uint16_t> combinations;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::uint16_t h : rows[r].live)
            side1.push_back({h, static_cast<std::uint16_t>(r), 1}), ++weights.weight1[h];
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (std::uint16_t h : columns[c].live)
            side2.push_back({h, static_cast<std::uint16_t>(c), 1}), ++weights.weight2[h];
    if (side1.empty() || side2.empty())
        return;
    // A combination's hand stays itself; a class's hands may be renamed into each other.
    for (const auto* tokens : {&rowTokens, &columnTokens})
        for (const RangeToken& t : *tokens)
            if (t.kind == RangeToken::Kind::Combination)
                combinations.push_back(static_cast<std::uint16_t>(t.hand));
    const TokenPairCounts counts =
        sweepTokenPairs(side1, side2, static_cast<int>(rows.size()), static_cast<int>(columns.size()),
                        findSuitSymmetries(weights, {dead, held}, combinations), boardsHoldingAll(held), stop);
    // Every pair of live hands sharing no card meets on the same number of these boards.
    const std::uint64_t boardsPerPair = binomial(kDeckSize - 4 - cardCount(held), 5 - cardCount(held));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            std::uint64_t pairs = 0;
            for (std::uint16_t h1 : rows[r].live)
                for (std::uint16_t h2 : columns[c].live)
                    pairs += (handCards(h1).mask & handCards(h2).mask) == 0;
            const std::size_t cell = r * columns.size() + c;
            ShowdownTally tally;
            tally.total = pairs * boardsPerPair;
            tally.wins1 = counts.wins[cell];
            tally.ties = counts.notLost[cell] - counts.wins[cell];
            tally.wins2 = tally.total - counts.notLost[cell];
            addSigned(tallies[cell], tally, sign);
        }
    }
}

} // namespace

std::vector<ShowdownTally> allBoardTokenPairTallies(const std::vector<RangeToken>& rows,
                                                    const std::vector<RangeToken>& columns, BoardType dead)
{
    const std::vector<TokenParts> rowParts = partsOf(rows, dead);
    const std::vector<TokenParts> columnParts = partsOf(columns, dead);
    std::vector<ShowdownTally> tallies(rows.size() * columns.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < columns.size(); ++c)
            tallies[r * columns.size() + c] = allBoardsTally(rowParts[r], columnParts[c]);
    return tallies;
}

std::vector<ShowdownTally> tokenPairTallies(const std::vector<RangeToken>& rows, const std::vector<RangeToken>& columns,
                                            BoardType dead, volatile bool& stop)
{
    const std::vector<TokenParts> rowParts = partsOf(rows, dead);
    const std::vector<TokenParts> columnParts = partsOf(columns, dead);
    std::vector<ShowdownTally> tallies = allBoardTokenPairTallies(rows, columns, dead);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            ShowdownTally& tally = tallies[r * columns.size() + c];
            if (dead == 0)
                continue;
            if (!meet(rowParts[r], columnParts[c])) {
                tally = ShowdownTally{}; // the parts cancel out
                continue;
            }
            checkStop(stop);
            for (BoardType card : cardsOf(dead))
                addSigned(tally, holdingCardTally(rowParts[r], columnParts[c], card), -1);
        }
    }
    for (const auto& [held, sign] : severalDeadCards(dead))
        addHoldingSeveral(rowParts, columnParts, rows, columns, dead, held, sign, tallies, stop);
    return tallies;
}

} // namespace tallyforge
