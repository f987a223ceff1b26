#pragma once

#include <QGradientStops>

// The row backgrounds of the board-hit tables: a bevelled grey for group titles, alternating white and grey for
// entries, and alternating yellows for sub-entries, so the eye finds a row's family.
namespace BoardHitStripes {

enum class Kind { Title, Entry, SubEntry };

QGradientStops stops(Kind kind, bool alternate);

} // namespace BoardHitStripes
