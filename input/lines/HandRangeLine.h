#pragma once
// The one-line range field: shows a range (or a range-tree node's range) as compressed range text and writes what
// the user typed into it on Return or when the field loses focus; what the range did not take (unreadable tokens,
// hands its filter refuses, hands of board or dead cards only) the field names on itself, with a red frame and the
// reasons in its tooltip, until the user edits it or it shows another range. While the pointer rests on the field a
// preview of the range opens beside it, always of what the field shows now, and lets clicks through to what lies
// below. In group mode a node's name is painted at the right end.

#include "input/grid/HandRangeHover.h"
#include "input/cards/InputProblemTexts.h"

#include "Range/HandRange.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include <string>

class InputProblemMark;

namespace Range {
class TreeRangeNode;
} // namespace Range

class HandRangeLine : public QLineEdit
{
    Q_OBJECT

public:
    explicit HandRangeLine(QWidget* parent = nullptr);
    ~HandRangeLine() override;

    // Neither is owned. setRange drops the node; setNode shows the node's range.
    void setRange(Range::HandRange* range);
    void setNode(Range::TreeRangeNode* node);
    Range::HandRange* getRange() const { return range; }
    Range::TreeRangeNode* getNode() const { return node; }
    const Range::HandRange* getOtherRange() const { return otherRange; }

    // Board card text, dead cards and the opposing range: the preview discounts their cards, and a typed hand that
    // holds a board or dead card in every combination is named.
    void setBoard(const std::string& board);
    void setOtherRange(const Range::HandRange* otherRange);
    void setDeadCards(const std::string& deadCards);
    // How the field names the range its node must stay inside and the ranges beside it.
    void setLeftOutNames(const RangeFieldNames& names);

    void setGroupMode(bool groupMode);
    void setHoverEnabled(bool enabled);
    // Owners leave the range editor closed on a double click when set.
    void setRangeDialogDisabled(bool disabled);
    bool isRangeDialogDisabled() const { return dialogDisabled; }

    // The text becomes the range's compressed text (nothing without a range).
    void updateText();
    // Names the hands of the range that hold a board or dead card in every combination, as typing the range's text
    // would: for a range put on the field whole, as by opening a file.
    void markHandsOfBlockedCards();
    QString getRangeText() const;
    // The form the evaluation library reads.
    QString getPlainRangeText() const;

    // Where the preview opens for a pointer at `pointer` (screen coordinates) over a field `fieldHeight` high: right
    // of and above the pointer, to its left when it would leave the screen on the right, and halfway up (twice at
    // most) when it would leave it at the bottom.
    static QPoint hoverPosition(QPoint pointer, int fieldHeight, QSize preview, const QRect& screen);

signals:
    void doubleClicked(QMouseEvent* event);
    // The range was set from text that differs from its previous compressed text, or cleared.
    void RangeChanged();

public slots:
    // Always announces the change, even for a range that was empty.
    void clear();
    void validateRange();
    // Closes the preview once the pointer is neither over the field nor over the preview.
    void testHoverPosition();

protected:
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onHover(const QPoint& position);
    void closeHover();
    // An open preview shows what the field shows now: it is built again where it stands.
    void refreshHover();

    bool dialogDisabled = false;
    bool hoverEnabled = true;
    bool groupMode = false;
    std::string board;
    std::string deadCards;
    RangeFieldNames leftOutNames = groupFieldNames();
    const Range::HandRange* otherRange = nullptr;
    // Where the pointer last rested, in the field's coordinates: a refreshed preview opens there.
    QPoint hoverPoint;
    bool hoverRefreshPending = false;
    // Closed previews delete themselves; the guard forgets them.
    QPointer<HandRangeHover> hover;
    // What a text typed but not yet taken names: the preview shows it rather than the range before it.
    Range::HandRange typedRange;
    Range::HandRange* range = nullptr;
    Range::TreeRangeNode* node = nullptr;
    InputProblemMark* problemMark;
};
