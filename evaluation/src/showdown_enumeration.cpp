#include "showdown_enumeration.h"

#include "cancel.h"
#include "chunked_loop.h"
#include "suit_symmetry.h"

#include "platform/thread_priority.h"

#include <omp.h>

#include <algorithm>
#include <atomic>

namespace tallyforge {

namespace {

// One thread's counters, alone on their cache line.
struct alignas(64) ThreadTally
{
    ShowdownTally tally;
};

void addScaled(ShowdownTally& sum, const ShowdownTally& board, std::uint64_t weight)
{
    sum.total += board.total * weight;
    sum.wins1 += board.wins1 * weight;
    sum.wins2 += board.wins2 * weight;
    sum.ties += board.ties * weight;
}

} // namespace

int equityThreadCount()
{
    return std::max(1, omp_get_max_threads() - 1);
}

namespace {

// boardAt(i) gives the i-th board with its weight, 0 for a board not to play.
template <typename BoardAt>
ShowdownEnumerationResult enumerate(const ShowdownEnumeration& enumeration, std::int64_t boardCount, BoardAt boardAt,
                                    volatile bool& stop)
{
    const int threads = equityThreadCount();
    std::vector<ThreadTally> tallies(static_cast<std::size_t>(threads));
    std::vector<ShowdownSweep> sweeps(static_cast<std::size_t>(threads), ShowdownSweep(enumeration.weights));
    // Padded at the end so that no two threads' counts share a cache line.
    std::vector<std::vector<HandTally>> perHand(enumeration.countPerHand ? threads : 0,
                                                std::vector<HandTally>(kHandCount + 3));
    std::atomic<bool> stopped{false};

    // Small chunks keep the threads evenly loaded and a stop quick; big enough to cost nothing.
    const std::int64_t chunk = std::max<std::int64_t>(1, std::min<std::int64_t>(64, boardCount / (threads * 32)));

    // The caller works too, at the team's priority, as the first thread of the team always has.
    platform::lowerCurrentThreadPriority();
    runChunkedLoop(threads, boardCount, chunk, [&](int t, std::int64_t begin, std::int64_t end) {
        ShowdownSweep& sweep = sweeps[t];
        ShowdownTally& sum = tallies[t].tally;
        for (std::int64_t i = begin; i < end; ++i) {
            if (stopped.load(std::memory_order_relaxed))
                return;
            if (isStopRequested(stop)) {
                stopped.store(true, std::memory_order_relaxed);
                return;
            }
            const WeightedBoard weighted = boardAt(i);
            const BoardType board = weighted.cards;
            const std::uint32_t weight = weighted.weight;
            if (weight == 0)
                continue;
            if (enumeration.countPerHand) {
                HandTally* hands = perHand[t].data();
                addScaled(
                    sum,
                    sweep.play(board,
                               [hands, weight](int hand, std::int32_t wins, std::int32_t ties, std::int32_t losses) {
                                   hands[hand].wins += static_cast<std::uint64_t>(std::int64_t{wins} * weight);
                                   hands[hand].ties += static_cast<std::uint64_t>(std::int64_t{ties} * weight);
                                   hands[hand].losses += static_cast<std::uint64_t>(std::int64_t{losses} * weight);
                               }),
                    weight);
            } else {
                addScaled(sum, sweep.play(board), weight);
            }
        }
    });
    if (stopped.load() || isStopRequested(stop))
        throw TerminationOccured();

    ShowdownEnumerationResult result;
    for (const ThreadTally& t : tallies)
        result.tally += t.tally;
    if (enumeration.countPerHand) {
        result.perHand.assign(kHandCount, HandTally{});
        for (const auto& thread : perHand) {
            for (int h = 0; h < kHandCount; ++h) {
                result.perHand[h].wins += thread[h].wins;
                result.perHand[h].ties += thread[h].ties;
                result.perHand[h].losses += thread[h].losses;
            }
        }
    }
    return result;
}

} // namespace

ShowdownEnumerationResult enumerateShowdowns(const ShowdownEnumeration& enumeration,
                                             const std::vector<BoardType>& boards, volatile bool& stop)
{
    const BoardType avoid = enumeration.avoidCards;
    const BoardType require = enumeration.requireCard;
    const auto& symmetries = enumeration.symmetries;
    return enumerate(
        enumeration, static_cast<std::int64_t>(boards.size()),
        [&](std::int64_t i) {
            const BoardType board = boards[i];
            if ((board & avoid) != 0 || (require != 0 && (board & require) == 0))
                return WeightedBoard{board, 0};
            return WeightedBoard{board, boardClassWeight(board, symmetries)};
        },
        stop);
}

ShowdownEnumerationResult enumerateShowdowns(const ShowdownEnumeration& enumeration,
                                             const std::vector<WeightedBoard>& boards, volatile bool& stop)
{
    return enumerate(
        enumeration, static_cast<std::int64_t>(boards.size()), [&](std::int64_t i) { return boards[i]; }, stop);
}

} // namespace tallyforge
