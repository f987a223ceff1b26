#include "input/TextRoom.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {
int chrome(const QWidget& widget)
{
    const QMargins margins = widget.contentsMargins();
    int room = margins.left() + margins.right();
    if (const auto* frame = qobject_cast<const QFrame*>(&widget))
        room += 2 * frame->frameWidth();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        // QLineEdit's own margin of two pixels on each side, its text margins and the style's frame.
        const QMargins text = edit->textMargins();
        room += 4 + text.left() + text.right();
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->contentsRect();
        option.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        room += edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(0, 0), edit).width();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        // The style's frame, margins and drop-down arrow around the shown item's text, for a line as high as
        // QComboBox makes it.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QSize text(0, std::max(combo->fontMetrics().height(), 14) + 2);
        room += combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo).width();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        room += 2 * label->margin();
        // A negative indent is the label's own choice: half an "x" when it has a frame.
        if (label->indent() > 0)
            room += label->indent();
        else if (label->indent() < 0 && label->frameWidth() > 0)
            room += label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    }
    return room;
}

// A box's least size from its layouts as they stand now: a layout keeps the sizes its widgets had before their texts
// changed until it runs again, which Qt posts for later. The deepest first, so each tells the one above.
QSize freshMinimumSizeHint(QWidget& box)
{
    box.ensurePolished();
    const QList<QWidget*> inside = box.findChildren<QWidget*>();
    for (auto widget = inside.rbegin(); widget != inside.rend(); ++widget)
        if ((*widget)->layout())
            (*widget)->layout()->activate();
    if (box.layout())
        box.layout()->activate();
    return box.minimumSizeHint();
}
} // namespace

namespace TextRoom {

int width(const QFontMetrics& metrics, int minimum, const QStringList& texts)
{
    int widest = 0;
    // The advance, or the laid-out box or the inked one where it is wider: a label measures by the laid-out box, a
    // drop-down by the inked one.
    for (const QString& text : texts)
        widest = std::max({widest, metrics.horizontalAdvance(text),
                           metrics.boundingRect(QRect(), Qt::TextSingleLine, text).width(),
                           metrics.boundingRect(text).width()});
    return std::max(minimum, widest);
}

int width(const QWidget& widget, int minimum, const QStringList& texts)
{
    // A style sheet may give the widget another font or margins.
    widget.ensurePolished();
    const int chromeWidth = chrome(widget);
    return std::max(minimum, width(widget.fontMetrics(), 0, texts) + chromeWidth);
}

void fitWidth(QWidget& widget, int minimum, const QStringList& texts)
{
    widget.setMinimumWidth(width(widget, minimum, texts));
}

int hintWidth(const QWidget& widget, int minimum)
{
    widget.ensurePolished();
    return std::max(minimum, widget.sizeHint().width());
}

void fitMaximumHeight(QWidget& widget, int maximum)
{
    widget.setMaximumHeight(std::max(maximum, freshMinimumSizeHint(widget).height()));
}

void fitMinimumHeight(QWidget& widget, int minimum)
{
    widget.setMinimumHeight(std::max(minimum, freshMinimumSizeHint(widget).height()));
}

void fitMinimumWidth(QWidget& widget, int minimum)
{
    widget.setMinimumWidth(std::max(minimum, freshMinimumSizeHint(widget).width()));
}

void fitToLayout(QWidget& form, QSize least)
{
    // The style sheet's paddings count as well.
    form.ensurePolished();
    QSize size = least.expandedTo(form.layout()->minimumSize());
    // Wrapped text is as high as its width makes it.
    if (form.layout()->hasHeightForWidth())
        size.setHeight(std::max(size.height(), form.layout()->totalHeightForWidth(size.width())));
    form.setMinimumSize(size);
    form.resize(size);
}

} // namespace TextRoom
