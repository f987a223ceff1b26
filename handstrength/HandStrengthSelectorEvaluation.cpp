/*
 * Turns the selector's choices into one category per key, has the library sort the candidate hands
 * into those categories, and returns their union.
 */
#include "handstrength/HandStrengthSelectorEvaluation.h"

#include <set>

HandStrengthSelectorEvaluation::HandStrengthSelectorEvaluation(const HandStrengthSelectorChoices& choices_)
    : choices(choices_)
{
    for (const auto& key : buildSelectorCategories(choices))
        evaluations.categories.emplace_back(key);
}

std::vector<std::uint64_t> HandStrengthSelectorEvaluation::evaluate()
{
    const auto boardCards = static_cast<unsigned>(__builtin_popcountll(choices.board));
    getHitEvaluationForOnePlayerUsingOr(choices.hands, choices.board, evaluations, boardCards);
    // A hand listed in several categories is still returned once.
    std::set<std::uint64_t> hands;
    for (const auto& category : evaluations.categories)
        hands.insert(category.hands1.begin(), category.hands1.end());
    return {hands.begin(), hands.end()};
}
