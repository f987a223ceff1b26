#pragma once
// Finished equity requests, kept so that a repeat is answered without playing a board: a view asks again on
// every change of a field, every restore and every EV/FE row. A request is its two ranges as token multisets
// (the order of the tokens changes no count), its board and its dead cards (the board form without a board is
// kept as the preflop form it counts as). Only finished counts are kept, so a stopped request leaves nothing. The most
// recent requests are kept, within a budget of memory.

#include "boards/cancel.h"
#include "evaluator/showdown.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallyforge {

struct EquityRequest
{
    std::vector<std::string> tokens1; // sorted
    std::vector<std::string> tokens2;
    BoardType board = 0;
    BoardType dead = 0;
    bool preflop = false;

    bool operator<(const EquityRequest& other) const;
};

// The request of two ranges' tokens, in any order.
EquityRequest equityRequest(std::vector<std::string> tokens1, std::vector<std::string> tokens2, BoardType board,
                            BoardType dead, bool preflop);

std::optional<ShowdownTally> findEquity(const EquityRequest& request);

// Keeps the counts of a finished request as the most recent, dropping the oldest beyond the budget.
void keepEquity(const EquityRequest& request, const ShowdownTally& tally);

// The kept counts of `request`, else those of `count()`, kept when it finishes. A set stop flag always counts
// afresh, so that the request answers it as it would the first time.
template <typename Count> ShowdownTally keptOrCounted(const EquityRequest& request, volatile bool& stop, Count&& count)
{
    if (!isStopRequested(stop))
        if (std::optional<ShowdownTally> kept = findEquity(request))
            return *kept;
    const ShowdownTally tally = count();
    keepEquity(request, tally);
    return tally;
}

// Bytes a kept request is counted at against the budget.
std::size_t keptEquityBytes(const EquityRequest& request);

} // namespace tallyforge
