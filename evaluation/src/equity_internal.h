#pragma once
// Pieces of the equity calculations that the win evaluations share.

#include "showdown.h"

#include "tallyforge/Tallyforge.h"

#include <string>
#include <vector>

namespace tallyforge {

// The combinations of both ranges (Invalid card. for bad text) that hold no excluded card, as weights.
WeightedHands weighRanges(const std::string& range1, const std::string& range2, BoardType excluded);

LongedEvaluation toEvaluation(const ShowdownTally& tally);

// How preflop counts with dead cards are formed: the cheaper way (for one dead card, the boards holding it
// from the dead-card table where it applies), the boards without a dead card, or all boards (from the
// class-pair table where it applies) less the boards holding a dead card, played.
enum class PreflopMethod { Cheapest, BoardsWithoutDead, AllLessBoardsWithDead };

// Preflop showdowns of every token of range 1 (as split by splitRangeClasses) against all of range 2,
// in token order: the class-pair table where it applies, exact board enumeration elsewhere. The stop flag
// is polled only while boards are enumerated.
std::vector<ShowdownTally> preflopShowdownsByToken(const std::vector<std::string>& classes1,
                                                   const std::vector<std::string>& classes2, BoardType dead,
                                                   volatile bool& stop, PreflopMethod method = PreflopMethod::Cheapest);

} // namespace tallyforge
