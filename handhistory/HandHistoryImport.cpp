#include "handhistory/HandHistoryImport.h"

#include "evfe/Line.h"

namespace HandHistoryImport {

const char* const parseErrorTitle = "Parse Error";
const char* const noLabelTitle = "No Label given";
const char* const noLabelText = "A label for the scenario has to be entered. No lines have been imported.";
const char* const noHeroText = "No hero could be found or determined by preflop actions (no raise preflop?).";

std::string proposedScenarioName(const HandHistory& hand)
{
    return "Board: " + hand.board;
}

std::optional<std::list<Line>> linesOfHand(HandHistory& hand)
{
    std::list<Line> lines;
    hand.createPreflopLines(lines);
    if (hand.getHeroName().empty())
        return std::nullopt;
    hand.createFlopLines(lines);
    hand.createTurnLines(lines);
    hand.createRiverLines(lines);
    return lines;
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
