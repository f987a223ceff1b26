#pragma once
// Preflop counts of side-1 tokens against every hand without a dead card (every class once as side 2), two to five
// dead cards, by parts as token_pair_tallies.h counts them, but each side-1 token against every hand at once: over
// all boards from the tables pair of tokens by pair of tokens, over the boards holding one or two dead cards from
// tables of a hand against every hand (dead_card_against_all.h, dead_pairs_against_all.h), over those holding three
// or more board by board (dead_cards_boards_against_all.h). No pair of tokens is kept: a request against every hand is
// counted again for the side-1 tokens it has not counted with the same dead cards (the latest few sets are kept).
// All classes against all, medians of first calls on two cores: dead QcTh5h 740 -> 61 milliseconds, AhKd2s7c
// 1,705 -> 247, Kh9h4h2h (played board by board before) 1,632 -> 314; a class added to premium hands against every
// hand with dead AhKd2s7c about 20-40 -> 5-8.

#include "text/range_tokens.h"
#include "evaluator/showdown.h"

#include <optional>
#include <vector>

namespace tallyforge {

// The classes `tokens` lack when they are classes each at most once, nothing else: with them every hand without a
// dead card, once. Nothing otherwise.
std::optional<std::vector<RangeToken>> classesMissing(const std::vector<RangeToken>& tokens);

// Each token of `tokens1` against every hand without a dead card (two to five of them): in token order, a token
// listed again with the first one's counts. Polls the stop flag.
std::vector<ShowdownTally> talliesAgainstEveryHand(const std::vector<RangeToken>& tokens1, BoardType dead,
                                                   volatile bool& stop);

} // namespace tallyforge
