#include "app/model/AnalysisReading.h"

#include "app/model/Scenario.h"

#include "evfe/LineVariant.h"

#include <string_view>

namespace {

// The window shows node 0 of each player's tree as his range, so it must be a range.
bool holdsFullRange(const std::vector<Range::TreeNodeRecord>& snapshot)
{
    return !snapshot.empty() && snapshot.front().isRange;
}

// Cards as the board widget writes them: two characters a card, a value and a suit.
bool isCardText(const std::string& text, std::size_t maxCards)
{
    if (text.size() % 2 != 0 || text.size() / 2 > maxCards)
        return false;
    for (std::size_t card = 0; card < text.size(); card += 2) {
        if (std::string_view("23456789TJQKA").find(text[card]) == std::string_view::npos ||
            std::string_view("dhsc").find(text[card + 1]) == std::string_view::npos)
            return false;
    }
    return true;
}

} // namespace

FullRanges fullRangesOf(const Scenario& scenario)
{
    if (!holdsFullRange(scenario.player1Snapshot) || !holdsFullRange(scenario.player2Snapshot))
        throw AnalysisReadError("A scenario's lines come before both players' ranges.");
    return FullRanges{scenario.player1Snapshot.front().selections, scenario.player2Snapshot.front().selections};
}

void createTopRanges(LineVariant& variant, const FullRanges& fullRanges)
{
    const bool player1First = variant.forPlayer == "Player1";
    variant.createTopRange(true);
    variant.createTopRange(false);
    variant.getTopRange(true).SetSelections(player1First ? fullRanges.player1 : fullRanges.player2);
    variant.getTopRange(false).SetSelections(player1First ? fullRanges.player2 : fullRanges.player1);
}

void RangeTexts::assign(Range::HandRange& range, const std::string& text)
{
    auto known = selections.find(text);
    if (known == selections.end()) {
        Range::HandRange scratch;
        read(scratch, text);
        known = selections.emplace(text, scratch.GetSelections()).first;
    }
    range.SetSelections(known->second);
}

void checkScenariosComplete(const std::vector<Scenario>& scenarios)
{
    if (scenarios.empty())
        throw AnalysisReadError("The file holds no scenario.");
    for (const Scenario& scenario : scenarios) {
        if (!holdsFullRange(scenario.player1Snapshot) || !holdsFullRange(scenario.player2Snapshot))
            throw AnalysisReadError("The scenario \"" + scenario.name + "\" lacks a player's range.");
        if (!isCardText(scenario.board, 5) || !isCardText(scenario.deadCards, 52))
            throw AnalysisReadError("The scenario \"" + scenario.name + "\" holds cards that cannot be read.");
    }
}
