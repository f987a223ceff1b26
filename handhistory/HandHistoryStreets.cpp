// The betting rounds of the parser: lenient, a line that cannot be read is dropped.

#include "handhistory/HandHistoryParser.h"

#include "handhistory/SectionKeywords.h"
#include "handhistory/TextReader.h"
#include "handhistory/WideText.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <set>

// The stacks, pot and players of a street are those at its start, so the betting read preflop
// yields the flop values, and so on. Each street begins with a copy of the previous values, from
// which readStreet takes chips and folded players.
void HandHistoryParser::readStreets(TextReader& reader)
{
    HandHistory& r = m_record;
    try {
        r.flopStacks = r.preflopStacks;
        r.flopPlayers = r.seats;
        r.flopPot = r.preflopPot;
        r.flopPot += readStreet(reader, &r.flopStacks, r.preflopActions, r.seats, &r.flopPlayers);
        // Turn and river values are set before it is known whether those streets exist, so a hand
        // that ends before the flop still has its final stacks and pot in all of them. The turn
        // and river player lists are filled only when the reading goes on.
        r.turnStacks = r.flopStacks;
        r.turnPot = r.flopPot;
        r.riverStacks = r.flopStacks;
        r.riverPot = r.flopPot;
        if (!reader.lineContains(SectionKeywords::summary)) {
            // readStreet stops at the next header, and this moves past it to the first betting
            // line. The summary test has to come first, while that header can still be seen.
            reader.ignoreLine();
            r.turnPlayers = r.flopPlayers;
            r.turnPot += readStreet(reader, &r.turnStacks, r.flopActions, r.flopPlayers, &r.turnPlayers);
            r.riverStacks = r.turnStacks;
            r.riverPot = r.turnPot;
            if (!reader.lineContains(SectionKeywords::summary)) {
                reader.ignoreLine();
                r.riverPlayers = r.turnPlayers;
                r.riverPot += readStreet(reader, &r.riverStacks, r.turnActions, r.turnPlayers, &r.riverPlayers);
                if (!reader.lineContains(SectionKeywords::summary)) {
                    reader.ignoreLine();
                    // No later street needs the stacks or players after the river, so only the
                    // actions are collected and the returned sum is dropped.
                    readStreet(reader, nullptr, r.riverActions, r.riverPlayers, nullptr);
                }
            }
        }
        // Passes over showdown lines and the like. At the end of the text the exception leaves the
        // loop, which would otherwise never see a summary.
        while (!reader.lineContains(SectionKeywords::summary)) {
            if (reader.failed())
                throw PrematureEnd();
            reader.ignoreLine();
        }
    } catch (const PrematureEnd&) {
        // A hand copied without its summary keeps what was read.
    }
}

namespace {

// "Uncalled bet ($6) returned to Name": the bettor takes those chips back. Nothing is read from a line that
// begins otherwise; a line that begins so but names no player and amount is read and gives an empty player.
struct UncalledReturn
{
    std::string player;
    float amount = 0.0f;
};

// The two kinds of empty answer differ for the caller: no value means the line must still go to
// readAction, while a value without a player means the line is used up.
std::optional<UncalledReturn> readUncalledReturn(TextReader& reader)
{
    static const std::wstring returnedTo = L" returned to ";
    static const std::wstring start = L"Uncalled bet";
    // lineContains first: startsWith fails the stream near the end of the input.
    if (!reader.lineContains(start) || !reader.startsWith(start))
        return std::nullopt;
    const std::wstring line = reader.readLine();
    const std::size_t to = line.find(returnedTo);
    if (to == std::wstring::npos)
        return UncalledReturn{};
    // The number is looked for only before " returned to ", so digits in a player's name cannot be
    // taken for the amount.
    const std::wstring amountText = line.substr(0, to);
    TextReader amountReader(amountText);
    if (!amountReader.skipToDigit())
        return UncalledReturn{};
    const float amount = amountReader.readNumber();
    std::wstring player = line.substr(to + returnedTo.size());
    // White space at the line's end would make the name differ from the one under which readStreet
    // keeps the player's total.
    while (!player.empty() && std::iswspace(static_cast<wint_t>(player.back())))
        player.pop_back();
    if (amountReader.failed())
        return UncalledReturn{};
    return UncalledReturn{WideText::toUtf8(player), amount};
}

} // namespace

// Reads lines until a header with "**" or the end of the text, and returns the chips added to the
// pot beyond the blinds. Preflop, actions already holds the posts. foldList must be a different
// vector from players: folds are erased from players, while foldList keeps the full order that
// findBareFoldPlayer walks.
float HandHistoryParser::readStreet(TextReader& reader, std::map<std::string, float>* stacks,
                                    std::vector<HandAction>& actions, const std::vector<Seat>& foldList,
                                    std::vector<Seat>* players)
{
    // Each player's chips on the street: his blinds, a call adds to them, a bet or raise is his new total (so it
    // replaces a call he made before on the street). The blinds are in the pot and out of the stacks already.
    std::map<std::string, float> totals;
    std::map<std::string, float> postedBlinds;
    std::map<std::string, float> returned;
    // Antes are left out because they do not count towards a call or raise. A post of unrecognised
    // kind is counted like a blind.
    auto notePost = [&](const HandAction& action) {
        if (action.verb == "post" && action.postKind != "ante") {
            postedBlinds[action.player] += action.amount;
            totals[action.player] += action.amount;
        }
    };
    std::set<std::string> folded;
    for (const HandAction& action : actions) {
        notePost(action);
        if (action.verb == "fold")
            folded.insert(action.player);
    }
    // Holds references, so each readAction call sees the actions and folds added by the lines
    // before it.
    const StreetSoFar street{foldList, actions, folded};
    while (!reader.failed()) {
        if (reader.lineContains(L"**")) {
            // readStreets skips one line after the street, so the line feed of a header read here
            // must still be there for it; otherwise the first betting line would be lost.
            if (reader.lineContains(L"["))
                addBoardCards(reader.readLineKeepingLineFeed());
            break;
        }

        // Kept because readAction may fail partway through a line; resumeAfterLine uses it to go
        // on with the line that follows.
        const std::size_t lineStart = reader.position();
        if (const std::optional<UncalledReturn> uncalled = readUncalledReturn(reader)) {
            if (!uncalled->player.empty())
                returned[uncalled->player] += uncalled->amount;
            continue;
        }
        HandAction action;
        try {
            action = readAction(reader, &street);
        } catch (const ParseError&) {
            reader.resumeAfterLine(lineStart);
            continue;
        }
        // Lines without a colon, apart from a resolved bare fold, come back without a player and
        // are no action.
        if (action.player.empty())
            continue;

        if (action.verb == "fold" && players) {
            players->erase(std::remove_if(players->begin(), players->end(),
                                          [&](const Seat& seat) { return seat.name == action.player; }),
                           players->end());
        } else if (action.verb == "call") {
            totals[action.player] += action.amount;
        } else if (action.verb == "bet" || action.verb == "raise") {
            totals[action.player] = action.amount;
        }

        // Other words after a name, such as "shows", are read but not stored, so the last stored
        // action stays a betting action for findBareFoldPlayer.
        static const std::set<std::string> keptVerbs = {"call", "post", "check", "bet", "raise", "fold"};
        if (keptVerbs.count(action.verb)) {
            notePost(action);
            if (action.verb == "fold")
                folded.insert(action.player);
            actions.push_back(action);
        }
    }

    float added = 0.0f;
    for (const auto& [player, total] : totals) {
        // A return never gives back more than the player put in on the street (blinds included).
        const float paid = total - postedBlinds[player] - std::clamp(returned[player], 0.0f, total);
        added += paid;
        if (stacks)
            (*stacks)[player] -= paid;
    }
    return added;
}

// Appends a street's cards to the board as plain pairs, without testing them; checkCards does that
// at the end.
void HandHistoryParser::addBoardCards(const std::wstring& headerLine)
{
    const std::size_t open = headerLine.find(L'[');
    if (open == std::wstring::npos)
        return;
    const std::size_t close = headerLine.rfind(L']');
    // Runs from the first "[" to the last "]", so a header with two brackets gives all its cards.
    // Without a closing bracket the rest of the line is taken.
    std::wstring cards =
        close == std::wstring::npos || close < open ? headerLine.substr(open) : headerLine.substr(open, close - open);
    cards.erase(std::remove_if(cards.begin(), cards.end(),
                               [](wchar_t c) { return c == L'[' || c == L']' || c == L' ' || c == L','; }),
                cards.end());
    const std::string streetCards = WideText::toUtf8(cards);
    // With "AhKd2c" on the board, "[Ah Kd 2c] [5s]" becomes "AhKd2c5s", begins with the board and
    // replaces it, whereas "[5s]" alone is appended. Both end as "AhKd2c5s".
    std::string& board = m_record.board;
    // "*** TURN *** [Ah Kd 2c] [5s]" repeats the flop.
    if (!board.empty() && streetCards.compare(0, board.size(), board) == 0)
        board = streetCards;
    else
        board += streetCards;
}

// Splits "Name: verb amount" at the first colon. What a ParseError means is up to the caller:
// readStreet drops the line, readBlindsAndAntes lets the hand fail.
HandAction HandHistoryParser::readAction(TextReader& reader, const StreetSoFar* street)
{
    HandAction action;
    if (!reader.lineContains(L":")) {
        if (reader.failed())
            throw ParseError();
        const std::wstring line = reader.readLine();
        // The player of a bare fold can be worked out only within a street. If none is found, the
        // action stays empty and the caller passes over it.
        if (line == L"fold" && street) {
            action.player = findBareFoldPlayer(*street);
            if (!action.player.empty())
                action.verb = "fold";
        }
        return action;
    }

    std::wstring player;
    reader.readUntil(L':', player);
    std::wstring verb = reader.readWord();
    // Brings "Calls", "calls" and "call" to the one form "call" that the comparisons below and in
    // readStreet expect.
    if (!verb.empty() && verb[0] >= L'A' && verb[0] <= L'Z')
        verb[0] = static_cast<wchar_t>(verb[0] - L'A' + L'a');
    if (verb == L"allin")
        verb = L"raise";
    if (reader.failed())
        throw ParseError();
    if (!verb.empty() && verb.back() == L's')
        verb.pop_back();
    action.player = WideText::toUtf8(player);
    action.verb = WideText::toUtf8(verb);

    // Only these four verbs carry an amount; for the others the rest of the line is skipped, so a
    // missing number is no error.
    if (verb != L"bet" && verb != L"raise" && verb != L"post" && verb != L"call") {
        reader.ignoreLine();
        return action;
    }
    if (verb == L"post") {
        if (reader.lineContains(L"small blind"))
            action.postKind = "small blind";
        else if (reader.lineContains(L"big blind"))
            action.postKind = "big blind";
        else if (reader.lineContains(L"Ante") || reader.lineContains(L"ante"))
            action.postKind = "ante";
    }
    action.amountIsTotal = reader.lineContains(L" to ");

    // With a currency sign the amount is what follows the sign, and other digits on the line are
    // passed over. Without one the first digit begins it.
    const bool found = m_currency.empty() ? reader.skipToDigit() : reader.skipPastChar(m_currency[0]);
    if (!found)
        throw ParseError();
    action.amount = reader.readNumber();
    // In "raises to $6" the " to " is already behind the reader, so the 6 just read stands. In
    // "raises $2 to $6" it is still ahead, and the 6 replaces the 2.
    if (verb == L"raise" && reader.lineContains(L" to ")) {
        // "raises $2 to $6" is a raise to 6.
        reader.expectString(L" to ");
        if (m_currency.empty()) {
            if (!reader.skipToDigit())
                throw ParseError();
        } else {
            reader.expectChar(m_currency[0]);
        }
        action.amount = reader.readNumber();
    }
    if (reader.failed())
        throw ParseError();
    reader.ignoreLine();
    return action;
}

// Gives a "fold" line without a name to the next player in order who has not folded on this
// street. Successive lines from "3 folds" therefore go to successive players, since each resolved
// fold becomes the last action.
std::string HandHistoryParser::findBareFoldPlayer(const StreetSoFar& street) const
{
    const std::vector<Seat>& foldList = street.foldList;
    const std::vector<HandAction>& actions = street.actions;
    const std::vector<Seat>* walked = &foldList;
    std::size_t start = 0;
    if (actions.empty()) {
        // Nobody acted yet: the first to act sits two places after the small blind.
        const std::vector<Seat>& seats = m_record.seats;
        const auto smallBlind = std::find_if(seats.begin(), seats.end(),
                                             [](const Seat& seat) { return seat.blindRole == Seat::SmallBlind; });
        if (smallBlind == seats.end())
            return {};
        walked = &seats;
        start = static_cast<std::size_t>(smallBlind - seats.begin()) + 2;
    } else {
        // foldList still contains players who folded on this street, so the last to act is found
        // even if he has just folded.
        const auto last = std::find_if(foldList.begin(), foldList.end(),
                                       [&](const Seat& seat) { return seat.name == actions.back().player; });
        if (last == foldList.end())
            return {};
        start = static_cast<std::size_t>(last - foldList.begin()) + 1;
    }

    // The remainder wraps round the table: with four players and the last action by index 3, start
    // is 4 and index 0 is tried first. An empty list never enters the loop, so there is no
    // division by zero.
    for (std::size_t k = 0; k < walked->size(); ++k) {
        const Seat& seat = (*walked)[(start + k) % walked->size()];
        if (!street.folded.count(seat.name))
            return seat.name;
    }
    return {};
}
