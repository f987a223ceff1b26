/*
 * Filters the whole application's events while a watch runs, and ends the watch by itself once the
 * pointer is found outside.
 */
#include "foundation/PointerLeaveWatch.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

PointerLeaveWatch::PointerLeaveWatch(QObject* parent) : QObject(parent) {}

PointerLeaveWatch::~PointerLeaveWatch()
{
    stop();
}

void PointerLeaveWatch::watch(QWidget* watchedWidget)
{
    widget = watchedWidget;
    // A second watch() only swaps the widget; the filter stays installed once.
    if (!watching)
        qApp->installEventFilter(this);
    watching = true;
}

void PointerLeaveWatch::stop()
{
    if (watching)
        qApp->removeEventFilter(this);
    watching = false;
    widget = nullptr;
}

void PointerLeaveWatch::leave()
{
    // Stopped before the signal, so a slot may start a new watch at once.
    stop();
    emit left();
}

bool PointerLeaveWatch::eventFilter(QObject* watched, QEvent* event)
{
    // Every move reaches its window before any widget, whether the widget below tracks the mouse or not.
    if (event->type() == QEvent::MouseMove) {
        const QPoint pointer = static_cast<QMouseEvent*>(event)->globalPos();
        // A deleted or hidden widget counts as left.
        if (!widget || !widget->isVisible() || !widget->rect().contains(widget->mapFromGlobal(pointer)))
            leave();
    }
    return QObject::eventFilter(watched, event);
}
