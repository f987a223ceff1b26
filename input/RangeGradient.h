#pragma once

#include "Range/RangeColor.h"

#include <QLinearGradient>

namespace Utils::UI
{
// The gradient a range's colour pair is painted with, top-left to bottom-right over width × height; white to light grey
// for a pair not in use.
QLinearGradient createRangeGradient(RangeColor color, int width, int height);
}
