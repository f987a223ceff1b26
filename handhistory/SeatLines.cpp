// Step 9 of the normaliser: seat lines for the dialects that have none.

#include "handhistory/HandHistoryNormalizer.h"

#include "handhistory/HandHistoryParser.h"
#include "handhistory/SectionKeywords.h"
#include "handhistory/WideText.h"

#include <algorithm>
#include <map>

namespace HandHistoryNormalizer {

namespace {

// One line of text without its line feed. The flag records whether one followed, so that
// splitLines and appendLines together give back an unedited text exactly.
struct Line
{
    std::wstring text;
    bool endsWithLineFeed;
};

// Splits the text at its line feeds; a text ending in a line feed has no empty last line.
std::vector<Line> splitLines(const std::wstring& text, std::size_t from)
{
    std::vector<Line> lines;
    while (from < text.size()) {
        const std::size_t lineFeed = text.find(L'\n', from);
        if (lineFeed == std::wstring::npos) {
            // Only an unterminated last line gets false: "a\nb" splits into "a" with true and "b"
            // with false.
            lines.push_back({text.substr(from), false});
            break;
        }
        lines.push_back({text.substr(from, lineFeed - from), true});
        from = lineFeed + 1;
    }
    return lines;
}

void appendLines(std::wstring& text, const std::vector<Line>& lines)
{
    for (const Line& line : lines) {
        text += line.text;
        if (line.endsWithLineFeed)
            text.push_back(L'\n');
    }
}

// "Alice sitting in seat 3 with $100 ..." becomes "Seat 3: Alice ($100)".
void convertSittingInSeatLines(std::wstring& text)
{
    static const std::wstring sittingInSeat = L" sitting in seat ";
    static const std::wstring with = L"with ";
    std::vector<Line> lines = splitLines(text, 0);
    for (Line& line : lines) {
        // In the example the marker is found at 5 and is 17 long, so the seat starts at 22 and
        // ends at 23, "with " is found at 24, and the stack runs from 29 to 33, giving "$100".
        const std::size_t occurrence = line.text.find(sittingInSeat);
        if (occurrence == std::wstring::npos)
            continue;
        const std::wstring name = line.text.substr(0, occurrence);
        const std::size_t seatStart = occurrence + sittingInSeat.size();
        // A missing blank gives npos, which min turns into the end of the line. The search for
        // "with " below can then start there without going out of range.
        const std::size_t seatEnd = std::min(line.text.find(L' ', seatStart), line.text.size());
        // Searching from the end of the seat number keeps a "with " inside the player's name from
        // being taken for the one before the stack.
        const std::size_t withAt = line.text.find(with, seatEnd);
        // The edits so far are in the split copy, so text is still unchanged when this throws.
        if (withAt == std::wstring::npos)
            throw HandHistoryParser::ParseError();
        const std::size_t stackStart = withAt + with.size();
        const std::size_t stackEnd = std::min(line.text.find(L' ', stackStart), line.text.size());
        line.text = L"Seat " + line.text.substr(seatStart, seatEnd - seatStart) + L": " + name + L" (" +
                    line.text.substr(stackStart, stackEnd - stackStart) + L")";
    }
    text.clear();
    appendLines(text, lines);
}

// The players are listed one a line after the game line, before the first post.
void numberUnlabelledSeatLines(std::wstring& text)
{
    // The game line is the anchor for the player list. A text without it is rejected, while one
    // that ends on the game line is left as it is.
    const std::size_t gameLine = text.find(L"Game#");
    if (gameLine == std::wstring::npos)
        throw HandHistoryParser::ParseError();
    std::size_t listStart = text.find(L'\n', gameLine);
    if (listStart == std::wstring::npos)
        return;
    // Blank lines after the game line are stepped over, because the loop below takes an empty line
    // as the end of the list.
    while (listStart < text.size() && text[listStart] == L'\n')
        ++listStart;

    std::wstring result = text.substr(0, listStart);
    std::vector<Line> lines = splitLines(text, listStart);
    std::size_t stopLine = 0;
    // Seats are numbered from 1 in the order listed. On leaving the loop stopLine is the index of
    // the first line that is not a player, which the hole cards position is counted from.
    for (int seatNumber = 1; stopLine < lines.size(); ++stopLine, ++seatNumber) {
        Line& line = lines[stopLine];
        if (line.text.empty() || !line.endsWithLineFeed || line.text.find(L" posts ") != std::wstring::npos)
            break;
        line.text = L"Seat " + std::to_wstring(seatNumber) + L": " + line.text;
    }
    // The blinds' two lines follow the list; the hole cards come after them.
    const std::size_t holeCardsLine = stopLine + 2;
    if (holeCardsLine < lines.size() && lines[holeCardsLine].endsWithLineFeed)
        lines[holeCardsLine].text.insert(0, std::wstring(SectionKeywords::holeCards) + L"\n");
    appendLines(result, lines);
    text.swap(result);
}

// "UTG: $1.50 and more" becomes "Seat 3: UTG ($1.50) and more" and (UTG, 3) joins the seat list.
void convertPositionLine(Line& line, HandHistory& record)
{
    const std::size_t colon = line.text.find(L':');
    if (colon == std::wstring::npos)
        return;
    std::size_t amountStart = colon + 1;
    while (amountStart < line.text.size() && WideText::isWhiteSpace(line.text[amountStart]))
        ++amountStart;
    std::size_t amountEnd = amountStart;
    while (amountEnd < line.text.size() && WideText::isAmountChar(line.text[amountEnd]))
        ++amountEnd;
    // The amount must be a whole word: white space has to follow it, or the line feed that was
    // split off. Otherwise the line stays unchanged, as it does when no amount follows the colon.
    const bool endsWithWhiteSpace =
        amountEnd < line.text.size() ? WideText::isWhiteSpace(line.text[amountEnd]) : line.endsWithLineFeed;
    if (amountEnd == amountStart || !endsWithWhiteSpace)
        return;

    const std::wstring label = line.text.substr(0, colon);
    const int seat = seatOfPosition(label);
    // The bracket opens at the amount itself, however many blanks follow the colon.
    line.text = L"Seat " + std::to_wstring(seat) + L": " + label + L" (" +
                line.text.substr(amountStart, amountEnd - amountStart) + L")" + line.text.substr(amountEnd);

    std::wstring name = label;
    static const std::wstring heroWithPosition = L"Hero (";
    // The search runs on the rewritten line. "Hero (BTN): $5" is by now "Seat 10: Hero (BTN)
    // ($5)"; erasing from just after "Hero" through the first closing bracket leaves "Seat 10:
    // Hero ($5)", and the record gets the plain name.
    const std::size_t hero = line.text.find(heroWithPosition);
    if (hero != std::wstring::npos) {
        const std::size_t close = line.text.find(L')', hero + heroWithPosition.size());
        if (close != std::wstring::npos) {
            line.text.erase(hero + 4, close + 1 - (hero + 4));
            name = L"Hero";
        }
    }
    if (name.empty())
        return;
    // The role follows from the seat number alone, since seatOfPosition gives 1 to SB and 2 to BB.
    const int role = seat == 1 ? Seat::SmallBlind : seat == 2 ? Seat::BigBlind : Seat::OtherSeat;
    record.seats.push_back({WideText::toUtf8(name), seat, role});
}

void convertPositionLines(std::wstring& text, HandHistory& record)
{
    const std::size_t firstLineFeed = text.find(L'\n');
    if (firstLineFeed == std::wstring::npos)
        return;
    // The first line is copied over unconverted; only the lines after it are candidates.
    std::wstring result = text.substr(0, firstLineFeed + 1);
    std::vector<Line> lines = splitLines(text, firstLineFeed + 1);
    for (Line& line : lines) {
        // Conversion ends at the hole cards header, so later lines with a colon and an amount are
        // not mistaken for seats. numberUnlabelledSeatLines may have just inserted that header,
        // which is why the text is split afresh here.
        if (line.text.compare(0, std::wcslen(SectionKeywords::holeCards), SectionKeywords::holeCards) == 0)
            break;
        convertPositionLine(line, record);
    }
    appendLines(result, lines);
    text.swap(result);
}

} // namespace

// Picks one conversion by the markers found anywhere in the text. A text that already has "Seat "
// is left alone, and only the position lines add to record.seats; the other two conversions change
// just the text.
void createSeatLines(std::wstring& text, HandHistory& record)
{
    if (text.find(L"Seat ") != std::wstring::npos)
        return;
    if (text.find(L" sitting in seat ") != std::wstring::npos) {
        convertSittingInSeatLines(text);
        return;
    }
    static const std::vector<std::wstring> positionMarkers = {L"SB:", L"BB:", L"UTG:", L"MP:", L"CO:", L"BU:", L"BTN:"};
    const bool hasPositionMarker = std::any_of(positionMarkers.begin(), positionMarkers.end(), [&](const auto& marker) {
        return text.find(marker) != std::wstring::npos;
    });
    if (!hasPositionMarker)
        numberUnlabelledSeatLines(text);
    convertPositionLines(text, record);
    // The lines may list positions in any order, so the seats are sorted by number. Labels that
    // share a number, such as UTG and UTG1, keep their order in the text.
    std::stable_sort(record.seats.begin(), record.seats.end(),
                     [](const Seat& a, const Seat& b) { return a.seatNumber < b.seatNumber; });
}

// Gives a position label its fixed seat number, or 0 when the label is unknown. "Hero (BTN)" is
// not in the table, so the part in brackets is looked up by a second call, which returns 10.
int seatOfPosition(const std::wstring& label)
{
    static const std::map<std::wstring, int> seats = {
        {L"SB", 1},  {L"BB", 2},   {L"UTG", 3}, {L"UTG1", 3}, {L"UTG+1", 4}, {L"UTG2", 4}, {L"UTG+2", 5}, {L"MP", 6},
        {L"MP1", 6}, {L"MP+1", 7}, {L"MP2", 7}, {L"MP+2", 8}, {L"MP3", 8},   {L"CO", 9},   {L"BU", 10},   {L"BTN", 10},
    };
    const auto found = seats.find(label);
    if (found != seats.end())
        return found->second;
    if (label.compare(0, 4, L"Hero") != 0)
        return 0;
    const std::size_t open = label.find(L'(');
    const std::size_t close = label.find(L')');
    if (open == std::wstring::npos || close == std::wstring::npos || close < open)
        return 0;
    return seatOfPosition(label.substr(open + 1, close - open - 1));
}

} // namespace HandHistoryNormalizer
