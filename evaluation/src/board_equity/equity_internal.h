#pragma once
// Pieces of the equity calculations that the win evaluations share.

#include "evaluator/showdown.h"

#include "tallyforge/Tallyforge.h"

#include <string>
#include <vector>

namespace tallyforge {

// The combinations of both ranges (Invalid card. for bad text) that hold no excluded card, as weights.
WeightedHands weighRanges(const std::string& range1, const std::string& range2, BoardType excluded);

LongedEvaluation toEvaluation(const ShowdownTally& tally);

// How preflop counts are formed: the cheapest way (pair of tokens by pair of tokens from the tables, counted by
// parts over the dead cards and kept, up to five dead cards; beyond, the cheaper of the two played ways), the
// boards without a dead card played, or all boards (from the tables) less the boards holding a dead card, played;
// or, for the tests, by parts pair of tokens by pair of tokens even against every hand.
enum class PreflopMethod { Cheapest, BoardsWithoutDead, AllLessBoardsWithDead, ByTokenPairs };

// Preflop showdowns of every token of range 1 (as split by splitRangeClasses) against all of range 2, in token
// order. The stop flag is polled only where boards or pairs of hands are played.
std::vector<ShowdownTally> preflopShowdownsByToken(const std::vector<std::string>& classes1,
                                                   const std::vector<std::string>& classes2, BoardType dead,
                                                   volatile bool& stop, PreflopMethod method = PreflopMethod::Cheapest);

} // namespace tallyforge
