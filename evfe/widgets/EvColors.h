#pragma once

#include <QColor>
#include <QString>

// The background colour of an EV by the user's value bands (settings group "EV_Colors"). The settings are read
// afresh at every call, so a display takes new bands the next time it colours itself.
QColor evColorFor(float value);

// The colour of evColorFor as "r,g,b,a" for an rgba() style sheet value.
QString evColorText(float value);

// What an EV label's style adds to its black text on evColorFor's colour: nothing where black reads well on it, else
// a white text colour (a band the user made dark).
QString evTextColorRule(float value);
