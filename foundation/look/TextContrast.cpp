/*
 * Picks black or white text by measured contrast. A translucent background is first flattened onto
 * what lies under it, then goes through the same choice as a list of opaque colours, where each
 * candidate is scored by its lowest ratio.
 */
#include "foundation/look/TextContrast.h"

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

QColor composedOver(const QColor& top, const QColor& under)
{
    const int alpha = top.alpha();
    // Adding 127 rounds to the nearest integer: alpha 128 with 1 over 0 gives 255 / 255 = 1, where
    // plain division would cut it to 0.
    const auto mix = [alpha](int over, int below) { return (alpha * over + (255 - alpha) * below + 127) / 255; };
    return QColor(mix(top.red(), under.red()), mix(top.green(), under.green()), mix(top.blue(), under.blue()));
}

QColor readableTextOn(const QColor& background, const QColor& under)
{
    return readableTextOn(std::vector<QColor>{composedOver(background, under)});
}

QColor readableTextOn(const std::vector<QColor>& backgrounds)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // 21 is the highest ratio there is, so the first background replaces it; an empty list leaves
    // both equal and yields black.
    double worstForBlack = 21.0;
    double worstForWhite = 21.0;
    for (const QColor& background : backgrounds) {
        worstForBlack = std::min(worstForBlack, contrastRatio(black, background));
        worstForWhite = std::min(worstForWhite, contrastRatio(white, background));
    }
    return worstForBlack >= worstForWhite ? black : white;
}
