/*
 * Draws item text as HTML without wrapping, inside the painting that QItemDelegate otherwise does.
 * The base paint() calls back into drawDisplay() for the text, and both that method and sizeHint()
 * prepare their document through layOut(), so the measured width fits what is drawn. Items without
 * an icon are shifted right by the icon's room, which lines their text up with that of items that
 * have one.
 */
#include "input/lines/HandRangeItemDelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QWidget>

#include <cmath>

namespace {

void layOut(QTextDocument& document, const QString& text, const QFont& font)
{
    // The document's default margin would widen idealWidth() and push the text in from the edge of
    // its rectangle.
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    QTextOption noWrap = document.defaultTextOption();
    noWrap.setWrapMode(QTextOption::NoWrap);
    document.setDefaultTextOption(noWrap);
    document.setHtml(text);
}

} // namespace

HandRangeItemDelegate::HandRangeItemDelegate(QObject* parent) : QItemDelegate(parent) {}

HandRangeItemDelegate::~HandRangeItemDelegate() = default;

QSize HandRangeItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return size;
    QTextDocument document;
    layOut(document, text, option.font);
    // The base hint measures the string as plain text, markup included, so that width is exchanged
    // for the document's: a hint of 130 with 100 plain and 42.3 ideal gives 130 - 100 + 43 = 73.
    const int plainWidth = option.fontMetrics.horizontalAdvance(text);
    size.setWidth(size.width() - plainWidth + int(std::ceil(document.idealWidth())));
    return size;
}

void HandRangeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.data(Qt::DecorationRole).isValid() || !option.decorationSize.isValid()) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    // Painted over the full rectangle first, since the base call below covers only the shifted one
    // and would leave the strip on the left without background.
    drawBackground(painter, option, index);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    QStyleOptionViewItem shifted(option);
    // Only the left edge moves; the right one stays. With left 10, an icon 16 wide and a margin of
    // 3, the item starts at 10 + 16 + 6 = 32.
    shifted.rect.setLeft(option.rect.left() + option.decorationSize.width() + 2 * margin);
    QItemDelegate::paint(painter, shifted, index);
}

void HandRangeItemDelegate::drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                        const QString& text) const
{
    QPalette::ColorGroup group = QPalette::Active;
    if (!(option.state & QStyle::State_Enabled))
        group = QPalette::Disabled;
    else if (!(option.state & QStyle::State_Active))
        group = QPalette::Inactive;

    if (option.state & QStyle::State_Selected) {
        painter->fillRect(rect, option.palette.brush(group, QPalette::Highlight));
        painter->setPen(option.palette.color(group, QPalette::HighlightedText));
    } else {
        painter->setPen(option.palette.color(group, QPalette::Text));
    }

    if (text.isEmpty())
        return;
    if (option.state & QStyle::State_Editing) {
        // The pen set for the frame must not outlast it: the document below takes its text colour
        // from the painter's pen, which on a selected item has to be the highlighted one.
        painter->save();
        painter->setPen(option.palette.color(group, QPalette::Text));
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = rect.adjusted(margin, 0, -margin, 0);
    if (textRect.width() <= 0 || textRect.height() <= 0)
        return;

    QTextDocument document;
    layOut(document, text, option.font);
    document.setTextWidth(textRect.width());
    document.setPageSize(textRect.size());

    // Straight onto the item, clipped to its text's room.
    painter->save();
    // The document draws from its own origin, so the painter is moved there and the clip is given
    // in moved coordinates. Intersecting keeps any clip already set on the painter.
    painter->translate(textRect.topLeft());
    const QRectF room(QPointF(0, 0), QSizeF(textRect.size()));
    painter->setClipRect(room, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = room;
    // The document draws in the pen chosen above: highlighted text on a selected item.
    context.palette.setColor(QPalette::Text, painter->pen().color());
    document.documentLayout()->draw(painter, context);
    painter->restore();
}
