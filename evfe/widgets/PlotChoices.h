#pragma once

#include <QString>

#include <map>

class LineVariant;

// What the plot dialog offers for a variant: the inputs to vary and the EVs to plot, each text with the index a
// GraphData takes. Maps, so the dialog lists them sorted by text.
namespace PlotChoices {
// firstActor is "Player1" or "Player2": the first action's player; the reactions belong to the other one.
std::map<QString, int> inputs(const LineVariant& variant, const QString& firstActor);
std::map<QString, int> outputs(const LineVariant& variant, const QString& firstActor);

// Where the range of the varied input ends at first: the pot before the first action, or 10 without one.
float initialIterateTo(float deadmoney);
} // namespace PlotChoices
