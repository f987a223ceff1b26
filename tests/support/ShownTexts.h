#pragma once
// The texts a window shows, each with how well it stands out from what lies behind it: the contrast, by the web's
// accessibility formula, of the text's colour against the same pixels rendered without it, on its most covered
// pixels. Anti-aliasing blends a thin glyph into its background on every pixel: the text's colour is taken back out
// of the blend by its coverage. A text painted in its background's colour changes no pixel and has the contrast 1.

#include "TextSplitRender.h"

#include <vector>

struct ShownText
{
    PaintedText painted;
    double contrast = 1.0;
    QColor text;       // the text's colour at its typical strongest pixel
    QColor background; // what lies behind that pixel
};

// The texts of the render that show at all (a text clipped away or covered by a later painting shows nothing).
std::vector<ShownText> shownTexts(const SplitRender& render);

// Renders the window as by renderSplit first.
std::vector<ShownText> shownTexts(QWidget& window, const QColor& behind);
