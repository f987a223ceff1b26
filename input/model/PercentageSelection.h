#pragma once
// The best given percentage of all hands: the 169 classes in a fixed order of strength, taken from the top while
// their combinations stay below the percentage of all 1326.

#include "Range/HandRange.h"

#include <vector>

// The ranking itself, strongest first: each class once with all its combinations selected.
const std::vector<Range::Element>& rankedHandClasses();

// A range holding the classes taken for `percent`: the percentage is truncated to a whole number, and a class is
// taken while the combinations taken before it are still below that share (so 10 ends at 77, 136 combinations).
Range::HandRange bestHandsRange(float percent);
