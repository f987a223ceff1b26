#pragma once
// The range editor's multi-line range field: the twin of HandRangeLine without preview. Return writes the typed text
// into the range instead of breaking the line; the keypad's Enter still breaks it. Tokens left out are named as the
// line names them.

#include "input/cards/InputProblemTexts.h"

#include <QMouseEvent>
#include <QTextEdit>

#include <string>

class InputProblemMark;

namespace Range {
class HandRange;
class TreeRangeNode;
} // namespace Range

class HandRangeMultiLine : public QTextEdit
{
    Q_OBJECT

public:
    explicit HandRangeMultiLine(QWidget* parent = nullptr);
    ~HandRangeMultiLine() override;

    // Neither is owned. setRange drops the node; setNode shows the node's range.
    void setRange(Range::HandRange* range);
    void setNode(Range::TreeRangeNode* node);
    Range::HandRange* getRange() const { return range; }
    Range::TreeRangeNode* getNode() const { return node; }

    // The text becomes the range's compressed text (nothing without a range).
    void updateText();

    // Board and dead cards as card text: a typed hand that holds one of them in every combination is named.
    void setBlockedCards(const std::string& cards);
    void setLeftOutNames(const RangeFieldNames& names);

signals:
    void doubleClicked(QMouseEvent* event);
    // The range was set from text that differs from its previous compressed text.
    void RangeChanged();

public slots:
    void validateRange();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Range::HandRange* range = nullptr;
    Range::TreeRangeNode* node = nullptr;
    std::string blockedCards;
    RangeFieldNames leftOutNames = groupFieldNames();
    InputProblemMark* problemMark;
};
