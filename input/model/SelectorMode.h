#pragma once
// How a selector's result (a set of combinations) combines with the range being edited. The inverted modes first take
// the complement of the result (all 1326 combinations minus it) and then act as the plain ones.

#include "tallyforge/Tallyforge.h"

#include <QMetaType>

#include <vector>

namespace Range {
class HandRange;
}

enum SelectorMode {
    SelectorOverwrite = 0,
    SelectorAdd = 1,
    SelectorSubtract = 2,
    SelectorOverwriteInverted = 3,
    SelectorAddInverted = 4,
    SelectorSubtractInverted = 5,
};

constexpr int selectorModeCount = 6;

Q_DECLARE_METATYPE(SelectorMode)

// Combines the two-card masks with `target` through its filter: Overwrite replaces it, Add unites class by class,
// Subtract removes.
void applySelectorMode(Range::HandRange& target, const std::vector<BoardType>& combinations, SelectorMode mode);
