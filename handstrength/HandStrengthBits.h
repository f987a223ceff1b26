#pragma once

#include <tallyforge/Tallyforge.h>

#include <cstdint>
#include <initializer_list>

namespace handstrength {

// A flag mask from a list of bit numbers: flagBits({7, 9}) is pair + top one.
constexpr std::uint64_t flagBits(std::initializer_list<int> bits)
{
    std::uint64_t mask = 0;
    for (int bit : bits)
        mask |= std::uint64_t{1} << bit;
    return mask;
}

// Bits of a made hand that uses a hole card; the draw rows exclude them.
constexpr std::uint64_t kMadeWithHoleCards = flagBits({9, 10, 11, 12, 13, 16, 17, 22});

// The key of the custom-sum group; the library never sets this bit for a hand.
constexpr std::uint64_t kCustomSumMarker = std::uint64_t{1} << 50;

// The name of the group that holds the custom-sum row; the schema dialogs know the group by it.
constexpr const char* kCustomSumGroupName = "Custom Sum";

inline HandStrengthKey customSumMarkerKey() { return HandStrengthKey(kCustomSumMarker, 0); }

} // namespace handstrength
