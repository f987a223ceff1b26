/*
 * Moves range text both ways between a one-line field and a range it does not own, and keeps a
 * preview window in step. setRange or setNode choose the target and write its compressed text;
 * typed text reaches the range through validateRange, on Return or on loss of focus. Hover events
 * build the preview from the typed text, the node or the range. A change of text, board, dead
 * cards or other range rebuilds an open preview through refreshHover, which waits until control is
 * back in the event loop.
 */
#include "input/lines/HandRangeLine.h"

#include "foundation/InputProblemMark.h"
#include "input/cards/InputProblemTexts.h"
#include "foundation/look/PopupTranslucency.h"
#include "input/lines/RangeFieldLeftOut.h"
#include "foundation/layout/WindowGeometry.h"
#include "input/model/CardsOutOfPlay.h"

#include "Range/HandRangeElementConversion.h"
#include "Range/text/RangeText.h"
#include "Range/tree/TreeRangeNode.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHoverEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace {

// The sorted spelling serves for display and for comparison: onHover takes a field whose text
// differs from it as typed but not yet confirmed.
QString compressedText(const Range::HandRange& range)
{
    return QString::fromStdString(HandRangeStringReader(&range).ToSortedString());
}

// The hands a text names, what the field would take of it.
Range::HandRange rangeNamedBy(const QString& text)
{
    // The correction works in place, so it gets a copy, and the hands go into a fresh range: the
    // field's own range stays untouched.
    std::string corrected = text.toStdString();
    correctRangeStringReporting(corrected);
    Range::HandRange hands;
    HandRangeStringManipulator(&hands).SetChecked(corrected);
    return hands;
}

} // namespace

HandRangeLine::HandRangeLine(QWidget* parent)
    : QLineEdit(parent), problemMark(new InputProblemMark(this, [](const QString& text) {
          // The hands a text names: owners write the range again in their own order, which keeps the mark.
          return compressedText(rangeNamedBy(text));
      }))
{
    // Qt sends the hover events that event() handles only to widgets with this attribute.
    setAttribute(Qt::WA_Hover);
    connect(this, &QLineEdit::returnPressed, this, &HandRangeLine::validateRange);
    connect(this, &QLineEdit::textChanged, this, &HandRangeLine::refreshHover);
}

HandRangeLine::~HandRangeLine() = default;

void HandRangeLine::setRange(Range::HandRange* range)
{
    this->range = range;
    // A node kept from before would still lend its parent range to the left-out check and its name
    // to paintEvent.
    node = nullptr;
    updateText();
}

void HandRangeLine::setNode(Range::TreeRangeNode* node)
{
    this->node = node;
    // A null node drops the range too. updateText then leaves the old text standing, and
    // validateRange and onHover do nothing until a new target is set.
    range = node ? &node->GetRange() : nullptr;
    updateText();
    // Two nodes can have the same range text but different names, so the repaint is not left to
    // the change of text.
    update();
}

void HandRangeLine::setBoard(const std::string& board)
{
    if (board == this->board)
        return;
    this->board = board;
    refreshHover();
}

void HandRangeLine::setOtherRange(const Range::HandRange* otherRange)
{
    this->otherRange = otherRange;
    // The other range may have changed in place: the preview counts it again.
    refreshHover();
}

void HandRangeLine::setDeadCards(const std::string& deadCards)
{
    if (deadCards == this->deadCards)
        return;
    this->deadCards = deadCards;
    refreshHover();
}

void HandRangeLine::setLeftOutNames(const RangeFieldNames& names)
{
    leftOutNames = names;
}

void HandRangeLine::setGroupMode(bool groupMode)
{
    this->groupMode = groupMode;
    update();
}

void HandRangeLine::setHoverEnabled(bool enabled)
{
    hoverEnabled = enabled;
}

void HandRangeLine::setRangeDialogDisabled(bool disabled)
{
    dialogDisabled = disabled;
}

void HandRangeLine::updateText()
{
    if (range)
        setText(compressedText(*range));
}

void HandRangeLine::markHandsOfBlockedCards()
{
    // The field's own text leaves nothing else out.
    if (range)
        markLeftOutOfRange(*problemMark, text().toStdString(), *range, node, board + deadCards, leftOutNames);
}

QString HandRangeLine::getRangeText() const
{
    // Read from the range, so text typed but not yet confirmed is not part of it.
    return range ? compressedText(*range) : QString();
}

QString HandRangeLine::getPlainRangeText() const
{
    return range ? QString::fromStdString(HandRangeStringReader(range).ToString()) : QString();
}

QPoint HandRangeLine::hoverPosition(QPoint pointer, int fieldHeight, QSize preview, const QRect& screen)
{
    // Pointer (1900, 1000), field height 30, preview 400 x 300 on a 1920 x 1080 screen at the
    // origin: x starts at 1910 and, as 2310 passes the edge, drops by 420 to 1490. y starts at 960
    // and moves up by 150 twice, to 660.
    int x = pointer.x() + 10;
    int y = pointer.y() - fieldHeight - 10;
    if (x + preview.width() > screen.x() + screen.width())
        x -= preview.width() + 20;
    // The first condition stops the shift once the preview has reached the top of the screen.
    for (int step = 0; step < 2; ++step)
        if (y > screen.y() && y + preview.height() > screen.y() + screen.height())
            y -= preview.height() / 2;
    return QPoint(x, y);
}

void HandRangeLine::clear()
{
    if (range)
        range->Clear();
    QLineEdit::clear();
    emit RangeChanged();
}

void HandRangeLine::validateRange()
{
    if (!range)
        return;
    // setText drops the selection, so it is taken down first; selectionStart gives -1 when nothing
    // is selected.
    const int selectionFrom = selectionStart();
    const int selectionLength = selectedText().length();
    // Must be read before SetChecked overwrites the range, since it decides below whether the
    // change is announced.
    const std::string previous = HandRangeStringReader(range).ToSortedString();
    const std::string typed = text().toStdString();
    HandRangeStringManipulator(range).SetChecked(typed);
    setText(compressedText(*range));
    // Gets the typed text, because the field now holds only what the range took and could no
    // longer show what was refused.
    markLeftOutOfRange(*problemMark, typed, *range, node, board + deadCards, leftOutNames);
    // The text may read as before while the range behind it changed.
    refreshHover();
    std::string corrected = typed;
    correctRangeString(corrected);
    // Confirming an untouched field ends here without a signal, although the range has been
    // written again. The old selection is put back only in this case, as its offsets would not fit
    // a different text.
    if (corrected == previous) {
        if (selectionFrom != -1)
            setSelection(selectionFrom, selectionLength);
    } else {
        emit RangeChanged();
    }
}

void HandRangeLine::testHoverPosition()
{
    if (!underMouse())
        closeHover();
}

bool HandRangeLine::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverLeave:
        closeHover();
        return true;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        onHover(static_cast<QHoverEvent*>(event)->pos());
        return true;
    default:
        return QLineEdit::event(event);
    }
}

void HandRangeLine::mouseDoubleClickEvent(QMouseEvent* event)
{
    // No word selection: a double click asks the owner to open the range editor.
    emit doubleClicked(event);
}

void HandRangeLine::focusOutEvent(QFocusEvent* event)
{
    // Runs before the base handler, which may emit editingFinished: whoever listens to that finds
    // the range already updated.
    validateRange();
    QLineEdit::focusOutEvent(event);
}

void HandRangeLine::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (node && groupMode) {
        QFont bold = font();
        // The name has to be measured in the bold font it is drawn with.
        bold.setWeight(75);
        const QString name = QString::fromStdString(node->GetName());
        const int width = QFontMetrics(bold).horizontalAdvance(name);
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);

        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Base));
        // Covers the range text beneath the name. With r.right() at 200 and a name 50 wide, the
        // patch spans x 142 to 199, the name ends at 196 and the dividing line stands at 141.
        painter.drawRect(QRect(QPoint(r.right() - width - 8, r.top() + 1), QPoint(r.right() - 1, r.bottom() - 1)));
        painter.setFont(bold);
        // Paler than the range, as a placeholder is, yet readable on the field.
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(QRect(QPoint(r.right() - width - 9, r.top()), QPoint(r.right() - 4, r.bottom())),
                         Qt::AlignRight | Qt::AlignVCenter, name);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(r.right() - width - 9, 0, r.right() - width - 9, height() - 1);
    }
    event->accept();
}

// Runs on every hover move: the first one builds the preview, later ones only move it. The
// position is in the field's coordinates.
void HandRangeLine::onHover(const QPoint& position)
{
    // activeWindow is null while another application has the focus, so no preview opens over that
    // one.
    if (!isEnabled() || !hoverEnabled || !QApplication::activeWindow() || !range)
        return;
    hoverPoint = position;
    if (!hover) {
        if (text() != compressedText(*range)) {
            // Typed but not yet taken: the preview shows what the field would take.
            typedRange = rangeNamedBy(text());
            hover = new HandRangeHover(this, &typedRange, cardsOutOfPlay(board, deadCards, otherRange));
        } else if (node) {
            hover = new HandRangeHover(this, node, cardsOutOfPlay(board, deadCards, otherRange));
        } else {
            hover = new HandRangeHover(this, range, cardsOutOfPlay(board, deadCards, otherRange));
        }
        // The preview can lie under the pointer too, so its own moves also have to trigger the
        // check that closes it.
        connect(hover, &HandRangeHover::hoverMoved, this, &HandRangeLine::testHoverPosition);
        hover->setFieldArea(QRect(mapToGlobal(QPoint(0, 0)), size()));
        hover->setGroupMode(groupMode);
        hover->setAttribute(Qt::WA_DeleteOnClose);
    }
    const QScreen* shown = screen();
    // Without a known screen, an area of 1,048,576 pixels each way stands in, so that the screen
    // limits hardly matter.
    const QRect screenArea = shown ? shown->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    // Fitted before the position is worked out, because hoverPosition depends on the final size.
    if (!hover->isVisible())
        hover->fitInto(screenArea.size());
    const QPoint wanted = hoverPosition(mapToGlobal(position), height(), hover->size(), screenArea);
    // hoverPosition can still leave part of the preview outside the screen, so the result is
    // corrected once more.
    hover->move(positionWithin(QRect(wanted, hover->size()), screenArea));
    // Placed and painted before it is mapped: a screen without compositing shows no stale or half-drawn preview.
    if (!hover->isVisible())
        showPainted(*hover);
}

void HandRangeLine::closeHover()
{
    if (hover)
        hover->close();
    // Qt deletes a widget closed with WA_DeleteOnClose only later. Without this reset, the onHover
    // that follows in refreshHover would find the old preview and build no new one.
    hover = nullptr;
}

void HandRangeLine::refreshHover()
{
    // Several changes in a row, such as board, dead cards and text, share one rebuild.
    if (!hover || hoverRefreshPending)
        return;
    // Once the owner is done: a confirmation rewrites the text and then the range's lists, board and other range.
    hoverRefreshPending = true;
    // With the field as context the call is dropped if the field is destroyed first. The preview
    // may also have closed in the meantime, hence the second check.
    QTimer::singleShot(0, this, [this] {
        hoverRefreshPending = false;
        if (!hover)
            return;
        closeHover();
        onHover(hoverPoint);
    });
}
