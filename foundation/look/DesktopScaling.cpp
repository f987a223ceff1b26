/*
 * Fits drawing to dense screens and to the desktop's font size. One function sets process-wide Qt
 * attributes and has to run first; the others read the pixel ratio or dots per inch at each call,
 * so a pixmap or font made earlier does not follow a later change.
 */
#include "foundation/look/DesktopScaling.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <algorithm>

namespace {
// The application font's height in pixels on the widget: points at the widget's logical dots per inch.
qreal applicationFontPixels(const QWidget* widget)
{
    const QFont font = QApplication::font();
    // Qt reports -1 for the pixel size of a font set in points, and the reverse.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() * widget->logicalDpiY() / 72.0;
}
} // namespace

void scaleWithDesktop()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

QPixmap sharpImage(const QString& resource)
{
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        const int dot = resource.lastIndexOf('.');
        const QString doubled = resource.left(dot) + QStringLiteral("@2x") + resource.mid(dot);
        if (dot > 0 && QFile::exists(doubled)) {
            QPixmap image(doubled);
            image.setDevicePixelRatio(2.0);
            return image;
        }
    }
    return QPixmap(resource);
}

QPixmap sharpCanvas(const QWidget* widget, QSize logicalSize)
{
    const qreal ratio = widget->devicePixelRatioF();
    QPixmap canvas(logicalSize * ratio);
    canvas.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined until it is filled.
    canvas.fill(Qt::transparent);
    return canvas;
}

QFont cellTextFont(const QWidget* widget, qreal pointSize)
{
    QFont font = widget->font();
    // Back in points: a 20-pixel application font at 96 dots per inch gives 0.8 * 20 * 72 / 96 =
    // 12.
    const qreal least = 0.8 * applicationFontPixels(widget) * 72.0 / widget->logicalDpiY();
    font.setPointSizeF(std::max(pointSize, least));
    return font;
}
