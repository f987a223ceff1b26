#pragma once

#include <QString>

// The texts of an action row, kept apart from the row so that they are checked without one.
namespace LineActionTexts {
// "Raisesize To", "3-Betsize To", "Betsize" or empty, from the action's verb.
QString sizeWord(const QString& verb);

// An EV in six significant digits ("2.5", "12.3457", "1.23457e+06"); "-" when it is not finite.
QString evText(float ev);

// The style of an EV value label: white behind "-", else the colour of the EV as shown.
QString evLabelStyle(const QString& shownText);

// The style every value label's sheet begins with.
extern const char* const valueLabelStylePrefix;

// The text colour of a size outside what its line allows.
extern const char* const outOfBoundsColor;
} // namespace LineActionTexts
