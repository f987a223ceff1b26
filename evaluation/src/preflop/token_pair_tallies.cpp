#include "preflop/token_pair_tallies.h"

#include "boards/cancel.h"
#include "text/cards_internal.h"
#include "dead_cards/hand_pair_boards.h"
#include "preflop/table_tallies.h"
#include "dead_cards/token_pairs_by_ranks.h"

#include <algorithm>
#include <array>

namespace tallyforge {

namespace {

void addTimes(ShowdownTally& to, std::uint64_t times, const ShowdownTally& tally)
{
    to.total += times * tally.total;
    to.wins1 += times * tally.wins1;
    to.wins2 += times * tally.wins2;
    to.ties += times * tally.ties;
}

ShowdownTally& addSigned(ShowdownTally& to, const ShowdownTally& tally, int sign)
{
    return sign > 0 ? to += tally : to -= tally;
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
// tables (the hands besides them against each other are played apart).
ShowdownTally holdingCardTables(const TokenParts& a, const TokenParts& b, BoardType card)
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

// The sets of two or more dead cards, each with its sign in the inclusion and exclusion: those of an even
// number added, those of an odd number taken away.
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

// Hands of rows against hands of columns, played over the boards holding every card of `held`. A row's or a
// column's hands share one sign (`rowSigns`, `columnSigns`); the counts of each pair of hands, times both signs and
// `sign`, are added to the cells asked for.
struct PlayedHands
{
    std::vector<std::vector<std::uint16_t>> hands; // by row or column
    std::vector<int> signs;
};

// Whether `hand` shares no card with some hand of `others`.
bool meetsSome(std::uint16_t hand, const std::vector<std::vector<std::uint16_t>>& others)
{
    for (const auto& hands : others)
        for (std::uint16_t h : hands)
            if ((handCards(hand).mask & handCards(h).mask) == 0)
                return true;
    return false;
}

// The hands of `played` that meet some hand of `others`: over the boards holding a card, the hands holding one
// dead card against those holding another often meet none (they hold the same card), and cost their part of a
// count by ranks or pair by pair for nothing.
PlayedHands meetingSome(const PlayedHands& played, const PlayedHands& others)
{
    PlayedHands meeting{{}, played.signs};
    for (const auto& hands : played.hands) {
        meeting.hands.emplace_back();
        for (std::uint16_t h : hands)
            if (meetsSome(h, others.hands))
                meeting.hands.back().push_back(h);
    }
    return meeting;
}

void addPlayedHolding(const PlayedHands& allRows, const PlayedHands& allColumns, BoardType held, int sign,
                      const std::vector<bool>& asked, std::vector<ShowdownTally>& tallies, volatile bool& stop)
{
    const PlayedHands rows = meetingSome(allRows, allColumns);
    const PlayedHands columns = meetingSome(allColumns, allRows);
    const std::size_t columnCount = columns.hands.size();
    std::uint64_t handPairs = 0;
    for (std::size_t r = 0; r < rows.hands.size(); ++r) {
        for (std::size_t c = 0; c < columnCount; ++c) {
            if (asked[r * columnCount + c])
                handPairs += pairsSharingNoCard(rows.hands[r], columns.hands[c]);
        }
    }
    if (handPairs == 0)
        return;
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
    // mixed range with dead Jc6c2c9cAc, 118 -> 107 million instructions.
    struct Costs
    {
        double perPair;
        double byRanks;
        double byRanksPerHand;
        double byRanksPerPair;
    };
    constexpr Costs kCosts[] = {
        {0, 0, 0, 0},          // by the number of held cards
        {276, 4830, 621, 69},  // as set before, 13.8 thousand instructions a microsecond
        {16.2, 1620, 81, 8.1}, // as set before, 16.2 thousand a microsecond
        {3.5, 278, 8.6, 0.43}, // fitted
        {1.7, 83, 4.3, 0.083}, // fitted
        {1.4, 62, 3.9, 0.048}, // fitted
    };
    std::uint64_t hands1 = 0;
    std::uint64_t hands2 = 0;
    for (const auto& hands : rows.hands)
        hands1 += hands.size();
    for (const auto& hands : columns.hands)
        hands2 += hands.size();
    const int heldCount = cardCount(held);
    const Costs& costs = kCosts[heldCount];
    const double byPairs = static_cast<double>(handPairs) * costs.perPair;
    const double byRanks = costs.byRanks + costs.byRanksPerHand * static_cast<double>(hands1 + hands2) +
                           costs.byRanksPerPair * static_cast<double>(hands1 * hands2);
    if (byPairs <= byRanks) {
        for (std::size_t r = 0; r < rows.hands.size(); ++r) {
            for (std::size_t c = 0; c < columnCount; ++c) {
                if (!asked[r * columnCount + c])
                    continue;
                ShowdownTally tally;
                for (std::uint16_t h1 : rows.hands[r]) {
                    for (std::uint16_t h2 : columns.hands[c]) {
                        if ((handCards(h1).mask & handCards(h2).mask) != 0)
                            continue;
                        checkStop(stop);
                        tally += handPairOverBoardsHolding(h1, h2, held);
                    }
                }
                addSigned(tallies[r * columnCount + c], tally, sign * rows.signs[r] * columns.signs[c]);
            }
        }
        return;
    }
    std::vector<SweepEntry> side1;
    std::vector<SweepEntry> side2;
    for (std::size_t r = 0; r < rows.hands.size(); ++r)
        for (std::uint16_t h : rows.hands[r])
            side1.push_back({h, static_cast<std::uint16_t>(r), 1});
    for (std::size_t c = 0; c < columnCount; ++c)
        for (std::uint16_t h : columns.hands[c])
            side2.push_back({h, static_cast<std::uint16_t>(c), 1});
    const TokenPairCounts counts = countTokenPairsByRanks(side1, side2, static_cast<int>(rows.hands.size()),
                                                          static_cast<int>(columnCount), held, 0, stop);
    // Every pair of hands sharing no card meets on the same number of these boards.
    const std::uint64_t boardsPerPair = binomial(kDeckSize - 4 - heldCount, 5 - heldCount);
    for (std::size_t r = 0; r < rows.hands.size(); ++r) {
        for (std::size_t c = 0; c < columnCount; ++c) {
            const std::size_t cell = r * columnCount + c;
            if (!asked[cell])
                continue;
            addSigned(tallies[cell],
                      counts.tallyOf(cell, pairsSharingNoCard(rows.hands[r], columns.hands[c]) * boardsPerPair),
                      sign * rows.signs[r] * columns.signs[c]);
        }
    }
}

// The hands of each token without a dead card: all of them count on the boards holding several dead cards.
PlayedHands liveHands(const std::vector<TokenParts>& parts)
{
    PlayedHands played{{}, std::vector<int>(parts.size(), 1)};
    for (const TokenParts& p : parts)
        played.hands.push_back(p.live);
    return played;
}

// The hands besides whole classes that hold no `card`: on the boards holding it, whole classes come from tables.
PlayedHands handsBesideClasses(const std::vector<TokenParts>& parts, BoardType card)
{
    PlayedHands played{{}, {}};
    for (const TokenParts& p : parts) {
        played.hands.emplace_back();
        for (const SignedHand& h : p.hands)
            if (!holds(h.hand, card))
                played.hands.back().push_back(h.hand);
        // A class's hands besides it are those taken away, a combination's its own.
        played.signs.push_back(p.wholeClass >= 0 ? -1 : 1);
    }
    return played;
}

// The stop is polled between rows: a row of every hand is about half a millisecond of look-ups. The cells are made
// row by row too, as a grid of every hand against every hand, 56 MB, took 0.6 seconds of page faults to zero.
std::vector<ShowdownTally> allBoardTallies(const std::vector<TokenParts>& rowParts,
                                           const std::vector<TokenParts>& columnParts, volatile bool& stop)
{
    std::vector<ShowdownTally> tallies;
    tallies.reserve(rowParts.size() * columnParts.size());
    for (std::size_t r = 0; r < rowParts.size(); ++r) {
        if (r != 0)
            checkStop(stop);
        for (std::size_t c = 0; c < columnParts.size(); ++c)
            tallies.push_back(allBoardsTally(rowParts[r], columnParts[c]));
    }
    return tallies;
}

} // namespace

std::vector<ShowdownTally> allBoardTokenPairTallies(const std::vector<RangeToken>& rows,
                                                    const std::vector<RangeToken>& columns, BoardType dead,
                                                    volatile bool& stop)
{
    return allBoardTallies(partsOf(rows, dead), partsOf(columns, dead), stop);
}

std::vector<ShowdownTally> allBoardTalliesByToken(const std::vector<RangeToken>& tokens1,
                                                  const std::vector<RangeToken>& tokens2, volatile bool& stop)
{
    // Side 2 as how often each class is listed, and its single combinations.
    std::array<std::uint32_t, kHandClassCount> classTimes{};
    std::vector<int> hands2;
    for (const RangeToken& t : tokens2) {
        if (t.kind == RangeToken::Kind::Class)
            ++classTimes[static_cast<std::size_t>(t.handClass)];
        else if (t.kind == RangeToken::Kind::Combination)
            hands2.push_back(t.hand);
    }
    std::vector<int> classes2;
    for (int b = 0; b < kHandClassCount; ++b)
        if (classTimes[static_cast<std::size_t>(b)] != 0)
            classes2.push_back(b);
    std::vector<ShowdownTally> results(tokens1.size());
    std::array<int, kTokenNumbers> firstPlace;
    firstPlace.fill(-1);
    for (std::size_t i = 0; i < tokens1.size(); ++i) {
        const RangeToken& t1 = tokens1[i];
        if (t1.kind == RangeToken::Kind::Nothing)
            continue;
        int& first = firstPlace[static_cast<std::size_t>(tokenNumber(t1))];
        if (first >= 0) {
            results[i] = results[static_cast<std::size_t>(first)];
            continue;
        }
        first = static_cast<int>(i);
        if (t1.kind == RangeToken::Kind::Combination || !hands2.empty())
            checkStop(stop); // pairs of hands: thousands of combinations take a while
        ShowdownTally& sum = results[i];
        for (int b : classes2) {
            const ShowdownTally tally = t1.kind == RangeToken::Kind::Class ? classPairTally(t1.handClass, b)
                                                                           : handAgainstClassTally(t1.hand, b);
            addTimes(sum, classTimes[static_cast<std::size_t>(b)], tally);
        }
        for (int hand : hands2)
            sum += t1.kind == RangeToken::Kind::Class ? classAgainstHandTally(t1.handClass, hand)
                                                      : handPairTally(t1.hand, hand);
    }
    return results;
}

std::vector<ShowdownTally> tokenPairTallies(const std::vector<RangeToken>& rows, const std::vector<RangeToken>& columns,
                                            BoardType dead, volatile bool& stop)
{
    const std::vector<TokenParts> rowParts = partsOf(rows, dead);
    const std::vector<TokenParts> columnParts = partsOf(columns, dead);
    std::vector<ShowdownTally> tallies = allBoardTallies(rowParts, columnParts, stop);
    if (dead == 0)
        return tallies;
    std::vector<bool> asked(tallies.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r != 0)
            checkStop(stop);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::size_t cell = r * columns.size() + c;
            asked[cell] = meet(rowParts[r], columnParts[c]);
            if (!asked[cell]) {
                tallies[cell] = ShowdownTally{}; // the parts cancel out
                continue;
            }
            for (BoardType card : cardsOf(dead))
                addSigned(tallies[cell], holdingCardTables(rowParts[r], columnParts[c], card), -1);
        }
    }
    if (std::find(asked.begin(), asked.end(), true) == asked.end())
        return tallies;
    checkStop(stop);
    for (BoardType card : cardsOf(dead))
        addPlayedHolding(handsBesideClasses(rowParts, card), handsBesideClasses(columnParts, card), card, -1, asked,
                         tallies, stop);
    for (const auto& [held, sign] : severalDeadCards(dead))
        addPlayedHolding(liveHands(rowParts), liveHands(columnParts), held, sign, asked, tallies, stop);
    return tallies;
}

} // namespace tallyforge
