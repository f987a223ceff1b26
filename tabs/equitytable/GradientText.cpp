#include "tabs/equitytable/GradientText.h"

#include "foundation/look/TextContrast.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// A little above the least contrast, for the gradient's and the blend's rounding.
constexpr double targetContrast = leastTextContrast + 0.1;

QColor mixed(const QColor& from, const QColor& to, double amount)
{
    const auto channel = [amount](int a, int b) { return int(a + (b - a) * amount + 0.5); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

// The gradient's colour at a pixel: its stops at 0 and 1, along the line from its start to its final stop.
QColor colourAt(const QLinearGradient& gradient, const QPointF& pixel)
{
    const QPointF along = gradient.finalStop() - gradient.start();
    const QPointF offset = pixel + QPointF(0.5, 0.5) - gradient.start();
    const double length = QPointF::dotProduct(along, along);
    const double position = length > 0 ? std::clamp(QPointF::dotProduct(offset, along) / length, 0.0, 1.0) : 0.0;
    const QGradientStops stops = gradient.stops();
    return mixed(stops.first().second, stops.last().second, position);
}

// The worst contrast of the text over the box's corners, with the shade blended over them; the colours of the
// gradients here change one way only, so their extremes lie at the corners.
double worstContrast(const std::array<QColor, 4>& corners, const QColor& text, const QColor& shade)
{
    double worst = 21.0;
    for (const QColor& corner : corners)
        worst = std::min(worst, contrastRatio(text, mixed(corner, shade, shade.alpha() / 255.0)));
    return worst;
}

// How far the shade moves the colours under it: the sum of the channels' changes at the corners.
int change(const std::array<QColor, 4>& corners, const QColor& shade)
{
    int sum = 0;
    for (const QColor& corner : corners) {
        const QColor shaded = mixed(corner, shade, shade.alpha() / 255.0);
        sum += std::abs(shaded.red() - corner.red()) + std::abs(shaded.green() - corner.green()) +
               std::abs(shaded.blue() - corner.blue());
    }
    return sum;
}

} // namespace

GradientText gradientTextFor(const QFontMetrics& metrics, const QRect& room, const QString& text,
                             const QLinearGradient& under)
{
    GradientText result;
    result.box = metrics.boundingRect(room, Qt::AlignCenter, text).adjusted(-1, 0, 1, 0) & room;
    const QRect& box = result.box;
    const std::array<QColor, 4> corners = {colourAt(under, box.topLeft()), colourAt(under, box.topRight()),
                                           colourAt(under, box.bottomLeft()), colourAt(under, box.bottomRight())};
    // Black text wants a lighter shade, white text a darker one; the text whose shade changes the colours less
    // wins (lightening red turns it pink at once), the one that reads better where both need none.
    const auto shadeFor = [&corners](const QColor& text) {
        // The contrast grows with the shade's alpha: the least alpha that is enough, found by halving.
        QColor shade = text == Qt::black ? QColor(255, 255, 255) : QColor(0, 0, 0);
        int enough = 255;
        for (int tooLittle = -1; enough - tooLittle > 1;) {
            const int alpha = (tooLittle + enough) / 2;
            shade.setAlpha(alpha);
            (worstContrast(corners, text, shade) >= targetContrast ? enough : tooLittle) = alpha;
        }
        shade.setAlpha(enough);
        return shade;
    };
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor forBlack = shadeFor(black);
    const QColor forWhite = shadeFor(white);
    const int changeForBlack = change(corners, forBlack);
    const int changeForWhite = change(corners, forWhite);
    const bool blackWins = changeForBlack != changeForWhite
                               ? changeForBlack < changeForWhite
                               : worstContrast(corners, black, forBlack) >= worstContrast(corners, white, forWhite);
    result.colour = blackWins ? black : white;
    result.shade = blackWins ? forBlack : forWhite;
    return result;
}

void drawGradientText(QPainter& painter, const QRect& room, const QString& text, const QLinearGradient& under)
{
    const GradientText how = gradientTextFor(painter.fontMetrics(), room, text, under);
    if (how.shade.alpha() > 0)
        painter.fillRect(how.box, how.shade);
    painter.setPen(how.colour);
    painter.drawText(room, Qt::AlignCenter, text);
}
