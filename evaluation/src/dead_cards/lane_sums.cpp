/*
 * Adds board counts into rows of win and not-lost sums, lane by lane, with comparisons turned into
 * masks instead of branches. Each public function passes its arguments to chosenForm, which reads
 * one flag and runs the matching body in its wide or its plain form. Both forms share one source
 * and work on unsigned 32-bit integers, so they give the same sums. The bodies add to what the
 * output rows already hold, so those must be initialised before the first call.
 */
#include "dead_cards/lane_sums.h"

namespace tallyforge {

namespace {

// Each sum is written once, as a body inlined into a plain form and a wide one.
#define VQ_LANE_BODY inline __attribute__((always_inline))

VQ_LANE_BODY void sumBetweenBody(const std::uint32_t* __restrict values, std::uint32_t boards, std::size_t count,
                                 std::uint32_t low, std::uint32_t high, std::uint32_t* __restrict won,
                                 std::uint32_t* __restrict notLost)
{
    // Subtracting low wraps smaller values to huge ones, so one comparison tests both ends. With
    // low 10 and high 13 the span is 3: a value of 10 gives 0 and is won only, 13 gives 3 and is
    // not lost only, 9 wraps to 2^32 - 1 and is neither.
    const std::uint32_t span = high - low;
    // The division drops a remainder: of 12 entries only the first 8 would be summed.
    for (std::size_t block = 0; block < count / kLanes; ++block) {
        const std::uint32_t* __restrict v = values + block * kLanes;
        std::uint32_t* __restrict w = won + block * kLanes;
        std::uint32_t* __restrict n = notLost + block * kLanes;
        for (std::size_t i = 0; i < kLanes; ++i) {
            const std::uint32_t above = v[i] - low;
            // 0u less a true comparison is all ones and keeps `boards`; less a false one it is 0
            // and adds nothing.
            w[i] += boards & (0u - (above < span));
            n[i] += boards & (0u - (above - 1 < span));
        }
    }
}

VQ_LANE_BODY void sumAgainstFlushesBody(const std::uint32_t* __restrict boards, const std::uint32_t* __restrict flushes,
                                        const std::uint32_t* __restrict byRanks, std::size_t count,
                                        std::uint32_t played, std::uint32_t ranked, std::uint32_t* __restrict wins,
                                        std::uint32_t* __restrict notLost)
{
    for (std::size_t block = 0; block < count / kLanes; ++block) {
        const std::uint32_t* __restrict b = boards + block * kLanes;
        const std::uint32_t* __restrict f = flushes + block * kLanes;
        const std::uint32_t* __restrict r = byRanks + block * kLanes;
        std::uint32_t* __restrict w = wins + block * kLanes;
        std::uint32_t* __restrict n = notLost + block * kLanes;
        for (std::size_t i = 0; i < kLanes; ++i) {
            // The difference may be negative and then wraps: 5 boards won by ranks but not against
            // the flush add 2^32 - 5, which is right modulo 2^32.
            w[i] += (b[i] & (0u - (played > f[i]))) - (b[i] & (0u - (ranked > r[i])));
            n[i] += (b[i] & (0u - (played >= f[i]))) - (b[i] & (0u - (ranked >= r[i])));
        }
    }
}

VQ_LANE_BODY void sumBeatenBody(std::uint32_t value, const std::uint32_t* __restrict boards,
                                const std::uint32_t* __restrict values, std::size_t count,
                                std::uint32_t* __restrict wins, std::uint32_t* __restrict notLost)
{
    for (std::size_t block = 0; block < count / kLanes; ++block) {
        const std::uint32_t* __restrict b = boards + block * kLanes;
        const std::uint32_t* __restrict v = values + block * kLanes;
        std::uint32_t* __restrict w = wins + block * kLanes;
        std::uint32_t* __restrict n = notLost + block * kLanes;
        for (std::size_t i = 0; i < kLanes; ++i) {
            // A values[i] of 0 passes this test for every `value`, so only boards[i] being 0
            // leaves such a lane unchanged.
            n[i] += b[i] & (0u - (value >= v[i]));
            w[i] += b[i] & (0u - (value > v[i]));
        }
    }
}

VQ_LANE_BODY void sumBeatenDealtBody(std::uint32_t value, std::uint32_t boards, const std::uint32_t* __restrict values,
                                     std::size_t count, std::uint32_t* __restrict wins,
                                     std::uint32_t* __restrict notLost)
{
    for (std::size_t block = 0; block < count / kLanes; ++block) {
        const std::uint32_t* __restrict v = values + block * kLanes;
        std::uint32_t* __restrict w = wins + block * kLanes;
        std::uint32_t* __restrict n = notLost + block * kLanes;
        for (std::size_t i = 0; i < kLanes; ++i) {
            // Masks out the lanes with no hand before comparing. With value 7, 4 boards and values
            // 0, 6, 7, 8, notLost gains 0, 4, 4, 0 and wins 0, 4, 0, 0.
            const std::uint32_t dealt = boards & (0u - (v[i] != 0));
            n[i] += dealt & (0u - (value >= v[i]));
            w[i] += dealt & (0u - (value > v[i]));
        }
    }
}

#undef VQ_LANE_BODY

// Eight lanes of 32 bits where the processor has them (AVX2): twice the lanes halve the comparisons, and unsigned
// ones need no flipped sign bit. Chosen by a flag set when the library is loaded rather than by an indirect
// function, whose chooser runs before a sanitizer's runtime is ready.
#if defined(__x86_64__)
#define VQ_WIDE_LANES __attribute__((target("avx2")))
const bool kWideLanes = [] {
    // Fills in the processor data the next call reads, whatever the order of static constructors.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#else
#define VQ_WIDE_LANES
constexpr bool kWideLanes = false;
#endif

// The bodies are always inlined, so they are compiled with this function's target. It may run only
// where kWideLanes is true: elsewhere its instructions would be illegal.
template <auto kBody, typename... Args> VQ_WIDE_LANES void wideForm(Args... args)
{
    kBody(args...);
}

template <auto kBody, typename... Args> void plainForm(Args... args)
{
    kBody(args...);
}

template <auto kBody, typename... Args> void chosenForm(Args... args)
{
    // Tested once a call, outside the loops.
    if (kWideLanes)
        wideForm<kBody>(args...);
    else
        plainForm<kBody>(args...);
}

#undef VQ_WIDE_LANES

} // namespace

// The bodies still assume rows that do not overlap, as the header's __restrict says.
void sumBetween(const std::uint32_t* values, std::uint32_t boards, std::size_t count, std::uint32_t low,
                std::uint32_t high, std::uint32_t* won, std::uint32_t* notLost)
{
    chosenForm<sumBetweenBody>(values, boards, count, low, high, won, notLost);
}

void sumAgainstFlushes(const std::uint32_t* boards, const std::uint32_t* flushes, const std::uint32_t* byRanks,
                       std::size_t count, std::uint32_t played, std::uint32_t ranked, std::uint32_t* wins,
                       std::uint32_t* notLost)
{
    chosenForm<sumAgainstFlushesBody>(boards, flushes, byRanks, count, played, ranked, wins, notLost);
}

void sumBeaten(std::uint32_t value, const std::uint32_t* boards, const std::uint32_t* values, std::size_t count,
               std::uint32_t* wins, std::uint32_t* notLost)
{
    chosenForm<sumBeatenBody>(value, boards, values, count, wins, notLost);
}

void sumBeatenDealt(std::uint32_t value, std::uint32_t boards, const std::uint32_t* values, std::size_t count,
                    std::uint32_t* wins, std::uint32_t* notLost)
{
    chosenForm<sumBeatenDealtBody>(value, boards, values, count, wins, notLost);
}

} // namespace tallyforge
