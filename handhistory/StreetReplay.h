#pragma once
// The betting of one street replayed up to one action: what each player has in front of him, what he has
// behind, and the pot.

#include "handhistory/HandHistory.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

struct StreetReplay
{
    // Each player's chips in this street: his blind posts (antes apart), a bet or raise sets it to its amount
    // (a raise is a total), a call adds to it.
    std::map<std::string, float> totals;
    // The start stacks less the totals; a player without a start stack starts at 0.
    std::map<std::string, float> stacks;
    // The start pot (which holds the blinds already) plus what the totals add beyond the blind posts.
    float pot = 0.0f;

    float totalOf(const std::string& player) const;
    float stackOf(const std::string& player) const;
};

bool isBlindPost(const HandAction& action);
bool isBetOrRaise(const HandAction& action);

// Replays actions [0, end).
StreetReplay replayStreet(const std::vector<HandAction>& actions, std::size_t end,
                          const std::map<std::string, float>& startStacks, float startPot);
