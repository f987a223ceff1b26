#pragma once
// Preflop counts of pairs of tokens (a side-1 token against a side-2 token) with up to five dead cards, by parts.
//
// The boards without a dead card are all boards, less those holding each dead card, plus those holding each two,
// less those holding each three, and so on; and a class's hands without a dead card are the whole class, less its hands
// that hold one. So a pair of tokens is counted as:
// - over all boards: class against class from the class-pair table, a hand against a class as a share of its entry,
//   a hand against a hand from the hand-pair table;
// - over the boards holding one dead card (178,365 a pair of hands): class against class from the dead-card table,
//   a hand against a class from the dead-suit table, a hand against a hand played;
// - over the boards holding two to five dead cards (15,180, 990, 44 or 1 a pair of hands): the hands without a
//   dead card played.
// The hands besides whole classes are a class's hands holding a dead card (taken away) and single combinations.
// Played means counted, whichever costs less: pair of hands by pair of hands (hand_pair_boards.h), or rank by rank
// for all pairs of tokens at once (token_pairs_by_ranks.h), also where the held dead cards hold three of a suit
// (played_parts.h). A suit holding three dead cards or more corrects its flushes once for all the parts counted by
// ranks that hold them (suit_walks.h).

#include "text/range_tokens.h"
#include "evaluator/showdown.h"

#include <vector>

namespace tallyforge {

// Every token of `rows` (side 1) against every token of `columns` (side 2), by row * columns + column, seen from
// the row. The stop flag is polled while boards are played.
std::vector<ShowdownTally> tokenPairTallies(const std::vector<RangeToken>& rows, const std::vector<RangeToken>& columns,
                                            BoardType dead, volatile bool& stop);

// The part over all boards alone: the hands without a dead card on every board that leaves them, from the tables.
// The stop flag is polled between rows.
std::vector<ShowdownTally> allBoardTokenPairTallies(const std::vector<RangeToken>& rows,
                                                    const std::vector<RangeToken>& columns, BoardType dead,
                                                    volatile bool& stop);

// Without dead cards: each token of `tokens1` against all of `tokens2` as listed (a token listed twice counts twice),
// summed straight from the tables, with no grid of pairs. The stop flag is polled once a token where hands are
// paired one by one, never for classes against classes alone.
std::vector<ShowdownTally> allBoardTalliesByToken(const std::vector<RangeToken>& tokens1,
                                                  const std::vector<RangeToken>& tokens2, volatile bool& stop);

} // namespace tallyforge
