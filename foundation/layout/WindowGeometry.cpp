#include "foundation/layout/WindowGeometry.h"

#include "foundation/layout/TextRoom.h"

#include "platform/window_frame.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWindowStateChangeEvent>
#include <QLayout>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

QMargins marginsBetween(const QRect& frame, const QRect& inner)
{
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

QSize extent(const QMargins& margins)
{
    return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

// Windows the window manager frames and places; popups, tool tips and splash screens lie where their owner says.
bool isFramedWindow(const QWidget& widget)
{
    if (!widget.isWindow() || widget.testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

// Whether Qt knows the frame the window manager drew around the shown `window`. Qt reads the frame's margins once the
// window is configured and keeps them until it is next configured: read while the window manager was still making
// the frame (1x1 at first), they give a frame that does not even hold the window, kept while the window stays put.
bool frameKnown(const QWidget& window)
{
    return window.isVisible() && window.frameGeometry() != window.geometry() &&
           window.frameGeometry().contains(window.geometry());
}

// The frame as the X server has it, for a window Qt has not yet read its frame for (it reads it only when the window
// is configured, which on a loaded machine can come before the window manager has framed it).
bool serverFrameMargins(const QWidget& window, QMargins& margins)
{
    platform::FrameMargins server;
    if (!window.isVisible() || !window.internalWinId() || !QGuiApplication::platformName().startsWith("xcb") ||
        !platform::x11FrameMargins(window.internalWinId(), server))
        return false;
    const qreal ratio = window.devicePixelRatioF();
    margins = QMargins(qRound(server.left / ratio), qRound(server.top / ratio), qRound(server.right / ratio),
                       qRound(server.bottom / ratio));
    return !margins.isNull();
}

// Whether the window has its frame, as Qt has it or else as the X server does.
bool framed(const QWidget& window)
{
    QMargins margins;
    return frameKnown(window) || serverFrameMargins(window, margins);
}

void keepShownWithinScreen(QWidget& window)
{
    if (window.isVisible() && !window.isMaximized() && !window.isFullScreen())
        keepWithinScreen(window);
}

// A window manager frames a window some time after it is shown, and need not move or resize it when it does (the
// window keeps its place and the frame goes around it); on a loaded machine it may also place the window again some
// time after. So the window is looked at for some seconds, and fitted each time its frame has come or changed and then
// stayed put for a few looks. While the frame is being made Qt may for a moment report it 1x1 or around the client's
// former place: only a frame that holds the client counts. Without a window manager none comes and the looking ends.
void fitOnceFramed(QWidget& window, QObject& owner)
{
    constexpr int interval = 50;
    constexpr int looks = 200;
    constexpr int steadyLooks = 3;
    auto* timer = new QTimer(&owner);
    timer->setInterval(interval);
    const QPointer<QWidget> watched(&window);
    QObject::connect(
        timer, &QTimer::timeout, timer,
        [timer, watched, left = looks, steady = 0, frame = QRect(), client = QRect(), fitted = QRect()]() mutable {
            const bool shown = watched && watched->isVisible();
            const QRect nowFrame = shown ? watched->frameGeometry() : QRect();
            const QRect nowClient = shown ? watched->geometry() : QRect();
            steady = shown && framed(*watched) && nowFrame == frame && nowClient == client ? steady + 1 : 0;
            frame = nowFrame;
            client = nowClient;
            if (steady >= steadyLooks && nowFrame != fitted) {
                // A least size cut to the screen before the frame came took no room for it: cut it again now.
                QEvent layoutRequest(QEvent::LayoutRequest);
                QCoreApplication::sendEvent(watched, &layoutRequest);
                keepShownWithinScreen(*watched);
                fitted = watched->frameGeometry() == nowFrame ? nowFrame : QRect();
                steady = 0;
            }
            if (!shown || --left == 0) {
                timer->stop();
                timer->deleteLater();
            }
        });
    timer->start();
}

class WindowsOnScreen : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && watched->isWidgetType())
            restoredFromFullArea(*static_cast<QWidget*>(watched), *static_cast<QWindowStateChangeEvent*>(event));
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!isFramedWindow(*widget))
            return false;
        // Once the show is done, and again once the window manager has put its frame around the window.
        const QPointer<QWidget> window(widget);
        QTimer::singleShot(0, this, [window] {
            if (window)
                keepShownWithinScreen(*window);
        });
        if (widget->frameGeometry() == widget->geometry())
            fitOnceFramed(*widget, *this);
        return false;
    }

private:
    // A window restored from maximised or full screen goes back to the place it had before, or was given before it
    // first showed (a corner saved at the screen's top, its frame then above it), and gets the frame of a normal
    // window, some time later: it is fitted once that frame has come.
    void restoredFromFullArea(QWidget& window, const QWindowStateChangeEvent& event)
    {
        const Qt::WindowStates full = Qt::WindowMaximized | Qt::WindowFullScreen;
        if (isFramedWindow(window) && window.isVisible() && (event.oldState() & full) &&
            !(window.windowState() & full) && !(window.windowState() & Qt::WindowMinimized))
            fitOnceFramed(window, *this);
    }
};

// The least size a window's layout asks, the form's where more, cut to what its screen holds.
class LeastSizeWithinScreen : public QObject
{
public:
    LeastSizeWithinScreen(QWidget& window, QSize least) : QObject(&window), least(least) {}

    void apply(QWidget& window) const
    {
        QSize wanted = least.expandedTo(window.minimumSizeHint());
        if (const QScreen* screen = window.screen())
            wanted = wanted.boundedTo(screen->availableGeometry().size() - extent(frameMarginsOf(window)));
        if (wanted != window.minimumSize())
            window.setMinimumSize(wanted);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Show:
        case QEvent::ScreenChangeInternal:  // moved to another screen
            apply(*static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    const QSize least;
};

} // namespace

void fitLeastSizeToScreen(QWidget& window, QSize least)
{
    auto* keeper = new LeastSizeWithinScreen(window, least);
    window.installEventFilter(keeper);
    TextRoom::freshMinimumSizeHint(window);
    keeper->apply(window);
}

QSize sizeWithin(const QSize& wanted, const QSize& available, const QSize& least)
{
    return wanted.boundedTo(available).expandedTo(least);
}

QPoint positionWithin(const QRect& window, const QRect& available)
{
    return QPoint(std::clamp(window.x(), available.left(), std::max(available.left(), available.right() + 1 - window.width())),
                  std::clamp(window.y(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - window.height())));
}

QMargins frameMarginsOf(const QWidget& window)
{
    if (frameKnown(window))
        return marginsBetween(window.frameGeometry(), window.geometry());
    if (QMargins server; serverFrameMargins(window, server))
        return server;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && isFramedWindow(*other) && frameKnown(*other))
            return marginsBetween(other->frameGeometry(), other->geometry());
    if (window.isVisible() && window.frameGeometry() == window.geometry())  // shown without a window manager
        return QMargins();
    const int border = 4;
    return QMargins(border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + border, border,
                    border);
}

void resizeWithinScreen(QWidget& window, const QSize& wanted)
{
    const QScreen* screen = window.screen();
    if (!screen) {
        window.resize(wanted);
        return;
    }
    const QRect available = screen->availableGeometry();
    const QSize frame = extent(frameMarginsOf(window));
    window.resize(sizeWithin(wanted, available.size() - frame, window.minimumSize()));
    if (window.testAttribute(Qt::WA_Moved))
        window.move(positionWithin(QRect(window.pos(), window.size() + frame), available));
}

QRect clientWithin(const QRect& client, const QMargins& frame, const QRect& available, const QSize& least)
{
    const QSize size = sizeWithin(client.size(), available.size() - extent(frame), least);
    const QPoint corner = client.topLeft() - QPoint(frame.left(), frame.top());
    const QPoint placed = positionWithin(QRect(corner, size + extent(frame)), available);
    return QRect(placed + QPoint(frame.left(), frame.top()), size);
}

void yieldHeightToScreen(QWidget& window, std::initializer_list<QWidget*> scrolling, int floor)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QMargins frame = frameMarginsOf(window);
    const int room = screen->availableGeometry().height() - frame.top() - frame.bottom();
    // Wrapped text is as high as the window's width makes it: the width it opens at, unless given one.
    const int width = window.testAttribute(Qt::WA_Resized) ? window.width() : window.sizeHint().width();
    const auto leastHeight = [&window, width] {
        int least = std::max(window.minimumHeight(), window.minimumSizeHint().height());
        if (QLayout* layout = window.layout(); layout && layout->hasHeightForWidth())
            least = std::max(least, layout->minimumHeightForWidth(width));
        return least;
    };
    const int excess = leastHeight() - room;
    if (excess <= 0)
        return;
    for (QWidget* view : scrolling)
        view->setMinimumHeight(std::max(floor, view->minimumHeight() - excess));
    if (QLayout* layout = window.layout())
        layout->invalidate();
    window.setMinimumHeight(0);
    const int least = std::max(room, leastHeight());
    window.setMinimumHeight(least);
    window.resize(width, least);
}

void keepWithinScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect placed =
        clientWithin(window.geometry(), frameMarginsOf(window), screen->availableGeometry(), window.minimumSize());
    if (placed == window.geometry())
        return;
    if (frameKnown(window)) {
        window.resize(placed.size());
        window.move(placed.topLeft() - (window.geometry().topLeft() - window.pos()));  // the frame's corner
    } else {
        // Before the frame is known (or while Qt's is out of date) Qt takes a move as the client's position, which would put the title bar above
        // the place meant for the frame: the client is placed instead, the frame's room left above and around it.
        window.setGeometry(placed);
    }
}

QObject* windowsOnScreenFilter(QObject* owner)
{
    return new WindowsOnScreen(owner);
}
