// The loading animation: twelve spokes, the bright one going round.
#include "Image.h"

VQ_ANIMATION("loading.gif", 32, 32, 12, 8)
{
    p.translate(16, 16);
    for (int spoke = 0; spoke < 12; ++spoke) {
        // The spoke the frame is at is darkest; those behind it fade.
        const int behind = (frame - spoke + 12) % 12;
        // Faded by mixing with light grey, not by transparency: GIF pixels are either opaque or transparent.
        const qreal fade = behind / 11.0;
        const QColor colour =
            QColor::fromRgbF(0.17 + fade * (0.85 - 0.17), 0.42 + fade * (0.85 - 0.42), 0.85 + fade * (0.87 - 0.85));
        p.save();
        p.rotate(spoke * 30);
        p.setPen(QPen(colour, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -8), QPointF(0, -13.5));
        p.restore();
    }
}
