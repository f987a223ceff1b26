#pragma once
// The floating preview a range line shows while the pointer rests on it: the range on a hand grid, its number of
// combinations and share of all 1326, the same once every card that cannot be dealt is taken out (the board's, the
// dead cards, the cards the opposing range always holds), and for a group of a range its share of the parent range.
// The numbers are computed once; the line builds a new preview for the next hover and whenever what it shows changes.
// It is no target: clicks pass through it to what lies below, and it closes once the pointer over it has left its
// field.

#include "tallyforge/Tallyforge.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

class HandSelectionTable;
class QLabel;
namespace Range {
class HandRange;
class TreeRangeNode;
} // namespace Range

class HandRangeHover : public QWidget
{
    Q_OBJECT

public:
    // Neither the range nor the node is owned; `discountMasks` are single-card masks (cardTextToMasks).
    HandRangeHover(QWidget* parent, Range::HandRange* range, std::vector<BoardType> discountMasks);
    HandRangeHover(QWidget* parent, Range::TreeRangeNode* node, std::vector<BoardType> discountMasks);
    ~HandRangeHover() override;

    void setGroupMode(bool groupMode);
    // Hides the discounted figures of the first two rows (the hand-strength hover has none to show).
    void installNoPaintFilter();
    // Chooses the translucent or the opaque form before showing.
    void setVisible(bool visible) override;
    // The field's place on the screen: the pointer over the preview outside it closes the preview.
    void setFieldArea(const QRect& area) { fieldArea = area; }
    // Its size to start with: as it asks where `room` (the screen's) holds that, else the room below the figures given
    // up, then the room around them.
    void fitInto(const QSize& room);

signals:
    // The pointer left the preview.
    void hoverMoved();

protected:
    bool event(QEvent* event) override;
    // Where the window system still hands the preview the pointer, it hands on the clicks.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void setUp();
    void showNumbers();
    // Sends a mouse event on to the widget below the preview at the event's place.
    void passOn(QMouseEvent* event);

    QWidget* wrapper = nullptr;
    QWidget* handSelectionTableWrapper = nullptr;
    QWidget* widget = nullptr;
    QLabel* label = nullptr;
    QLabel* combinations = nullptr;
    QLabel* discountCombinationsLabel = nullptr;
    QLabel* discountedCombinations = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* rangePercentage = nullptr;
    QLabel* discountPercentageLabel = nullptr;
    QLabel* discountedRangePercentage = nullptr;
    QLabel* parentRangePercentageLabel = nullptr;
    QLabel* parentRangePercentage = nullptr;
    QLabel* parentRangePercentageLabelDiscounted = nullptr;
    QLabel* parentRangePercentageDiscounted = nullptr;

    Range::HandRange* range = nullptr;
    Range::TreeRangeNode* node = nullptr;
    std::vector<BoardType> discountMasks;
    HandSelectionTable* handGrid = nullptr;
    bool groupMode = false;
    QRect fieldArea;
    // The widget a passed-on press went to, which the release follows.
    QPointer<QWidget> pressTarget;
};
