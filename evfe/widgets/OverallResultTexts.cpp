/*
 * Turns EVs and fold equities into label texts and the style sheets that go with them. A figure
 * that is not finite becomes "-", and evStyle works from the shown text, so the colour matches the
 * rounded figure.
 */
#include "evfe/widgets/OverallResultTexts.h"

#include "common/Formatting.h"
#include "evfe/widgets/EvColors.h"

#include <QCoreApplication>

#include <cmath>

namespace {
// Left without its closing brace, so that each style can append a background and close the rule.
const char* const stylePrefix = "QLabel {color: #000;\nborder: 1px solid #a0a0a0;";
}

namespace OverallResultTexts {
QString evText(float ev)
{
    return std::isfinite(ev) ? toTwoDecimalString(ev) : QStringLiteral("-");
}

QString evStyle(const QString& shownText)
{
    if (shownText == "-")
        return QString(stylePrefix) + "background-color:rgb(255,255,255);}";
    return QString(stylePrefix) + evFieldColors(shownText.toFloat()) + "}";
}

QString foldEquityText(float foldEquity)
{
    return std::isfinite(foldEquity) ? toPercentString(foldEquity) : QStringLiteral("-");
}

QString unknownFigureReason()
{
    return QCoreApplication::translate("OverallResultTexts",
                                       "Cannot be computed: a range of this line has no combination that can meet the "
                                       "other player's range beside the board and dead cards.");
}

QString loadingStyle()
{
    return QString(stylePrefix) + "background-color: #fff;}";
}

bool EveryHundredth::next()
{
    const bool show = counter == 0;
    // Wrapping keeps the counter within 0 to 99: calls 1, 101 and 201 return true.
    counter = (counter + 1) % 100;
    return show;
}
} // namespace OverallResultTexts
