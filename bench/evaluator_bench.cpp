// Evaluations per second of the seven-card evaluator, on one thread: over every seven-card hand in
// enumeration order (from each hand's mask, in the incremental form, one card added at each level of the loops,
// and in the in-order form), over every board of a few hands as equity loops walk them, and over a fixed array of random hands (no order the branch predictor can learn) given as masks and
// as seven card indices. The incremental and index forms end at the hand rank, as the calculations use it, and
// at the showdown value. Built with -march=native; run pinned, e.g. taskset -c 2 build/bench/evaluator_bench.

#include "evaluator/evaluator.h"
#include "evaluator/in_order.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using tallyforge::CardSum;
using tallyforge::evaluateSevenCards;
using tallyforge::kCardSums;

constexpr std::int64_t kAllSevenCardHands = 133784560;

// The hand rank itself, or the showdown value it stands for.
template <bool kToValue> ShowdownValue toValue(std::uint32_t rank)
{
    return kToValue ? tallyforge::showdownValueOfRank[rank] : rank;
}

void BM_AllSevenCardHands(benchmark::State& state)
{
    for (auto _ : state) {
        ShowdownValue checksum = 0;
        for (int a = 0; a < 46; ++a) {
            const BoardType ma = BoardType{1} << a;
            for (int b = a + 1; b < 47; ++b) {
                const BoardType mb = ma | BoardType{1} << b;
                for (int c = b + 1; c < 48; ++c) {
                    const BoardType mc = mb | BoardType{1} << c;
                    for (int d = c + 1; d < 49; ++d) {
                        const BoardType md = mc | BoardType{1} << d;
                        for (int e = d + 1; e < 50; ++e) {
                            const BoardType me = md | BoardType{1} << e;
                            for (int f = e + 1; f < 51; ++f) {
                                const BoardType mf = me | BoardType{1} << f;
                                for (int g = f + 1; g < 52; ++g)
                                    checksum += evaluateSevenCards(mf | BoardType{1} << g);
                            }
                        }
                    }
                }
            }
        }
        benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(state.iterations() * kAllSevenCardHands);
}
BENCHMARK(BM_AllSevenCardHands)->Unit(benchmark::kMillisecond);

// The incremental form: each loop level adds its card to the running sum; the values are the same.
template <bool kToValue> void BM_AllSevenCardHandsIncremental(benchmark::State& state)
{
    for (auto _ : state) {
        ShowdownValue checksum = 0;
        for (int a = 0; a < 46; ++a) {
            const CardSum sa = kCardSums[a];
            for (int b = a + 1; b < 47; ++b) {
                const CardSum sb = sa + kCardSums[b];
                for (int c = b + 1; c < 48; ++c) {
                    const CardSum sc = sb + kCardSums[c];
                    for (int d = c + 1; d < 49; ++d) {
                        const CardSum sd = sc + kCardSums[d];
                        for (int e = d + 1; e < 50; ++e) {
                            const CardSum se = sd + kCardSums[e];
                            for (int f = e + 1; f < 51; ++f) {
                                const CardSum sf = se + kCardSums[f];
                                for (int g = f + 1; g < 52; ++g)
                                    checksum += toValue<kToValue>(handRankOf(sf + kCardSums[g]));
                            }
                        }
                    }
                }
            }
        }
        benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(state.iterations() * kAllSevenCardHands);
}
BENCHMARK_TEMPLATE(BM_AllSevenCardHandsIncremental, false)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_AllSevenCardHandsIncremental, true)->Unit(benchmark::kMillisecond);

// The in-order form: the rank multiset carried as an index from loop to loop, one load for most hands.
template <bool kToValue> void BM_AllSevenCardHandsInOrder(benchmark::State& state)
{
    tallyforge::inOrderTables(); // built before the timing
    for (auto _ : state) {
        ShowdownValue checksum = 0;
        tallyforge::forEachSevenCardHandInOrder(
            [&](const CardSum&, int, int, std::uint32_t rank) { checksum += toValue<kToValue>(rank); });
        benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(state.iterations() * kAllSevenCardHands);
}
BENCHMARK_TEMPLATE(BM_AllSevenCardHandsInOrder, false)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_AllSevenCardHandsInOrder, true)->Unit(benchmark::kMillisecond);

// The boards of an equity loop: every five-card board beside a few hole-card pairs, added card by card onto the
// hole cards, and in the in-order form.
constexpr std::array<std::array<int, 2>, 4> kHolePairs = {{{12, 25}, {0, 1}, {5, 44}, {50, 51}}};
constexpr std::int64_t kBoardsOfAHand = 2118760;

void BM_BoardsOfHandsIncremental(benchmark::State& state)
{
    for (auto _ : state) {
        std::uint64_t checksum = 0;
        for (const auto& hole : kHolePairs) {
            const BoardType held = BoardType{1} << hole[0] | BoardType{1} << hole[1];
            const CardSum s2 = kCardSums[hole[0]] + kCardSums[hole[1]];
            for (int a = 0; a < 48; ++a) {
                if ((held >> a) & 1)
                    continue;
                const CardSum sa = s2 + kCardSums[a];
                for (int b = a + 1; b < 49; ++b) {
                    if ((held >> b) & 1)
                        continue;
                    const CardSum sb = sa + kCardSums[b];
                    for (int c = b + 1; c < 50; ++c) {
                        if ((held >> c) & 1)
                            continue;
                        const CardSum sc = sb + kCardSums[c];
                        for (int d = c + 1; d < 51; ++d) {
                            if ((held >> d) & 1)
                                continue;
                            const CardSum sd = sc + kCardSums[d];
                            for (int e = d + 1; e < 52; ++e)
                                if (((held >> e) & 1) == 0)
                                    checksum += tallyforge::handRankOf(sd + kCardSums[e]);
                        }
                    }
                }
            }
        }
        benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(state.iterations() * kBoardsOfAHand * static_cast<std::int64_t>(kHolePairs.size()));
}
BENCHMARK(BM_BoardsOfHandsIncremental)->Unit(benchmark::kMillisecond);

void BM_BoardsOfHandsInOrder(benchmark::State& state)
{
    tallyforge::inOrderTables(); // built before the timing
    for (auto _ : state) {
        std::uint64_t checksum = 0;
        for (const auto& hole : kHolePairs)
            tallyforge::forEachBoardInOrder(hole[0], hole[1],
                                            [&](const CardSum&, int, int, std::uint32_t rank) { checksum += rank; });
        benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(state.iterations() * kBoardsOfAHand * static_cast<std::int64_t>(kHolePairs.size()));
}
BENCHMARK(BM_BoardsOfHandsInOrder)->Unit(benchmark::kMillisecond);

std::vector<BoardType> randomSevenCardHands(std::size_t count)
{
    std::mt19937_64 generator(20261214);
    std::uniform_int_distribution<int> card(0, 51);
    std::vector<BoardType> hands;
    hands.reserve(count);
    while (hands.size() < count) {
        BoardType hand = 0;
        while (__builtin_popcountll(hand) < 7)
            hand |= BoardType{1} << card(generator);
        hands.push_back(hand);
    }
    return hands;
}

void BM_RandomSevenCardHands(benchmark::State& state)
{
    const std::vector<BoardType> hands = randomSevenCardHands(1 << 22);
    for (auto _ : state) {
        ShowdownValue checksum = 0;
        for (const BoardType hand : hands)
            checksum += evaluateSevenCards(hand);
        benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(hands.size()));
}
BENCHMARK(BM_RandomSevenCardHands)->Unit(benchmark::kMillisecond);

using SevenIndices = std::array<std::uint8_t, 7>;

std::vector<SevenIndices> indicesOf(const std::vector<BoardType>& hands)
{
    std::vector<SevenIndices> indices;
    for (BoardType hand : hands) {
        SevenIndices cards;
        for (std::uint8_t& card : cards) {
            card = static_cast<std::uint8_t>(__builtin_ctzll(hand));
            hand &= hand - 1;
        }
        indices.push_back(cards);
    }
    return indices;
}

template <bool kToValue> void BM_RandomSevenCardHandsFromIndices(benchmark::State& state)
{
    const std::vector<SevenIndices> hands = indicesOf(randomSevenCardHands(1 << 22));
    for (auto _ : state) {
        ShowdownValue checksum = 0;
        for (const SevenIndices& c : hands)
            checksum += toValue<kToValue>(tallyforge::handRankOfCardIndices(c.data()));
        benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(hands.size()));
}
BENCHMARK_TEMPLATE(BM_RandomSevenCardHandsFromIndices, false)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RandomSevenCardHandsFromIndices, true)->Unit(benchmark::kMillisecond);

// The exported entry point, as the program's code calls it (one out-of-line call per hand).
void BM_RandomSevenCardHandsExported(benchmark::State& state)
{
    const std::vector<BoardType> hands = randomSevenCardHands(1 << 22);
    for (auto _ : state) {
        ShowdownValue checksum = 0;
        for (const BoardType hand : hands)
            checksum += evaluateBoard(hand, 7);
        benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(hands.size()));
}
BENCHMARK(BM_RandomSevenCardHandsExported)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
