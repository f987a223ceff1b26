#include "board_equity/showdown_enumeration.h"

#include "boards/board_classes.h"
#include "boards/boards.h"
#include "boards/cancel.h"
#include "boards/chunked_loop.h"
#include "boards/suit_symmetry.h"

#include <omp.h>

#include <algorithm>
#include <atomic>

namespace tallyforge {

namespace {

void addScaled(ShowdownTally& sum, const ShowdownTally& board, std::uint64_t weight)
{
    sum.total += board.total * weight;
    sum.wins1 += board.wins1 * weight;
    sum.wins2 += board.wins2 * weight;
    sum.ties += board.ties * weight;
}

HandTally& operator+=(HandTally& to, const HandTally& from)
{
    to.wins += from.wins;
    to.ties += from.ties;
    to.losses += from.losses;
    return to;
}

} // namespace

int equityThreadCount()
{
    return std::max(1, omp_get_max_threads() - 1);
}

BoardList allBoardsList()
{
    // Not owned: the list lives as long as the process.
    return BoardList(std::shared_ptr<void>(), &allBoards());
}

namespace {

// Work of well under a millisecond on one thread (a turn, a river) is not worth waking the helpers: one that the
// scheduler leaves waiting beside a busy program holds its chunk far longer than the caller needs for all of it.
bool wantsHelpers(const WeightedHands& weights, std::int64_t boardCount)
{
    constexpr std::int64_t kSmallestSharedWork = 20000; // boards times hands
    std::int64_t hands = 0;
    for (int h = 0; h < kHandCount; ++h)
        hands += weights.weight1[h] != 0 || weights.weight2[h] != 0;
    return boardCount * hands >= kSmallestSharedWork;
}

// The weight of a board of a list: 0 for one the enumeration skips, else that of its class. The renamings are
// held by shared pointer, so the class weights keep pointing at them wherever the filter moves.
class BoardFilter
{
public:
    explicit BoardFilter(const ShowdownEnumeration& enumeration)
        : m_avoid(enumeration.avoidCards), m_require(enumeration.requireCard),
          m_symmetries(std::make_shared<const std::vector<SuitPermutation>>(enumeration.symmetries)),
          m_classWeight(*m_symmetries)
    {
    }

    std::uint32_t weightOf(BoardType board) const
    {
        if ((board & m_avoid) != 0 || (m_require != 0 && (board & m_require) == 0))
            return 0;
        return m_classWeight(board);
    }

private:
    BoardType m_avoid;
    BoardType m_require;
    std::shared_ptr<const std::vector<SuitPermutation>> m_symmetries;
    BoardClassWeights m_classWeight;
};

// A board loop's stop: only the caller reads its flag (a helper may be in a chunk after the call has returned),
// and once it is set every thread leaves its chunk.
class LoopStop
{
public:
    explicit LoopStop(volatile bool& stop) : m_stop(&stop) {}

    // False once the loop is to end.
    bool carriesOn(int slot)
    {
        if (m_stopped.load(std::memory_order_relaxed))
            return false;
        if (slot == 0 && isStopRequested(*m_stop)) {
            m_stopped.store(true, std::memory_order_relaxed);
            return false;
        }
        return true;
    }

private:
    volatile bool* m_stop;
    std::atomic<bool> m_stopped{false};
};

// The boards of a list.
class ListWalk
{
public:
    ListWalk(const ShowdownEnumeration& enumeration, BoardList boards)
        : m_filter(enumeration), m_boards(std::move(boards))
    {
    }

    std::int64_t size() const { return static_cast<std::int64_t>(m_boards->size()); }

    template <typename Play> void walk(int, std::int64_t begin, std::int64_t end, Play&& play)
    {
        const std::vector<BoardType>& boards = *m_boards;
        for (std::int64_t i = begin; i < end; ++i)
            if (!play(boards[i], m_filter.weightOf(boards[i])))
                return;
    }

    void settle(int, bool) {}

private:
    BoardFilter m_filter;
    BoardList m_boards;
};

// The board classes kept from an earlier call.
class KeptWalk
{
public:
    explicit KeptWalk(std::shared_ptr<const BoardClassList> boards) : m_boards(std::move(boards)) {}

    std::int64_t size() const { return static_cast<std::int64_t>(m_boards->size()); }

    template <typename Play> void walk(int, std::int64_t begin, std::int64_t end, Play&& play)
    {
        for (std::int64_t i = begin; i < end; ++i)
            if (!play((*m_boards)[i].cards, (*m_boards)[i].weight))
                return;
    }

    void settle(int, bool) {}

private:
    std::shared_ptr<const BoardClassList> m_boards;
};

// The boards holding a card of requireCard, made as they are played; the classes played are kept by slot.
class HoldingAnyWalk
{
public:
    HoldingAnyWalk(const ShowdownEnumeration& enumeration, int slots)
        : m_filter(enumeration), m_boards(enumeration.requireCard), m_pending(static_cast<std::size_t>(slots)),
          m_played(static_cast<std::size_t>(slots))
    {
    }

    std::int64_t size() const { return m_boards.size(); }

    template <typename Play> void walk(int slot, std::int64_t begin, std::int64_t end, Play&& play)
    {
        BoardClassList& list = m_pending[slot];
        list.reserve(list.size() + static_cast<std::size_t>(end - begin)); // played alone, one chunk is all boards
        m_boards.forEach(begin, end, [&](BoardType board) {
            const std::uint32_t weight = m_filter.weightOf(board);
            if (weight != 0)
                list.push_back({board, weight});
            return play(board, weight);
        });
    }

    void settle(int slot, bool keep)
    {
        if (keep && m_played[slot].empty())
            m_played[slot].swap(m_pending[slot]); // the first chunk kept, or the only one: not copied
        else if (keep)
            m_played[slot].insert(m_played[slot].end(), m_pending[slot].begin(), m_pending[slot].end());
        m_pending[slot].clear();
    }

    // The boards played, taken once the loop is done (a helper late on a chunk writes only its pending list):
    // the longest slot's list moved, the others added to it, so the boards are copied at most once.
    std::shared_ptr<const BoardClassList> takePlayed()
    {
        const auto longest = std::max_element(m_played.begin(), m_played.end(),
                                              [](const auto& x, const auto& y) { return x.size() < y.size(); });
        std::size_t total = 0;
        for (const BoardClassList& list : m_played)
            total += list.size();
        auto all = std::make_shared<BoardClassList>(std::move(*longest));
        all->reserve(total);
        for (auto list = m_played.begin(); list != m_played.end(); ++list)
            if (list != longest)
                all->insert(all->end(), list->begin(), list->end());
        return all;
    }

private:
    BoardFilter m_filter;
    BoardsHoldingAny m_boards;
    std::vector<BoardClassList> m_pending;
    std::vector<BoardClassList> m_played;
};

// A hand's counts of a chunk against side 1 in the low 32 bits, side 2 in the high.
struct BothSides
{
    std::uint64_t wins = 0;
    std::uint64_t ties = 0;
};

// One slot's counts, kept and of the chunk being played, alone on their cache lines.
struct alignas(64) SlotCounts
{
    ShowdownTally tally;
    ShowdownTally pending;
    std::vector<HandTally> perHand; // by hand number, when counted
    std::vector<HandTally> pendingPerHand;
    std::vector<HandTally> perHandAgainstSide1; // when every hand is counted
    std::vector<BothSides> pendingEveryHand;
};

// Adds a board's counts of a hand, `weight` times.
struct AddHandCounts
{
    HandTally* hands;
    std::uint32_t weight;

    void operator()(int hand, std::int32_t wins, std::int32_t ties, std::int32_t losses) const
    {
        hands[hand].wins += static_cast<std::uint64_t>(std::int64_t{wins} * weight);
        hands[hand].ties += static_cast<std::uint64_t>(std::int64_t{ties} * weight);
        hands[hand].losses += static_cast<std::uint64_t>(std::int64_t{losses} * weight);
    }
};

// Adds a board's counts of a hand against both sides, `weight` times: each side's count in its 32 bits, which hold
// a chunk's counts (the caller keeps the sides' weights times the boards below 2^32).
struct AddEveryHandCounts
{
    BothSides* hands;
    std::uint32_t weight;

    void operator()(int hand, std::uint64_t wins, std::uint64_t ties) const
    {
        hands[hand].wins += wins * weight;
        hands[hand].ties += ties * weight;
    }
};

// A board loop as the chunked loop runs it: everything it touches is its own, since a helper may still be
// inside a chunk after the call has returned.
template <typename Walk> class EnumerationWork final : public ChunkWork
{
public:
    EnumerationWork(const ShowdownEnumeration& enumeration, int slots, Walk walk, volatile bool& stop)
        : m_walk(std::move(walk)), m_countPerHand(enumeration.countPerHand),
          m_countEveryHand(enumeration.countPerHand && enumeration.countEveryHand), m_stop(stop),
          m_sweeps(static_cast<std::size_t>(slots), ShowdownSweep(enumeration.weights)),
          m_counts(static_cast<std::size_t>(slots))
    {
        for (int h = 0; h < kHandCount; ++h)
            if (enumeration.weights.weight1[h] != 0 || (m_countEveryHand && enumeration.weights.weight2[h] != 0))
                m_side1.push_back(static_cast<std::uint16_t>(h));
        for (SlotCounts& counts : m_counts) {
            if (m_countPerHand)
                counts.perHand.resize(kHandCount);
            if (m_countEveryHand) {
                counts.perHandAgainstSide1.resize(kHandCount);
                counts.pendingEveryHand.resize(kHandCount);
            } else if (m_countPerHand) {
                counts.pendingPerHand.resize(kHandCount);
            }
        }
    }

    bool play(int slot, std::int64_t begin, std::int64_t end) override
    {
        ShowdownSweep& sweep = m_sweeps[slot];
        SlotCounts& counts = m_counts[slot];
        bool carryOn = true;
        m_walk.walk(slot, begin, end, [&](BoardType board, std::uint32_t weight) {
            if (!m_stop.carriesOn(slot))
                return carryOn = false;
            if (weight == 0)
                return true;
            if (m_countEveryHand) {
                sweep.playEveryHand(board, AddEveryHandCounts{counts.pendingEveryHand.data(), weight});
            } else if (m_countPerHand) {
                addScaled(counts.pending, sweep.play(board, AddHandCounts{counts.pendingPerHand.data(), weight}),
                          weight);
            } else {
                addScaled(counts.pending, sweep.play(board), weight);
            }
            return true;
        });
        return carryOn;
    }

    void settle(int slot, bool keep) override
    {
        SlotCounts& counts = m_counts[slot];
        if (keep)
            counts.tally += counts.pending;
        counts.pending = ShowdownTally{};
        if (m_countEveryHand) {
            for (std::uint16_t h : m_side1) {
                if (keep) {
                    const BothSides& pending = counts.pendingEveryHand[h];
                    counts.perHand[h] += {pending.wins >> 32, pending.ties >> 32, 0};
                    counts.perHandAgainstSide1[h] += {pending.wins & 0xffffffffu, pending.ties & 0xffffffffu, 0};
                }
                counts.pendingEveryHand[h] = BothSides{};
            }
        } else if (m_countPerHand) {
            for (std::uint16_t h : m_side1) {
                if (keep)
                    counts.perHand[h] += counts.pendingPerHand[h];
                counts.pendingPerHand[h] = HandTally{};
            }
        }
        m_walk.settle(slot, keep);
    }

    ShowdownEnumerationResult result() const
    {
        ShowdownEnumerationResult result;
        for (const SlotCounts& counts : m_counts)
            result.tally += counts.tally;
        if (m_countPerHand) {
            result.perHand.assign(kHandCount, HandTally{});
            for (const SlotCounts& counts : m_counts)
                for (std::uint16_t h : m_side1)
                    result.perHand[h] += counts.perHand[h];
        }
        if (m_countEveryHand) {
            result.perHandAgainstSide1.assign(kHandCount, HandTally{});
            for (const SlotCounts& counts : m_counts)
                for (std::uint16_t h : m_side1)
                    result.perHandAgainstSide1[h] += counts.perHandAgainstSide1[h];
        }
        return result;
    }

    Walk& walk() { return m_walk; }

private:
    Walk m_walk;
    bool m_countPerHand;
    bool m_countEveryHand;
    LoopStop m_stop;
    std::vector<std::uint16_t> m_side1; // the hands counted one by one
    std::vector<ShowdownSweep> m_sweeps;
    std::vector<SlotCounts> m_counts;
};

// A TokenPairSweep's board loop: each slot plays a chunk into its sweep's counts and keeps them by settling.
class TokenPairWork final : public ChunkWork
{
public:
    TokenPairWork(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int rows, int columns,
                  int slots, ListWalk walk, volatile bool& stop)
        : m_walk(std::move(walk)), m_stop(stop),
          m_playing(static_cast<std::size_t>(slots), TokenPairSweep(side1, side2, rows, columns)),
          m_kept(static_cast<std::size_t>(slots),
                 TokenPairCounts{std::vector<std::uint64_t>(static_cast<std::size_t>(rows) * columns),
                                 std::vector<std::uint64_t>(static_cast<std::size_t>(rows) * columns)})
    {
    }

    bool play(int slot, std::int64_t begin, std::int64_t end) override
    {
        TokenPairSweep& sweep = m_playing[slot];
        bool carryOn = true;
        m_walk.walk(slot, begin, end, [&](BoardType board, std::uint32_t weight) {
            if (!m_stop.carriesOn(slot))
                return carryOn = false;
            if (weight != 0)
                sweep.play(board, weight);
            return true;
        });
        return carryOn;
    }

    void settle(int slot, bool keep) override
    {
        if (keep)
            m_playing[slot].moveCountsInto(m_kept[slot]);
        else
            m_playing[slot].dropCounts();
    }

    TokenPairCounts result()
    {
        for (std::size_t slot = 1; slot < m_kept.size(); ++slot)
            m_kept.front().take(m_kept[slot]);
        return m_kept.front();
    }

private:
    ListWalk m_walk;
    LoopStop m_stop;
    std::vector<TokenPairSweep> m_playing;
    std::vector<TokenPairCounts> m_kept;
};

// Plays `boardCount` boards of `work` on `threads` threads; throws TerminationOccured on a stop.
void playBoards(int threads, std::int64_t boardCount, const std::shared_ptr<ChunkWork>& work, volatile bool& stop)
{
    // Small chunks keep the threads evenly loaded and a stop quick; big enough to cost nothing. Alone, the
    // caller plays everything as one (a stop is polled board by board all the same).
    const std::int64_t chunk =
        threads == 1 ? boardCount : std::max<std::int64_t>(1, std::min<std::int64_t>(64, boardCount / (threads * 32)));
    if (!runChunkedLoop(threads, boardCount, chunk, work) || isStopRequested(stop))
        throw TerminationOccured();
}

// Plays the boards of `walk` on the team (or on the caller alone for small work); throws TerminationOccured on a
// stop. The work is returned for its results.
template <typename Walk>
std::shared_ptr<EnumerationWork<Walk>> enumerate(const ShowdownEnumeration& enumeration, int slots, Walk walk,
                                                 volatile bool& stop)
{
    const std::int64_t boardCount = walk.size();
    const int threads = wantsHelpers(enumeration.weights, boardCount) ? slots : 1;
    auto work = std::make_shared<EnumerationWork<Walk>>(enumeration, threads, std::move(walk), stop);
    playBoards(threads, boardCount, work, stop);
    return work;
}

} // namespace

bool everyHandFits(const WeightedHands& weights, std::size_t boards)
{
    for (const auto* side : {&weights.weight1, &weights.weight2}) {
        std::uint64_t total = 0;
        for (const std::int32_t w : *side) {
            if (w < 0)
                return false;
            total += static_cast<std::uint64_t>(w);
        }
        if (total * boards > 0xffffffffu)
            return false;
    }
    return true;
}

ShowdownEnumerationResult enumerateShowdowns(const ShowdownEnumeration& enumeration, BoardList boards,
                                             volatile bool& stop)
{
    return enumerate(enumeration, equityThreadCount(), ListWalk(enumeration, std::move(boards)), stop)->result();
}

TokenPairCounts sweepTokenPairs(const std::vector<SweepEntry>& side1, const std::vector<SweepEntry>& side2, int rows,
                                int columns, const std::vector<SuitPermutation>& symmetries, BoardList boards,
                                volatile bool& stop)
{
    ShowdownEnumeration enumeration;
    enumeration.symmetries = symmetries;
    for (const auto* side : {&side1, &side2})
        for (const SweepEntry& e : *side)
            enumeration.weights.weight1[e.hand] = 1; // only which hands play matters for sharing the work
    const std::int64_t boardCount = static_cast<std::int64_t>(boards->size());
    const int threads = wantsHelpers(enumeration.weights, boardCount) ? equityThreadCount() : 1;
    auto work = std::make_shared<TokenPairWork>(side1, side2, rows, columns, threads,
                                                ListWalk(enumeration, std::move(boards)), stop);
    playBoards(threads, boardCount, work, stop);
    return work->result();
}

ShowdownEnumerationResult enumerateShowdownsHoldingAny(const ShowdownEnumeration& enumeration, volatile bool& stop)
{
    const BoardType required = enumeration.requireCard;
    const BoardType avoided = enumeration.avoidCards;
    if (auto kept = findBoardClasses(required, avoided, enumeration.symmetries))
        return enumerate(enumeration, equityThreadCount(), KeptWalk(std::move(kept)), stop)->result();
    // The boards are made as they are played; those played are kept, for the threads to play again.
    const int slots = equityThreadCount();
    const auto work = enumerate(enumeration, slots, HoldingAnyWalk(enumeration, slots), stop);
    // A stop has thrown above: a list cut short is never kept.
    keepBoardClasses(required, avoided, enumeration.symmetries, work->walk().takePlayed());
    return work->result();
}

} // namespace tallyforge
