#pragma once
// Sorting a hand into the categories of a hit evaluation.

#include "tallyforge/Tallyforge.h"

namespace tallyforge {

inline bool matchesKey(HandStrengthFlags flags, const HandStrengthKey& key)
{
    return (flags & key.required) == key.required && (flags & key.excluded) == 0;
}

// The two visitors walk a hand through the categories in order; they return whether the walk goes on.
inline bool recordInEveryMatch(HandStrengthDetail& detail, HandStrengthFlags flags, BoardType hand)
{
    if (matchesKey(flags, detail.key)) {
        ++detail.hits1;
        detail.hands1.push_back(hand);
    }
    return true;
}

inline bool recordInFirstMatch(HandStrengthDetail& detail, HandStrengthFlags flags, BoardType hand)
{
    if (!matchesKey(flags, detail.key))
        return true;
    ++detail.hits1;
    detail.hands1.push_back(hand);
    return false;
}

} // namespace tallyforge
