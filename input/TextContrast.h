#pragma once
// The contrast of two colours as the web's accessibility guidelines define it: (L1 + 0.05) / (L2 + 0.05) of their
// relative luminances, from 1 (the same) to 21 (black on white). Text needs 4.5 at least.

#include <QColor>

constexpr double leastTextContrast = 4.5;

double contrastRatio(const QColor& a, const QColor& b);

// Black or white, whichever reads better on the background (a colour the user chose may be dark).
QColor readableTextOn(const QColor& background);
