#pragma once

#include "tallyforge/Tallyforge.h"

#include <cstdint>
#include <string>

// A win-evaluation record with its total made of its counts.
inline WinEvaluationByHand record(const std::string& hand, std::uint64_t wins, std::uint64_t ties, std::uint64_t losses)
{
    WinEvaluationByHand result(hand);
    result.wins = wins;
    result.ties = ties;
    result.losses = losses;
    result.total = wins + ties + losses;
    return result;
}
