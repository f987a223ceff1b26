#pragma once

#include "handstrength/HandStrengthSelectorChoices.h"

#include <tallyforge/Tallyforge.h>

#include <cstdint>
#include <vector>

// The range editor's hand-strength selection: which candidate hands have one of the chosen strengths on the board.
class HandStrengthSelectorEvaluation
{
public:
    explicit HandStrengthSelectorEvaluation(const HandStrengthSelectorChoices& choices);

    // The candidate hands in one of the chosen categories, each once, in ascending mask order.
    std::vector<std::uint64_t> evaluate();

    const DetailHandEvaluations& getEvaluations() const { return evaluations; }

private:
    HandStrengthSelectorChoices choices;
    DetailHandEvaluations evaluations;
};
