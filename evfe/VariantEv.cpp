// The EV and fold equity of a whole variant: the reactions weighted by how many combinations take them.
#include "evfe/LineVariant.h"

#include <array>
#include <cmath>
#include <locale>
#include <sstream>

namespace {

constexpr std::size_t countedReactions = 4;

using Weights = std::array<float, countedReactions>;

bool isUsableWeight(float weight)
{
    return weight != 0.0f && std::isfinite(weight);
}

// Reactions 1 to 4 by their effective combinations, as shares of their sum: the shares of the pairs of hands that
// meet through each. A reaction missing from the variant (a short one read from a file) weighs nothing.
Weights reactionWeights(const std::vector<LineAction>& actions)
{
    Weights weights{};
    for (std::size_t i = 0; i < countedReactions; ++i) {
        const std::size_t index = i + 1;
        if (index < actions.size())
            weights[i] = actions[index].effectiveCombinations;
    }
    const float sum = weights[1] + weights[0] + weights[2] + weights[3];
    if (sum != 0.0f) {
        for (float& weight : weights)
            weight /= sum;
    }
    for (float& weight : weights) {
        if (!std::isfinite(weight))
            weight = 0.0f;
    }
    return weights;
}

float reactionEv(const LineAction& reaction, bool forPlayer1)
{
    return forPlayer1 ? reaction.EV_P1 : reaction.EV_P2;
}

// Summed in the order 2, 1, 3, 4; a reaction without weight adds nothing, even if its own EV is not finite.
float weightedEv(const std::vector<LineAction>& actions, const Weights& weights, bool forPlayer1)
{
    std::array<float, countedReactions> terms{};
    for (std::size_t i = 0; i < countedReactions; ++i) {
        if (weights[i] != 0.0f)
            terms[i] = reactionEv(actions[i + 1], forPlayer1) * weights[i];
    }
    const float ev = terms[1] + terms[0] + terms[2] + terms[3];
    return std::isfinite(ev) ? ev : 0.0f;
}

void writeReactionSum(std::ostream& text, const std::vector<LineAction>& actions, const Weights& weights,
                      bool forPlayer1, float variantEv)
{
    bool wroteTerm = false;
    for (std::size_t i = 0; i < countedReactions; ++i) {
        if (!isUsableWeight(weights[i]))
            continue;
        if (wroteTerm)
            text << " + ";
        const std::size_t number = i + 1;
        text << weights[i] << " [Ratio Reaction" << number << "] * " << reactionEv(actions[number], forPlayer1)
             << " [EV Reaction" << number << "]";
        wroteTerm = true;
    }
    if (wroteTerm)
        text << " = ";
    text << variantEv << "<br/><br/>";
}

// The weight of reaction 3 when it folds to the shove. A ship variant whose re-raise leaves no shove to fold to
// has no such row, and its all-in call moves up to reaction 3.
float foldsToShove(const std::vector<LineAction>& actions, const Weights& weights)
{
    const std::size_t index = 3;
    return index < actions.size() && actions[index].action == ActionType::RaiseShipFold ? weights[index - 1] : 0.0f;
}

} // namespace

void LineVariant::computeEVValues()
{
    const Weights w = reactionWeights(LineActions);

    EV_P1 = weightedEv(LineActions, w, true);
    EV_P2 = weightedEv(LineActions, w, false);

    const bool player1First = forPlayer == "Player1";
    float& firstActorsFe = player1First ? FE_P1 : FE_P2;
    float& otherPlayersFe = player1First ? FE_P2 : FE_P1;
    const bool hasFirstAction = !LineActions.empty();
    const ActionType firstAction = hasFirstAction ? LineActions.front().action : ActionType::Check;

    if (hasFirstAction && firstAction == ActionType::Bet)
        firstActorsFe = actionSequence == ActionSequence::BetShip ? w[0] + foldsToShove(LineActions, w) : w[0];
    else if (actionSequence == ActionSequence::CheckRaise)
        firstActorsFe = w[1];
    else if (hasFirstAction && firstAction == ActionType::Check)
        firstActorsFe = 0.0f;

    switch (actionSequence) {
    case ActionSequence::CheckFold:
        otherPlayersFe = w[1];
        break;
    case ActionSequence::BetFold:
        otherPlayersFe = w[2];
        break;
    case ActionSequence::CheckCall:
    case ActionSequence::CheckRaise:
    case ActionSequence::BetCall:
    case ActionSequence::BetShip:
        otherPlayersFe = 0.0f;
        break;
    }
}

void LineVariant::computeEV()
{
    computeEVValues();
    const Weights w = reactionWeights(LineActions);
    std::ostringstream text;
    text.imbue(std::locale::classic());
    const bool noWeight = w[0] == 0.0f && w[1] == 0.0f && w[2] == 0.0f && w[3] == 0.0f;
    text << "<b>EV P1:</b> ";
    if (noWeight)
        text << "0<br/><br/>";
    else
        writeReactionSum(text, LineActions, w, true, EV_P1);
    text << "<b>EV P2:</b> ";
    if (noWeight)
        text << "0";
    else
        writeReactionSum(text, LineActions, w, false, EV_P2);
    explanation = text.str();
}
