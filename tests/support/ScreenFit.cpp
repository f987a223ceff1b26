#include "ScreenFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QGuiApplication>
#include <QWidget>

#ifdef VQ_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace {

#ifdef VQ_HAVE_XCB
template <typename Reply> using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The frame of the window as the X server has it: the window manager's window holding it, else the window itself.
// Qt's own idea of a window's place can be wrong when the window was moved before its frame was known; the server's
// is what the player sees. Null where there is no X server.
QRect serverFrame(const QWidget& window)
{
    if (!QGuiApplication::platformName().startsWith("xcb"))
        return QRect();
    static xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return QRect();
    auto id = static_cast<xcb_window_t>(window.winId());
    for (;;) {
        const XReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr), &std::free);
        if (!tree)
            return QRect();
        if (tree->parent == tree->root || tree->parent == XCB_NONE)
            break;
        id = tree->parent;
    }
    const XReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!geometry)
        return QRect();
    const qreal ratio = window.devicePixelRatioF();
    const int border = 2 * geometry->border_width;
    return QRect(qRound(geometry->x / ratio), qRound(geometry->y / ratio), qRound((geometry->width + border) / ratio),
                 qRound((geometry->height + border) / ratio));
}
#else
QRect serverFrame(const QWidget&)
{
    return QRect();
}
#endif

// A button of a button box that accepts, rejects or applies, or a plain one named as such.
bool confirms(const QAbstractButton& button)
{
    if (const auto* box = qobject_cast<const QDialogButtonBox*>(button.parentWidget())) {
        const QDialogButtonBox::ButtonRole role = box->buttonRole(const_cast<QAbstractButton*>(&button));
        return role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::RejectRole ||
               role == QDialogButtonBox::YesRole || role == QDialogButtonBox::NoRole ||
               role == QDialogButtonBox::ApplyRole;
    }
    static const QStringList names = {"ok", "cancel", "close"};
    return qobject_cast<const QPushButton*>(&button) && names.contains(QString(button.text()).remove('&').toLower());
}

// The button's rectangle cut by its ancestors up to the window; false where a scroll area holds it.
bool wholeInSight(const QWidget& button)
{
    QRect shown = button.rect();
    const QWidget* child = &button;
    for (const QWidget* parent = button.parentWidget(); parent && !child->isWindow(); parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(parent))
            return false;
        shown = shown.translated(child->pos()) & parent->rect();
        child = parent;
    }
    return shown.size() == button.size();
}

} // namespace

QStringList screenMisfits(const QWidget& window)
{
    QStringList misfits;
    const QString name = window.objectName().isEmpty() ? window.metaObject()->className() : window.objectName();
    // Where Qt scales, it rounds the frame's margins to its own pixels and, by a fraction, the window's place and size
    // to the screen's: a frame may stand a pixel past the screen's edge as either has it, which shows nothing less.
    const int rounding = window.devicePixelRatioF() > 1 ? 1 : 0;
    const auto onScreen = [&window, rounding](const QRect& frame) {
        const QScreen* screen = window.screen();
        return screen->availableGeometry().adjusted(-rounding, -rounding, rounding, rounding).contains(frame);
    };
    if (window.geometry().isEmpty())
        misfits << QString("%1: %2x%3, nothing of it shows")
                       .arg(name)
                       .arg(window.geometry().width())
                       .arg(window.geometry().height());
    // Qt reads the frame's margins from the window manager's frame window once the window is configured, and keeps
    // them until it is configured again: read while the window manager was still making the frame (1x1 at first), they
    // give a frame that does not even hold the window, kept as long as the window stays put. Such a frame is not
    // known to Qt; the window itself must then lie on the screen, and the X server's frame tells the rest.
    const bool frameKnown = window.frameGeometry().contains(window.geometry());
    const QRect qtFrame = frameKnown ? window.frameGeometry() : window.geometry();
    if (const QScreen* screen = window.screen(); screen && !onScreen(qtFrame))
        misfits << QString("%1: %2 %3,%4 %5x%6 leaves the screen's %7x%8")
                       .arg(name)
                       .arg(frameKnown ? "frame" : "window (its frame not known to Qt)")
                       .arg(qtFrame.x())
                       .arg(qtFrame.y())
                       .arg(qtFrame.width())
                       .arg(qtFrame.height())
                       .arg(screen->availableGeometry().width())
                       .arg(screen->availableGeometry().height());
    if (const QScreen* screen = window.screen()) {
        const QRect frame = serverFrame(window);
        if (!frame.isNull() && !onScreen(frame))
            misfits << QString("%1: frame as the X server has it %2,%3 %4x%5 leaves the screen's %6x%7 (Qt has it at "
                               "%8,%9)")
                           .arg(name)
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height())
                           .arg(screen->availableGeometry().width())
                           .arg(screen->availableGeometry().height())
                           .arg(window.frameGeometry().x())
                           .arg(window.frameGeometry().y());
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->window() == &window && button->isVisible() && confirms(*button) && !wholeInSight(*button))
            misfits << QString("%1: button \"%2\" out of sight").arg(name, button->text());
    return misfits;
}
