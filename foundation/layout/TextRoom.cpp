#include "foundation/layout/TextRoom.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <memory>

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


constexpr const char* heightCapProperty = "textRoomHeightCap";
constexpr const char* heightFloorProperty = "textRoomHeightFloor";
constexpr const char* widthFloorProperty = "textRoomWidthFloor";

// Keeps the maximum and minimum heights (and the minimum width) a form gives a widget at the form's value or at what its font, style and shown
// children need now, whichever is more: a row's children may show, hide or change their texts after the form is
// built, and the font or the style may change while the program runs. An explicit minimum stands in for the widget's
// own in a layout, so a smaller one would let the layout squeeze what it holds.
class SizeRoom : public QObject
{
public:
    using QObject::QObject;

    static void install(QWidget& widget, const char* property, int value)
    {
        if (!widget.property(heightCapProperty).isValid() && !widget.property(heightFloorProperty).isValid() &&
            !widget.property(widthFloorProperty).isValid())
            widget.installEventFilter(new SizeRoom(&widget));
        widget.setProperty(property, value);
        apply(widget, TextRoom::freshMinimumSizeHint(widget));
    }

    static void apply(QWidget& widget, QSize needed)
    {
        const int neededHeight = needed.height();
        const QVariant widthFloor = widget.property(widthFloorProperty);
        if (widthFloor.isValid())
            widget.setMinimumWidth(std::max(widthFloor.toInt(), needed.width()));
        const QVariant floor = widget.property(heightFloorProperty);
        if (floor.isValid())
            widget.setMinimumHeight(std::max(floor.toInt(), neededHeight));
        const QVariant cap = widget.property(heightCapProperty);
        if (cap.isValid())
            widget.setMaximumHeight(std::max(cap.toInt(), neededHeight));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Polish:
        case QEvent::Show: {
            auto* widget = static_cast<QWidget*>(watched);
            apply(*widget, widget->minimumSizeHint());
            break;
        }
        default:
            break;
        }
        return false;
    }
};

// Keeps a box as high as the whole text of the text view in it needs at the view's width. Measured on a copy of the
// document, and after the view's own handling of a change, so as never to resize the view in the middle of its layout.
class HeightForText : public QObject
{
public:
    HeightForText(QWidget& box, QTextEdit& text, int least) : QObject(&box), box(box), text(text), least(least)
    {
        text.viewport()->installEventFilter(this);
        connect(&text, &QTextEdit::textChanged, this, &HeightForText::fitLater);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
            event->type() == QEvent::StyleChange)
            fitLater();
        return false;
    }

    void fit()
    {
        pending = false;
        const std::unique_ptr<QTextDocument> copy(text.document()->clone());
        copy->setDefaultFont(text.font());
        copy->setDocumentMargin(text.document()->documentMargin());
        copy->setTextWidth(text.viewport()->width());
        const int textHeight = qCeil(copy->size().height());
        // The box's margins and the view's frame around what the view shows.
        const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
        const int around = margins.top() + margins.bottom() + 2 * text.frameWidth();
        // What lies beside the view (a scroll area's own least height counts its scroll bars, which the whole text
        // does not need).
        int beside = 0;
        for (int item = 0; box.layout() && item < box.layout()->count(); ++item)
            if (box.layout()->itemAt(item)->widget() != &text)
                beside = std::max(beside, box.layout()->itemAt(item)->minimumSize().height());
        const int height = std::max({least, textHeight + around, beside + margins.top() + margins.bottom()});
        if (box.minimumHeight() != height || box.maximumHeight() != height)
            box.setFixedHeight(height);
    }

private:
    void fitLater()
    {
        if (!pending)
            QTimer::singleShot(0, this, &HeightForText::fit);
        pending = true;
    }

    QWidget& box;
    QTextEdit& text;
    const int least;
    bool pending = false;
};

} // namespace

namespace TextRoom {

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

void fitEntries(QComboBox& box)
{
    box.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QAbstractItemModel* model = box.model();
    const auto fit = [&box] { box.setMinimumWidth(hintWidth(box, 0)); };
    // After the box's own handling, which renews its size hint.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &box, fit);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &box, fit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, &box, fit);
    QObject::connect(model, &QAbstractItemModel::modelReset, &box, fit);
    fit();
}

int hintWidth(const QWidget& widget, int minimum)
{
    widget.ensurePolished();
    // A spin box's hint keeps two pixels beside its widest value for the cursor; its field keeps two on either side.
    const int field = qobject_cast<const QAbstractSpinBox*>(&widget) ? 2 : 0;
    return std::max(minimum, widget.sizeHint().width() + field);
}

void fitMaximumHeight(QWidget& widget, int maximum)
{
    SizeRoom::install(widget, heightCapProperty, maximum);
}

void fitMinimumHeight(QWidget& widget, int minimum)
{
    SizeRoom::install(widget, heightFloorProperty, minimum);
}

void fitFixedHeight(QWidget& widget, int height)
{
    SizeRoom::install(widget, heightFloorProperty, height);
    SizeRoom::install(widget, heightCapProperty, height);
}

void fitMinimumWidth(QWidget& widget, int minimum)
{
    SizeRoom::install(widget, widthFloorProperty, minimum);
}

void fitHeightToText(QWidget& box, QTextEdit& text, int least)
{
    box.setFixedHeight(least);
    (new HeightForText(box, text, least))->fit();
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
