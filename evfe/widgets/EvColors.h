#pragma once

#include <QColor>
#include <QString>

// The background colour of an EV by the user's value bands (settings group "EV_Colors"). The settings are read
// afresh at every call, so a display takes new bands the next time it colours itself.
QColor evColorFor(float value);

// The colour of evColorFor as "r,g,b,a" for an rgba() style sheet value.
QString evColorText(float value);

// The colours an EV field's style sheet gives it: "background-color:rgba(...);" with evColorFor's colour laid over
// the field's own white (so coding off, or a band without colour, leaves the plain field), and "color:#ffffff;" after
// it where the field's black text would not read on that (a band the user made dark).
QString evFieldColors(float value);
