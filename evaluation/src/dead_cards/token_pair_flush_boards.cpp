#include "dead_cards/token_pair_flush_boards.h"

#include "boards/cancel.h"
#include "evaluator/evaluator.h"
#include "evaluator/rank_counting.h"

#include <algorithm>
#include <array>

namespace tallyforge {

namespace {

using namespace rank_counting;

constexpr BoardType kDeck = (BoardType{1} << kDeckSize) - 1;
// The value of a token whose hands do not fit beside a group's ranks: above every other, so no showdown against it
// changes.
constexpr std::uint32_t kNoValue = ~0u;

// Binomials C(n, k) for n < 18, k <= 5: the places of the multisets of up to five ranks.
constexpr std::array<std::array<std::uint32_t, kBoardCards + 1>, 18> placeBinomials()
{
    std::array<std::array<std::uint32_t, kBoardCards + 1>, 18> c{};
    for (std::size_t n = 0; n < c.size(); ++n) {
        c[n][0] = 1;
        for (std::size_t k = 1; k <= kBoardCards; ++k)
            c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
    }
    return c;
}
constexpr auto kPlaceBinomial = placeBinomials();

// The place of a multiset of ranks among all of its size, from its ranks in ascending order: rank i plus i rises
// strictly, a combination numbered by its binomials.
std::uint32_t multisetPlace(const int* ranks, int size)
{
    std::uint32_t place = 0;
    for (int i = 0; i < size; ++i)
        place += kPlaceBinomial[static_cast<std::size_t>(ranks[i] + i)][static_cast<std::size_t>(i + 1)];
    return place;
}

std::uint32_t multisetCount(int size)
{
    return kPlaceBinomial[static_cast<std::size_t>(kRanks + size - 1)][static_cast<std::size_t>(size)];
}

// The values by ranks of a correction, left to the thread's next one: fresh pages for every correction cost more
// than valuing. Corrections never nest on a thread. Beyond a megabyte (wide ranges on both sides) they are freed.
constexpr std::size_t kKeptValues = std::size_t{1} << 18;

std::vector<std::uint32_t>& valuesOfThread()
{
    thread_local std::vector<std::uint32_t> values;
    return values;
}

struct Hand
{
    BoardType mask;
    std::uint32_t weight;
    std::uint32_t token;
    std::uint8_t rank[2];
    std::uint8_t suit[2];
    std::uint8_t ofSuit; // its cards of the suit looked at
};

// The hands of one token that hold the same cards of the suit looked at: on a set of the suit's cards they all make
// the same flush, or none.
struct SuitClass
{
    std::uint32_t token;
    std::uint32_t live;       // the token's place among the live ones
    std::uint32_t suitRanks;  // the ranks of its cards of the suit
    std::uint32_t otherRanks; // the ranks of its cards of the other suits
    int otherRank[2];         // the same by card, -1 for a card of the suit (a pair's two may share a rank)
    int ofSuit;
    std::uint64_t weight;
    std::uint32_t first; // its hands in Side::classHands
    std::uint32_t end;
};

constexpr std::uint32_t kNoClass = ~0u;

// One side's hands grouped by token (row or column): token t's are [start[t], start[t + 1]).
struct Side
{
    std::vector<Hand> hands;
    std::vector<std::uint32_t> start;
    std::vector<std::uint64_t> key;        // by token: the rank key of its two ranks
    std::vector<std::array<int, 2>> ranks; // by token: its two ranks, the lower first (equal for a pair)
    std::vector<std::uint32_t> rankMask;   // by token
    std::vector<std::uint32_t> live;       // the tokens holding hands
    // For the suit looked at: the live tokens' hands by their cards of the suit.
    std::vector<SuitClass> classes; // by live token, with classStart
    std::vector<std::uint32_t> classStart;
    std::vector<std::uint32_t> classHands;
    std::vector<std::uint32_t> unsuited; // by live token: its class holding no card of the suit, or kNoClass
    // By live token, for the current group: its value by ranks (in FlushBoards::m_values).
    const std::uint32_t* value = nullptr;
};

Side sideOf(const std::vector<SweepEntry>& entries, int tokens)
{
    std::vector<std::vector<Hand>> byToken(static_cast<std::size_t>(tokens));
    for (const SweepEntry& e : entries) {
        const HandCards& cards = handCards(e.hand);
        byToken[e.group].push_back(
            {cards.mask,
             e.weight,
             e.group,
             {static_cast<std::uint8_t>(cards.first % kRanks), static_cast<std::uint8_t>(cards.second % kRanks)},
             {static_cast<std::uint8_t>(cards.first / kRanks), static_cast<std::uint8_t>(cards.second / kRanks)},
             0});
    }
    Side side;
    for (std::uint32_t t = 0; t < byToken.size(); ++t) {
        const std::vector<Hand>& hands = byToken[t];
        side.start.push_back(static_cast<std::uint32_t>(side.hands.size()));
        side.hands.insert(side.hands.end(), hands.begin(), hands.end());
        const int low = hands.empty() ? 0 : std::min(hands.front().rank[0], hands.front().rank[1]);
        const int high = hands.empty() ? 0 : std::max(hands.front().rank[0], hands.front().rank[1]);
        side.key.push_back(rankKeyOf(low) + rankKeyOf(high));
        side.ranks.push_back({low, high});
        side.rankMask.push_back(1u << low | 1u << high);
        if (!hands.empty())
            side.live.push_back(t);
    }
    side.start.push_back(static_cast<std::uint32_t>(side.hands.size()));
    return side;
}

// A class of hands that make a flush on the current set of the suit's cards, with their value.
struct Capable
{
    std::uint32_t suitClass;
    std::uint32_t value;
    bool takesOtherRank; // on the current group: a card of the other suits of a rank of the group's other cards
    // Copied from the class: read for every group.
    std::uint32_t live = 0;
    std::uint32_t otherRanks = 0;
    std::uint32_t suitRanks = 0;
    std::uint32_t place = 0; // among the side's candidates
};

// A capable class of side 2 on the current group: its flush, its value by ranks, its class and its place among the
// candidates.
struct Opponent
{
    std::uint32_t value;
    std::uint32_t ranked;
    std::uint32_t suitClass;
    std::uint32_t place;
};

// Differences in showdowns won and not lost (modulo 2^64: a count taken back is its negation).
struct Change
{
    std::uint64_t wins = 0;
    std::uint64_t notLost = 0;
};

// A rank of the other cards' multiset and how many of the board's cards have it.
struct Taken
{
    int rank;
    int count;
};

// One side's tokens and weights by hand: each hand's pairs of them in order, [start[h], start[h + 1]).
struct ListingsByHand
{
    std::vector<std::uint32_t> start;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> listings;

    explicit ListingsByHand(const std::vector<SweepEntry>& entries) : start(kHandCount + 1, 0), listings(entries.size())
    {
        for (const SweepEntry& e : entries)
            ++start[e.hand + 1u];
        for (std::size_t h = 0; h < kHandCount; ++h)
            start[h + 1] += start[h];
        std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
        for (const SweepEntry& e : entries)
            listings[next[e.hand]++] = {e.group, e.weight};
        for (std::size_t h = 0; h < kHandCount; ++h)
            std::sort(listings.begin() + start[h], listings.begin() + start[h + 1]);
    }

    // Whether renaming the suits lists every hand's renaming as the hand is listed.
    bool keptBy(const SuitPermutation& renaming) const
    {
        for (int h = 0; h < kHandCount; ++h) {
            if (start[h] == start[h + 1u])
                continue;
            const int renamed = handNumberOfMask(permuteSuits(handCards(h).mask, renaming));
            if (!std::equal(listings.begin() + start[h], listings.begin() + start[h + 1u],
                            listings.begin() + start[renamed], listings.begin() + start[renamed + 1u]))
                return false;
        }
        return true;
    }
};

class FlushBoards
{
public:
    FlushBoards(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int rows, int columns,
                BoardType held, BoardType unused, TokenPairCounts& counts, volatile bool& stop)
        : m_sides{sideOf(side1, rows), sideOf(side2, columns)}, m_columns(static_cast<std::uint32_t>(columns)),
          m_held(held), m_free(kDeck & ~(held | unused)), m_missing(kBoardCards - __builtin_popcountll(held)),
          m_counts(counts), m_changes(counts.wins.size()), m_stop(stop), m_valuesAt(multisetCount(m_missing), kNoPlace)
    {
        for (BoardType rest = held; rest != 0; rest &= rest - 1)
            m_heldKey += rankKeyOf(__builtin_ctzll(rest) % kRanks);
        for (int card = 0; card < kDeckSize; ++card)
            m_onRank[card % kRanks] += (held >> card & 1) != 0;
        for (int s = 0; s < 2; ++s) {
            const Side& side = m_sides[s];
            m_takingOther[s].resize(side.live.size());
            for (std::uint32_t live = 0; live < side.live.size(); ++live)
                for (std::uint32_t ranks = side.rankMask[side.live[live]]; ranks != 0; ranks &= ranks - 1)
                    m_withRank[s][__builtin_ctz(ranks)].push_back(live);
        }
        // Every multiset may be met: growing the values as they come would copy them again and again.
        m_values.clear();
        m_values.reserve(m_valuesAt.size() * (m_sides[0].live.size() + m_sides[1].live.size()));
    }

    ~FlushBoards()
    {
        if (m_values.capacity() > kKeptValues)
            std::vector<std::uint32_t>().swap(m_values);
    }

    FlushBoards(const FlushBoards&) = delete;
    FlushBoards& operator=(const FlushBoards&) = delete;

    // `side1` and `side2` as given to the constructor.
    void count(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2)
    {
        if (m_sides[0].live.empty() || m_sides[1].live.empty())
            return;
        // A suit that swapped with another keeps the held cards, the free ones and both sides' listings corrects
        // by the other's corrections renamed: the same in every cell. Each such set of suits is counted once.
        int times[kSuits] = {1, 1, 1, 1};
        for (int suit = 1; suit < kSuits; ++suit) {
            for (int other = 0; other < suit; ++other) {
                if (times[other] > 0 && swapKeepsAll(other, suit, side1, side2)) {
                    ++times[other];
                    times[suit] = 0;
                    break;
                }
            }
        }
        for (int suit = 0; suit < kSuits; ++suit) {
            if (times[suit] == 0)
                continue;
            std::fill(m_changes.begin(), m_changes.end(), Change{});
            countSuit(suit);
            const auto repeat = static_cast<std::uint64_t>(times[suit]);
            for (std::size_t cell = 0; cell < m_changes.size(); ++cell) {
                m_counts.wins[cell] += m_changes[cell].wins * repeat;
                m_counts.notLost[cell] += m_changes[cell].notLost * repeat;
            }
        }
    }

private:
    static constexpr std::uint32_t kNoPlace = ~0u;

    bool swapKeepsAll(int first, int second, const std::vector<SweepEntry>& side1,
                      const std::vector<SweepEntry>& side2)
    {
        SuitPermutation swap{0, 1, 2, 3};
        std::swap(swap[static_cast<std::size_t>(first)], swap[static_cast<std::size_t>(second)]);
        if (permuteSuits(m_held, swap) != m_held || permuteSuits(m_free, swap) != m_free)
            return false;
        if (m_listings.empty()) {
            m_listings.emplace_back(side1);
            m_listings.emplace_back(side2);
        }
        return m_listings[0].keptBy(swap) && m_listings[1].keptBy(swap);
    }

    static constexpr std::uint64_t kUnknown = ~std::uint64_t{0};

    void countSuit(int suit)
    {
        m_suit = suit;
        const BoardType suitCards = kSuitCards << (kRanks * suit);
        int mostHeld = 0;
        for (Side& side : m_sides) {
            for (Hand& h : side.hands) {
                h.ofSuit = static_cast<std::uint8_t>(__builtin_popcountll(h.mask & suitCards));
                mostHeld = std::max<int>(mostHeld, h.ofSuit);
            }
            classify(side);
        }
        for (int s = 0; s < 2; ++s) {
            // Each class as it would be capable, its cards of the suit in place of its value.
            const std::vector<SuitClass>& classes = m_sides[s].classes;
            m_candidates[s].clear();
            for (std::uint32_t c = 0; c < classes.size(); ++c)
                m_candidates[s].push_back({c, static_cast<std::uint32_t>(classes[c].ofSuit), false, classes[c].live,
                                           classes[c].otherRanks, classes[c].suitRanks});
            std::stable_sort(m_candidates[s].begin(), m_candidates[s].end(),
                             [](const Capable& a, const Capable& b) { return a.value > b.value; });
            for (std::uint32_t place = 0; place < m_candidates[s].size(); ++place)
                m_candidates[s][place].place = place;
            m_capable[s].reserve(m_sides[s].classes.size());
        }
        m_classPairs.assign(m_sides[0].classes.size() * m_sides[1].classes.size(), kUnknown);
        for (int rank = 0; rank < kRanks; ++rank) {
            m_available[rank] = 0;
            for (int other = 0; other < kSuits; ++other)
                m_available[rank] += other != suit && (m_free >> (kRanks * other + rank) & 1);
        }
        m_heldOfSuit = __builtin_popcountll(m_held & suitCards);
        // Board cards of the suit a hand needs for a flush: five less those it holds, never fewer than three.
        const int needed = std::max(3, kBoardCards - mostHeld) - m_heldOfSuit;
        std::vector<int> ofSuit;
        for (int rank = 0; rank < kRanks; ++rank)
            if (m_free >> (kRanks * suit + rank) & 1)
                ofSuit.push_back(rank);
        m_suitSummed = false;
        for (int taken = std::max(needed, 0); taken <= m_missing; ++taken)
            forEachSuitSet(ofSuit, 0, taken, 0);
        if (m_suitSummed)
            settleSuit();
    }

    // Each live token's hands by their cards of the suit.
    void classify(Side& side) const
    {
        side.classes.clear();
        side.classStart.clear();
        side.classHands.clear();
        side.unsuited.assign(side.live.size(), kNoClass);
        for (std::uint32_t live = 0; live < side.live.size(); ++live) {
            const std::uint32_t t = side.live[live];
            const std::size_t firstClass = side.classes.size();
            side.classStart.push_back(static_cast<std::uint32_t>(firstClass));
            std::vector<std::vector<std::uint32_t>> members;
            for (std::uint32_t i = side.start[t]; i < side.start[t + 1]; ++i) {
                const Hand& h = side.hands[i];
                const std::uint32_t ranks = suitRanks(h.mask, m_suit);
                std::size_t c = firstClass;
                while (c < side.classes.size() && side.classes[c].suitRanks != ranks)
                    ++c;
                if (c == side.classes.size()) {
                    std::uint32_t other = 0;
                    int otherRank[2];
                    for (int card = 0; card < 2; ++card) {
                        otherRank[card] = h.suit[card] != m_suit ? h.rank[card] : -1;
                        other |= h.suit[card] != m_suit ? 1u << h.rank[card] : 0;
                    }
                    side.classes.push_back({t, live, ranks, other, {otherRank[0], otherRank[1]}, h.ofSuit, 0, 0, 0});
                    members.emplace_back();
                }
                side.classes[c].weight += h.weight;
                members[c - firstClass].push_back(i);
            }
            for (std::size_t c = firstClass; c < side.classes.size(); ++c) {
                if (side.classes[c].suitRanks == 0)
                    side.unsuited[live] = static_cast<std::uint32_t>(c);
                side.classes[c].first = static_cast<std::uint32_t>(side.classHands.size());
                side.classHands.insert(side.classHands.end(), members[c - firstClass].begin(),
                                       members[c - firstClass].end());
                side.classes[c].end = static_cast<std::uint32_t>(side.classHands.size());
            }
        }
        side.classStart.push_back(static_cast<std::uint32_t>(side.classes.size()));
    }

    // Every set of `left` more ranks of the suit from ofSuit[first..], added to `ranks`.
    void forEachSuitSet(const std::vector<int>& ofSuit, std::size_t first, int left, std::uint32_t ranks)
    {
        if (left == 0) {
            countSuitSet(ranks);
            return;
        }
        for (std::size_t i = first; i + static_cast<std::size_t>(left) <= ofSuit.size(); ++i)
            forEachSuitSet(ofSuit, i + 1, left - 1, ranks | 1u << ofSuit[i]);
    }

    // Whether a class's hands make no flush and share no card with the suit set: their showdowns were counted by
    // ranks.
    bool ranked(const SuitClass& c) const { return c.ofSuit < m_needs && (c.suitRanks & m_suitRanks) == 0; }

    // The boards whose free cards of the suit have `ranks`.
    void countSuitSet(std::uint32_t ranks)
    {
        m_suitRanks = ranks;
        m_needs = kBoardCards - m_heldOfSuit - __builtin_popcount(ranks);
        const std::uint32_t boardRanks = suitRanks(m_held, m_suit) | ranks;
        for (int s = 0; s < 2; ++s) {
            m_capable[s].clear();
            // Those holding the most cards of the suit first.
            for (const Capable& candidate : m_candidates[s]) {
                if (static_cast<int>(candidate.value) < m_needs)
                    break;
                if ((candidate.suitRanks & ranks) == 0) {
                    m_capable[s].push_back(candidate);
                    m_capable[s].back().value = flushHandRank[boardRanks | candidate.suitRanks];
                }
            }
        }
        // Side 2's candidates that may flush, for the sums of capable pairs; their flushes by place when first
        // needed.
        m_placesFlushing = 0;
        while (m_placesFlushing < m_candidates[1].size() &&
               static_cast<int>(m_candidates[1][m_placesFlushing].value) >= m_needs)
            ++m_placesFlushing;
        m_flushesValued = false;
        if (m_capable[0].empty() && m_capable[1].empty())
            return;
        // Each capable class against each live token of the other side, and each capable pair: the differences
        // summed, each times the boards realising it, then multiplied once by the pairs of hands that meet. Where
        // only hands holding no card of the suit make no flush, the pairs that meet are the same on every set of the
        // suit: summed over the suit's sets. Elsewhere summed over the groups of the set (pairs of capable classes,
        // which meet alike on every set, over the suit's sets), but for a set whose cards fill the board (one
        // group): straight to the cells, as cheap for a few tokens.
        const int size = __builtin_popcount(ranks);
        if (!m_suitSummed) {
            m_suitSummed = true;
            for (int s = 0; s < 2; ++s) {
                const std::size_t size = m_sides[1 - s].classes.size() * m_sides[s].live.size();
                m_suitWon[s].assign(size, 0);
                m_suitNotLost[s].assign(size, 0);
            }
            m_capableWins.assign(m_sides[0].classes.size() * m_sides[1].classes.size(), 0);
            m_capableNotLost.assign(m_capableWins.size(), 0);
            for (int s = 0; s < 2; ++s)
                m_suitAgainstClass[s].assign(m_sides[1 - s].classes.size() * m_sides[s].classes.size(), Change{});
        }
        m_acrossSets = m_needs <= 1;
        m_summed = !m_acrossSets && size < m_missing;
        if (m_summed) {
            for (int s = 0; s < 2; ++s) {
                const std::size_t size = m_capable[1 - s].size() * m_sides[s].live.size();
                m_won[s].assign(size, 0);
                m_notLost[s].assign(size, 0);
            }
        }
        forEachOtherRanks(0, m_missing - size, 0);
        if (m_summed)
            settleSet();
    }

    // The differences summed over the sets of the suit times the pairs of hands they concern.
    void settleSuit()
    {
        m_needs = 1;
        for (int s = 0; s < 2; ++s) {
            const std::uint32_t* won = m_suitWon[s].data();
            const std::uint32_t* notLost = m_suitNotLost[s].data();
            for (std::uint32_t c = 0; c < m_sides[1 - s].classes.size(); ++c) {
                const Capable a{c, 0, false};
                for (std::uint32_t live = 0; live < m_sides[s].live.size(); ++live, ++won, ++notLost)
                    if ((*won | *notLost) != 0)
                        correctAgainstToken(s, a, live, meeting(s, live, a), *won, *notLost);
            }
        }
        for (int s = 0; s < 2; ++s) {
            const Change* change = m_suitAgainstClass[s].data();
            for (std::uint32_t a = 0; a < m_sides[1 - s].classes.size(); ++a) {
                for (std::uint32_t c = 0; c < m_sides[s].classes.size(); ++c, ++change)
                    if ((change->wins | change->notLost) != 0)
                        correctAgainstToken(s, {a, 0, false}, m_sides[s].classes[c].live,
                                            s == 0 ? classPairs(c, a) : classPairs(a, c), change->wins,
                                            change->notLost);
            }
        }
        const std::uint32_t* wins = m_capableWins.data();
        const std::uint32_t* notLost = m_capableNotLost.data();
        for (std::uint32_t c1 = 0; c1 < m_sides[0].classes.size(); ++c1) {
            for (const Capable& b : m_candidates[1]) {
                if ((*wins | *notLost) != 0)
                    correct(std::size_t{m_sides[0].classes[c1].token} * m_columns + m_sides[1].classes[b.suitClass].token,
                            capablePairs(c1, b.suitClass), widened(*wins), widened(*notLost));
                ++wins;
                ++notLost;
            }
        }
    }

    // The summed differences of the set times the pairs of hands they concern.
    // Summed by class of the token: the classes whose hands make no flush and share no card with the set, without
    // branches.
    void settleSet()
    {
        for (int s = 0; s < 2; ++s) {
            const Side& side = m_sides[s];
            m_rankedMask.resize(side.classes.size());
            for (std::size_t c = 0; c < side.classes.size(); ++c)
                m_rankedMask[c] = ranked(side.classes[c]) ? ~std::uint64_t{0} : 0;
            const std::uint32_t* won = m_won[s].data();
            const std::uint32_t* notLost = m_notLost[s].data();
            for (const Capable& a : m_capable[1 - s]) {
                Change* sums = m_suitAgainstClass[s].data() + std::size_t{a.suitClass} * side.classes.size();
                for (std::uint32_t live = 0; live < side.live.size(); ++live, ++won, ++notLost) {
                    for (std::uint32_t c = side.classStart[live]; c < side.classStart[live + 1]; ++c) {
                        sums[c].wins += *won & m_rankedMask[c];
                        sums[c].notLost += *notLost & m_rankedMask[c];
                    }
                }
            }
        }
    }

    // Every multiset of `left` more ranks of the other suits from `rank` on, `taken` ranks of it so far.
    void forEachOtherRanks(int rank, int left, int taken)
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

    // The place of the missing ranks (the suit set's and the other cards') among the multisets of their size.
    std::uint32_t missingRanksPlace() const
    {
        int ranks[kBoardCards] = {};
        int size = 0;
        std::uint32_t suitRanks = m_suitRanks;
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

    // The values by ranks of every live token of both sides (side 1 first) on the boards of a multiset of missing
    // ranks, valued the first time it is met.
    const std::uint32_t* valuesOn(std::uint32_t place)
    {
        if (m_valuesAt[place] == kNoPlace) {
            m_valuesAt[place] = static_cast<std::uint32_t>(m_values.size());
            std::uint64_t key = m_heldKey;
            std::array<int, kRanks> onRank = m_onRank;
            for (std::uint32_t rest = m_suitRanks; rest != 0; rest &= rest - 1) {
                key += rankKeyOf(__builtin_ctz(rest));
                ++onRank[__builtin_ctz(rest)];
            }
            for (int t = 0; t < m_takenCount; ++t) {
                key += rankKeyOf(m_taken[t].rank) * static_cast<std::uint64_t>(m_taken[t].count);
                onRank[m_taken[t].rank] += m_taken[t].count;
            }
            for (const Side& side : m_sides) {
                for (std::uint32_t t : side.live) {
                    const auto [low, high] = side.ranks[t];
                    const bool fits = low == high ? onRank[low] <= 2 : onRank[low] <= 3 && onRank[high] <= 3;
                    m_values.push_back(fits ? handRankOfKey(key + side.key[t]) : kNoValue);
                }
            }
        }
        return &m_values[m_valuesAt[place]];
    }

    // The cards of the other suits a class's hands hold of `rank`.
    static int otherCardsOfRank(const SuitClass& c, int rank)
    {
        return (c.otherRank[0] == rank) + (c.otherRank[1] == rank);
    }

    // The boards of the group that the hands of classes a and b (sharing no card with each other or the suit set)
    // meet on: a class's hands hold the same cards of the suit, so the same ranks of the other suits.
    std::uint64_t realisations(const SuitClass& a, const SuitClass& b) const
    {
        std::uint64_t boards = 1;
        for (int t = 0; t < m_takenCount; ++t) {
            const int rank = m_taken[t].rank;
            const int left = m_available[rank] - otherCardsOfRank(a, rank) - otherCardsOfRank(b, rank);
            if (left < m_taken[t].count)
                return 0;
            boards *= kBinomial[left][m_taken[t].count];
        }
        return boards;
    }

    // The pairs of hands of class `first` of side 1 and class `second` of side 2 sharing no card, weights
    // multiplied: counted the first time asked for the suit, the same for every set of it.
    std::uint64_t classPairs(std::uint32_t first, std::uint32_t second)
    {
        std::uint64_t& pairs = m_classPairs[std::size_t{first} * m_sides[1].classes.size() + second];
        if (pairs != kUnknown)
            return pairs;
        const Side& side1 = m_sides[0];
        const Side& side2 = m_sides[1];
        const SuitClass& class1 = side1.classes[first];
        const SuitClass& class2 = side2.classes[second];
        pairs = 0;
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

    // The pairs of hands of a live token of side `s` that make no flush and of the capable class `a` of the other
    // side, sharing no card with each other or the suit set; each times the boards of the group it meets on when
    // `realised` (where they take cards of the group's other ranks, each class pair realises them its own way).
    std::uint64_t meeting(int s, std::uint32_t live, const Capable& a, bool realised = false)
    {
        const Side& side = m_sides[s];
        const SuitClass& capable = m_sides[1 - s].classes[a.suitClass];
        if (m_needs == 1) {
            // Only the hands holding no card of the suit make no flush.
            const std::uint32_t c = side.unsuited[live];
            if (c == kNoClass)
                return 0;
            const std::uint64_t meet = s == 0 ? classPairs(c, a.suitClass) : classPairs(a.suitClass, c);
            return realised && meet != 0 ? meet * realisations(capable, side.classes[c]) : meet;
        }
        std::uint64_t pairs = 0;
        for (std::uint32_t c = side.classStart[live]; c < side.classStart[live + 1]; ++c) {
            if (!ranked(side.classes[c]))
                continue;
            const std::uint64_t meet = s == 0 ? classPairs(c, a.suitClass) : classPairs(a.suitClass, c);
            pairs += realised && meet != 0 ? meet * realisations(capable, side.classes[c]) : meet;
        }
        return pairs;
    }

    // The pairs of hands of two capable classes (side 1, side 2) sharing no card; each times the boards of the group
    // it meets on when `realised`.
    std::uint64_t capablePairs(std::uint32_t first, std::uint32_t second, bool realised = false)
    {
        const SuitClass& class1 = m_sides[0].classes[first];
        const SuitClass& class2 = m_sides[1].classes[second];
        if ((class1.suitRanks & class2.suitRanks) != 0)
            return 0; // a card of the suit on both sides
        const std::uint64_t pairs = classPairs(first, second);
        return realised && pairs != 0 ? pairs * realisations(class1, class2) : pairs;
    }

    // The showdowns of values 1 and 2 replace those of ranked1 and ranked2, `times` over: the differences in
    // showdowns won and not lost are kept by cell (modulo 2^64: a count taken back is its negation).
    void correct(std::size_t cell, std::uint64_t times, std::uint64_t wins, std::uint64_t notLost)
    {
        m_changes[cell].wins += wins * times;
        m_changes[cell].notLost += notLost * times;
    }

    void countGroup(std::uint32_t place)
    {
        if ((++m_groups & 63) == 0)
            checkStop(m_stop);
        m_otherRanks = 0;
        m_realisedAlone = 1;
        for (int t = 0; t < m_takenCount; ++t) {
            m_otherRanks |= 1u << m_taken[t].rank;
            m_realisedAlone *= kBinomial[m_available[m_taken[t].rank]][m_taken[t].count];
        }
        m_sides[0].value = valuesOn(place);
        m_sides[1].value = m_sides[0].value + m_sides[0].live.size();
        for (int s = 0; s < 2; ++s) {
            for (Capable& a : m_capable[s])
                a.takesOtherRank = (a.otherRanks & m_otherRanks) != 0;
            // The tokens holding a rank of the group's other cards: their hands realise it each their own way,
            // counted pair by pair, and left out of the values of those that realise it alike. Only needed against
            // capable classes of the other side.
            m_takingOtherCount[s] = 0;
            if (m_needs == 0 || m_capable[1 - s].empty())
                continue;
            const Side& side = m_sides[s];
            m_alikeValues[s].assign(side.value, side.value + side.live.size());
            for (std::uint32_t ranks = m_otherRanks; ranks != 0; ranks &= ranks - 1) {
                for (std::uint32_t live : m_withRank[s][__builtin_ctz(ranks)]) {
                    if (m_alikeValues[s][live] != kNoValue) {
                        m_alikeValues[s][live] = kNoValue;
                        m_takingOther[s][m_takingOtherCount[s]++] = live;
                    }
                }
            }
        }
        // With five cards of the suit on the board every hand makes a flush.
        for (int s = 0; s < 2; ++s)
            if (m_needs > 0 && !m_capable[1 - s].empty())
                countAgainstTokens(s);
        countCapablePairs();
    }

    // Each capable class of side 1 against each of side 2: both values are flushes now. Side 2's classes dealt on
    // the group are listed once, those realising it alike apart: against a class of side 1 realising it alike too
    // their differences are only summed.
    void countCapablePairs()
    {
        const Side& side1 = m_sides[0];
        const std::size_t classes2 = m_sides[1].classes.size();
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
        const bool dense =
            summing && rows * m_opponents[0].size() * 3 > m_placesFlushing * (2 + rows);
        if (dense) {
            if (!m_flushesValued) {
                const std::uint32_t boardRanks = suitRanks(m_held, m_suit) | m_suitRanks;
                m_flushAt.resize(m_placesFlushing);
                for (std::uint32_t place = 0; place < m_placesFlushing; ++place)
                    m_flushAt[place] = flushHandRank[boardRanks | m_candidates[1][place].suitRanks];
                m_flushesValued = true;
            }
            // By place among side 2's candidates: the boards each realises alike with a class of side 1 that does
            // too (none where it may not flush, is not dealt or realises it its own way), and its value by ranks.
            m_boardsAt.resize(m_placesFlushing);
            m_rankedAt.resize(m_placesFlushing);
            for (std::uint32_t place = 0; place < m_placesFlushing; ++place) {
                const Capable& b = m_candidates[1][place];
                m_rankedAt[place] = m_sides[1].value[b.live];
                const bool alike = (b.suitRanks & m_suitRanks) == 0 && (b.otherRanks & m_otherRanks) == 0 &&
                                   m_rankedAt[place] != kNoValue;
                m_boardsAt[place] = alike ? static_cast<std::uint32_t>(m_realisedAlone) : 0;
            }
        }
        for (const Capable& a : m_capable[0]) {
            const std::uint32_t ranked1 = side1.value[a.live];
            if (ranked1 == kNoValue)
                continue;
            if (summing && !a.takesOtherRank) {
                std::uint32_t* wins = &m_capableWins[std::size_t{a.suitClass} * classes2];
                std::uint32_t* notLost = &m_capableNotLost[std::size_t{a.suitClass} * classes2];
                if (dense) {
                    sumCapable(a.value, ranked1, wins, notLost);
                } else {
                    const auto boards = static_cast<std::uint32_t>(m_realisedAlone);
                    for (const Opponent& b : m_opponents[0]) {
                        wins[b.place] += (boards & (0u - (a.value > b.value))) - (boards & (0u - (ranked1 > b.ranked)));
                        notLost[b.place] +=
                            (boards & (0u - (a.value >= b.value))) - (boards & (0u - (ranked1 >= b.ranked)));
                    }
                }
            } else {
                correctCapablePairs(a, ranked1, m_opponents[0], !a.takesOtherRank);
            }
            correctCapablePairs(a, ranked1, m_opponents[1], false);
        }
    }

    // Adds to the sums by place of side 2's candidates the differences of a class of side 1 flushing to `played`,
    // `ranked` by ranks: won and not lost as flushes less as counted by ranks, each times the boards realised
    // alike. Each sum is at most the boards of the suit either way, so it wraps in 32 bits as a difference.
    void sumCapable(std::uint32_t played, std::uint32_t ranked, std::uint32_t* __restrict wins,
                    std::uint32_t* __restrict notLost) const
    {
        const std::uint32_t* __restrict boards = m_boardsAt.data();
        const std::uint32_t* __restrict flush = m_flushAt.data();
        const std::uint32_t* __restrict byRanks = m_rankedAt.data();
        for (std::uint32_t place = 0; place < m_placesFlushing; ++place) {
            const std::uint32_t b = boards[place];
            wins[place] += (b & (0u - (played > flush[place]))) - (b & (0u - (ranked > byRanks[place])));
            notLost[place] += (b & (0u - (played >= flush[place]))) - (b & (0u - (ranked >= byRanks[place])));
        }
    }

    // A difference summed in 32 bits as the 64-bit difference it stands for.
    static std::uint64_t widened(std::uint32_t sum)
    {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(sum)));
    }

    // The pairs of the capable class `a` of side 1 (valued `ranked1` by ranks) with `opponents` straight to the
    // cells: the pairs that meet times the boards of the group they meet on, the same as either alone when `alike`.
    void correctCapablePairs(const Capable& a, std::uint32_t ranked1, const std::vector<Opponent>& opponents,
                             bool alike)
    {
        const std::size_t row = std::size_t{m_sides[0].classes[a.suitClass].token} * m_columns;
        for (const Opponent& b : opponents) {
            const auto wins = static_cast<std::uint64_t>((a.value > b.value) - (ranked1 > b.ranked));
            const auto notLost = static_cast<std::uint64_t>((a.value >= b.value) - (ranked1 >= b.ranked));
            if ((wins | notLost) != 0)
                correct(row + m_sides[1].classes[b.suitClass].token,
                        alike ? capablePairs(a.suitClass, b.suitClass) * m_realisedAlone
                              : capablePairs(a.suitClass, b.suitClass, true),
                        wins, notLost);
        }
    }

    // Adds `times` the showdowns that the capable class `a` of side 1 - s wins (`won`) and does not lose (`notLost`)
    // besides those by ranks against a live token of side s (its flush is never worth less than its value by ranks):
    // seen from side 1.
    void correctAgainstToken(int s, const Capable& a, std::uint32_t live, std::uint64_t times, std::uint64_t won,
                             std::uint64_t notLost)
    {
        const std::uint32_t own = m_sides[1 - s].classes[a.suitClass].token;
        const std::uint32_t token = m_sides[s].live[live];
        if (s == 1)
            correct(std::size_t{own} * m_columns + token, times, won, notLost);
        else // side 1 loses what side 2 wins, and no longer wins what side 2 ties
            correct(std::size_t{token} * m_columns + own, times, ~notLost + 1, ~won + 1);
    }

    // Adds `boards` to won[i] where low <= values[i] < high, and to notLost[i] where low < values[i] <= high
    // (low <= high < kNoValue): each a single unsigned comparison of the distance from low.
    static void sumBetween(const std::uint32_t* __restrict values, std::uint32_t boards, std::size_t count,
                           std::uint32_t low, std::uint32_t high, std::uint32_t* __restrict won,
                           std::uint32_t* __restrict notLost)
    {
        const std::uint32_t span = high - low;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t above = values[i] - low;
            won[i] += boards & (0u - (above < span));
            notLost[i] += boards & (0u - (above - 1 < span));
        }
    }

    // Each capable class of side 1 - s against the live tokens of side s, where the flush changes the showdown.
    void countAgainstTokens(int s)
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
                won += tokens;
                notLost += tokens;
            } else if (m_acrossSets) {
                wonHere = m_suitWon[s].data() + std::size_t{a.suitClass} * tokens;
                notLostHere = m_suitNotLost[s].data() + std::size_t{a.suitClass} * tokens;
            }
            if (ranked == kNoValue)
                continue;
            // Won besides where the token's value is at least the class's by ranks and below its flush; not lost
            // besides where it is above the first and at most the second.
            if (!a.takesOtherRank) {
                // Without branches: which side of the two bounds a token's value falls is as good as random.
                if (m_summed || m_acrossSets) {
                    sumBetween(alikeValues, static_cast<std::uint32_t>(m_realisedAlone), tokens, ranked, played, wonHere, notLostHere);
                } else {
                    for (std::uint32_t live = 0; live < tokens; ++live) {
                        const std::uint32_t value = values[live];
                        const bool wins = ranked <= value && value < played;
                        const bool ties = ranked < value && value <= played;
                        if (wins || ties)
                            correctAgainstToken(s, a, live, meeting(s, live, a), wins, ties);
                    }
                }
            }
            for (std::size_t k = 0, n = a.takesOtherRank ? tokens : m_takingOtherCount[s]; k < n; ++k) {
                const std::uint32_t live = a.takesOtherRank ? static_cast<std::uint32_t>(k) : m_takingOther[s][k];
                const std::uint32_t value = values[live];
                const bool wins = ranked <= value && value < played;
                const bool ties = ranked < value && value <= played;
                if (wins || ties)
                    correctAgainstToken(s, a, live, meeting(s, live, a, true), wins, ties);
            }
        }
    }

    Side m_sides[2];
    std::uint32_t m_columns;
    BoardType m_held;
    BoardType m_free;
    int m_missing;
    TokenPairCounts& m_counts;
    std::vector<Change> m_changes; // by cell, for the suit counted
    std::vector<ListingsByHand> m_listings; // both sides', made when first needed
    volatile bool& m_stop;
    std::uint64_t m_heldKey = 0;
    std::array<int, kRanks> m_onRank{}; // the held cards by rank
    // By multiset of the missing ranks (multisetPlace): where its values are in m_values.
    std::vector<std::uint32_t> m_valuesAt;
    std::vector<std::uint32_t>& m_values = valuesOfThread();
    // The suit looked at, and the current set of its cards.
    int m_suit = 0;
    int m_heldOfSuit = 0;
    int m_available[kRanks] = {}; // by rank: the free cards of the other suits
    std::uint32_t m_suitRanks = 0;
    int m_needs = 0; // the cards of the suit a hand needs for a flush
    std::vector<Capable> m_capable[2];
    // Side 2's capable classes dealt on the current group: realising it alike, and each its own way.
    std::vector<Opponent> m_opponents[2];
    std::vector<Capable> m_candidates[2]; // by side: every class, those holding the most cards of the suit first
    // By class of side 1 and class of side 2 (side 2 minor), for the suit: their pairs of hands that meet, or
    // kUnknown until asked for.
    std::vector<std::uint64_t> m_classPairs;
    // The differences summed over the groups of the set: by side, the showdowns each capable class of the other side
    // wins and does not lose besides against each live token of this one (seen from the class).
    // Each board adds to a sum at most once, and there are fewer than 2^32: four lanes a vector where there are two.
    std::vector<std::uint32_t> m_won[2];
    std::vector<std::uint32_t> m_notLost[2];
    bool m_summed = false; // whether the set sums them
    // Whether the set's differences against tokens are summed over the suit's sets instead, and whether any set of
    // the suit has been counted.
    bool m_acrossSets = false;
    bool m_suitSummed = false;
    // As m_won and m_notLost, over the sets of the suit, by class rather than by capable class; and those of each
    // pair of classes, by class of side 1 and place among side 2's candidates.
    std::vector<std::uint32_t> m_suitWon[2];
    std::vector<std::uint32_t> m_suitNotLost[2];
    std::vector<std::uint32_t> m_capableWins;
    std::vector<std::uint32_t> m_capableNotLost;
    // For the set and the group: how many of side 2's candidates may flush, and by place their flushes, the boards
    // they realise alike with a class of side 1 and their values by ranks.
    std::uint32_t m_placesFlushing = 0;
    bool m_flushesValued = false;
    std::vector<std::uint32_t> m_flushAt;
    std::vector<std::uint32_t> m_boardsAt;
    std::vector<std::uint32_t> m_rankedAt;
    // By side, the differences summed over the other sets of the suit, by class of the other side and class of this
    // one; and for the set, each class of this side's whether its hands were counted by ranks.
    std::vector<Change> m_suitAgainstClass[2];
    std::vector<std::uint64_t> m_rankedMask;
    // By side and live token: its value on the current group, but kNoValue for the tokens that do not realise it
    // alike, which are listed; by side and rank, the live tokens holding it.
    std::vector<std::uint32_t> m_alikeValues[2];
    std::vector<std::uint32_t> m_takingOther[2]; // room for every live token, the first m_takingOtherCount listed
    std::size_t m_takingOtherCount[2] = {};
    std::vector<std::uint32_t> m_withRank[2][kRanks];
    // The current multiset of the other cards' ranks, as a mask, and the boards realising it beside hands holding
    // none of them.
    Taken m_taken[kBoardCards] = {};
    int m_takenCount = 0;
    std::uint32_t m_otherRanks = 0;
    std::uint64_t m_realisedAlone = 1;
    std::uint64_t m_groups = 0;
};

} // namespace

void correctFlushBoards(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int rows,
                        int columns, BoardType held, BoardType unused, TokenPairCounts& counts, volatile bool& stop)
{
    FlushBoards(side1, side2, rows, columns, held, unused, counts, stop).count(side1, side2);
}

} // namespace tallyforge
