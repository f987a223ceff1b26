/*
 * Turns comma-separated range text into elements and puts them into a range. Checked text is
 * corrected and expanded into plain tokens first, then takes the same path as plain text. The
 * elements are gathered in a local range and reach the target in one Assign, so that its filter
 * sees the finished selection instead of one token after another. Combination masks need no text
 * and go to the target one by one.
 */
#include "Range/text/RangeTextManipulator.h"

#include "Range/CardOrder.h"
#include "Range/HandRangeElementConversion.h"
#include "Range/RangeAssert.h"
#include "Range/text/RangeTextCorrection.h"
#include "Range/text/RangeTextExpansion.h"

#include <boost/algorithm/string/split.hpp>

namespace {

// The elements one plain token stands for; nothing for a token that is not plain.
std::vector<Range::Element> elementsOfPlainToken(const std::string& token)
{
    std::vector<Range::Element> elements;
    switch (token.size()) {
    case 2:
        if (token[0] == token[1]) {
            elements.emplace_back(token[0], token[1], Range::suitClassPair);
        } else if (isHigherValueThan(token[0], token[1])) {
            // An unpaired class without a suit letter stands for both halves: "AK" gives an
            // offsuit and a suited element. The higher value has to come first, so "KA" ends in
            // the assertion below and yields no elements.
            elements.emplace_back(token[0], token[1], Range::suitClassOffsuit);
            elements.emplace_back(token[0], token[1], Range::suitClassSuited);
        } else {
            RANGE_ASSERT("HandRangeStringManipulator::Insert(Element&) with wrong parameters." && false);
            return elements;
        }
        break;
    case 3:
        if (!isHigherValueThan(token[0], token[1])) {
            RANGE_ASSERT("HandRangeStringManipulator::Insert(std::string, bool) with wrong parameters." && false);
            return elements;
        }
        elements.emplace_back(token[0], token[1], suitClassFromChar(token[2]));
        break;
    case 4:
        // Values sit at 0 and 2, suits at 1 and 3: "AhKd" becomes values A and K with suits "hd".
        // Equal values pass, since a pair such as "AhAd" has no higher card.
        if (isLowerValueThan(token[0], token[2])) {
            RANGE_ASSERT("HandRangeStringManipulator::Insert(std::string, bool) with wrong parameters." && false);
            return elements;
        }
        elements.emplace_back(token[0], token[2], std::string{token[1], token[3]});
        break;
    default:
        // An empty piece, as a doubled or trailing comma leaves behind, has size 0 and ends here
        // too.
        RANGE_ASSERT("Part of technical range not really technical." && false);
        break;
    }
    // A class token means all its suit pairs. A four-character token already names its single
    // combination, and selecting all would widen it to the whole class.
    for (Range::Element& element : elements)
        if (token.size() != 4)
            element.suitSelection.SelectAll();
    return elements;
}

} // namespace

HandRangeStringManipulator::HandRangeStringManipulator(Range::HandRange* range)
    : HandRangeStringReader(range), m_target(range)
{
}

void HandRangeStringManipulator::Insert(const std::string& plainText, bool replace)
{
    if (plainText.empty() && !replace)
        return;
    // Even clearing goes through the target's filter and callback, so sub-ranges follow their parent.
    Range::HandRange collected;
    // The final Assign replaces the target's whole selection, so adding has to start from what is
    // already there.
    if (!replace)
        collected.Assign(m_target->GetElements());
    if (!plainText.empty()) {
        std::vector<std::string> tokens;
        boost::algorithm::split(tokens, plainText, [](char c) { return c == ','; });
        for (const std::string& token : tokens)
            for (const Range::Element& element : elementsOfPlainToken(token))
                collected.SetHand(element, true);
    }
    m_target->Assign(collected.GetElements());
}

void HandRangeStringManipulator::SetChecked(const std::string& text)
{
    std::string corrected = text;
    correctRangeString(corrected);
    Insert(expandRangeString(corrected), true);
}

void HandRangeStringManipulator::AddChecked(const std::string& text)
{
    std::string corrected = text;
    correctRangeString(corrected);
    Insert(expandRangeString(corrected), false);
}

void HandRangeStringManipulator::InsertCombos(const std::vector<BoardType>& combinations)
{
    for (BoardType combination : combinations)
        m_target->SetHand(Range::Element(combination), true);
}
