#include "foundation/layout/RowWhereItFits.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class RowFitter : public QObject
{
public:
    RowFitter(QBoxLayout& row, QWidget& room) : QObject(&room), row(&row), room(&room)
    {
        room.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == room && event->type() == QEvent::Resize)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    // What the widgets need side by side, with the margins around the row inside the room (as wide right as left).
    int rowWidth() const
    {
        const QMargins margins = row->contentsMargins();
        int width = margins.left() + margins.right();
        int shown = 0;
        for (int index = 0; index < row->count(); ++index)
            if (const QWidget* widget = row->itemAt(index)->widget(); widget && !widget->isHidden()) {
                width += widget->minimumSizeHint().expandedTo(widget->minimumSize()).width();
                ++shown;
            }
        width += std::max(0, shown - 1) * std::max(0, row->spacing());
        if (const QWidget* holder = row->parentWidget(); holder && holder != room)
            width += 2 * std::max(0, holder->mapTo(room, QPoint()).x());
        return width;
    }

    void fit()
    {
        if (!row)
            return;
        const bool sideBySide = room->width() >= rowWidth();
        const auto direction = sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (row->direction() == direction)
            return;
        row->setDirection(direction);
        // One above the other, a column narrower than the room keeps to the left as beside the other.
        for (int index = 0; index < row->count(); ++index)
            if (QWidget* widget = row->itemAt(index)->widget(); widget && widget->maximumWidth() < QWIDGETSIZE_MAX)
                row->setAlignment(widget, sideBySide ? Qt::Alignment() : Qt::AlignLeft);
    }

    QPointer<QBoxLayout> row;
    QWidget* room;
};

} // namespace

void rowWhereItFits(QBoxLayout& row, QWidget& room)
{
    new RowFitter(row, room);
}
