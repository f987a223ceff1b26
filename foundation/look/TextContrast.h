#pragma once
// The contrast of two colours as the web's accessibility guidelines define it: (L1 + 0.05) / (L2 + 0.05) of their
// relative luminances, from 1 (the same) to 21 (black on white). Text needs 4.5 at least.

#include <QColor>

#include <vector>

constexpr double leastTextContrast = 4.5;

double contrastRatio(const QColor& a, const QColor& b);

// The colour seen where `top`, translucent or not, lies over the opaque `under`.
QColor composedOver(const QColor& top, const QColor& under);

// The one rule for a text on a colour of the program's own (a data colour, a mark, a colour the user chose): black or
// white, whichever reads better on the background. A translucent background is judged as it is seen: over `under`,
// what shows through it.
QColor readableTextOn(const QColor& background, const QColor& under = QColor(255, 255, 255));

// The same for a text that crosses several opaque colours (the ends of a gradient, stripes): black or white, whichever
// reads better on the worst of them.
QColor readableTextOn(const std::vector<QColor>& backgrounds);
