#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QRect>
#include <QString>

class QFontMetrics;
class QPainter;

// How a text is drawn readably on a two-colour gradient: black or white, whichever reads on every colour under it;
// where neither reads well enough, a slight shade over the gradient under the text only, darker for white text and
// lighter for black, just as strong as the text needs (transparent where none is needed). The text whose shade
// changes the colours less is taken, so the gradient stays as it is wherever it can.
struct GradientText
{
    QRect box;     // where the shade goes: the text's line, a pixel wider either side, within the room
    QColor colour; // the text's
    QColor shade;  // black to darken or white to lighten, with its alpha
};

GradientText gradientTextFor(const QFontMetrics& metrics, const QRect& room, const QString& text,
                             const QLinearGradient& under);

// Draws the text centred in the room with the painter's font, as gradientTextFor says.
void drawGradientText(QPainter& painter, const QRect& room, const QString& text, const QLinearGradient& under);
