/*
 * Prepares a pasted hand history for import and words the messages around it. A paste is cut down
 * to its first hand, a hand that stops early is recognised by its section headers, and a parsed
 * hand is turned into lines street by street. The functions share no state; the one argument they
 * change is the HandHistory given to linesOfHand, which may gain a hero there.
 */
#include "handhistory/HandHistoryImport.h"

#include "handhistory/SectionKeywords.h"
#include "handhistory/WideText.h"

#include "evfe/Line.h"

#include <cctype>
#include <iomanip>
#include <locale>
#include <sstream>

namespace HandHistoryImport {

namespace {

// An empty range counts as blank, and so does the carriage return of a "\r\n" line end. The cast
// keeps bytes above 127, as in UTF-8 names, from reaching isspace as negative values, which it
// does not accept.
bool isBlank(const std::string& text, std::size_t begin, std::size_t end)
{
    for (std::size_t i = begin; i < end; ++i) {
        if (!std::isspace(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

std::size_t lineEnd(const std::string& text, std::size_t begin)
{
    const std::size_t end = text.find('\n', begin);
    return end == std::string::npos ? text.size() : end;
}

// Shorter heads than this ("MP: ", "1. ") also begin lines inside a hand.
constexpr std::size_t kShortestHead = 5;

} // namespace

PastedHands splitPastedHands(const std::string& text)
{
    std::size_t first = 0;
    while (first < text.size() && isBlank(text, first, lineEnd(text, first)))
        first = lineEnd(text, first) + 1;
    if (first >= text.size())
        return {text, 0};
    // The head is what the first non-blank line holds before its first digit: "Game#123" gives
    // "Game#", just long enough with 5 characters. Without a digit, with a shorter head or with
    // one starting with "Seat", the whole text stays one hand.
    const std::size_t firstEnd = lineEnd(text, first);
    std::size_t headEnd = first;
    while (headEnd < firstEnd && !std::isdigit(static_cast<unsigned char>(text[headEnd])))
        ++headEnd;
    const std::string head = text.substr(first, headEnd - first);
    if (head.size() < kShortestHead || headEnd == firstEnd || head.compare(0, 4, "Seat") == 0)
        return {text, 0};

    PastedHands hands;
    std::size_t firstHandEnd = text.size();
    bool afterBlank = false;
    for (std::size_t line = firstEnd + 1; line < text.size(); line = lineEnd(text, line) + 1) {
        const std::size_t end = lineEnd(text, line);
        if (isBlank(text, line, end)) {
            afterBlank = true;
            continue;
        }
        // compare() stops at the end of the text, so a short last line simply differs. Testing
        // afterHead against end first keeps the digit test within this line.
        const std::size_t afterHead = line + head.size();
        if (afterBlank && text.compare(line, head.size(), head) == 0 && afterHead < end &&
            std::isdigit(static_cast<unsigned char>(text[afterHead]))) {
            // The first match fixes where the first hand ends, and later ones just add to the
            // count. Blank lines before the match stay with the first hand.
            if (hands.othersLeft++ == 0)
                firstHandEnd = line;
        }
        afterBlank = false;
    }
    hands.firstHand = text.substr(0, firstHandEnd);
    return hands;
}

bool isCutShort(const std::string& hand)
{
    // The summary is searched from the hole cards onwards, so one standing before them does not
    // count as the end.
    const std::size_t holeCards = hand.find(WideText::toUtf8(SectionKeywords::holeCards));
    return holeCards != std::string::npos &&
           hand.find(WideText::toUtf8(SectionKeywords::summary), holeCards) == std::string::npos;
}

const char* const parseErrorTitle = "Parse Error";
const char* const tooLongTitle = "Hand History Too Long";
const char* const othersLeftTitle = "One Hand Imported";
const char* const noLabelTitle = "No Label given";
const char* const noLabelText = "A label for the scenario has to be entered. No lines have been imported.";
const char* const noHeroText = "No hero could be found or determined by preflop actions (no raise preflop?).";
const char* const incompleteTitle = "Incomplete Hand History";
const char* const incompleteText =
    "The hand history is incomplete: it ends before its \"*** SUMMARY ***\", so the rest of the hand was not "
    "copied. Nothing has been imported; please copy the whole hand and import it again.";

std::string proposedScenarioName(const HandHistory& hand)
{
    return "Board: " + hand.board;
}

std::optional<std::list<Line>> linesOfHand(HandHistory& hand)
{
    // The preflop lines must come first: creating them makes the first preflop aggressor the hero
    // if the hand has none. The check has to follow at once, because the later streets would in
    // the same way take their own first bettor as hero.
    std::list<Line> lines;
    hand.createPreflopLines(lines);
    if (hand.getHeroName().empty())
        return std::nullopt;
    hand.createFlopLines(lines);
    hand.createTurnLines(lines);
    hand.createRiverLines(lines);
    return lines;
}

std::string tooLongText(std::size_t bytes)
{
    std::ostringstream size;
    size.imbue(std::locale::classic());
    // Kilobytes are rounded up, so a text one byte over 256 KB reads "257 KB": (262145 + 1023) /
    // 1024 = 257. The classic locale keeps the decimal point and adds no digit grouping.
    if (bytes >= 1024 * 1024)
        size << std::fixed << std::setprecision(1) << double(bytes) / (1024.0 * 1024.0) << " MB";
    else
        size << (bytes + 1023) / 1024 << " KB";
    return "The text in the clipboard is " + size.str() +
           " long, too long for one hand history. Nothing has been imported; please copy a single hand.";
}

std::string othersLeftText(std::size_t othersLeft)
{
    // othersLeft leaves out the first hand, hence the 2 here and the + 1 below.
    if (othersLeft == 1)
        return "The clipboard held 2 hands. The first one has been imported; the other one was left out.";
    return "The clipboard held " + std::to_string(othersLeft + 1) +
           " hands. The first one has been imported; the other " + std::to_string(othersLeft) + " were left out.";
}

std::string parseErrorText(const std::string& supportAddress)
{
    // The mail program takes the line feeds of the body as they stand.
    const std::string mailTo = "mailto:" + supportAddress +
                               "?subject=HandHistory%20Import%20Error&body=Hallo,\n\n"
                               "please%20find%20attached%20my%20non-working%20hand%20history:\n\n";
    return "Hand History could not be parsed.<br/><br/>Please make sure that you use the copy without stats."
           "<br/><br/>If the hand history still cannot be parsed, please mail it to "
           "<a href=\"" +
           mailTo + "\">" + supportAddress + "</a>" +
           ", so that the issue will be fixed for one of the next updates.<br/><br/><b>Also note:</b> Hold'em "
           "Manager offers the possibility to upload the hand history to &quot;My HEM&quot; and convert it to "
           "plain text there. This works for an even broader range of hand history formats.";
}

} // namespace HandHistoryImport
