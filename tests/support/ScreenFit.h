#pragma once
// Whether a shown window lies whole on its screen: its frame within the screen's available geometry, as Qt has it and
// as the X server has it where there is one, and every button that confirms or closes it (OK, Cancel, Close, ...) in
// sight, outside any scroll area.

#include <QString>
#include <QStringList>

class QWidget;

// What of the top-level `window` leaves the screen or hides a confirming button; empty when nothing does.
QStringList screenMisfits(const QWidget& window);
