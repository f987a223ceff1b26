/*
 * Turns raw shares and counts into label texts and a bar width without touching a widget. Callers
 * must tell no result, which means leave the label as it is, from an empty text, which clears it.
 */
#include "tabs/boardevaluation/BoardHitsBarValues.h"

#include "common/Formatting.h"

#include <algorithm>
#include <cmath>

namespace BoardHitsBarValues {

namespace {

// A share that is not a number counts as given, so a category without showdowns clears its labels.
bool isGiven(float share)
{
    // An exact comparison works because -1 has an exact float form.
    return share != kNotGiven;
}

float clamped(float share)
{
    return std::isnan(share) || share < 0 ? 0.0f : share;
}

} // namespace

int barWidth(int widgetWidth, int barX, float share)
{
    // A widget 300 wide with its bar at 80 has 210 pixels available, so a share of 0.5 draws 105.
    const int available = std::max(0, widgetWidth - barX - 10);
    const float width = static_cast<float>(available) * clamped(share);
    return std::max(0, static_cast<int>(width));
}

std::optional<QString> singleLabelText(std::uint32_t count, float share1, float share2, float share3)
{
    if (!isGiven(share1))
        return std::nullopt;
    const float c1 = clamped(share1);
    const bool othersGiven = isGiven(share2) || isGiven(share3);
    const bool othersNonZero = clamped(share2) != 0 || clamped(share3) != 0;
    QString text;
    // A first share of 0 is printed only when another share is above 0; with a count of 12 and no
    // other share the text is just " (12)".
    if (c1 != 0 || (othersGiven && othersNonZero))
        text = toPercentString(c1);
    if (count != kNoCount && count != 0)
        text += QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
    return text;
}

std::optional<std::array<QString, 3>> threeLabelTexts(float share1, float share2, float share3)
{
    if (!isGiven(share1))
        return std::nullopt;
    const float c1 = clamped(share1);
    const float c2 = clamped(share2);
    const float c3 = clamped(share3);
    if (c1 == 0 && c2 == 0 && c3 == 0)
        return std::array<QString, 3>{};
    return std::array<QString, 3>{toPercentString(c1), toPercentString(c2), toPercentString(c3)};
}

} // namespace BoardHitsBarValues
