// The correction of the boards that may make a flush: the suits, each counted once for all those it swaps with, and
// each suit's sets of free cards (the groups of the other cards' ranks on a set are in flush_board_groups.cpp).

#include "dead_cards/token_pair_flush_boards.h"
#include "dead_cards/lane_sums.h"

#include "dead_cards/flush_boards.h"
#include "boards/mapped_buffers.h"
#include "evaluator/evaluator.h"

#include <algorithm>
#include <array>

namespace tallyforge {

namespace flush_boards {

namespace {

// The values by ranks of a correction, left to the thread's next one: fresh pages for every correction cost more
// than valuing. Corrections never nest on a thread (nor do they share its sums, below). Beyond a megabyte (wide ranges
// on both sides) they are freed.
constexpr std::size_t kKeptValues = std::size_t{1} << 18;

std::vector<std::uint32_t>& valuesOfThread()
{
    thread_local std::vector<std::uint32_t> values;
    return values;
}

// Beyond four megabytes (every class against every one) the sums are freed.
constexpr std::size_t kKeptSumBytes = std::size_t{1} << 22;

KeptSums& sumsOfThread()
{
    thread_local KeptSums sums;
    return sums;
}

std::size_t bytesOf(const KeptSums& sums)
{
    std::size_t bytes =
        (sums.changes.capacity() + sums.suitAgainstClass[0].capacity() + sums.suitAgainstClass[1].capacity()) *
        sizeof(Change);
    for (const auto* v : {&sums.suitWon[0], &sums.suitWon[1], &sums.suitNotLost[0], &sums.suitNotLost[1],
                          &sums.capableWins, &sums.capableNotLost})
        bytes += v->capacity() * sizeof(std::uint32_t);
    return bytes;
}

} // namespace

Side sideOf(const std::vector<SweepEntry>& entries, int tokens)
{
    // The hands placed by token as listed, counted first. Here, in classify and in mergeClasses a list of its own
    // for each token or class, made and freed for every suit, took a sixth of a small correction (KQs added to a
    // premium range against every hand with dead AhKd2s7c: 51 -> 46 million instructions).
    Side side;
    side.start.assign(static_cast<std::size_t>(tokens) + 1, 0);
    for (const SweepEntry& e : entries)
        ++side.start[e.group + 1u];
    for (std::size_t t = 0; t < static_cast<std::size_t>(tokens); ++t)
        side.start[t + 1] += side.start[t];
    std::vector<std::uint32_t> next(side.start.begin(), side.start.end() - 1);
    side.hands.resize(entries.size());
    for (const SweepEntry& e : entries) {
        const HandCards& cards = handCards(e.hand);
        side.hands[next[e.group]++] = {
            cards.mask,
            e.weight,
            e.group,
            {static_cast<std::uint8_t>(cards.first % kRanks), static_cast<std::uint8_t>(cards.second % kRanks)},
            {static_cast<std::uint8_t>(cards.first / kRanks), static_cast<std::uint8_t>(cards.second / kRanks)},
            0};
    }
    for (std::uint32_t t = 0; t < static_cast<std::uint32_t>(tokens); ++t) {
        int low = 0;
        int high = 0;
        if (side.start[t] != side.start[t + 1]) {
            const Hand& first = side.hands[side.start[t]];
            low = std::min(first.rank[0], first.rank[1]);
            high = std::max(first.rank[0], first.rank[1]);
            side.live.push_back(t);
        }
        side.key.push_back(rankKeyOf(low) + rankKeyOf(high));
        side.ranks.push_back({low, high});
        side.rankMask.push_back(1u << low | 1u << high);
    }
    return side;
}

namespace {

// The rank pairs of a side's live tokens, each once, as the live ones of a side of their own; `unitOf` gives each
// token's place among them.
Side rankPairsOf(const Side& tokens, std::vector<std::uint32_t>& unitOf)
{
    Side pairs;
    unitOf.assign(tokens.key.size(), kNoClass);
    std::array<std::uint32_t, kRanks * kRanks> placeOf;
    placeOf.fill(kNoClass);
    for (std::uint32_t t : tokens.live) {
        std::uint32_t& place = placeOf[static_cast<std::size_t>(tokens.ranks[t][0] * kRanks + tokens.ranks[t][1])];
        if (place == kNoClass) {
            place = static_cast<std::uint32_t>(pairs.live.size());
            pairs.live.push_back(place);
            pairs.key.push_back(tokens.key[t]);
            pairs.ranks.push_back(tokens.ranks[t]);
            pairs.rankMask.push_back(tokens.rankMask[t]);
        }
        unitOf[t] = place;
    }
    return pairs;
}

bool alike(const SuitClass& a, const SuitClass& b)
{
    return a.suitRanks == b.suitRanks && a.otherRank[0] == b.otherRank[0] && a.otherRank[1] == b.otherRank[1];
}

} // namespace

ListingsByHand::ListingsByHand(const std::vector<SweepEntry>& entries)
    : start(kHandCount + 1, 0), listings(entries.size())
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

bool ListingsByHand::keptBy(const SuitPermutation& renaming) const
{
    for (int h = 0; h < kHandCount; ++h) {
        if (start[h] == start[h + 1u])
            continue;
        const int renamed = permuteHand(h, renaming);
        if (!std::equal(listings.begin() + start[h], listings.begin() + start[h + 1u],
                        listings.begin() + start[renamed], listings.begin() + start[renamed + 1u]))
            return false;
    }
    return true;
}

FlushBoards::FlushBoards(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int rows,
                         int columns, BoardType held, BoardType unused, TokenPairCounts& counts, volatile bool& stop,
                         int blocks)
    : m_tokenSides{sideOf(side1, rows * blocks), sideOf(side2, columns * blocks)},
      m_tokenRows(static_cast<std::uint32_t>(rows)), m_tokenColumns(static_cast<std::uint32_t>(columns)),
      m_blocks(static_cast<std::size_t>(blocks)), m_held(held), m_free(kDeck & ~(held | unused)),
      m_missing(kBoardCards - __builtin_popcountll(held)), m_counts(counts), m_changes(sumsOfThread().changes),
      m_stop(stop), m_valuesAt(held != 0 ? multisetCount(m_missing) : 0, kNoPlace), m_values(valuesOfThread()),
      m_suitWon(sumsOfThread().suitWon), m_suitNotLost(sumsOfThread().suitNotLost),
      m_capableWins(sumsOfThread().capableWins), m_capableNotLost(sumsOfThread().capableNotLost),
      m_suitAgainstClass(sumsOfThread().suitAgainstClass)
{
    for (int s = 0; s < 2; ++s)
        m_sides[s] = rankPairsOf(m_tokenSides[s], m_unitOf[s]);
    for (BoardType rest = held; rest != 0; rest &= rest - 1)
        m_heldKey += rankKeyOf(__builtin_ctzll(rest) % kRanks);
    for (int card = 0; card < kDeckSize; ++card)
        m_onRank[card % kRanks] += (held >> card & 1) != 0;
    for (int s = 0; s < 2; ++s) {
        const Side& side = m_sides[s];
        m_lanes[s] = wholeLanes(side.live.size());
        m_alikeValues[s].assign(m_lanes[s], kNoValue);
        m_takingOther[s].resize(side.live.size());
        for (std::uint32_t live = 0; live < side.live.size(); ++live)
            for (std::uint32_t ranks = side.rankMask[side.live[live]]; ranks != 0; ranks &= ranks - 1)
                m_withRank[s][__builtin_ctz(ranks)].push_back(live);
    }
    // Every multiset may be met: growing the values as they come would copy them again and again.
    reserveMapped(m_values,
                  std::max<std::size_t>(m_valuesAt.size(), 1) * (m_sides[0].live.size() + m_sides[1].live.size()));
}

FlushBoards::~FlushBoards()
{
    if (m_values.capacity() > kKeptValues)
        std::vector<std::uint32_t>().swap(m_values);
    if (bytesOf(sumsOfThread()) > kKeptSumBytes)
        sumsOfThread() = KeptSums();
}

void FlushBoards::count(const std::array<int, kSuits>& times)
{
    if (m_sides[0].live.empty() || m_sides[1].live.empty())
        return;
    for (int suit = 0; suit < kSuits; ++suit) {
        if (times[static_cast<std::size_t>(suit)] == 0)
            continue;
        countSuit(suit);
        settleTokens(static_cast<std::uint64_t>(times[static_cast<std::size_t>(suit)]));
    }
}

void FlushBoards::countMarked(int suit, BoardType marked, const std::vector<std::uint32_t>& weights)
{
    if (m_sides[0].live.empty() || m_sides[1].live.empty())
        return;
    m_markedRanks = suitRanks(marked, suit);
    m_markWeights = &weights;
    countSuit(suit);
    settleTokens(1);
    m_markWeights = nullptr;
    m_setWeight = 1;
}

std::uint64_t FlushBoards::setWeight(std::uint32_t ranks) const
{
    if (m_markWeights == nullptr)
        return 1;
    std::size_t subset = 0;
    int place = 0;
    for (std::uint32_t rest = m_markedRanks; rest != 0; rest &= rest - 1, ++place)
        if ((ranks & rest & (~rest + 1)) != 0)
            subset |= std::size_t{1} << place;
    return (*m_markWeights)[subset];
}

void FlushBoards::countSuit(int suit)
{
    m_suit = suit;
    const BoardType suitCards = kSuitCards << (kRanks * suit);
    int mostHeld = 0;
    for (int s = 0; s < 2; ++s) {
        for (Hand& h : m_tokenSides[s].hands) {
            h.ofSuit = static_cast<std::uint8_t>(__builtin_popcountll(h.mask & suitCards));
            mostHeld = std::max<int>(mostHeld, h.ofSuit);
        }
        classify(m_tokenSides[s]);
        mergeClasses(s);
    }
    m_columns = static_cast<std::uint32_t>(m_sides[1].classes.size());
    assignMapped(m_changes, m_sides[0].classes.size() * m_columns, Change{});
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

void FlushBoards::classify(Side& side) const
{
    side.classes.clear();
    side.classStart.clear();
    side.classHands.clear();
    side.unsuited.assign(side.live.size(), kNoClass);
    std::vector<std::uint32_t> classOf; // by hand of the token
    for (std::uint32_t live = 0; live < side.live.size(); ++live) {
        const std::uint32_t t = side.live[live];
        const std::size_t firstClass = side.classes.size();
        side.classStart.push_back(static_cast<std::uint32_t>(firstClass));
        classOf.clear();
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
            }
            side.classes[c].weight += h.weight;
            classOf.push_back(static_cast<std::uint32_t>(c));
        }
        // Each class's hands together, in the order listed.
        for (std::size_t c = firstClass; c < side.classes.size(); ++c) {
            if (side.classes[c].suitRanks == 0)
                side.unsuited[live] = static_cast<std::uint32_t>(c);
            side.classes[c].first = static_cast<std::uint32_t>(side.classHands.size());
            for (std::size_t k = 0; k < classOf.size(); ++k)
                if (classOf[k] == c)
                    side.classHands.push_back(side.start[t] + static_cast<std::uint32_t>(k));
            side.classes[c].end = static_cast<std::uint32_t>(side.classHands.size());
        }
    }
    side.classStart.push_back(static_cast<std::uint32_t>(side.classes.size()));
}

void FlushBoards::mergeClasses(int s)
{
    const Side& tokens = m_tokenSides[s];
    Side& pairs = m_sides[s];
    // The tokens' classes by rank pair, in the order listed.
    std::vector<std::uint32_t> start(pairs.live.size() + 1, 0);
    for (const SuitClass& c : tokens.classes)
        ++start[m_unitOf[s][c.token] + 1u];
    for (std::size_t p = 0; p < pairs.live.size(); ++p)
        start[p + 1] += start[p];
    std::vector<std::uint32_t> byPair(tokens.classes.size());
    {
        std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
        for (std::uint32_t c = 0; c < tokens.classes.size(); ++c)
            byPair[next[m_unitOf[s][tokens.classes[c].token]]++] = c;
    }
    pairs.classes.clear();
    pairs.classStart.clear();
    pairs.unsuited.assign(pairs.live.size(), kNoClass);
    m_kindOf[s].resize(tokens.classes.size());
    for (std::uint32_t live = 0; live < pairs.live.size(); ++live) {
        const std::size_t firstClass = pairs.classes.size();
        pairs.classStart.push_back(static_cast<std::uint32_t>(firstClass));
        for (std::uint32_t k = start[live]; k < start[live + 1]; ++k) {
            SuitClass merged = tokens.classes[byPair[k]];
            merged.live = live;
            merged.token = live;
            merged.first = merged.end = 0; // no hands of its own: pairs of hands are counted by the tokens' classes
            if (merged.otherRank[0] > merged.otherRank[1])
                std::swap(merged.otherRank[0], merged.otherRank[1]);
            std::size_t place = firstClass;
            while (place < pairs.classes.size() && !alike(pairs.classes[place], merged))
                ++place;
            if (place == pairs.classes.size()) {
                if (merged.suitRanks == 0)
                    pairs.unsuited[live] = static_cast<std::uint32_t>(place);
                pairs.classes.push_back(merged);
            } else {
                pairs.classes[place].weight += merged.weight;
            }
            m_kindOf[s][byPair[k]] = static_cast<std::uint32_t>(place);
        }
    }
    pairs.classStart.push_back(static_cast<std::uint32_t>(pairs.classes.size()));
}

void FlushBoards::forEachSuitSet(const std::vector<int>& ofSuit, std::size_t first, int left, std::uint32_t ranks)
{
    if (left == 0) {
        countSuitSet(ranks);
        return;
    }
    for (std::size_t i = first; i + static_cast<std::size_t>(left) <= ofSuit.size(); ++i)
        forEachSuitSet(ofSuit, i + 1, left - 1, ranks | 1u << ofSuit[i]);
}

void FlushBoards::countSuitSet(std::uint32_t ranks)
{
    m_setWeight = setWeight(ranks);
    if (m_setWeight == 0)
        return;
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
            const std::size_t size = m_sides[1 - s].classes.size() * m_lanes[s];
            assignMapped(m_suitWon[s], size, 0u);
            assignMapped(m_suitNotLost[s], size, 0u);
        }
        assignMapped(m_capableWins, m_sides[0].classes.size() * wholeLanes(m_candidates[1].size()), 0u);
        assignMapped(m_capableNotLost, m_capableWins.size(), 0u);
        for (int s = 0; s < 2; ++s)
            assignMapped(m_suitAgainstClass[s], m_sides[1 - s].classes.size() * m_sides[s].classes.size(), Change{});
    }
    m_acrossSets = m_needs <= 1;
    m_summed = !m_acrossSets && size < m_missing;
    if (m_summed) {
        for (int s = 0; s < 2; ++s) {
            const std::size_t size = m_capable[1 - s].size() * m_lanes[s];
            m_won[s].assign(size, 0);
            m_notLost[s].assign(size, 0);
        }
    }
    forEachOtherRanks(0, m_missing - size, 0);
    if (m_summed)
        settleSet();
}

namespace {

SuitPermutation swapOf(int first, int second)
{
    SuitPermutation swap{0, 1, 2, 3};
    std::swap(swap[static_cast<std::size_t>(first)], swap[static_cast<std::size_t>(second)]);
    return swap;
}

// The entries of `entries` (tokens 0 to `tokens` - 1) once for each suit of `suits`, their hands renamed by swapping
// that suit with the first: the i-th suit's in block i, tokens i * `tokens` on.
std::vector<SweepEntry> renamedInBlocks(const std::vector<SweepEntry>& entries, int tokens,
                                        const std::vector<int>& suits)
{
    std::vector<SweepEntry> renamed;
    renamed.reserve(entries.size() * suits.size());
    for (std::size_t block = 0; block < suits.size(); ++block) {
        const SuitPermutation swap = swapOf(suits.front(), suits[block]);
        for (const SweepEntry& e : entries)
            renamed.push_back({static_cast<std::uint16_t>(permuteHand(e.hand, swap)),
                               static_cast<std::uint16_t>(block * static_cast<std::size_t>(tokens) + e.group),
                               e.weight});
    }
    return renamed;
}

// How the suits are corrected: by suit, how many suits its corrections stand for (0 for none or those counted
// otherwise); and the sets of suits counted once with each side's hands renamed into each, a block a suit.
struct SuitPlan
{
    std::array<int, kSuits> times{};
    std::vector<std::vector<int>> renamed;
};

// Suits that swap keeping the held cards and the free ones correct alike, each pair of hands as its renaming would in
// the other. Where the swap keeps both sides' hands too, one suit is counted for all of them, times over. Elsewhere
// (single combinations, or dead cards among the other suits' hands) one is counted for all with each side's hands
// renamed into each, a block a suit: the classes alike of a side, the pairs of hands whose showdowns change and their
// values mostly the same in every block, so walked once instead of once a suit.
SuitPlan planSuits(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int rows, int columns,
                   BoardType held, BoardType unused, std::uint32_t skippedSuits)
{
    const BoardType free = kDeck & ~(held | unused);
    const auto cardsKept = [&](const SuitPermutation& swap) {
        return permuteSuits(held, swap) == held && permuteSuits(free, swap) == free;
    };
    // A block's tokens are numbered on from the last block's, in 16 bits.
    const bool renamable = static_cast<std::size_t>(std::max(rows, columns)) * kSuits <= 0xffff;
    SuitPlan plan;
    std::vector<ListingsByHand> listings;
    std::array<bool, kSuits> placed{};
    for (int suit = 0; suit < kSuits; ++suit)
        placed[static_cast<std::size_t>(suit)] = (skippedSuits >> suit & 1) != 0;
    for (int suit = 0; suit < kSuits; ++suit) {
        if (placed[static_cast<std::size_t>(suit)])
            continue;
        std::vector<int> alike{suit};
        for (int other = suit + 1; other < kSuits; ++other) {
            if (!placed[static_cast<std::size_t>(other)] && cardsKept(swapOf(suit, other))) {
                alike.push_back(other);
                placed[static_cast<std::size_t>(other)] = true;
            }
        }
        // A suit no board holds three cards of makes no flush (nor those alike): nothing to correct.
        const BoardType suitCards = kSuitCards << (kRanks * suit);
        if (__builtin_popcountll(held & suitCards) +
                std::min(__builtin_popcountll(free & suitCards), kBoardCards - __builtin_popcountll(held)) <
            3)
            continue;
        bool handsKept = true;
        for (std::size_t k = 1; k < alike.size() && handsKept; ++k) {
            if (listings.empty()) {
                listings.emplace_back(side1);
                listings.emplace_back(side2);
            }
            const SuitPermutation swap = swapOf(suit, alike[k]);
            handsKept = listings[0].keptBy(swap) && listings[1].keptBy(swap);
        }
        if (handsKept)
            plan.times[static_cast<std::size_t>(suit)] = static_cast<int>(alike.size());
        else if (renamable)
            plan.renamed.push_back(alike);
        else
            for (int other : alike)
                plan.times[static_cast<std::size_t>(other)] = 1;
    }
    return plan;
}

} // namespace

} // namespace flush_boards

void correctFlushBoards(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int rows,
                        int columns, BoardType held, BoardType unused, TokenPairCounts& counts, volatile bool& stop,
                        std::uint32_t skippedSuits)
{
    using namespace flush_boards;
    const SuitPlan plan = planSuits(side1, side2, rows, columns, held, unused, skippedSuits);
    // One at a time: they share the thread's values.
    if (std::any_of(plan.times.begin(), plan.times.end(), [](int t) { return t != 0; }))
        FlushBoards(side1, side2, rows, columns, held, unused, counts, stop).count(plan.times);
    for (const std::vector<int>& suits : plan.renamed) {
        std::array<int, kSuits> once{};
        once[static_cast<std::size_t>(suits.front())] = 1;
        const std::vector<SweepEntry> renamed1 = renamedInBlocks(side1, rows, suits);
        const std::vector<SweepEntry> renamed2 = renamedInBlocks(side2, columns, suits);
        FlushBoards(renamed1, renamed2, rows, columns, held, unused, counts, stop, static_cast<int>(suits.size()))
            .count(once);
    }
}

void correctMarkedFlushBoards(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int rows,
                              int columns, int suit, BoardType marked, const std::vector<std::uint32_t>& weights,
                              TokenPairCounts& counts, volatile bool& stop)
{
    flush_boards::FlushBoards(side1, side2, rows, columns, 0, 0, counts, stop).countMarked(suit, marked, weights);
}

} // namespace tallyforge
