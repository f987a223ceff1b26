/*
 * Finds the typed tokens that a range did not fully take, and the reason for each. Correction
 * first reports what it cannot read; each remaining token is then read into a range of its own,
 * whose suit selections are compared with those of the taken range and of the parent, if there is
 * one. Unreadable tokens therefore come first in the result, and the later ones appear in
 * corrected form.
 */
#include "Range/text/RangeTextLeftOut.h"

#include "Range/text/RangeTextManipulator.h"

#include <boost/algorithm/string/split.hpp>

namespace {

unsigned selectionOf(const Range::HandRange& range, const Range::Element& element)
{
    const Range::Element* found = range.Find(element.valueMask, element.suited);
    // An element that is not found counts as no suits selected.
    return found ? found->suitSelection.selectedSuitPairs : 0u;
}

} // namespace

std::vector<DroppedRangeToken> leftOutRangeTokens(const std::string& typed, const Range::HandRange& taken,
                                                  const Range::HandRange* parent,
                                                  const std::vector<BoardType>& blockedCards)
{
    std::string corrected = typed;
    std::vector<DroppedRangeToken> leftOut = correctRangeStringReporting(corrected);
    std::vector<std::string> tokens;
    boost::algorithm::split(tokens, corrected, [](char c) { return c == ','; });
    for (const std::string& token : tokens) {
        if (token.empty())
            continue;
        Range::HandRange named;
        HandRangeStringManipulator(&named).SetChecked(token);
        if (named.IsEmpty())
            continue;
        bool refused = false;
        bool outsideParent = false;
        for (const Range::Element& element : named.GetElements()) {
            // Keeps the bits that were named but not taken: 1011 named and 0011 taken leaves 1000.
            const unsigned missing = element.suitSelection.selectedSuitPairs & ~selectionOf(taken, element);
            if (missing == 0)
                continue;
            refused = true;
            // One missing combination that the parent lacks too decides the reason for the whole
            // token.
            if (parent && (missing & ~selectionOf(*parent, element)) != 0)
                outsideParent = true;
        }
        // Without a parent a refusal is reported as OutsideParent. Blocked cards are looked at
        // only for tokens taken in full.
        if (refused)
            leftOut.push_back({token, !parent || outsideParent ? DroppedRangeToken::Reason::OutsideParent
                                                               : DroppedRangeToken::Reason::HeldBySibling});
        else if (!blockedCards.empty() && Range::countCombosWithoutCards(named, blockedCards) == 0)
            leftOut.push_back({token, DroppedRangeToken::Reason::BlockedCards});
    }
    return leftOut;
}
