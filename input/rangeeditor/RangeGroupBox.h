#pragma once
// A small framed box of the range editor's group area: a group's number on the group's colours, the box of the group
// being edited ("*", number 0) or the box that offers a new group ("New"). The editor numbers, fills and shows the
// boxes and listens to `clicked`.

#include <QLabel>

namespace Range {
class HandRange;
class TreeRangeNode;
} // namespace Range

class RangeGroupBox : public QLabel
{
    Q_OBJECT

public:
    RangeGroupBox(const QString& text, QWidget* parent = nullptr);
    explicit RangeGroupBox(QWidget* parent = nullptr);
    ~RangeGroupBox() override;

    void setNumber(int number);
    int getNumber() const { return number; }
    void setHighlighted();
    void setNormal();
    // Drops the node and its range.
    void setNewGroup();

    // The room for every text a box shows ("New", the highest number in bold) and its frame, at least `least`.
    QSize fittingSize(QSize least) const;

    Range::TreeRangeNode* getNode() const { return node; }
    Range::HandRange* getRange() const { return range; }

signals:
    void clicked();

public slots:
    // Not owned; no repaint is requested.
    void SetRangeNode(Range::TreeRangeNode* handRangeNode);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum State { Normal = 0, Highlighted = 1, NewGroup = 2 };

    void setUp();
    void setState(State state);
    // Text and font follow the number and state here, never while painting: a label whose text changes repaints.
    void showState();

    Range::HandRange* range = nullptr;
    Range::TreeRangeNode* node = nullptr;
    int number = -1;
    int state = Normal;
};
