#pragma once

#include "Range/RangeColor.h"

#include <QColor>
#include <QLinearGradient>

#include <vector>

namespace Utils::UI
{
// The gradient a range's colour pair is painted with, top-left to bottom-right over width × height; white to light grey
// for a pair not in use.
QLinearGradient createRangeGradient(RangeColor color, int width, int height);

// The colours that gradient runs through, for choosing the colour of a text on it (readableTextOn).
std::vector<QColor> rangeGradientColors(RangeColor color);
}
