#pragma once
// What a range left out of the text it was set from: the tokens correction dropped, the readable tokens its filter
// did not wholly take, and those that count nothing because every combination holds a blocked card.

#include "Range/HandRange.h"
#include "Range/text/RangeTextCorrection.h"

#include "tallyforge/Tallyforge.h"

#include <string>
#include <vector>

// `taken` is the range just set from `typed` (through its filter); `parent` the range its filter keeps it inside,
// or null. A combination refused although the parent holds it is held by a sibling. `blockedCards` are single-card
// masks (board and dead cards). Dropped tokens come first, in typed order, then the others in corrected order.
std::vector<DroppedRangeToken> leftOutRangeTokens(const std::string& typed, const Range::HandRange& taken,
                                                  const Range::HandRange* parent,
                                                  const std::vector<BoardType>& blockedCards);
