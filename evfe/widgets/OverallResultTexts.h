#pragma once

#include <QString>

// The texts and styles of the EV/FE tab's overall result labels, kept apart from the tab so that they are checked
// without one.
namespace OverallResultTexts {
// An EV with two decimals; "-" when it is not finite.
QString evText(float ev);
// The style of an EV label: the colour of the EV as shown, white behind "-".
QString evStyle(const QString& shownText);
// A fold equity as a percentage with two decimals; "-" when it is not finite.
QString foldEquityText(float foldEquity);
// The tool tip of a figure shown as "-": why it cannot be computed.
QString unknownFigureReason();
// The style of the four labels while the rows calculate (they show the loading animation).
QString loadingStyle();

// Decides which changes of a last investment show the pot hint: the first, and then every hundredth.
class EveryHundredth
{
public:
    bool next();

private:
    int counter = 0;
};
} // namespace OverallResultTexts
