/*
 * Loads hand-history fixtures and turns parts of a parsed record into short strings, so that a
 * whole list can be compared as one text. The overloads of describe are chosen by container type,
 * and those that print money share one number format. Empty containers give an empty string.
 */
#pragma once
// Shared helpers of the hand-history tests: fixtures and compact texts of record parts.

#include "handhistory/HandHistory.h"
#include "support/TestData.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

inline std::string readHandHistoryFixture(const std::string& name)
{
    return readTestData("handhistory/" + name);
}

inline std::string formatAmount(float amount)
{
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 2.50 gives "2.5", 1234567 gives
    // "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(amount));
    return text;
}

// "name:verb(post kind):amount", a "*" when the amount is a total.
inline std::string describe(const std::vector<HandAction>& actions)
{
    std::string text;
    for (const HandAction& action : actions) {
        if (!text.empty())
            text += ", ";
        // Player Ann with verb calls, no post kind and a total of 2 gives "Ann:calls:2*".
        text += action.player + ":" + action.verb;
        if (!action.postKind.empty())
            text += "(" + action.postKind + ")";
        text += ":" + formatAmount(action.amount);
        if (action.amountIsTotal)
            text += "*";
    }
    return text;
}

// "name#seat/role".
inline std::string describe(const std::vector<Seat>& seats)
{
    std::string text;
    for (const Seat& seat : seats) {
        if (!text.empty())
            text += ", ";
        text += seat.name + "#" + std::to_string(seat.seatNumber) + "/" + std::to_string(seat.blindRole);
    }
    return text;
}

// "name=stack", in name order.
inline std::string describe(const std::map<std::string, float>& stacks)
{
    std::string text;
    for (const auto& [name, stack] : stacks) {
        if (!text.empty())
            text += " ";
        text += name + "=" + formatAmount(stack);
    }
    return text;
}
