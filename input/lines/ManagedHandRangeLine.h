#pragma once
// A player's range field: an editable combo box whose line edit is a HandRangeLine. Its list offers the player's whole
// range ("Full Range") and every group below it in pre-order, each with its range text; choosing an entry makes the
// line show and edit that entry's range. The list's rich item texts never reach the line: it only ever shows range
// text.

#include "input/lines/HandRangeLine.h"

#include "Range/tree/TreeRangeNode.h"

#include <QComboBox>
#include <QMetaType>

#include <string>

Q_DECLARE_METATYPE(Range::TreeRangeNode*)

class ManagedHandRangeLine : public QComboBox
{
    Q_OBJECT

public:
    explicit ManagedHandRangeLine(QWidget* parent = nullptr);
    ~ManagedHandRangeLine() override;

    // The top-level range node of the player's tree; not owned. The list is rebuilt.
    void setNode(Range::TreeRangeNode* node);
    Range::TreeRangeNode* getRootNode() const { return rootNode; }
    // Rebuilds the list from the tree; the current entry stays current when it still exists, else the full range
    // becomes current. Without a root node the list is empty.
    void updateList();

    // Forwarded to the line.
    Range::HandRange* getRange() const;
    Range::TreeRangeNode* getNode() const;
    bool isRangeDialogDisabled() const;
    void setRangeDialogDisabled(bool disabled);
    void setOtherRange(const Range::HandRange* otherRange);
    const Range::HandRange* getOtherRange() const;
    void setBoard(const std::string& board);
    void setDeadCards(const std::string& deadCards);
    void setHoverEnabled(bool enabled);

    HandRangeLine* rangeLine() const { return line; }

    // An entry's rich text: the full range at depth 0, else the group's name after one "+" per level.
    static QString itemText(unsigned depth, const std::string& name, const std::string& rangeText);

signals:
    // An entry has been made current (by the user or by a rebuild).
    void MappingChanged();
    void doubleClicked();

private slots:
    void onIndexSelection(int index);
    void onRangeTextChange();
    void onDoubleClickRangeLine();
    void onCurrentIndexChanged(int index);

private:
    Range::TreeRangeNode* nodeAt(int index) const;

    HandRangeLine* line = nullptr;
    Range::TreeRangeNode* rootNode = nullptr;
};
