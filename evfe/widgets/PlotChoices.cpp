/*
 * Builds the lists of inputs and outputs for a plot by walking the variant's actions in order,
 * stopping after the fifth. Each text is paired with an index derived from the action's position,
 * so labels and numbers must be built in the same pass.
 */
#include "evfe/widgets/PlotChoices.h"

#include "evfe/LineVariant.h"
#include "evfe/widgets/GraphData.h"

#include <QCoreApplication>

namespace {
const std::size_t maximumActions = 5;

QString actionLabel(const LineAction& action, const QString& firstActor)
{
    const QString other = firstActor == "Player1" ? "Player2" : "Player1";
    return (action.firstToAct ? firstActor : other) + " " + QString::fromStdString(action.verb);
}
} // namespace

namespace PlotChoices {
std::map<QString, int> inputs(const LineVariant& variant, const QString& firstActor)
{
    std::map<QString, int> choices{
        {"Deadmoney", 0}, {"Effective Stacksize Player1", 1}, {"Effective Stacksize Player2", 2}};
    // The index is the position among all actions, sized or not: sizes on actions 0 and 2 give
    // firstSizeInput and firstSizeInput + 2.
    for (std::size_t i = 0; i < variant.LineActions.size() && i < maximumActions; ++i)
        if (variant.LineActions[i].needsOwnSize)
            choices.emplace(actionLabel(variant.LineActions[i], firstActor) + ": Size",
                            GraphData::firstSizeInput + int(i));
    return choices;
}

std::map<QString, int> outputs(const LineVariant& variant, const QString& firstActor)
{
    std::map<QString, int> choices{{"Overall EV Player1", GraphData::variantEvP1Output},
                                   {"Overall EV Player2", GraphData::variantEvP1Output + 1}};
    for (std::size_t i = 0; i < variant.LineActions.size() && i < maximumActions; ++i) {
        const QString label = actionLabel(variant.LineActions[i], firstActor) + ":";
        // Two outputs for each action: the action at position 2 takes 4 and 5.
        choices.emplace(label + QCoreApplication::translate("EV_FE_CalculationsTab", "EV Player 1"), int(2 * i));
        choices.emplace(label + QCoreApplication::translate("EV_FE_CalculationsTab", "EV Player 2"), int(2 * i + 1));
    }
    return choices;
}

float initialIterateTo(float deadmoney)
{
    return deadmoney > 0.01f ? deadmoney : 10.0f;
}
} // namespace PlotChoices
