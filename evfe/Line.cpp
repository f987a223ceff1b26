/*
 * Builds a line by moving the given variants into its list, and removes single variants by name
 * and first actor.
 */
#include "evfe/Line.h"

#include <algorithm>
#include <utility>

Line::Line(std::string name, Street forStreet, ActionSequence actionSequence, std::vector<LineVariant>* variants)
    : name(std::move(name)), forStreet(forStreet), actionSequence(actionSequence)
{
    // Without a vector the line starts with no variants.
    if (variants) {
        for (LineVariant& variant : *variants)
            LineVariants.push_back(std::move(variant));
    }
}

void Line::removeVariant(const std::string& variantName, const std::string& variantForPlayer)
{
    const auto found = std::find_if(LineVariants.begin(), LineVariants.end(), [&](const LineVariant& variant) {
        return variant.name == variantName && variant.forPlayer == variantForPlayer;
    });
    // Only the first match goes; later duplicates stay.
    if (found != LineVariants.end())
        LineVariants.erase(found);
}
