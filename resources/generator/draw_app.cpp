// The program's own marks at the sizes the start-up needs: the big logo of the splash screen and the blocking window,
// the window icon of the update question, and the combo boxes' drop-down arrow.
#include "Image.h"

#include <QPolygonF>

#include <cstring>

namespace {

// The logo is drawn once, as the 64 × 64 small logo; the other sizes scale that drawing, so they never drift apart.
void drawLogo(QPainter& p, qreal size)
{
    for (const DrawnImage& image : drawnImages())
        if (std::strcmp(image.name, "velmarquint-Logo-small.png") == 0) {
            p.scale(size / image.width, size / image.height);
            image.draw(p, 0);
        }
}

} // namespace

// Shown at most 64 × 64 with scaled contents: twice that, so it stays sharp on screens with doubled pixels.
VQ_IMAGE("VQ-Logo-Big.png", 128, 128)
{
    drawLogo(p, 128);
}

VQ_IMAGE("favicon.ico", 32, 32)
{
    drawLogo(p, 32);
}

VQ_IMAGE("downArrow.png", 16, 16)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x50, 0x50, 0x50));
    p.drawPolygon(QPolygonF({QPointF(3.5, 6), QPointF(12.5, 6), QPointF(8, 11)}));
}
