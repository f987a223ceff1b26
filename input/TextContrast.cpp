/*
 * Compares colours by relative luminance, linearising each channel before weighting it, and picks
 * black or white text by the higher ratio.
 */
#include "input/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace {

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableTextOn(const QColor& background)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // Black wins a tie. Mid grey (128, 128, 128) has luminance 0.216: black gives 5.3, white 3.9,
    // so black.
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}
