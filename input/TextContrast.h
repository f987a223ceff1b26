#pragma once
// The contrast of two colours as the web's accessibility guidelines define it: (L1 + 0.05) / (L2 + 0.05) of their
// relative luminances, from 1 (the same) to 21 (black on white). Text needs 4.5 at least.

#include <QColor>

constexpr double leastTextContrast = 4.5;

double contrastRatio(const QColor& a, const QColor& b);

// The colour seen where `top`, translucent or not, lies over the opaque `under`.
QColor composedOver(const QColor& top, const QColor& under);

// Black or white, whichever reads better on the background (a colour the user chose may be dark). A translucent
// background is judged as it is seen: over `under`, what shows through it.
QColor readableTextOn(const QColor& background, const QColor& under = QColor(255, 255, 255));
