#pragma once
// The scenario that the import command makes of a hand history: player 1 is the hero with his hole cards, player 2
// holds nothing yet, the board is the hand's, and every bet and raise of the first nine of each street gives its
// EV/FE lines.

#include "app/model/Scenario.h"

#include "handhistory/HandHistory.h"

#include <optional>
#include <string>

struct HandHistoryScenario
{
    // Why no scenario could be made, each with its own warning.
    enum class Problem { None, ParseError, Incomplete, NoLabel, NoHero };

    Problem problem = Problem::None;
    std::optional<Scenario> scenario; // set exactly when problem is None
};

// The hand of a UTF-8 text; nothing, with the reason in problem, when the text is no hand history the parser can read
// (ParseError) or a hand cut short (Incomplete): half a hand would give lines against players yet to act.
std::optional<HandHistory> parseHandHistory(const std::string& text, HandHistoryScenario::Problem& problem);

// The scenario named name (UTF-8, kept as it is; empty is refused) of a parsed hand.
HandHistoryScenario scenarioFromHandHistory(HandHistory hand, const std::string& name);
// Both steps at once.
HandHistoryScenario scenarioFromHandHistoryText(const std::string& text, const std::string& name);

// The title and the text (rich text for ParseError) of the warning for a problem other than None.
std::string importWarningTitle(HandHistoryScenario::Problem problem);
std::string importWarningText(HandHistoryScenario::Problem problem);
