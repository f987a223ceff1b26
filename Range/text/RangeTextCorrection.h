#pragma once
// Correction of typed range text: white space removed, unreadable tokens dropped without a message,
// letter case and value order repaired, two-character spans and "+" forms split into suited and
// offsuit halves; when anything changed the tokens are written back in a fixed order.

#include "Range/CardOrder.h"

#include <string>

#include <vector>

void correctRangeString(std::string& text);

// A token that correction left out, as typed (white space removed), with the reason.
struct DroppedRangeToken
{
    enum class Reason {
        NotCards,   // holds a character that is no value, suit, wildcard, "s", "o", "+" or "-"
        BrokenSpan, // a span whose two ends form no run (A2s-A5o, 22-A5, AA-AK)
        NoHandForm, // fits no form of a class, span, "+" form or combination (AKx, AAs, 22s+)
        // Readable, but not (wholly) taken by the range it was typed into (see RangeTextLeftOut.h):
        OutsideParent, // the range it must stay inside lacks some of its combinations
        HeldBySibling, // a sibling range holds them
        BlockedCards   // taken, but every combination holds a board or dead card
    };
    std::string token;
    Reason reason;

    bool operator==(const DroppedRangeToken& other) const { return token == other.token && reason == other.reason; }
};

// Corrects text as correctRangeString does and returns the tokens it left out, in typed order. Empty tokens and the
// two-character spans and "+" forms that are split into their suited and offsuit halves count as no loss.
std::vector<DroppedRangeToken> correctRangeStringReporting(std::string& text);
