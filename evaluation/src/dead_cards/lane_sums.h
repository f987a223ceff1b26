#pragma once
// The sums that run over every token or candidate of a group (the flush corrections, the count by ranks): compiled
// twice, the second for eight lanes of 32 bits where the processor has them (AVX2), chosen when the library is loaded.

#include <cstddef>
#include <cstdint>

namespace tallyforge {

// The lanes a row of sums is padded to: each sum then runs in whole vectors, without a loop for the rest.
constexpr std::size_t kLanes = 8;

constexpr std::size_t wholeLanes(std::size_t count)
{
    return (count + kLanes - 1) / kLanes * kLanes;
}

// Adds `boards` to won[i] where low <= values[i] < high, and to notLost[i] where low < values[i] <= high
// (low <= high < ~0u): each a single unsigned comparison of the distance from low. `count` is a multiple of
// kLanes.
void sumBetween(const std::uint32_t* __restrict values, std::uint32_t boards, std::size_t count, std::uint32_t low,
                std::uint32_t high, std::uint32_t* __restrict won, std::uint32_t* __restrict notLost);

// Adds to wins[i] and notLost[i] the showdowns a hand valued `played` (and `ranked` by ranks) wins and does not lose
// against flushes[i] less those against byRanks[i], each boards[i] times over. `count` is a multiple of kLanes.
void sumAgainstFlushes(const std::uint32_t* __restrict boards, const std::uint32_t* __restrict flushes,
                       const std::uint32_t* __restrict byRanks, std::size_t count, std::uint32_t played,
                       std::uint32_t ranked, std::uint32_t* __restrict wins, std::uint32_t* __restrict notLost);

// Adds to wins[i] and notLost[i] the boards[i] a hand valued `value` wins and does not lose against values[i] (values
// one above a hand's value, 0 for none). `count` is a multiple of kLanes.
void sumBeaten(std::uint32_t value, const std::uint32_t* __restrict boards, const std::uint32_t* __restrict values,
               std::size_t count, std::uint32_t* __restrict wins, std::uint32_t* __restrict notLost);

// The same, `boards` times for each of values[i] that is not 0.
void sumBeatenDealt(std::uint32_t value, std::uint32_t boards, const std::uint32_t* __restrict values,
                    std::size_t count, std::uint32_t* __restrict wins, std::uint32_t* __restrict notLost);

} // namespace tallyforge
