/*
 * Holds the checks and range handling that an analysis reader needs whatever form it reads.
 * Problems are thrown as AnalysisReadError with a sentence that quotes the offending text. While
 * lines are read, fullRangesOf supplies the selections that createTopRanges puts into each
 * variant, and RangeTexts fills the action ranges from a cache. checkScenariosComplete is the
 * closing test over the finished scenarios.
 */
#include "app/model/AnalysisReading.h"

#include "app/model/Scenario.h"

#include "evfe/LineVariant.h"

#include "Range/text/RangeTextCorrection.h"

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
    // The value comes first and case counts: "AhKd" passes, "ah" and "10h" do not. An empty text
    // passes as no cards.
    if (text.size() % 2 != 0 || text.size() / 2 > maxCards)
        return false;
    for (std::size_t card = 0; card < text.size(); card += 2) {
        if (std::string_view("23456789TJQKA").find(text[card]) == std::string_view::npos ||
            std::string_view("dhsc").find(text[card + 1]) == std::string_view::npos)
            return false;
    }
    return true;
}

// The first card of text that text itself or earlier holds again; empty when there is none.
std::string repeatedCard(const std::string& text, const std::string& earlier)
{
    // Steps two characters at a time, so both texts must have passed isCardText. "AhKdAh" with an
    // empty earlier gives "Ah", found at offset 4 against offset 0; "Kd" with the earlier text
    // "AhKd" gives "Kd".
    for (std::size_t card = 0; card < text.size(); card += 2) {
        const std::string_view current(text.data() + card, 2);
        for (std::size_t other = 0; other < earlier.size(); other += 2) {
            if (std::string_view(earlier.data() + other, 2) == current)
                return std::string(current);
        }
        for (std::size_t other = 0; other < card; other += 2) {
            if (std::string_view(text.data() + other, 2) == current)
                return std::string(current);
        }
    }
    return {};
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

void skipByteOrderMark(std::istream& stream)
{
    const std::istream::pos_type start = stream.tellg();
    char head[3] = {};
    if (stream.read(head, 3) && std::string_view(head, 3) == "\xEF\xBB\xBF")
        return;
    // A stream shorter than three bytes is left failed by the read, and a failed stream does not
    // seek, so the state is cleared first.
    stream.clear();
    stream.seekg(start);
}

FullRanges fullRangesOf(const Scenario& scenario)
{
    if (!holdsFullRange(scenario.player1Snapshot) || !holdsFullRange(scenario.player2Snapshot))
        throw AnalysisReadError("A scenario's lines come before both players' ranges.");
    return FullRanges{scenario.player1Snapshot.front().selections, scenario.player2Snapshot.front().selections};
}

bool isFirstActorText(const std::string& text)
{
    return text == "Player1" || text == "Player2";
}

void createTopRanges(LineVariant& variant, const FullRanges& fullRanges)
{
    // The argument true stands for the first actor: with forPlayer "Player2", getTopRange(true)
    // receives player 2's selections and getTopRange(false) player 1's.
    const bool player1First = variant.forPlayer == "Player1";
    variant.createTopRange(true);
    variant.createTopRange(false);
    variant.getTopRange(true).SetSelections(player1First ? fullRanges.player1 : fullRanges.player2);
    variant.getTopRange(false).SetSelections(player1First ? fullRanges.player2 : fullRanges.player1);
}

void checkRangeText(const std::string& text, const std::string& where)
{
    // The correction changes its argument, so it works on a copy and the message can quote the
    // text as the file holds it. Only the first dropped token is named.
    std::string corrected = text;
    const std::vector<DroppedRangeToken> dropped = correctRangeStringReporting(corrected);
    if (!dropped.empty())
        throw AnalysisReadError(where + " holds the range text " + quoted(text) + ", of which " +
                                quoted(dropped.front().token) + " cannot be read.");
}

void RangeTexts::assign(Range::HandRange& range, const std::string& text)
{
    // A text is checked and read on its first appearance only, so a refusal names the first action
    // that holds it; the throw comes before anything is stored. Reading goes into a scratch range,
    // so that a new text and a known one both reach the target through SetSelections alone.
    auto known = selections.find(text);
    if (known == selections.end()) {
        checkRangeText(text, "In the scenario " + quoted(place.scenario) + ", action " + std::to_string(place.action) +
                                 " of the variant " + quoted(place.variant) + " of the line " + quoted(place.line));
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
        // Must come before the searches for repeated cards, which rely on whole two-character
        // cards.
        if (!isCardText(scenario.board, 5) || !isCardText(scenario.deadCards, 52))
            throw AnalysisReadError("The scenario \"" + scenario.name + "\" holds cards that cannot be read.");
        const std::string where = "In the scenario " + quoted(scenario.name);
        const std::string onBoardTwice = repeatedCard(scenario.board, std::string());
        if (!onBoardTwice.empty())
            throw AnalysisReadError(where + ", the board " + quoted(scenario.board) + " holds " + onBoardTwice +
                                    " twice.");
        const std::string deadTwice = repeatedCard(scenario.deadCards, std::string());
        if (!deadTwice.empty())
            throw AnalysisReadError(where + ", the dead cards " + quoted(scenario.deadCards) + " hold " + deadTwice +
                                    " twice.");
        // Repeats within the dead cards are already excluded here, so a hit can only be a card
        // shared with the board.
        const std::string deadOnBoard = repeatedCard(scenario.deadCards, scenario.board);
        if (!deadOnBoard.empty())
            throw AnalysisReadError(where + ", the dead cards " + quoted(scenario.deadCards) + " hold " + deadOnBoard +
                                    ", which is on the board.");
    }
}
