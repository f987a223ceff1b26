#pragma once
// The colour pair by which views mark a range: a gradient from the first colour to the second.

#include <cstdint>

struct RangeColor
{
    RangeColor() = default;
    RangeColor(std::uint32_t fromRed, std::uint32_t fromGreen, std::uint32_t fromBlue, std::uint32_t toRed,
               std::uint32_t toGreen, std::uint32_t toBlue, bool usesColor = true)
        : fromRed(fromRed), fromGreen(fromGreen), fromBlue(fromBlue), toRed(toRed), toGreen(toGreen), toBlue(toBlue),
          usesColor(usesColor)
    {
    }

    bool operator==(const RangeColor& other) const
    {
        return fromRed == other.fromRed && fromGreen == other.fromGreen && fromBlue == other.fromBlue &&
               toRed == other.toRed && toGreen == other.toGreen && toBlue == other.toBlue &&
               usesColor == other.usesColor;
    }
    bool operator!=(const RangeColor& other) const { return !(*this == other); }

    std::uint32_t fromRed = 0;
    std::uint32_t fromGreen = 0;
    std::uint32_t fromBlue = 0;
    std::uint32_t toRed = 0;
    std::uint32_t toGreen = 0;
    std::uint32_t toBlue = 0;
    // False: the range shows no colour and the components mean nothing.
    bool usesColor = false;
};
