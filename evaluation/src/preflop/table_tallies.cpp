#include "preflop/table_tallies.h"

#include "preflop/class_pair_table.h"
#include "text/hand_class.h"
#include "preflop/hand_pair_table.h"
#include "platform/fresh_pages.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace tallyforge {

namespace {

// A table entry seen from class a, `total` showdowns in all.
ShowdownTally entryTally(const ClassPairEntry& entry, int a, int b, std::uint64_t total)
{
    ShowdownTally tally;
    tally.total = total;
    tally.ties = entry.ties;
    const std::uint64_t other = tally.total - entry.wins - entry.ties;
    tally.wins1 = a <= b ? entry.wins : other;
    tally.wins2 = a <= b ? other : entry.wins;
    return tally;
}

// The combinations of `handClass` without `deadCard` that share no card with `hand`.
std::uint64_t combinationsBeside(int handClass, int hand, int deadCard)
{
    const BoardType taken = handCards(hand).mask | BoardType{1} << deadCard;
    std::uint64_t count = 0;
    for (std::uint16_t h : handsOfClass(handClass))
        count += (handCards(h).mask & taken) == 0;
    return count;
}

ShowdownTally divided(ShowdownTally tally, std::uint64_t divisor)
{
    tally.total /= divisor;
    tally.wins1 /= divisor;
    tally.wins2 /= divisor;
    tally.ties /= divisor;
    return tally;
}

} // namespace

ShowdownTally classPairTally(int a, int b)
{
    return entryTally(classPairTable[classPairPosition(std::min(a, b), std::max(a, b))], a, b,
                      classPairComboCount(a, b) * kBoardsPerHandPair);
}

ShowdownTally classAgainstHandTally(int a, int hand)
{
    const int b = handClassOfHand(hand);
    return divided(classPairTally(a, b), static_cast<std::uint64_t>(classComboCount(handClassAt(b))));
}

ShowdownTally handAgainstClassTally(int hand, int b)
{
    const int a = handClassOfHand(hand);
    return divided(classPairTally(a, b), static_cast<std::uint64_t>(classComboCount(handClassAt(a))));
}

ShowdownTally handPairTally(int hand1, int hand2)
{
    const int position = handPairPosition(hand1, hand2);
    if (position < 0)
        return {};
    const ClassPairEntry& entry = handPairTable[position];
    ShowdownTally tally;
    tally.total = kBoardsPerHandPair;
    tally.wins1 = entry.wins;
    tally.ties = entry.ties;
    tally.wins2 = tally.total - entry.wins - entry.ties;
    return tally;
}

ShowdownTally deadCardClassPairTally(int a, int b, int deadCard)
{
    const ClassPairEntry& entry =
        classPairDeadCardTable[deadCard % kRankCount][classPairPosition(std::min(a, b), std::max(a, b))];
    return entryTally(entry, a, b, classPairComboCountWithout(a, b, deadCard) * kBoardsHoldingCardPerHandPair);
}

// The part of class b that `hand` belongs to holds the wins of a and the ties divided among its combinations:
// renaming the suits other than the dead card's maps the part onto itself and any of its combinations onto any
// other, so each holds the same share.
ShowdownTally deadCardClassAgainstHand(int a, int hand, int deadCard)
{
    const int b = handClassOfHand(hand);
    const int rank = deadCard % kRankCount;
    const int suit = deadCard / kRankCount;
    const int part = deadSuitPartOf(hand, suit);
    std::uint64_t wins = 0;
    std::uint64_t ties = 0;
    if (part == kNoCardOfDeadSuit) {
        const ShowdownTally whole = deadCardClassPairTally(a, b, deadCard);
        wins = whole.wins1;
        ties = whole.ties;
        for (int stored = 0; stored < kStoredDeadSuitParts; ++stored) {
            wins -= classPairDeadSuitTable[deadSuitPosition(rank, a, b, stored)];
            ties -= classPairDeadSuitTable[deadSuitPosition(rank, a, b, stored) + 1];
        }
    } else {
        wins = classPairDeadSuitTable[deadSuitPosition(rank, a, b, part)];
        ties = classPairDeadSuitTable[deadSuitPosition(rank, a, b, part) + 1];
    }
    std::uint64_t partSize = 0;
    for (std::uint16_t h : handsOfClass(b))
        partSize += (handCards(h).mask >> deadCard & 1) == 0 && deadSuitPartOf(h, suit) == part;
    ShowdownTally share;
    share.total = combinationsBeside(a, hand, deadCard) * kBoardsHoldingCardPerHandPair;
    share.wins1 = wins / partSize;
    share.ties = ties / partSize;
    share.wins2 = share.total - share.wins1 - share.ties;
    return share;
}

ShowdownTally deadCardHandAgainstClass(int hand, int b, int deadCard)
{
    ShowdownTally share = deadCardClassAgainstHand(b, hand, deadCard);
    std::swap(share.wins1, share.wins2);
    return share;
}

void mapInDeadCardTables(int deadCard, std::size_t lookUps)
{
    // A rank's entries span about 140 pages, mapped in some 10 faults of 16 pages; mapping them all costs about
    // what 4 faults do, and a few dozen reads scattered over the rank's classes take that many.
    constexpr std::size_t kManyLookUps = 64;
    static std::array<std::atomic<bool>, kRankCount> mapped{};
    const int rank = deadCard % kRankCount;
    if (lookUps < kManyLookUps || mapped[static_cast<std::size_t>(rank)].exchange(true, std::memory_order_relaxed))
        return;
    platform::mapInForReading(&classPairDeadCardTable[rank][0], sizeof(classPairDeadCardTable[rank]));
    platform::mapInForReading(&classPairDeadSuitTable[deadSuitPosition(rank, 0, 0, 0)],
                              sizeof(classPairDeadSuitTable) / kRankCount);
}

} // namespace tallyforge
