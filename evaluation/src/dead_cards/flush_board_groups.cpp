// The groups of the other cards' ranks on a set of the suit's cards, and on each the pairs of hands whose showdowns
// the flush changes; with the sums over the groups of a set and over the sets of a suit settled.

#include "dead_cards/flush_boards.h"
#include "dead_cards/lane_sums.h"

#include "boards/cancel.h"
#include "evaluator/evaluator.h"

#include <algorithm>
#include <array>

namespace tallyforge::flush_boards {

// Moves the sums gathered over the suit's sets into m_changes, in three layouts: a flushing class
// against tokens, against classes, and against flushing classes. The sums already hold the boards,
// so each is applied once per pair.
void FlushBoards::settleSuit()
{
    // Makes correctAgainstClasses pick each token's class without a card of the suit, the one the
    // sums by token stand for.
    m_needs = 1;
    for (int s = 0; s < 2; ++s) {
        const std::uint32_t* won = m_suitWon[s].data();
        const std::uint32_t* notLost = m_suitNotLost[s].data();
        // A row for each class of the other side, m_lanes[s] wide, so the pointers advance even
        // where nothing was summed.
        for (std::uint32_t c = 0; c < m_sides[1 - s].classes.size(); ++c) {
            const Capable a{c, 0, false};
            for (std::uint32_t live = 0; live < m_sides[s].live.size(); ++live)
                if ((won[live] | notLost[live]) != 0)
                    correctAgainstClasses(s, a, live, won[live], notLost[live], false);
            won += m_lanes[s];
            notLost += m_lanes[s];
        }
    }
    for (int s = 0; s < 2; ++s) {
        // These rows are not padded, so one pointer can run through all the pairs in order.
        const Change* change = m_suitAgainstClass[s].data();
        for (std::uint32_t a = 0; a < m_sides[1 - s].classes.size(); ++a) {
            for (std::uint32_t c = 0; c < m_sides[s].classes.size(); ++c, ++change)
                if ((change->wins | change->notLost) != 0)
                    correctAgainstClass(s, a, c, 1, change->wins, change->notLost);
        }
    }
    const std::size_t row = wholeLanes(m_candidates[1].size());
    for (std::uint32_t c1 = 0; c1 < m_sides[0].classes.size(); ++c1) {
        const std::uint32_t* wins = m_capableWins.data() + c1 * row;
        const std::uint32_t* notLost = m_capableNotLost.data() + c1 * row;
        for (std::size_t place = 0; place < m_candidates[1].size(); ++place) {
            // The sums by place do not test whether the two classes share a card of the suit;
            // capablePairs gives 0 for those pairs here and drops them. Differences between two
            // flushes can be negative, hence the widening.
            const std::uint32_t c2 = m_candidates[1][place].suitClass;
            if ((wins[place] | notLost[place]) != 0)
                correct(std::size_t{c1} * m_columns + c2, capablePairs(c1, c2), widened(wins[place]),
                        widened(notLost[place]));
        }
    }
}

// Turns changes per pair of classes into counts per pair of tokens: each change is multiplied by
// the weighted pairs of hands behind it and by `repeat`. The classes here are those of
// m_tokenSides, and m_kindOf leads from each to its row or column in m_changes.
void FlushBoards::settleTokens(std::uint64_t repeat)
{
    const Side& side1 = m_tokenSides[0];
    const Side& side2 = m_tokenSides[1];
    // Side 2's classes run by token, so block by block.
    m_blockStart.assign(m_blocks + 1, static_cast<std::uint32_t>(side2.classes.size()));
    // Running backwards leaves the lowest index in each block. With classes in blocks 0, 0, 2, 2,
    // 2 this gives 0, 5, 2 and the end mark 5.
    for (std::uint32_t c2 = static_cast<std::uint32_t>(side2.classes.size()); c2-- > 0;)
        m_blockStart[side2.classes[c2].token / m_tokenColumns] = c2;
    // An empty block takes the start of the next one, so its range is empty: 0, 5, 2, 5 becomes 0,
    // 2, 2, 5.
    for (std::size_t block = m_blockStart.size() - 1; block-- > 0;)
        m_blockStart[block] = std::min(m_blockStart[block], m_blockStart[block + 1]);
    for (std::uint32_t c1 = 0; c1 < side1.classes.size(); ++c1) {
        checkStop(m_stop); // every class against every one: a few hundred thousand pairs
        const Change* changes = &m_changes[std::size_t{m_kindOf[0][c1]} * m_columns];
        const std::uint32_t token1 = side1.classes[c1].token;
        // Only classes of the same block meet, and the blocks all add to the same cells. With 10
        // rows, token 23 is row 3 of block 2.
        const std::uint32_t block = token1 / m_tokenRows;
        const std::size_t row = std::size_t{token1 % m_tokenRows} * m_tokenColumns;
        for (std::uint32_t c2 = m_blockStart[block]; c2 < m_blockStart[block + 1]; ++c2) {
            const Change& change = changes[m_kindOf[1][c2]];
            // Tested before tokenClassPairs, whose loop over the hands is the dear part.
            if ((change.wins | change.notLost) == 0)
                continue;
            const std::uint64_t pairs = tokenClassPairs(c1, c2) * repeat;
            const std::size_t cell = row + side2.classes[c2].token % m_tokenColumns;
            // A negative change is held modulo 2^64, and the product and sum wrap to the right
            // count.
            m_counts.wins[cell] += change.wins * pairs;
            m_counts.notLost[cell] += change.notLost * pairs;
        }
    }
}

// Sums the products of the weights over the pairs of hands with no card in common: weights 2 and 3
// add 6, and a pair sharing a card adds nothing. This is where hands that cannot be dealt together
// leave the count.
std::uint64_t FlushBoards::tokenClassPairs(std::uint32_t first, std::uint32_t second) const
{
    const Side& side1 = m_tokenSides[0];
    const Side& side2 = m_tokenSides[1];
    const SuitClass& class1 = side1.classes[first];
    const SuitClass& class2 = side2.classes[second];
    std::uint64_t pairs = 0;
    for (std::uint32_t i = class1.first; i < class1.end; ++i) {
        const Hand& h1 = side1.hands[side1.classHands[i]];
        for (std::uint32_t j = class2.first; j < class2.end; ++j) {
            const Hand& h2 = side2.hands[side2.classHands[j]];
            if ((h1.mask & h2.mask) == 0)
                pairs += std::uint64_t{h1.weight} * h2.weight;
        }
    }
    return pairs;
}

// Summed by class alike: the classes whose hands make no flush and share no card with the set, without
// branches.
void FlushBoards::settleSet()
{
    for (int s = 0; s < 2; ++s) {
        const Side& side = m_sides[s];
        m_rankedMask.resize(side.classes.size());
        // All ones for a class to be counted and zero for the rest, so the sums below need only an
        // AND.
        for (std::size_t c = 0; c < side.classes.size(); ++c)
            m_rankedMask[c] = ranked(side.classes[c]) ? ~std::uint64_t{0} : 0;
        const std::uint32_t* won = m_won[s].data();
        const std::uint32_t* notLost = m_notLost[s].data();
        // The rows of m_won and m_notLost follow the order of m_capable[1 - s], as
        // countAgainstTokens filled them; the list must not change in between.
        for (const Capable& a : m_capable[1 - s]) {
            Change* sums = m_suitAgainstClass[s].data() + std::size_t{a.suitClass} * side.classes.size();
            for (std::uint32_t live = 0; live < side.live.size(); ++live) {
                for (std::uint32_t c = side.classStart[live]; c < side.classStart[live + 1]; ++c) {
                    sums[c].wins += won[live] & m_rankedMask[c];
                    sums[c].notLost += notLost[live] & m_rankedMask[c];
                }
            }
            won += m_lanes[s];
            notLost += m_lanes[s];
        }
    }
}

// Lists each multiset of `left` ranks once, by taking ranks in ascending order and one or more
// cards of each. With two left it goes 0 and 1, 0 and 2, and so on, then 0 twice, then 1 and 2. A
// branch that runs out of ranks counts nothing. With none left at the start, the set fills the
// board and one group with no other cards is counted.
void FlushBoards::forEachOtherRanks(int rank, int left, int taken)
{
    if (left == 0) {
        m_takenCount = taken;
        countGroup(missingRanksPlace());
        return;
    }
    for (; rank < kRanks && taken < kBoardCards; ++rank) {
        for (int count = 1; count <= std::min(m_available[rank], left); ++count) {
            m_taken[taken] = {rank, count};
            forEachOtherRanks(rank + 1, left - count, taken + 1);
        }
    }
}

// Merges the set's ranks and the group's into one ascending list, as multisetPlace requires. Set
// ranks 2, 5, 9 with one 5 and one 7 give 2, 5, 5, 7, 9, whose place is 2 + 15 + 35 + 210 + 1287 =
// 1549.
std::uint32_t FlushBoards::missingRanksPlace() const
{
    int ranks[kBoardCards] = {};
    int size = 0;
    std::uint32_t suitRanks = m_suitRanks;
    // The extra last pass has no other rank to stop at and adds the set's remaining ranks.
    for (int t = 0; t <= m_takenCount; ++t) {
        // Both ascend: the suit's ranks below each other rank first.
        const int below = t < m_takenCount ? m_taken[t].rank : kRanks;
        for (; suitRanks != 0 && __builtin_ctz(suitRanks) < below && size < kBoardCards; suitRanks &= suitRanks - 1)
            ranks[size++] = __builtin_ctz(suitRanks);
        for (int k = 0; t < m_takenCount && k < m_taken[t].count && size < kBoardCards; ++k)
            ranks[size++] = m_taken[t].rank;
    }
    return multisetPlace(ranks, size);
}

// Gives both sides' values by ranks for a group. They depend only on the ranks dealt, not on which
// of them are of the suit, so groups with the same multiset share them through m_valuesAt. Without
// that index they are worked out anew in the same place. The pointer lasts only until the next
// call, as m_values may grow and move.
const std::uint32_t* FlushBoards::valuesOn(std::uint32_t place)
{
    if (m_valuesAt.empty()) {
        m_values.clear();
        valueTokens();
        return m_values.data();
    }
    if (m_valuesAt[place] == kNoPlace) {
        m_valuesAt[place] = static_cast<std::uint32_t>(m_values.size());
        valueTokens();
    }
    return &m_values[m_valuesAt[place]];
}

// Appends a value for each live token, side 1's first and then side 2's. Rank keys add up, so the
// board's key is summed once and each token adds its own.
void FlushBoards::valueTokens()
{
    std::uint64_t key = m_heldKey;
    std::array<int, kRanks> onRank = m_onRank;
    std::uint32_t boardRanks = m_suitRanks;
    for (int suit = 0; suit < kSuits; ++suit)
        boardRanks |= suitRanks(m_held, suit);
    for (std::uint32_t rest = m_suitRanks; rest != 0; rest &= rest - 1) {
        key += rankKeyOf(__builtin_ctz(rest));
        ++onRank[__builtin_ctz(rest)];
    }
    for (int t = 0; t < m_takenCount; ++t) {
        key += rankKeyOf(m_taken[t].rank) * static_cast<std::uint64_t>(m_taken[t].count);
        onRank[m_taken[t].rank] += m_taken[t].count;
        boardRanks |= 1u << m_taken[t].rank;
    }
    // A hand fits beside the board unless it takes a fifth card of a rank: a pair's rank with three out, any with
    // four. Mostly none is, and every token is valued without a test.
    std::uint32_t threeOut = 0;
    std::uint32_t fourOut = 0;
    for (std::uint32_t rest = boardRanks; rest != 0; rest &= rest - 1) {
        const int rank = __builtin_ctz(rest);
        threeOut |= std::uint32_t{onRank[static_cast<std::size_t>(rank)] >= 3} << rank;
        fourOut |= std::uint32_t{onRank[static_cast<std::size_t>(rank)] >= 4} << rank;
    }
    std::size_t at = m_values.size();
    m_values.resize(at + m_sides[0].live.size() + m_sides[1].live.size());
    std::uint32_t* values = m_values.data();
    for (const Side& side : m_sides) {
        if (threeOut == 0) {
            for (std::uint32_t t : side.live)
                values[at++] = handRankOfKey(key + side.key[t]);
            continue;
        }
        for (std::uint32_t t : side.live) {
            // With three nines out, a pair of nines does not fit but a hand with a single nine
            // does. A token that does not fit still gets an entry, so positions stay those of the
            // live tokens.
            const bool pair = side.ranks[t][0] == side.ranks[t][1];
            const bool fits = (side.rankMask[t] & (pair ? threeOut : fourOut)) == 0;
            values[at++] = fits ? handRankOfKey(key + side.key[t]) : kNoValue;
        }
    }
}

int FlushBoards::otherCardsOfRank(const SuitClass& c, int rank)
{
    // A card of the suit is stored as -1 and matches no rank, so a pair counts 2, or 1 if one of
    // its cards is of the suit.
    return (c.otherRank[0] == rank) + (c.otherRank[1] == rank);
}

// The boards of the group that a hand of each class leaves possible: the set's weight times, for
// each other rank, the ways to choose its cards from those left. With three available and one in
// each class, one is left: one way to take one card, none to take two. Cards are taken off as if
// all were different; pairs of hands sharing one are dropped by tokenClassPairs.
std::uint64_t FlushBoards::realisations(const SuitClass& a, const SuitClass& b) const
{
    std::uint64_t boards = m_setWeight;
    for (int t = 0; t < m_takenCount; ++t) {
        const int rank = m_taken[t].rank;
        const int left = m_available[rank] - otherCardsOfRank(a, rank) - otherCardsOfRank(b, rank);
        // Must come before the table is read, as `left` can be negative.
        if (left < m_taken[t].count)
            return 0;
        boards *= kBinomial[left][m_taken[t].count];
    }
    return boards;
}

// Without `realised` the result is just 1 or 0, for callers that bring the number of boards
// themselves.
std::uint64_t FlushBoards::capablePairs(std::uint32_t first, std::uint32_t second, bool realised)
{
    const SuitClass& class1 = m_sides[0].classes[first];
    const SuitClass& class2 = m_sides[1].classes[second];
    if ((class1.suitRanks & class2.suitRanks) != 0)
        return 0; // a card of the suit on both sides
    return realised ? realisations(class1, class2) : 1;
}

void FlushBoards::correct(std::size_t cell, std::uint64_t times, std::uint64_t wins, std::uint64_t notLost)
{
    m_changes[cell].wins += wins * times;
    m_changes[cell].notLost += notLost * times;
}

// Prepares one group and counts it. Classes holding none of its other ranks all meet the same
// number of boards, m_realisedAlone, and can be summed together; the others need their own number
// for each class or pair.
void FlushBoards::countGroup(std::uint32_t place)
{
    if ((++m_groups & 63) == 0)
        checkStop(m_stop);
    m_otherRanks = 0;
    m_realisedAlone = m_setWeight;
    for (int t = 0; t < m_takenCount; ++t) {
        m_otherRanks |= 1u << m_taken[t].rank;
        // With a set weight of 2 and one card taken from three available, this is 2 * 3 = 6.
        m_realisedAlone *= kBinomial[m_available[m_taken[t].rank]][m_taken[t].count];
    }
    // Both pointers come from the same call, since a later one may move the values.
    m_sides[0].value = valuesOn(place);
    m_sides[1].value = m_sides[0].value + m_sides[0].live.size();
    for (int s = 0; s < 2; ++s) {
        for (Capable& a : m_capable[s])
            a.takesOtherRank = (a.otherRanks & m_otherRanks) != 0;
        // The tokens holding a rank of the group's other cards: their hands realise it each their own way,
        // counted pair by pair, and left out of the values of those that realise it alike. Only needed against
        // capable classes of the other side.
        m_takingOtherCount[s] = 0;
        // m_takingClasses then keeps an earlier group's list, which is harmless only because
        // countAgainstTokens is skipped on the same condition below.
        if (m_needs == 0 || m_capable[1 - s].empty())
            continue;
        const Side& side = m_sides[s];
        std::copy(side.value, side.value + side.live.size(), m_alikeValues[s].begin());
        for (std::uint32_t ranks = m_otherRanks; ranks != 0; ranks &= ranks - 1) {
            for (std::uint32_t live : m_withRank[s][__builtin_ctz(ranks)]) {
                // A token with two of the group's ranks comes up twice; once its value is erased
                // it is not listed again. Tokens that do not fit are passed over too.
                if (m_alikeValues[s][live] != kNoValue) {
                    m_alikeValues[s][live] = kNoValue;
                    m_takingOther[s][m_takingOtherCount[s]++] = live;
                }
            }
        }
        listTakingClasses(s);
    }
    // With five cards of the suit on the board every hand makes a flush.
    for (int s = 0; s < 2; ++s)
        if (m_needs > 0 && !m_capable[1 - s].empty())
            countAgainstTokens(s);
    countCapablePairs();
}

// Lists, with their boards, the classes that make no flush but hold one of the group's other
// ranks. The boards allow for this class's cards alone, so they hold only against a flushing class
// that takes none of those ranks.
void FlushBoards::listTakingClasses(int s)
{
    const Side& side = m_sides[s];
    m_takingClasses[s].clear();
    const auto list = [&](std::uint32_t c, std::uint32_t value) {
        std::uint64_t boards = m_setWeight;
        for (int t = 0; t < m_takenCount && boards != 0; ++t) {
            const int left = m_available[m_taken[t].rank] - otherCardsOfRank(side.classes[c], m_taken[t].rank);
            boards = left < m_taken[t].count ? 0 : boards * kBinomial[left][m_taken[t].count];
        }
        if (boards != 0)
            m_takingClasses[s].push_back({value, c, boards});
    };
    for (std::size_t k = 0; k < m_takingOtherCount[s]; ++k) {
        const std::uint32_t live = m_takingOther[s][k];
        if (m_needs == 1) {
            if (side.unsuited[live] != kNoClass)
                list(side.unsuited[live], side.value[live]);
            continue;
        }
        for (std::uint32_t c = side.classStart[live]; c < side.classStart[live + 1]; ++c)
            if (ranked(side.classes[c]))
                list(c, side.value[live]);
    }
}

// Compares flushes with flushes: the change is the result by flush less the result by ranks. Side
// 2's classes are split into those that meet the common number of boards, m_opponents[0], and
// those that need their own, m_opponents[1].
void FlushBoards::countCapablePairs()
{
    const Side& side1 = m_sides[0];
    const std::size_t row = wholeLanes(m_candidates[1].size());
    m_opponents[0].clear();
    m_opponents[1].clear();
    for (const Capable& b : m_capable[1]) {
        const std::uint32_t ranked2 = m_sides[1].value[b.live];
        if (ranked2 != kNoValue)
            m_opponents[b.takesOtherRank ? 1 : 0].push_back({b.value, ranked2, b.suitClass, b.place});
    }
    const bool summing = m_summed || m_acrossSets;
    // Summed by place in vector lanes, after listing the places once, where that is dearer to do one by one: an
    // opponent summed apart costs about three places summed in lanes, listing a place two.
    const std::size_t rows = m_capable[0].size();
    // With 10 rows and 40 opponents, 1200 is set against 12 per place: 90 places (1080) are summed
    // in lanes, 120 (1440) are not.
    const bool dense = summing && rows * m_opponents[0].size() * 3 > m_placesFlushing * (2 + rows);
    if (dense) {
        // A flush's value depends on the suit's cards and not on the group's other ranks, so the
        // values serve for as long as the set stays the same.
        if (!m_flushesValued) {
            const std::uint32_t boardRanks = suitRanks(m_held, m_suit) | m_suitRanks;
            m_flushAt.resize(wholeLanes(m_placesFlushing));
            for (std::uint32_t place = 0; place < m_placesFlushing; ++place)
                m_flushAt[place] = flushHandRank[boardRanks | m_candidates[1][place].suitRanks];
            m_flushesValued = true;
        }
        // By place among side 2's candidates: the boards each realises alike with a class of side 1 that does
        // too (none where it may not flush, is not dealt or realises it its own way), and its value by ranks.
        // Padded to whole lanes with places of no boards.
        m_boardsAt.assign(wholeLanes(m_placesFlushing), 0);
        m_rankedAt.resize(m_boardsAt.size());
        for (std::uint32_t place = 0; place < m_placesFlushing; ++place) {
            const Capable& b = m_candidates[1][place];
            m_rankedAt[place] = m_sides[1].value[b.live];
            const bool alike =
                (b.suitRanks & m_suitRanks) == 0 && (b.otherRanks & m_otherRanks) == 0 && m_rankedAt[place] != kNoValue;
            m_boardsAt[place] = alike ? static_cast<std::uint32_t>(m_realisedAlone) : 0;
        }
    }
    for (const Capable& a : m_capable[0]) {
        const std::uint32_t ranked1 = side1.value[a.live];
        if (ranked1 == kNoValue)
            continue;
        if (summing && !a.takesOtherRank) {
            std::uint32_t* wins = m_capableWins.data() + a.suitClass * row;
            std::uint32_t* notLost = m_capableNotLost.data() + a.suitClass * row;
            if (dense) {
                sumAgainstFlushes(m_boardsAt.data(), m_flushAt.data(), m_rankedAt.data(), m_boardsAt.size(), a.value,
                                  ranked1, wins, notLost);
            } else {
                const auto boards = static_cast<std::uint32_t>(m_realisedAlone);
                for (const Opponent& b : m_opponents[0]) {
                    // Each comparison becomes a mask of all ones or none. On 6 boards, a flush
                    // that wins where the ranks lost adds 6; one that loses where the ranks won
                    // takes 6 away, leaving 2^32 - 6.
                    wins[b.place] += (boards & (0u - (a.value > b.value))) - (boards & (0u - (ranked1 > b.ranked)));
                    notLost[b.place] +=
                        (boards & (0u - (a.value >= b.value))) - (boards & (0u - (ranked1 >= b.ranked)));
                }
            }
        } else {
            // Reached when nothing is being summed or when this class takes one of the other
            // ranks; in the latter case even the opponents in m_opponents[0] need their boards
            // counted by pair.
            correctCapablePairs(a, ranked1, m_opponents[0], !a.takesOtherRank);
        }
        correctCapablePairs(a, ranked1, m_opponents[1], false);
    }
}

// Reads a 32-bit sum as signed before widening, so 2^32 - 6 becomes -6 modulo 2^64 and not a large
// gain. The true sum must fit in 32 signed bits.
std::uint64_t FlushBoards::widened(std::uint32_t sum)
{
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(sum)));
}

void FlushBoards::correctCapablePairs(const Capable& a, std::uint32_t ranked1, const std::vector<Opponent>& opponents,
                                      bool alike)
{
    const std::size_t row = std::size_t{a.suitClass} * m_columns;
    for (const Opponent& b : opponents) {
        // Each difference is -1, 0 or 1. Where the ranks won and the flushes tie, wins falls by 1
        // and notLost stays.
        const auto wins = static_cast<std::uint64_t>((a.value > b.value) - (ranked1 > b.ranked));
        const auto notLost = static_cast<std::uint64_t>((a.value >= b.value) - (ranked1 >= b.ranked));
        if ((wins | notLost) != 0)
            correct(row + b.suitClass,
                    alike ? capablePairs(a.suitClass, b.suitClass) * m_realisedAlone
                          : capablePairs(a.suitClass, b.suitClass, true),
                    wins, notLost);
    }
}

// Changes are stored as side 1 sees them, but `won` and `notLost` come from the flushing class. If
// that is on side 2 and a tie becomes its win (1 and 0), side 1's wins stay and its notLost falls
// by 1.
void FlushBoards::correctAgainstClass(int s, std::uint32_t capable, std::uint32_t c, std::uint64_t times,
                                      std::uint64_t won, std::uint64_t notLost)
{
    if (s == 1)
        correct(std::size_t{capable} * m_columns + c, times, won, notLost);
    else // side 1 loses what side 2 wins, and no longer wins what side 2 ties
        correct(std::size_t{c} * m_columns + capable, times, ~notLost + 1, ~won + 1);
}

// Applies one token's change to each of its classes that make no flush. With `realised` the change
// is for one board and is multiplied by the boards of each pair; otherwise the boards are already
// in it.
void FlushBoards::correctAgainstClasses(int s, const Capable& a, std::uint32_t live, std::uint64_t won,
                                        std::uint64_t notLost, bool realised)
{
    const Side& side = m_sides[s];
    const SuitClass& capable = m_sides[1 - s].classes[a.suitClass];
    const auto against = [&](std::uint32_t c) {
        const std::uint64_t times = realised ? realisations(capable, side.classes[c]) : 1;
        if (times != 0)
            correctAgainstClass(s, a.suitClass, c, times, won, notLost);
    };
    if (m_needs == 1) {
        // Only the hands holding no card of the suit make no flush.
        if (side.unsuited[live] != kNoClass)
            against(side.unsuited[live]);
        return;
    }
    for (std::uint32_t c = side.classStart[live]; c < side.classStart[live + 1]; ++c)
        if (ranked(side.classes[c]))
            against(c);
}

// Counts what flushing classes of the other side gain against side s's hands that make no flush.
// The gains go to one of three places: the set's rows, for settleSet; the suit's rows, for
// settleSuit; or straight to the pairs of classes.
void FlushBoards::countAgainstTokens(int s)
{
    const Side& side = m_sides[s];
    const Side& other = m_sides[1 - s];
    const std::size_t tokens = side.live.size();
    const std::uint32_t* values = side.value;
    const std::uint32_t* alikeValues = m_alikeValues[s].data();
    std::uint32_t* won = m_won[s].data();
    std::uint32_t* notLost = m_notLost[s].data();
    for (const Capable& a : m_capable[1 - s]) {
        const std::uint32_t played = a.value;
        const std::uint32_t ranked = other.value[a.live];
        std::uint32_t* wonHere = won;
        std::uint32_t* notLostHere = notLost;
        if (m_summed) {
            // Moved on before the test for a missing value, so a skipped class still takes up its
            // row.
            won += m_lanes[s];
            notLost += m_lanes[s];
        } else if (m_acrossSets) {
            wonHere = m_suitWon[s].data() + std::size_t{a.suitClass} * m_lanes[s];
            notLostHere = m_suitNotLost[s].data() + std::size_t{a.suitClass} * m_lanes[s];
        }
        if (ranked == kNoValue)
            continue;
        // Won besides where the token's value is at least the class's by ranks and below its flush; not lost
        // besides where it is above the first and at most the second.
        if (!a.takesOtherRank) {
            // Without branches: which side of the two bounds a token's value falls is as good as random.
            if (m_summed || m_acrossSets) {
                // Tokens holding one of the group's ranks have no value in this list and gain
                // nothing here; the loop over m_takingClasses adds them with their own boards.
                sumBetween(alikeValues, static_cast<std::uint32_t>(m_realisedAlone), m_lanes[s], ranked, played,
                           wonHere, notLostHere);
            } else {
                // The set fills the board: one board, as often as it counts.
                for (std::uint32_t live = 0; live < tokens; ++live) {
                    const std::uint32_t value = values[live];
                    // With 300 by ranks and a flush of 700, a token at 300 turns from a tie to a
                    // win, one at 500 from a loss to a win, and one at 700 from a loss to a tie.
                    // Tokens at 200 or 800 change nothing, nor does kNoValue, which lies above
                    // every flush.
                    const bool wins = ranked <= value && value < played;
                    const bool ties = ranked < value && value <= played;
                    if (wins || ties)
                        correctAgainstClasses(s, a, live, wins * m_setWeight, ties * m_setWeight, false);
                }
            }
        }
        if (!a.takesOtherRank) {
            for (const TakingClass& c : m_takingClasses[s]) {
                const bool wins = ranked <= c.value && c.value < played;
                const bool ties = ranked < c.value && c.value <= played;
                if (wins || ties)
                    correctAgainstClass(s, a.suitClass, c.suitClass, c.boards, wins, ties);
            }
            continue;
        }
        // This class takes one of the group's ranks itself, so the boards differ by opponent: the
        // full values are used and realisations counts each pair.
        for (std::uint32_t live = 0; live < tokens; ++live) {
            const std::uint32_t value = values[live];
            const bool wins = ranked <= value && value < played;
            const bool ties = ranked < value && value <= played;
            if (wins || ties)
                correctAgainstClasses(s, a, live, wins, ties, true);
        }
    }
}

} // namespace tallyforge::flush_boards
