/*
 * Maps an equity to a colour between red, yellow and green; the darker shade and the style sheet
 * both start from equityToColor, so a change to its ramp reaches them too.
 */
#include "tabs/EquityColors.h"

#include "foundation/look/TextContrast.h"

#include <algorithm>

namespace
{
// Clamped in floating point first, so NaN and values far out of range never reach an integer conversion.
int channel(float value)
{
    if (!(value > 0.0f))
        return 0;
    return int(std::min(value, 255.0f));
}
}

QColor equityToColor(float equity)
{
    if (equity == 0.5f)
        return QColor(255, 255, 0);
    // Red fades while green stays full: 0.75 gives 127.5, cut to 127.
    if (equity > 0.5f)
        return QColor(channel((1.0f - (equity - 0.5f) * 2.0f) * 255.0f), 255, 0);
    // NaN fails both comparisons above and ends here, with green 0.
    return QColor(255, channel(equity * 255.0f * 2.0f), 0);
}

QColor equityToDarkerColor(float equity)
{
    const QColor color = equityToColor(equity);
    return QColor(std::max(0, color.red() - 48), std::max(0, color.green() - 48), 0);
}

QString equityStyleSheet(float equity)
{
    const QColor color = equityToColor(equity);
    return QString("* { background-color:rgb(%1,%2,0); color:%3; } *:disabled { color:%3; }")
        .arg(color.red())
        .arg(color.green())
        .arg(readableTextOn(color).name());
}
