/*
 * Computes the points of one curve by writing each input value into the live variant, recomputing
 * the EVs and reading one of them. computeSeries saves the touched inputs first and afterwards
 * restores them and recomputes everything, so the variant is in a changed state only while it
 * runs. The slots filter the tab's signals by the variant's address and skip changes to the input
 * being sampled, since sampling overwrites that value anyway.
 */
#include "evfe/widgets/GraphData.h"

#include "evfe/LineVariant.h"

#include <cmath>
#include <vector>

namespace {
// What sampling touches, to be put back exactly (the actions may hold values other than the variant's).
struct SavedInputs
{
    float deadmoney;
    float player1sStack;
    float player2sStack;
    struct Action
    {
        float deadmoney, previousMoney, player1sStack, player2sStack, size;
    };
    std::vector<Action> actions;

    // Must be built before the first writeInput, as it copies the values of that moment.
    explicit SavedInputs(const LineVariant& variant)
        : deadmoney(variant.deadmoney), player1sStack(variant.player1sEffectiveStackSize),
          player2sStack(variant.player2sEffectiveStackSize)
    {
        for (const LineAction& action : variant.LineActions)
            actions.push_back({action.deadmoney, action.previousMoney, action.player1sEffectiveStackSizeBeforeAction,
                               action.player2sEffectiveStackSizeBeforeAction, action.size});
    }

    void restore(LineVariant& variant) const
    {
        variant.deadmoney = deadmoney;
        variant.player1sEffectiveStackSize = player1sStack;
        variant.player2sEffectiveStackSize = player2sStack;
        // Entries are matched by position, so the actions must not be reordered between saving and
        // restoring.
        for (std::size_t i = 0; i < actions.size() && i < variant.LineActions.size(); ++i) {
            LineAction& action = variant.LineActions[i];
            action.deadmoney = actions[i].deadmoney;
            action.previousMoney = actions[i].previousMoney;
            action.player1sEffectiveStackSizeBeforeAction = actions[i].player1sStack;
            action.player2sEffectiveStackSizeBeforeAction = actions[i].player2sStack;
            action.size = actions[i].size;
        }
    }
};

// Points need the numbers only; the explanations are rebuilt once the variant is put back.
void computeActionValues(LineVariant& variant, std::size_t first = 0)
{
    // A start above 0 spares the actions before it, whose values then stay as last computed.
    for (std::size_t i = first; i < variant.LineActions.size(); ++i)
        variant.LineActions[i].computeEVValues();
}

void computeActions(LineVariant& variant)
{
    for (LineAction& action : variant.LineActions)
        action.computeEV();
}
} // namespace

GraphData::GraphData(LineVariant& variant, std::int32_t input, std::int32_t output, float from, float to, float step,
                     QObject* parent)
    : QObject(parent), lineVariant(variant), input(input), output(output), from(from), to(to), step(step),
      seriesName(QString::fromStdString(variant.name))
{
    // Sampling already happens in the constructor, so keys and values are ready for whoever
    // receives the object.
    computeSeries();
}

QVector<double> GraphData::sampleKeys(double from, double to, double step)
{
    QVector<double> keys;
    if (!std::isfinite(from) || !std::isfinite(to) || to < from)
        return keys;
    const double span = to - from;
    if (span == 0.0)
        return {from};
    // A step that cannot walk the span, or would give too many points, becomes the widest allowed.
    double intervals = std::isfinite(step) && step > 0.0 ? std::ceil(span / step - 1e-9) : 1.0;
    // From 0 to 5000 in steps of 1 would take 5000 intervals; it becomes 2000 intervals of 2.5,
    // which makes 2001 points.
    if (intervals > maximumPoints - 1) {
        intervals = maximumPoints - 1;
        step = span / intervals;
    }
    const int inner = static_cast<int>(intervals);
    keys.reserve(inner + 1);
    // From 0 to 10 in steps of 3 there are 4 intervals: the loop gives 0, 3, 6 and 9, and the last
    // one is shorter. A step of 0 gives just the two ends.
    for (int i = 0; i < inner; ++i)
        keys.append(from + i * step);
    // Appended as given rather than computed, so rounding cannot move the end of the curve.
    keys.append(to);
    return keys;
}

void GraphData::computeSeries()
{
    const SavedInputs saved(lineVariant);
    // writeInput may recompute a single action only, so the others need current values before the
    // first point.
    computeActionValues(lineVariant);

    seriesKeys = sampleKeys(from, to, step);
    seriesValues.clear();
    seriesValues.reserve(seriesKeys.size());
    for (double key : seriesKeys) {
        writeInput(static_cast<float>(key));
        lineVariant.computeEVValues();
        seriesValues.append(readOutput());
    }

    // The inputs must be back before the next two calls, or the EVs and explanations would
    // describe the last sampled point.
    saved.restore(lineVariant);
    computeActions(lineVariant);
    lineVariant.computeEV();
}

void GraphData::setUpperBound(float upper)
{
    to = upper;
    computeSeries();
}

void GraphData::writeInput(float value)
{
    auto& actions = lineVariant.LineActions;
    switch (input) {
    case 0:
        lineVariant.deadmoney = value;
        for (LineAction& action : actions)
            action.deadmoney = value;
        computeActionValues(lineVariant);
        return;
    case 1:
    case 2:
        // The sampled stack goes into the actions only; the variant's own stack field is not
        // written.
        for (LineAction& action : actions)
            (input == 1 ? action.player1sEffectiveStackSizeBeforeAction
                        : action.player2sEffectiveStackSizeBeforeAction) = value;
        computeActionValues(lineVariant);
        return;
    default:
        break;
    }
    // An input below 3 other than those handled above wraps to a huge index here, and the size
    // check turns it away.
    const std::size_t k = static_cast<std::size_t>(input - firstSizeInput);
    if (k >= actions.size())
        return;
    actions[k].size = value;
    if (k == 0) {
        // The first size is also the previous money of the later actions, so all of them get it
        // before they are recomputed.
        for (std::size_t i = 1; i < actions.size(); ++i)
            actions[i].previousMoney = value;
        computeActionValues(lineVariant, 1);
    } else {
        actions[k].computeEVValues();
    }
}

float GraphData::readOutput() const
{
    // The variant's outputs 10 and 11 come first, since halving them would point at an action with
    // index 5.
    if (output == variantEvP1Output)
        return lineVariant.EV_P1;
    if (output == variantEvP1Output + 1)
        return lineVariant.EV_P2;
    const std::size_t k = static_cast<std::size_t>(output / 2);
    // The sign is tested separately because -1 / 2 is 0 and would pass as the first action. Output
    // 5 gives action 2 and, being odd, its EV_P2.
    if (output < 0 || k >= lineVariant.LineActions.size())
        return 0.0f;
    const LineAction& action = lineVariant.LineActions[k];
    return output % 2 == 0 ? action.EV_P1 : action.EV_P2;
}

void GraphData::recomputeAndNotify()
{
    computeSeries();
    emit DataChanged();
}

void GraphData::EquityChanged(const LineVariant& variant)
{
    if (&variant == &lineVariant)
        recomputeAndNotify();
}

void GraphData::Player1sEffectiveStackSizeChanged(const LineVariant& variant)
{
    // Stack changes matter here only for the BetShip sequence, and not when this stack is the
    // sampled input.
    if (&variant == &lineVariant && lineVariant.actionSequence == ActionSequence::BetShip && input != 1)
        recomputeAndNotify();
}

void GraphData::Player2sEffectiveStackSizeChanged(const LineVariant& variant)
{
    if (&variant == &lineVariant && lineVariant.actionSequence == ActionSequence::BetShip && input != 2)
        recomputeAndNotify();
}

void GraphData::DeadmoneyChanged(const LineVariant& variant)
{
    if (&variant == &lineVariant && input != 0)
        recomputeAndNotify();
}

void GraphData::LineSizeChanged(const LineVariant& variant, const LineAction& action)
{
    if (&variant != &lineVariant)
        return;
    for (std::size_t k = 0; k < lineVariant.LineActions.size() && k < 5; ++k) {
        if (&lineVariant.LineActions[k] == &action) {
            // With input 4 the series samples the size of action 1, so a change of that size
            // leaves the curve as it is, while any other size found here redraws it.
            if (input != firstSizeInput + static_cast<std::int32_t>(k))
                recomputeAndNotify();
            return;
        }
    }
}
