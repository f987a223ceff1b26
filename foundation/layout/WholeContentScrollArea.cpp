/*
 * Passes the content's own size hints on as the scroll area's, so the surrounding layout makes
 * room for it. The hints depend on the content, on whether the parent page is hidden and on
 * leastHeight; each handler or setter here calls updateGeometry, because layouts cache hints.
 */
#include "foundation/layout/WholeContentScrollArea.h"

#include <QEvent>

#include <algorithm>

WholeContentScrollArea::WholeContentScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(content);
    content->installEventFilter(this);
}

bool WholeContentScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

bool WholeContentScrollArea::event(QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        updateGeometry();
    return QScrollArea::event(event);
}

bool WholeContentScrollArea::onHiddenPage() const
{
    const QWidget* page = parentWidget();
    // isHidden, unlike a negated isVisible, stays false for a page that is unseen only because its
    // window has not shown yet.
    return page && !page->isWindow() && page->isHidden();
}

void WholeContentScrollArea::askLeastHeightOnly(int height)
{
    leastHeight = height;
    updateGeometry();
}

QSize WholeContentScrollArea::sizeHint() const
{
    if (onHiddenPage() || leastHeight > 0)
        return QScrollArea::sizeHint();
    return widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QScrollArea::sizeHint();
}

QSize WholeContentScrollArea::minimumSizeHint() const
{
    if (onHiddenPage())
        return QScrollArea::minimumSizeHint();
    // With leastHeight 300 and no frame, content needing 180 asks for 180; content needing 500
    // asks for 300.
    if (leastHeight > 0 && widget())
        return {QScrollArea::minimumSizeHint().width(),
                std::min(leastHeight, widget()->minimumSizeHint().height() + 2 * frameWidth())};
    // A widget's hint leaves out a minimum set by setMinimumSize, so both count.
    return widget() ? widget()->minimumSizeHint().expandedTo(widget()->minimumSize()) : QScrollArea::minimumSizeHint();
}
