/*
 * Makes a scenario from the text of a hand history, or tells why it cannot. The text is parsed and
 * tested for being cut short, then two range trees are filled, frozen into a Scenario and given
 * the hand's lines. Each step that fails ends the work with a Problem, which the last two
 * functions turn into a warning's title and text.
 */
#include "app/model/HandHistoryScenario.h"

#include "handhistory/HandHistoryImport.h"
#include "handhistory/HandHistoryParser.h"

#include "Range/text/RangeTextManipulator.h"
#include "Range/tree/Tree.h"

#include "common/SupportAddress.h"

using Problem = HandHistoryScenario::Problem;

std::optional<HandHistory> parseHandHistory(const std::string& text, Problem& problem)
{
    try {
        HandHistory hand = HandHistoryParser().parse(text);
        // Tested only after a successful parse, so a text that is both unreadable and cut short
        // counts as ParseError.
        problem = HandHistoryImport::isCutShort(text) ? Problem::Incomplete : Problem::None;
        return problem == Problem::None ? std::optional<HandHistory>(std::move(hand)) : std::nullopt;
    } catch (const HandHistoryParser::ParseError&) {
        problem = Problem::ParseError;
        return std::nullopt;
    }
}

HandHistoryScenario scenarioFromHandHistory(HandHistory hand, const std::string& name)
{
    if (name.empty())
        return {Problem::NoLabel, std::nullopt};

    Range::Tree player1Tree;
    Range::Tree player2Tree;
    // The hero's cards must be set before the Scenario is built below, because its constructor
    // takes snapshots and later changes to the trees would not reach it.
    HandRangeStringManipulator(&addFullRange(player1Tree).GetRange()).Set(hand.heroCards);
    addFullRange(player2Tree);
    Scenario scenario(name, &player1Tree, &player2Tree, hand.board, std::string());

    std::optional<std::list<Line>> lines = HandHistoryImport::linesOfHand(hand);
    if (!lines)
        return {Problem::NoHero, std::nullopt};
    scenario.lines = std::move(*lines);
    return {Problem::None, std::move(scenario)};
}

HandHistoryScenario scenarioFromHandHistoryText(const std::string& text, const std::string& name)
{
    Problem problem = Problem::None;
    std::optional<HandHistory> hand = parseHandHistory(text, problem);
    if (!hand)
        return {problem, std::nullopt};
    return scenarioFromHandHistory(std::move(*hand), name);
}

std::string importWarningTitle(Problem problem)
{
    // NoHero has a text of its own but shares the title of ParseError through the default.
    switch (problem) {
    case Problem::NoLabel:
        return HandHistoryImport::noLabelTitle;
    case Problem::Incomplete:
        return HandHistoryImport::incompleteTitle;
    default:
        return HandHistoryImport::parseErrorTitle;
    }
}

std::string importWarningText(Problem problem)
{
    switch (problem) {
    case Problem::NoLabel:
        return HandHistoryImport::noLabelText;
    case Problem::NoHero:
        return HandHistoryImport::noHeroText;
    case Problem::Incomplete:
        return HandHistoryImport::incompleteText;
    default:
        return HandHistoryImport::parseErrorText(supportAddress().toStdString());
    }
}
