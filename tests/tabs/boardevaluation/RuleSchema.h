#pragma once

#include "handstrength/HandGroupSchema.h"
#include "handstrength/HandStrengthBits.h"

#include <limits>
#include <memory>
#include <string>

// A small hand-built schema for the board-hit row rules:
//   "Custom Sum": the custom-sum row
//   "Made":  Pair > Top Pair > Top Kicker > Weak Kicker, Pair > Overpair, Twopair
//   "Draws": Flushdraw > Nut Flushdraw
// Every row starts folded below the top level, with no hits and no showdown shares.
namespace RuleSchema {

enum Made { Pair, TopPair, TopKicker, WeakKicker, Overpair, Twopair };
enum Draws { Flushdraw, NutFlushdraw };
constexpr int kCustomSumGroup = 0;
constexpr int kMadeGroup = 1;
constexpr int kDrawsGroup = 2;

inline HandGroupSchemaEntry row(std::uint64_t required, int parent, const std::string& name)
{
    HandGroupSchemaEntry entry;
    entry.key = HandStrengthKey(required, 0, name);
    entry.parentIndex = parent;
    entry.shown = parent == -1;
    return entry;
}

inline HandGroupSchemaData data()
{
    using handstrength::flagBits;
    return {
        "Rules",
        {HandStrengthGroup({row(handstrength::kCustomSumMarker, -1, "Custom Sum")}, DetailHandEvaluations(),
                           "Custom Sum"),
         HandStrengthGroup({row(flagBits({7}), -1, "Pair"), row(flagBits({7, 9}), Pair, "Top Pair"),
                            row(flagBits({7, 9, 18}), TopPair, "Top Kicker"),
                            row(flagBits({7, 9, 18, 19}), TopKicker, "Weak Kicker"),
                            row(flagBits({7, 15}), Pair, "Overpair"), row(flagBits({6}), -1, "Twopair")},
                           DetailHandEvaluations(), "Made"),
         HandStrengthGroup({row(flagBits({26}), -1, "Flushdraw"), row(flagBits({26, 31}), Flushdraw, "Nut Flushdraw")},
                           DetailHandEvaluations(), "Draws")}};
}

inline std::unique_ptr<HandGroupSchema> make()
{
    return std::make_unique<HandGroupSchema>(nullptr, data());
}

inline HandGroupSchemaEntry& entry(HandGroupSchema& schema, int group, int index)
{
    return schema.getGroups()[static_cast<std::size_t>(group)].entries[static_cast<std::size_t>(index)];
}

inline HandStrengthDetail& detail(HandGroupSchema& schema, int group, int index)
{
    return schema.getGroups()[static_cast<std::size_t>(group)].evaluations.categories[static_cast<std::size_t>(index)];
}

inline void setHitShares(HandGroupSchema& schema, int group, int index, float share1, float share2)
{
    entry(schema, group, index).share1 = share1;
    entry(schema, group, index).share2 = share2;
}

// What a win evaluation leaves: every showdown share not a number, then the given ones.
inline void clearShowdowns(HandGroupSchema& schema)
{
    for (auto& group : schema.getGroups())
        for (auto& d : group.evaluations.categories)
            d.share1 = d.share2 = std::numeric_limits<float>::quiet_NaN();
}

inline const HandStrengthKey& key(HandGroupSchema& schema, int group, int index)
{
    return detail(schema, group, index).key;
}

} // namespace RuleSchema
