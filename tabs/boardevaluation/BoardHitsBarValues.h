#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// What a hit bar shows for the values it is given: the texts of its labels and the width of its bar.
namespace BoardHitsBarValues {

// A count of all bits set: no count to show.
constexpr std::uint32_t kNoCount = 0xFFFFFFFFu;
// A share of -1: not given.
constexpr float kNotGiven = -1.0f;

// The bar's width for a widget of `widgetWidth` whose bar starts at `barX`: the room left of 10 pixels before the
// right edge, times the share (a negative share or one that is not a number draws nothing).
int barWidth(int widgetWidth, int barX, float share);

// The single label's text: the first share and the count; an empty text clears the label. Nothing when the first
// share is not given: the label keeps what it shows.
std::optional<QString> singleLabelText(std::uint32_t count, float share1, float share2, float share3);

// The three labels' texts (win, split, loss), all empty when no share is above 0. Nothing when the first share is
// not given.
std::optional<std::array<QString, 3>> threeLabelTexts(float share1, float share2, float share3);

} // namespace BoardHitsBarValues
