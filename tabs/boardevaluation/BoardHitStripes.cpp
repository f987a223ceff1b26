/*
 * Picks the gradient stops, from position 0 to 1, for one row background.
 */
#include "tabs/boardevaluation/BoardHitStripes.h"

namespace BoardHitStripes {

QGradientStops stops(Kind kind, bool alternate)
{
    // Titles ignore the alternate flag; their black stops at 0 and 1 draw a dark edge on both
    // sides.
    switch (kind) {
    case Kind::Title:
        return {{0, QColor(0, 0, 0)},         {0.05, QColor(255, 255, 255)}, {0.45, QColor(245, 245, 245)},
                {0.5, QColor(216, 216, 216)}, {0.9, QColor(192, 192, 192)},  {0.95, QColor(232, 232, 232)},
                {1, QColor(0, 0, 0)}};
    case Kind::SubEntry:
        return alternate ? QGradientStops{{0, QColor(255, 255, 215)}, {1, QColor(255, 255, 210)}}
                         : QGradientStops{{0, QColor(255, 255, 185)}, {1, QColor(255, 255, 180)}};
    // Leaves the switch for the return below, so a value outside the enum gets entry colours too.
    case Kind::Entry:
        break;
    }
    return alternate ? QGradientStops{{0, QColor(234, 234, 234)}, {1, QColor(229, 229, 229)}}
                     : QGradientStops{{0, QColor(255, 255, 255)}, {1, QColor(250, 250, 250)}};
}

} // namespace BoardHitStripes
