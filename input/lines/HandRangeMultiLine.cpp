/*
 * Edits a range as multi-line plain text. validateRange is the way from text to range: it stores
 * what was typed, shows the range's compressed form and marks what was left out. setRange and
 * setNode choose the target; without one the field keeps its text and stores nothing.
 */
#include "input/lines/HandRangeMultiLine.h"

#include "foundation/InputProblemMark.h"
#include "input/lines/RangeFieldLeftOut.h"

#include "Range/text/RangeText.h"
#include "Range/tree/TreeRangeNode.h"

#include <QKeyEvent>
#include <QTextCursor>

#include <algorithm>

HandRangeMultiLine::HandRangeMultiLine(QWidget* parent) : QTextEdit(parent), problemMark(new InputProblemMark(this))
{
    // Range text is plain; pasted formatting would only hide what is typed.
    setAcceptRichText(false);
}

HandRangeMultiLine::~HandRangeMultiLine() = default;

void HandRangeMultiLine::setRange(Range::HandRange* range)
{
    this->range = range;
    node = nullptr;
    updateText();
}

void HandRangeMultiLine::setNode(Range::TreeRangeNode* node)
{
    this->node = node;
    range = node ? &node->GetRange() : nullptr;
    updateText();
}

void HandRangeMultiLine::updateText()
{
    if (range)
        setPlainText(QString::fromStdString(HandRangeStringReader(range).ToSortedString()));
}

void HandRangeMultiLine::setBlockedCards(const std::string& cards)
{
    blockedCards = cards;
}

void HandRangeMultiLine::setLeftOutNames(const RangeFieldNames& names)
{
    leftOutNames = names;
}

void HandRangeMultiLine::validateRange()
{
    if (!range)
        return;
    const QTextCursor before = textCursor();
    const int selectionFrom = before.selectionStart();
    const int selectionTo = before.selectionEnd();
    // Taken before SetChecked replaces the range, for the comparison that decides on RangeChanged.
    const std::string previous = HandRangeStringReader(range).ToSortedString();
    const std::string typed = toPlainText().toStdString();
    HandRangeStringManipulator(range).SetChecked(typed);
    updateText();
    markLeftOutOfRange(*problemMark, typed, *range, node, blockedCards, leftOutNames);
    std::string corrected = typed;
    correctRangeString(corrected);
    if (corrected == previous) {
        // The text may have been longer before the correction (white space, line breaks).
        const int end = document()->characterCount() - 1;
        QTextCursor restored = textCursor();
        // characterCount includes the final paragraph separator, so an empty document gives an end
        // of 0. A selection from 5 to 12 in a text now 9 long becomes 5 to 9. The first call sets
        // the anchor, the second stretches the selection from it.
        restored.setPosition(std::min(selectionFrom, end));
        restored.setPosition(std::min(selectionTo, end), QTextCursor::KeepAnchor);
        setTextCursor(restored);
    } else {
        emit RangeChanged();
    }
}

void HandRangeMultiLine::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit doubleClicked(event);
}

void HandRangeMultiLine::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return) {
        validateRange();
        // Return leaves the cursor at the end, whether validateRange restored the selection or
        // setPlainText sent the cursor to the start.
        moveCursor(QTextCursor::End);
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void HandRangeMultiLine::focusOutEvent(QFocusEvent* event)
{
    validateRange();
    QTextEdit::focusOutEvent(event);
}
