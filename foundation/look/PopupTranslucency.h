#pragma once
// Popups with a rounded, translucent look need a screen that shows what lies behind a window. Without one (X11 with no
// compositing manager) their transparent pixels come out black or smeared, so they are drawn as opaque rectangles.

#include <QString>

class QWidget;

// Whether the screen shows translucent windows: on X11 only while a compositing manager runs, elsewhere always.
bool screenShowsTranslucency();

// Called before a translucent popup is shown: keeps its translucent background where the screen can show it, else
// makes it opaque and sets its property "opaque" to true, by which its style sheet squares and fills it. A window
// already made is made anew when the choice changes, as its visual is fixed when it is made.
void chooseTranslucency(QWidget& popup);
// The same with the choice given.
void useTranslucency(QWidget& popup, bool translucent);

// Shows the popup painted: its layout and every child drawn once off the screen, the window mapped and painted at once,
// so a screen without compositing never shows what lay there before, nor a half-drawn popup.
void showPainted(QWidget& popup);

// The style sheet rules of a popup's opaque form: a square frame "wrapper" filled like the wrapper, for the popup of
// the object name given.
QString opaqueFormRules(const QString& objectName);
