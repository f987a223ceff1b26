/*
 * Keeps the area's size hints in step with its content: the constructor's event filter sees the
 * content's layout requests and calls updateGeometry, after which the surrounding layout asks both
 * hints again.
 */
#include "input/WholeContentScrollArea.h"

#include <QEvent>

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

QSize WholeContentScrollArea::sizeHint() const
{
    return widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QScrollArea::sizeHint();
}

QSize WholeContentScrollArea::minimumSizeHint() const
{
    // A minimum size set explicitly on the content counts where it is larger.
    return widget() ? widget()->minimumSizeHint().expandedTo(widget()->minimumSize()) : QScrollArea::minimumSizeHint();
}
