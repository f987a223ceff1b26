#include "showdown_enumeration.h"

#include "cancel.h"
#include "board_classes.h"
#include "chunked_loop.h"
#include "suit_symmetry.h"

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

// walk(slot, begin, end, play) calls play(board, weight) for the boards [begin, end) of its list until play
// returns false; a weight of 0 marks a board not to play. Slots are as in runChunkedLoop.
template <typename Walk>
ShowdownEnumerationResult enumerate(const ShowdownEnumeration& enumeration, std::int64_t boardCount, Walk walk,
                                    volatile bool& stop)
{
    const int threads = wantsHelpers(enumeration.weights, boardCount) ? equityThreadCount() : 1;
    std::vector<ThreadTally> tallies(static_cast<std::size_t>(threads));
    std::vector<ShowdownSweep> sweeps(static_cast<std::size_t>(threads), ShowdownSweep(enumeration.weights));
    // Padded at the end so that no two threads' counts share a cache line.
    std::vector<std::vector<HandTally>> perHand(enumeration.countPerHand ? threads : 0,
                                                std::vector<HandTally>(kHandCount + 3));
    std::atomic<bool> stopped{false};

    // Small chunks keep the threads evenly loaded and a stop quick; big enough to cost nothing.
    const std::int64_t chunk = std::max<std::int64_t>(1, std::min<std::int64_t>(64, boardCount / (threads * 32)));

    runChunkedLoop(threads, boardCount, chunk, [&](int t, std::int64_t begin, std::int64_t end) {
        ShowdownSweep& sweep = sweeps[t];
        ShowdownTally& sum = tallies[t].tally;
        walk(t, begin, end, [&](BoardType board, std::uint32_t weight) {
            if (stopped.load(std::memory_order_relaxed))
                return false;
            if (isStopRequested(stop)) {
                stopped.store(true, std::memory_order_relaxed);
                return false;
            }
            if (weight == 0)
                return true;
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
            return true;
        });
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

// The weight of a board of a list: 0 for one the enumeration skips, else that of its class.
std::uint32_t weightOf(const ShowdownEnumeration& enumeration, const BoardClassWeights& classWeight, BoardType board)
{
    const BoardType require = enumeration.requireCard;
    if ((board & enumeration.avoidCards) != 0 || (require != 0 && (board & require) == 0))
        return 0;
    return classWeight(board);
}

} // namespace

ShowdownEnumerationResult enumerateShowdowns(const ShowdownEnumeration& enumeration,
                                             const std::vector<BoardType>& boards, volatile bool& stop)
{
    const BoardClassWeights classWeight(enumeration.symmetries);
    return enumerate(
        enumeration, static_cast<std::int64_t>(boards.size()),
        [&](int, std::int64_t begin, std::int64_t end, auto play) {
            for (std::int64_t i = begin; i < end; ++i)
                if (!play(boards[i], weightOf(enumeration, classWeight, boards[i])))
                    return;
        },
        stop);
}

ShowdownEnumerationResult enumerateShowdownsHoldingAny(const ShowdownEnumeration& enumeration, volatile bool& stop)
{
    const BoardType required = enumeration.requireCard;
    const BoardType avoided = enumeration.avoidCards;
    if (const auto kept = findBoardClasses(required, avoided, enumeration.symmetries)) {
        return enumerate(
            enumeration, static_cast<std::int64_t>(kept->size()),
            [&](int, std::int64_t begin, std::int64_t end, auto play) {
                for (std::int64_t i = begin; i < end; ++i)
                    if (!play((*kept)[i].cards, (*kept)[i].weight))
                        return;
            },
            stop);
    }
    // The boards are made as they are played; those played are kept, for the threads to play again.
    const BoardsHoldingAny boards(required);
    const BoardClassWeights classWeight(enumeration.symmetries);
    std::vector<BoardClassList> played(static_cast<std::size_t>(equityThreadCount()));
    const ShowdownEnumerationResult result = enumerate(
        enumeration, boards.size(),
        [&](int slot, std::int64_t begin, std::int64_t end, auto play) {
            BoardClassList& list = played[slot];
            boards.forEach(begin, end, [&](BoardType board) {
                const std::uint32_t weight = weightOf(enumeration, classWeight, board);
                if (weight != 0)
                    list.push_back({board, weight});
                return play(board, weight);
            });
        },
        stop); // throws on a stop: a list cut short is never kept
    auto all = std::make_shared<BoardClassList>();
    for (const BoardClassList& list : played)
        all->insert(all->end(), list.begin(), list.end());
    keepBoardClasses(required, avoided, enumeration.symmetries, std::move(all));
    return result;
}

} // namespace tallyforge
