#pragma once
// Each hand of one side of a request on a board against the whole other side: what a request counted afresh leaves
// for the next ones. A token listed more or less often on that side changes the count by its hands against the
// other side, summed from here however many tokens the other side holds; a change of the other side needs pairs of
// tokens (kept_token_pairs.h).
//
// Every hand either side lists is also counted against each side, so a token put on the counted side that it did not
// list (a class added to a wide range) or a token of the other side changed costs no pair either. The sweep counts
// both sides in one number and only wins and ties (the losses follow from the boards a pair meets), so this costs
// next to nothing: all classes against a wide range on a flop, within 2% of the instructions without it.
//
// The side listing fewer hands is counted so, played as side 1: the sweep gives the counts of side-1 hands, and plays
// the fewer as quickly as with no hand counted (all classes against a wide range on a flop, 19% fewer instructions
// than all classes as side 1 with none counted; a narrow request 6% more). Where pairs of tokens are counted by ranks
// (no three of a suit on the board), an edit costs little without them, and they are counted only where they cost
// little: the counted side lists at most half as many hands as the other (sides of 20 classes each, 13% more).
// Layout: the counts of every hand either side lists, against each side, by hand number, 48 bytes a hand (64 KB).

#include "text/range_tokens.h"
#include "board_equity/showdown_enumeration.h"

#include <optional>
#include <vector>

namespace tallyforge {

struct HandTallies
{
    int side = 1;                          // the side counted hand by hand
    BoardType excluded = 0;                // the board and dead cards
    std::vector<HandTally> counts;         // a hand against the other side, seen from the hand; by hand number
    std::vector<HandTally> againstCounted; // a hand against the counted side, seen from the hand
    std::vector<bool> listed;              // the hands counted: those either side lists
};

struct CountedByHand
{
    ShowdownTally total;
    std::optional<HandTallies> hands; // where they are worth their cost
};

// Every pair of `weights` over the completions of `board` (a flop or a turn) that hold no dead card, played one
// board per renaming class with the side listing fewer hands as side 1, that side counted hand by hand where it is
// worth it (each hand its own counts: the mean over its renamings). Where pairs are swept board by board, the side
// `edited` (1 or 2; 0 for neither) is counted instead: a request is counted afresh after an edit whose pairs cost
// as much, and the next edits of that side, as a player makes them, cost none. Polls the stop flag.
CountedByHand countCompletionsByHand(const WeightedHands& weights, BoardType board, BoardType dead, int edited,
                                     volatile bool& stop);

// The hands of `token` on the counted side against the other side, seen from side 1; none when neither side lists
// one of them.
std::optional<ShowdownTally> tokenAgainstOtherSide(const HandTallies& hands, const RangeToken& token);

// The hands of `token` on the other side against the counted side, seen from side 1; none when neither side lists
// one of them.
std::optional<ShowdownTally> tokenAgainstCountedSide(const HandTallies& hands, const RangeToken& token);

} // namespace tallyforge
