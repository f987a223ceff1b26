#pragma once
// Each hand of a request on a board against the whole other range, both sides: what a request counted afresh
// leaves for the next ones. A token listed more or less often on one side changes the count by its hands against
// the other side, summed from here, however many tokens the other side holds; only a change of both sides at once
// needs pairs of tokens (kept_token_pairs.h).
//
// Layout: per side, the counts of every hand the side lists (by hand number, 24 bytes a hand), 64 KB a request.

#include "range_tokens.h"
#include "showdown_enumeration.h"

#include <optional>
#include <vector>

namespace tallyforge {

struct HandTallies
{
    BoardType excluded = 0;      // the board and dead cards
    std::vector<HandTally> side1; // a side-1 hand against side 2, seen from it; by hand number
    std::vector<HandTally> side2; // a side-2 hand against side 1, seen from it
    std::vector<bool> listed1;    // the hands counted: those the side lists
    std::vector<bool> listed2;
};

// The hands' counts of an enumeration over `symmetries` that counted both sides' hands: a renaming moves a hand's
// share to its image, so each hand takes the mean over its renamings, its own count.
HandTallies handTalliesOf(const ShowdownEnumeration& enumeration, const ShowdownEnumerationResult& result,
                          BoardType excluded);

// The hands of `token` listed on `side` (1 or 2) against the other side, seen from side 1; none when the side does
// not list one of them.
std::optional<ShowdownTally> tokenAgainstOtherSide(const HandTallies& hands, int side, const RangeToken& token);

} // namespace tallyforge
