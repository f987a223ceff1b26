/*
 * Works out the chips in play at one point of a street. replayStreet first folds the actions into
 * a total per player, then derives the stacks and the pot from those totals. Blind posts are also
 * summed apart, because the start pot includes them.
 */
#include "handhistory/StreetReplay.h"

namespace {

// Looks up with find, so asking about an unknown player gives 0 and adds no entry.
float valueOr0(const std::map<std::string, float>& amounts, const std::string& player)
{
    const auto found = amounts.find(player);
    return found == amounts.end() ? 0.0f : found->second;
}

} // namespace

float StreetReplay::totalOf(const std::string& player) const
{
    return valueOr0(totals, player);
}

float StreetReplay::stackOf(const std::string& player) const
{
    return valueOr0(stacks, player);
}

bool isBlindPost(const HandAction& action)
{
    return action.verb == "post" && action.postKind != "ante";
}

bool isBetOrRaise(const HandAction& action)
{
    return action.verb == "bet" || action.verb == "raise";
}

StreetReplay replayStreet(const std::vector<HandAction>& actions, std::size_t end,
                          const std::map<std::string, float>& startStacks, float startPot)
{
    StreetReplay replay;
    std::map<std::string, float> blindPosts;
    for (std::size_t i = 0; i < end && i < actions.size(); ++i) {
        const HandAction& action = actions[i];
        if (isBlindPost(action)) {
            blindPosts[action.player] += action.amount;
            replay.totals[action.player] += action.amount;
        } else if (isBetOrRaise(action)) {
            // Assigned, not added: a raise to 6 after a post of 1 makes the total 6.
            replay.totals[action.player] = action.amount;
        } else if (action.verb == "call") {
            replay.totals[action.player] += action.amount;
        }
    }

    replay.stacks = startStacks;
    replay.pot = startPot;
    for (const auto& [player, total] : replay.totals) {
        // The total includes the blind posts, so startStacks must be the stacks from before them.
        // In the pot only the excess counts: with blinds of 1 and 2 in a start pot of 3, a raise
        // to 6 by the first player adds 5, giving 8.
        replay.stacks[player] -= total;
        // The start pot holds the blinds already.
        replay.pot += total - valueOr0(blindPosts, player);
    }
    return replay;
}
