#include "preflop/token_pair_tallies.h"

#include "boards/cancel.h"
#include "boards/mapped_buffers.h"
#include "text/cards_internal.h"
#include "preflop/played_parts.h"
#include "preflop/suit_walks.h"
#include "preflop/table_tallies.h"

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
// row by row too, as a grid of every hand against every hand, 56 MB, took 0.6 seconds of page faults to zero; their
// pages are mapped in a megabyte at a time ahead of the rows.
std::vector<ShowdownTally> allBoardTallies(const std::vector<TokenParts>& rowParts,
                                           const std::vector<TokenParts>& columnParts, volatile bool& stop)
{
    std::vector<ShowdownTally> tallies;
    tallies.reserve(rowParts.size() * columnParts.size());
    MappedAhead<ShowdownTally> mapped(tallies);
    for (std::size_t r = 0; r < rowParts.size(); ++r) {
        if (r != 0)
            checkStop(stop);
        mapped.reach(tallies.size() + columnParts.size());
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
    for (BoardType card : cardsOf(dead))
        mapInDeadCardTables(cardIndexOfMask(card), tallies.size());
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
    // Where a suit's flushes may be corrected for several parts at once, every part is planned before any is counted,
    // and counted parts let go of their hands; elsewhere each is planned as it is counted, as the plans' hands held
    // at once took more fresh pages than they are worth (five dead cards of mixed suits, 36 more page faults). Each
    // plan pairs every hand with every hand: polled between them.
    const bool planFirst = suitWalksMayRun(dead);
    std::vector<PlayedPart> single;
    for (BoardType card : cardsOf(dead)) {
        single.push_back(
            planPart(handsBesideClasses(rowParts, card), handsBesideClasses(columnParts, card), card, -1, asked));
        checkStop(stop);
        if (!planFirst) {
            addPart(single.back(), asked, tallies, stop);
            single.pop_back();
        }
    }
    std::vector<PlayedPart> several;
    for (const auto& [held, sign] : severalDeadCards(dead)) {
        several.push_back(planPart(liveHands(rowParts), liveHands(columnParts), held, sign, asked));
        checkStop(stop);
        if (!planFirst) {
            addPart(several.back(), asked, tallies, stop);
            several.pop_back();
        }
    }
    const std::vector<SuitWalk> walks = suitWalks(dead, single, several);
    for (std::vector<PlayedPart>* parts : {&single, &several}) {
        for (PlayedPart& part : *parts) {
            addPart(part, asked, tallies, stop);
            part = PlayedPart{};
        }
    }
    for (const SuitWalk& walk : walks) {
        const PlayedHands rows = walk.besideClasses ? handsBesideClasses(rowParts, 0) : liveHands(rowParts);
        const PlayedHands columns = walk.besideClasses ? handsBesideClasses(columnParts, 0) : liveHands(columnParts);
        addSuitWalk(walk, rows, columns, asked, tallies, stop);
    }
    return tallies;
}

} // namespace tallyforge
