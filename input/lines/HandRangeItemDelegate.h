#pragma once
// Draws an item's display text as rich text (a bold group name before its range text) beside the item's icon; the
// player range boxes list their groups with it.

#include <QItemDelegate>

class HandRangeItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit HandRangeItemDelegate(QObject* parent = nullptr);
    ~HandRangeItemDelegate() override;

    // Measured as laid out, not as the markup's characters.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // An item without icon keeps its text where the icons' neighbours have theirs.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                     const QString& text) const override;
};
