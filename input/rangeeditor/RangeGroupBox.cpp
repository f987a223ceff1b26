/*
 * Draws a clickable box that shows a group's number, "*" or "New", on the colours of the group's
 * node. Number and state changes pass through showState, which alone sets text and font, while
 * paintEvent picks the background and the ink from the node's present colour. The node is borrowed
 * and read again at every paint, so the owner must replace or drop it here before it is destroyed.
 */
#include "input/rangeeditor/RangeGroupBox.h"

#include "input/grid/RangeGradient.h"
#include "foundation/look/TextContrast.h"
#include "foundation/layout/TextRoom.h"

#include "Range/tree/TreeRangeNode.h"

#include <QMouseEvent>
#include <QPainter>

RangeGroupBox::RangeGroupBox(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setUp();
}

RangeGroupBox::RangeGroupBox(QWidget* parent) : QLabel(parent)
{
    setUp();
}

RangeGroupBox::~RangeGroupBox() = default;

void RangeGroupBox::setUp()
{
    setTextFormat(Qt::RichText);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Box);
}

void RangeGroupBox::SetRangeNode(Range::TreeRangeNode* handRangeNode)
{
    node = handRangeNode;
    // The range belongs to the node, so both pointers are set together and are null together.
    range = node ? &node->GetRange() : nullptr;
}

void RangeGroupBox::setNumber(int number)
{
    this->number = number;
    showState();
}

void RangeGroupBox::setHighlighted()
{
    setState(Highlighted);
}

void RangeGroupBox::setNormal()
{
    setState(Normal);
}

void RangeGroupBox::setNewGroup()
{
    range = nullptr;
    node = nullptr;
    setState(NewGroup);
}

QSize RangeGroupBox::fittingSize(QSize least) const
{
    // Starts from the default font, as showState does, and uses its heavier weight, so that
    // highlighting a box does not outgrow the measured size.
    QFont bold;
    bold.setWeight(75);
    const QFontMetrics metrics(bold);
    // The frame on both sides and a label's indent of half an "x" beside a frame.
    const int chrome = 2 * frameWidth() + metrics.horizontalAdvance(QLatin1Char('x'));
    const int width = TextRoom::width(metrics, 0, {tr("New"), QStringLiteral("16")}) + chrome;
    // Takes the larger value for width and height separately: a least size of 40 by 10 against a
    // needed 30 by 18 gives 40 by 18.
    return least.expandedTo(QSize(width, metrics.height() + chrome));
}

void RangeGroupBox::setState(State state)
{
    this->state = state;
    showState();
    // The state also decides the background, which must be repainted even where text and font stay
    // the same.
    update();
}

void RangeGroupBox::showState()
{
    if (state == NewGroup)
        setText(tr("New"));
    else
        setText(number != 0 ? QString::number(number) : QString("*"));
    // Built afresh each time, so weight and underline of an earlier highlight do not linger.
    QFont boxFont;
    boxFont.setWeight(state == Highlighted ? 75 : 50);
    boxFont.setUnderline(state == Highlighted);
    setFont(boxFont);
}

void RangeGroupBox::mousePressEvent(QMouseEvent* event)
{
    emit clicked();
    event->accept();
}

void RangeGroupBox::paintEvent(QPaintEvent* event)
{
    // All three conditions must hold: a box with number 0, or one whose node was dropped, is
    // painted plain even in the Normal state.
    const bool coloured = state != NewGroup && number != 0 && node;
    // The group's colour can change under the box (the colour dialog): its text's colour is chosen as it is painted.
    const QColor ink = coloured ? readableTextOn(Utils::UI::rangeGradientColors(node->GetColor()))
                                : QPalette().color(QPalette::WindowText);
    // Set only when it differs: a palette change asks for another repaint, so setting it at every
    // paint would keep the box repainting.
    if (palette().color(QPalette::WindowText) != ink) {
        QPalette inked = palette();
        inked.setColor(QPalette::WindowText, ink);
        setPalette(inked);
    }
    {
        // The inner block ends this painter before QLabel::paintEvent opens its own, since a
        // widget can have only one active painter.
        QPainter painter(this);
        if (coloured)
            painter.fillRect(rect(), QBrush(Utils::UI::createRangeGradient(node->GetColor(), width(), height())));
        else
            painter.eraseRect(rect());
    }
    // Comes last, so that the frame and text lie on top of the background.
    QLabel::paintEvent(event);
}
