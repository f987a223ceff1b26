#pragma once
// Preflop counts of each side-1 token against all of side 2 by playing the boards that dead cards concern: the
// boards without a dead card, or all boards (from the tables) less the boards holding a dead card. The ways for
// six dead cards or more, where no table holds the boards holding several; and a second opinion for the tests.

#include "text/range_tokens.h"
#include "evaluator/showdown.h"

#include <vector>

namespace tallyforge {

std::vector<ShowdownTally> playBoardsWithoutDeadCards(const std::vector<RangeToken>& tokens1,
                                                      const std::vector<RangeToken>& tokens2, BoardType dead,
                                                      volatile bool& stop);

std::vector<ShowdownTally> allBoardsLessPlayedHoldingDeadCards(const std::vector<RangeToken>& tokens1,
                                                               const std::vector<RangeToken>& tokens2, BoardType dead,
                                                               volatile bool& stop);

} // namespace tallyforge
