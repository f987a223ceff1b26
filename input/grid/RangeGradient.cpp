/*
 * Builds the corner-to-corner gradient of a range's colour and lists its colours, so that text can
 * be matched to exactly what is painted.
 */
#include "input/grid/RangeGradient.h"

namespace Utils::UI
{
QLinearGradient createRangeGradient(RangeColor color, int width, int height)
{
    // The first stop sits just inside the corner; before it the gradient shows the first stop's colour.
    constexpr qreal firstStop = 0.0112994;
    QLinearGradient gradient(0, 0, width, height);
    if (color.usesColor) {
        gradient.setColorAt(firstStop, QColor(int(color.fromRed), int(color.fromGreen), int(color.fromBlue)));
        gradient.setColorAt(1.0, QColor(int(color.toRed), int(color.toGreen), int(color.toBlue)));
    } else {
        gradient.setColorAt(firstStop, QColor(255, 255, 255));
        gradient.setColorAt(1.0, QColor(228, 228, 228));
    }
    return gradient;
}

std::vector<QColor> rangeGradientColors(RangeColor color)
{
    std::vector<QColor> colors;
    // Stops are fractions of the length, so a size of 1 × 1 serves; a range without colour yields
    // white, then (228, 228, 228).
    for (const QGradientStop& stop : createRangeGradient(color, 1, 1).stops())
        colors.push_back(stop.second);
    return colors;
}
}
