/*
 * Turns one window into three images of equal size and a list of its text items, by painting it
 * onto a device whose engine hands the calls on to an ordinary painter on an image. renderSplit
 * makes three passes through renderAs, each with its own event filter, device and engine.
 * renderOnto joins these, and the engine enters it again when a cached picture has to be painted
 * anew. Painter state arrives ahead of the draw calls it applies to, so the engine keeps clip and
 * composition mode and applies them just before it draws.
 */
#include "TextSplitRender.h"

#include <QApplication>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextItem>
#include <QWidget>

#include <qcustomplot.h>

#include <functional>

namespace {

// Fixed for an engine's life, and handed on to a nested repaint, so that a cached picture is
// treated like the rest of its pass.
enum class Mode { Everything, WithoutText, TextCoverage };

// Notes which widget paints: a text item belongs to the widget whose paint event is running.
class PaintingWidget : public QObject
{
public:
    QPointer<QWidget> widget;
    // Identifies the running paint event: draw calls that see the same number belong to the same
    // event. It is at least 1 once a widget paints, so the engine's start value of -1 matches no
    // event.
    int paintEvents = 0;

protected:
    // Installed on the application, this sees an event before its receiver does, so the widget is
    // known when its first draw call reaches the engine. Returning true would swallow the event
    // and leave the widget unpainted.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            widget = static_cast<QWidget*>(watched);
            ++paintEvents;
        }
        return false;
    }
};

QString nameOf(const QWidget* widget)
{
    if (!widget)
        return QString();
    const QString name = widget->objectName();
    // Names beginning with qt_ are Qt's own for inner parts, such as a scroll area's viewport; the
    // class name says more there.
    return name.isEmpty() || name.startsWith("qt_") ? QString(widget->metaObject()->className()) : name;
}

// Paints a picture onto a device of the picture's size.
using Repaint = std::function<void(QPaintDevice&)>;

// While a picture is painted again, the pictures it paints are taken as they are.
bool repainting = false;

// Declared ahead because the engine calls it, while its body needs the device, which holds an
// engine.
QImage renderOnto(const QWidget& like, QSize size, Mode mode, const QColor& fill, const PaintingWidget& painting,
                  std::vector<PaintedText>* texts, const Repaint& repaint);

// Forwards every call to a painter on the image, with the state the outer painter hands over. A non-raster engine
// gets every text as a text item, also where the raster engine would take a shortcut.
class ForwardingEngine : public QPaintEngine
{
public:
    ForwardingEngine(QImage& image, Mode mode, std::vector<PaintedText>* texts, const PaintingWidget& painting,
                     const QWidget& like)
        : QPaintEngine(QPaintEngine::AllFeatures), image(image), mode(mode), texts(texts), painting(painting),
          like(like)
    {
    }

    // The raised clipChanged makes the first draw call set the inner clip, even where the system
    // clip equals the empty region stored here.
    bool begin(QPaintDevice*) override
    {
        if (!inner.begin(&image))
            return false;
        syncedClip = QRegion();
        clip = DeviceClip();
        clipChanged = true;
        transform = QTransform();
        return true;
    }
    bool end() override { return inner.end(); }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            inner.setPen(state.pen());
        if (dirty & DirtyBrush)
            inner.setBrush(state.brush());
        if (dirty & DirtyBrushOrigin)
            inner.setBrushOrigin(state.brushOrigin());
        if (dirty & DirtyBackground)
            inner.setBackground(state.backgroundBrush());
        if (dirty & DirtyFont)
            inner.setFont(state.font());
        if (dirty & DirtyHints) {
            // setRenderHints only switches on what it is given, so the old hints go off first;
            // otherwise anti-aliasing the outer painter dropped would stay on.
            inner.setRenderHints(inner.renderHints(), false);
            inner.setRenderHints(state.renderHints());
        }
        if (dirty & DirtyOpacity)
            inner.setOpacity(state.opacity());
        // Kept aside rather than set on the inner painter, as shape and drawTextItem choose the
        // mode for each call.
        if (dirty & DirtyCompositionMode)
            composition = state.compositionMode();
        // Taken before the clips, which are mapped through it. With a shift by (20, 10), a clip of
        // (0, 0, 50, 30) is stored as (20, 10, 50, 30) and stays there when the transform changes
        // later.
        if (dirty & DirtyTransform) {
            transform = state.transform();
            inner.setTransform(transform);
        }
        // A clip is given in the coordinates of the transform of its time.
        if (dirty & DirtyClipPath)
            clipWith(QRegion(), transform.map(state.clipPath()), true, state.clipOperation());
        else if (dirty & DirtyClipRegion)
            clipWith(transform.map(state.clipRegion()), QPainterPath(), false, state.clipOperation());
        if (dirty & DirtyClipEnabled) {
            clip.enabled = state.isClipEnabled();
            clipChanged = true;
        }
    }

    void drawRects(const QRect* rects, int count) override
    {
        shape([&] { inner.drawRects(rects, count); });
    }
    void drawRects(const QRectF* rects, int count) override
    {
        shape([&] { inner.drawRects(rects, count); });
    }
    void drawLines(const QLine* lines, int count) override
    {
        shape([&] { inner.drawLines(lines, count); });
    }
    void drawLines(const QLineF* lines, int count) override
    {
        shape([&] { inner.drawLines(lines, count); });
    }
    void drawEllipse(const QRectF& rect) override
    {
        shape([&] { inner.drawEllipse(rect); });
    }
    void drawEllipse(const QRect& rect) override
    {
        shape([&] { inner.drawEllipse(rect); });
    }
    void drawPath(const QPainterPath& path) override
    {
        shape([&] { inner.drawPath(path); });
    }
    void drawPoints(const QPointF* points, int count) override
    {
        shape([&] { inner.drawPoints(points, count); });
    }
    void drawPoints(const QPoint* points, int count) override
    {
        shape([&] { inner.drawPoints(points, count); });
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode how) override
    {
        shape([&] { polygon(points, count, how); });
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode how) override
    {
        shape([&] { polygon(points, count, how); });
    }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override
    {
        // Three outcomes: a repaint function has the picture painted again, skip means an earlier
        // buffer of this paint event already brought the whole plot, and neither means an ordinary
        // pixmap, drawn as it is.
        bool skip = false;
        if (const Repaint repaint = cacheRepaint(pixmap, &skip)) {
            drawRepainted(rect, pixmap, source, repaint);
            return;
        }
        if (!skip)
            shape([&] { inner.drawPixmap(rect, pixmap, source); });
    }
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& offset) override
    {
        shape([&] { inner.drawTiledPixmap(rect, pixmap, offset); });
    }
    void drawImage(const QRectF& rect, const QImage& picture, const QRectF& source,
                   Qt::ImageConversionFlags flags) override
    {
        shape([&] { inner.drawImage(rect, picture, source, flags); });
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // The clip must be current before note runs, as the noted area is cut to it.
        syncClip();
        if (texts)
            note(at, item);
        if (mode == Mode::WithoutText)
            return;
        if (mode == Mode::Everything) {
            inner.setCompositionMode(composition);
            inner.drawTextItem(at, item);
            return;
        }
        // Coverage: the text in opaque white over what coverage lies there already.
        inner.save();
        // Save and restore keep the outer painter's pen and opacity for later calls, since they
        // are sent again only when they change. Full opacity and a white pen make a faint text
        // count as much as a strong one.
        inner.setCompositionMode(QPainter::CompositionMode_SourceOver);
        inner.setOpacity(1.0);
        inner.setPen(Qt::white);
        inner.drawTextItem(at, item);
        inner.restore();
    }

private:
    // The painter's clip, kept in device coordinates, as the inner painter cannot take the system clip once begun.
    struct DeviceClip
    {
        // Separate from enabled, because a painter can switch clipping off and on without losing
        // its clip; it applies only when both are true. isPath tells which of region and path
        // counts, and the other may be out of date.
        bool set = false;
        bool enabled = true;
        bool isPath = false;
        QRegion region;
        QPainterPath path;
    };

    // The engine interface folds several painter calls into one with a mode; this unfolds them
    // again. A polyline stays open and unfilled.
    template <typename Point> void polygon(const Point* points, int count, PolygonDrawMode how)
    {
        switch (how) {
        case OddEvenMode:
            inner.drawPolygon(points, count, Qt::OddEvenFill);
            break;
        case WindingMode:
            inner.drawPolygon(points, count, Qt::WindingFill);
            break;
        case ConvexMode:
            inner.drawConvexPolygon(points, count);
            break;
        case PolylineMode:
            inner.drawPolyline(points, count);
            break;
        }
    }

    // Anything but a text: as it is, or, for the coverage, taking away the coverage of the texts it paints over.
    template <typename Draw> void shape(Draw draw)
    {
        syncClip();
        // DestinationOut multiplies the alpha already there by one minus the alpha painted: an
        // opaque shape turns a coverage of 255 into 0, a half-transparent one leaves about half.
        inner.setCompositionMode(mode == Mode::TextCoverage ? QPainter::CompositionMode_DestinationOut : composition);
        draw();
    }

    // Where the painting widget shows a picture it painted earlier, texts and all: a label's pixmap painted by the
    // label's paintPixmap(QPainter*), a plot's buffers, each of its size (the first one stands for all, as the plot
    // paints itself whole).
    Repaint cacheRepaint(const QPixmap& pixmap, bool* skip)
    {
        // Stops the nesting: a repaint that draws a pixmap matching the tests below would
        // otherwise start another repaint of itself.
        if (repainting)
            return {};
        QWidget* widget = painting.widget;
        auto* plot = qobject_cast<QCustomPlot*>(widget);
        // A buffer is recognised by its size in device pixels: 800 x 600 for a plot of 400 x 300
        // at ratio 2.
        if (plot && pixmap.size() == plot->size() * pixmap.devicePixelRatio()) {
            if (repaintedEvent == painting.paintEvents) {
                *skip = true;
                return {};
            }
            repaintedEvent = painting.paintEvents;
            return [plot](QPaintDevice& device) {
                QCPPainter painter(&device);
                plot->toPainter(&painter, plot->width(), plot->height());
            };
        }
        auto* label = qobject_cast<QLabel*>(widget);
        // The lookup gives -1 where the label has no such slot. Equal cache keys mean that the
        // pixmap drawn is the one the label holds, not a scaled copy or another picture.
        if (!label || label->metaObject()->indexOfMethod("paintPixmap(QPainter*)") < 0 ||
            pixmap.cacheKey() != label->pixmap(Qt::ReturnByValue).cacheKey())
            return {};
        return [label](QPaintDevice& device) {
            QPainter painter(&device);
            // A direct connection runs the slot before this call returns, while the painter on the
            // stack is still active.
            QMetaObject::invokeMethod(label, "paintPixmap", Qt::DirectConnection, Q_ARG(QPainter*, &painter));
        };
    }

    void drawRepainted(const QRectF& rect, const QPixmap& pixmap, const QRectF& source, const Repaint& repaint)
    {
        std::vector<PaintedText> repaintedTexts;
        repainting = true;
        // Painted at one pixel per logical pixel: a pixmap of 800 x 600 at ratio 2 gives a picture
        // of 400 x 300, and the source rectangle is divided likewise. The transparent fill lets
        // the background show where the repaint leaves gaps.
        const QImage picture = renderOnto(like, pixmap.size() / pixmap.devicePixelRatio(), mode, Qt::transparent,
                                          painting, texts ? &repaintedTexts : nullptr, repaint);
        repainting = false;
        const QRectF from(source.topLeft() / pixmap.devicePixelRatio(), source.size() / pixmap.devicePixelRatio());
        // Coverage needs two steps in this order: the old pixmap erases the texts beneath it, then
        // the picture's own text coverage is laid on top. The other way round, the pixmap would
        // erase the new coverage too.
        if (mode == Mode::TextCoverage)
            shape([&] { inner.drawPixmap(rect, pixmap, source); });
        syncClip();
        inner.setCompositionMode(mode == Mode::TextCoverage ? QPainter::CompositionMode_SourceOver : composition);
        inner.drawImage(rect, picture, from);
        const QPointF offset = rect.topLeft() - from.topLeft();
        // Areas come back in the picture's coordinates: a text at (10, 5) in a picture drawn whole
        // at (30, 40) moves to (40, 45), then through the transform. Without a list to fill, the
        // loop has nothing to do and the null texts is not touched.
        for (PaintedText& text : repaintedTexts) {
            text.area = shown(transform.mapRect(QRectF(text.area).translated(offset)).toAlignedRect());
            texts->push_back(text);
        }
    }

    void clipWith(const QRegion& region, const QPainterPath& path, bool isPath, Qt::ClipOperation operation)
    {
        clipChanged = true;
        if (operation == Qt::NoClip) {
            clip.set = false;
            return;
        }
        // An intersection with no clip set yet takes the new clip as it is.
        if (operation == Qt::ReplaceClip || !clip.set) {
            clip.set = true;
            clip.isPath = isPath;
            clip.region = region;
            clip.path = path;
            return;
        }
        // Two regions stay a region: (0, 0, 100, 50) and (50, 0, 100, 50) leave (50, 0, 50, 50).
        // Once either is a path, both are joined as paths.
        if (!clip.isPath && !isPath) {
            clip.region &= region;
            return;
        }
        QPainterPath before = clip.path;
        if (!clip.isPath)
            before.addRegion(clip.region);
        QPainterPath added = path;
        if (!isPath)
            added.addRegion(region);
        clip.isPath = true;
        clip.path = before.intersected(added);
    }

    // The widget system clips each widget to its part of the window by the engine's system clip; the painter's own
    // clip lies within it.
    void syncClip()
    {
        const QRegion system = systemClip();
        if (system == syncedClip && !clipChanged)
            return;
        syncedClip = system;
        clipChanged = false;
        const bool painterClip = clip.set && clip.enabled;
        // Both clips are in device coordinates, so the inner transform is put aside while they are
        // set and restored at the end.
        inner.resetTransform();
        if (!painterClip && system.isEmpty()) {
            inner.setClipping(false);
        } else if (!painterClip || !clip.isPath) {
            // At least one clip exists here. An empty system clip stands for none, so the
            // painter's region then counts alone; with both, their common part does.
            QRegion region = system.isEmpty() ? clip.region : system;
            if (painterClip && !system.isEmpty())
                region &= clip.region;
            inner.setClipRegion(region);
        } else {
            if (!system.isEmpty())
                inner.setClipRegion(system);
            // Replacing, where there is no system clip, drops whatever clip an earlier call left
            // on the inner painter.
            inner.setClipPath(clip.path, system.isEmpty() ? Qt::ReplaceClip : Qt::IntersectClip);
        }
        inner.setTransform(transform);
    }

    // The part of a device rectangle the clip leaves.
    QRect shown(QRect area) const
    {
        // Works with bounding rectangles, so under an irregular clip the result can exceed what is
        // in sight. A text outside them gets an empty rectangle but is still listed.
        if (!syncedClip.isEmpty())
            area &= syncedClip.boundingRect();
        if (clip.set && clip.enabled)
            area &= clip.isPath ? clip.path.boundingRect().toAlignedRect() : clip.region.boundingRect();
        return area & image.rect();
    }

    void note(const QPointF& at, const QTextItem& item)
    {
        // The position is the left end of the baseline. At (10, 30) with width 40, ascent 12 and
        // descent 3 this is (10, 18, 40, 15), which the margins below widen to (8, 17, 44, 17) if
        // nothing is transformed or clipped.
        const QRectF glyphs(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        // Room on either side for anti-aliasing and glyphs that reach past their advance.
        const QRect area = transform.mapRect(glyphs).toAlignedRect().adjusted(-2, -1, 2, 1);
        const QWidget* widget = painting.widget;
        texts->push_back(
            {item.text(), shown(area), inner.pen().color(), nameOf(widget), !widget || widget->isEnabled()});
    }

    QImage& image;
    Mode mode;
    std::vector<PaintedText>* texts;
    const PaintingWidget& painting;
    const QWidget& like;
    QPainter inner;
    QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;
    QTransform transform;
    DeviceClip clip;
    bool clipChanged = false;
    QRegion syncedClip;
    int repaintedEvent = -1;
};

// Lives for one rendering and holds references, so the image, the event filter and the widget must
// outlive it.
class ForwardingDevice : public QPaintDevice
{
public:
    ForwardingDevice(QImage& image, Mode mode, std::vector<PaintedText>* texts, const PaintingWidget& painting,
                     const QWidget& like)
        : engine(image, mode, texts, painting, like), image(image), like(like)
    {
    }
    QPaintEngine* paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return image.width();
        case PdmHeight:
            return image.height();
        case PdmWidthMM:
            // For example, 960 pixels at 96 dpi make 960 * 25.4 / 96 = 254 mm.
            return qRound(image.width() * 25.4 / like.logicalDpiX());
        case PdmHeightMM:
            return qRound(image.height() * 25.4 / like.logicalDpiY());
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return 32;
        // Fonts take their pixel size from the device: the same as on the widget's screen.
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return like.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return like.logicalDpiY();
        // One image pixel for each logical pixel, whatever the screen's ratio, to match the
        // window.size() the image is made with. The scaled form below is the ratio times a fixed
        // factor, so for 1 it is the factor itself.
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    // Mutable because the const paintEngine() has to hand out an engine that painting changes.
    mutable ForwardingEngine engine;
    QImage& image;
    const QWidget& like;
};

QImage renderOnto(const QWidget& like, QSize size, Mode mode, const QColor& fill, const PaintingWidget& painting,
                  std::vector<PaintedText>* texts, const Repaint& repaint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Gives the inner painter the resolution the device reports, so font sizes agree: 96 dpi
    // becomes 3780 dots per metre.
    image.setDotsPerMeterX(qRound(like.logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(like.logicalDpiY() / 0.0254));
    // Coverage has to start at alpha 0, or the fill itself would count as text.
    image.fill(mode == Mode::TextCoverage ? QColor(Qt::transparent) : fill);
    ForwardingDevice device(image, mode, texts, painting, like);
    // The painter made inside repaint ends before this returns, so the inner painter has let go of
    // the image by then.
    repaint(device);
    // Left as painted: a conversion of a large image waits for the global thread pool, which a scene may keep busy.
    return image;
}

QImage renderAs(QWidget& window, Mode mode, const QColor& behind, std::vector<PaintedText>* texts)
{
    PaintingWidget painting;
    // Needed only during render, which delivers the paint events of the window and its children
    // before it returns.
    qApp->installEventFilter(&painting);
    QImage image = renderOnto(window, window.size(), mode, behind, painting, texts, [&window](QPaintDevice& device) {
        QPainter painter(&device);
        window.render(&painter);
    });
    qApp->removeEventFilter(&painting);
    return image;
}

} // namespace

SplitRender renderSplit(QWidget& window, const QColor& behind)
{
    SplitRender render;
    // The window must look the same in all three passes, as their images are compared pixel by
    // pixel. Only this pass gets the list; another would enter the texts again.
    render.seen = renderAs(window, Mode::Everything, behind, &render.texts);
    render.withoutText = renderAs(window, Mode::WithoutText, behind, nullptr);
    render.textCoverage = renderAs(window, Mode::TextCoverage, behind, nullptr);
    return render;
}
