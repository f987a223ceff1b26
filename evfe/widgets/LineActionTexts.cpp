/*
 * Maps verbs and EVs to the words, figures and style sheets of an action row. The EV style is
 * derived from the text that evText made, so figure and colour agree.
 */
#include "evfe/widgets/LineActionTexts.h"

#include "evfe/widgets/EvColors.h"

#include <cmath>

namespace LineActionTexts {
// The rule is left open; whoever appends a background must also close the brace.
const char* const valueLabelStylePrefix = "QLabel {color: #000;\nborder: 1px solid #a0a0a0;";
const char* const outOfBoundsColor = "#c00000";

QString sizeWord(const QString& verb)
{
    if (verb.contains("raise"))
        return "Raisesize To";
    // Must come before the plain "bet" test, which would match too. "3-bet" becomes "3-Bet" and
    // then "3-Betsize To".
    if (verb.contains("-bet")) {
        QString word = verb.left(5);
        if (word.size() > 2)
            word[2] = word[2].toUpper();
        return word + "size To";
    }
    if (verb.contains("bet"))
        return "Betsize";
    return QString();
}

QString evText(float ev)
{
    return std::isfinite(ev) ? QString::number(ev, 'g', 6) : QString("-");
}

QString evLabelStyle(const QString& shownText)
{
    // The "-" is caught first because it does not parse as a number.
    if (shownText == "-")
        return QString(valueLabelStylePrefix) + "background-color:rgb(255, 255, 255);}";
    return QString(valueLabelStylePrefix) + evFieldColors(shownText.toFloat()) + "}";
}
} // namespace LineActionTexts
