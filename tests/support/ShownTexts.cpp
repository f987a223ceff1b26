#include "ShownTexts.h"

#include "foundation/look/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace {

// A text shows where some pixel carries at least half of a glyph. Its strongest pixels carry at least half as much as
// the best covered one; on them the text's own colour is told from the blend with its background.
constexpr int leastShownCoverage = 128;

struct Pixel
{
    double contrast;
    QColor text;
    QColor background;
};

// The colour that, laid over `background` with the coverage `alpha` (0 to 1), gives `seen`: the text's own colour, as
// anti-aliasing shows it on no pixel of a thin stem whole.
QColor unmixed(const QColor& seen, const QColor& background, double alpha)
{
    const auto channel = [alpha](int shown, int below) {
        return std::clamp(int(std::lround(below + (shown - below) / alpha)), 0, 255);
    };
    return QColor(channel(seen.red(), background.red()), channel(seen.green(), background.green()),
                  channel(seen.blue(), background.blue()));
}

} // namespace

std::vector<ShownText> shownTexts(const SplitRender& render)
{
    std::vector<ShownText> shown;
    for (const PaintedText& painted : render.texts) {
        const QRect area = painted.area & render.textCoverage.rect();
        int most = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                most = std::max(most, qAlpha(render.textCoverage.pixel(x, y)));
        if (most < leastShownCoverage)
            continue;
        const int strong = std::max(leastShownCoverage, most / 2);
        std::vector<Pixel> pixels;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const int coverage = qAlpha(render.textCoverage.pixel(x, y));
                if (coverage < strong)
                    continue;
                const QColor background = render.withoutText.pixelColor(x, y);
                const QColor text = unmixed(render.seen.pixelColor(x, y), background, coverage / 255.0);
                pixels.push_back({contrastRatio(text, background), text, background});
            }
        // The median: a few pixels where a neighbour's glyph or a line crosses the area do not decide.
        auto middle = pixels.begin() + pixels.size() / 2;
        std::nth_element(pixels.begin(), middle, pixels.end(),
                         [](const Pixel& a, const Pixel& b) { return a.contrast < b.contrast; });
        shown.push_back({painted, middle->contrast, middle->text, middle->background});
    }
    return shown;
}

std::vector<ShownText> shownTexts(QWidget& window, const QColor& behind)
{
    return shownTexts(renderSplit(window, behind));
}
