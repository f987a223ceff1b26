#pragma once

#include "evfe/LineCodes.h"
#include "evfe/LineVariant.h"

#include <list>
#include <string>
#include <vector>

// One EV/FE line of a scenario: variants of both first actors that share the name, street and shape.
class Line
{
public:
    // Each element of variants is moved into the line, in order; the vector keeps its (emptied) elements.
    Line(std::string name, Street forStreet, ActionSequence actionSequence,
         std::vector<LineVariant>* variants = nullptr);

    Line(Line&&) = default;
    Line& operator=(Line&&) = default;

    // Erases the first variant with exactly this name and first actor, if there is one.
    void removeVariant(const std::string& variantName, const std::string& variantForPlayer);

    std::string name;
    Street forStreet;
    std::list<LineVariant> LineVariants;
    ActionSequence actionSequence;
};
