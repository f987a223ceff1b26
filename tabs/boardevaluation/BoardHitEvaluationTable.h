#pragma once

#include "tabs/boardevaluation/BoardHitRows.h"

#include <tallyforge/Tallyforge.h>

#include <QFrame>

#include <cstdint>
#include <string>
#include <vector>

class HandGroupSchema;
class HandStrengthLabel;
class QFormLayout;
class QMouseEvent;

// The result table of a board evaluation tab: a header row, a bold title per hand-strength group and a row per
// visible hand strength, the label on the left and a value widget of the subclass on the right, on striped
// backgrounds it paints itself. Built once from the schema; the tab replaces it as a whole on every change.
class BoardHitEvaluationTable : public QFrame
{
    Q_OBJECT

public:
    explicit BoardHitEvaluationTable(QWidget* parent = nullptr);

    virtual QWidget* createValueWidget(const HandStrengthDetail* detail, std::uint32_t groupIndex,
                                       std::uint32_t entryIndex) = 0;
    virtual QWidget* createHeaderLabel() = 0;
    virtual QWidget* createHeaderValue() = 0;
    // Writes the schema's current results into the value widgets; the tab calls it after each build.
    virtual void updateValues(const HandGroupSchema& schema) = 0;
    // Whether rows carry custom-sum check boxes (and the tab shows hover popups).
    virtual bool hasCheckBoxes() const = 0;

    QFormLayout* formLayout() const { return layout; }

signals:
    void clicked(HandStrengthLabel* label, QMouseEvent* ev);
    void hovered(HandStrengthLabel* label, QMouseEvent* ev);
    void hoverLost(HandStrengthLabel* label, QEvent* ev);

protected:
    // Called by each subclass's constructor, once its virtual operations are in place.
    void buildRows(const HandGroupSchema& schema);
    // Which rows count as empty when the option hides them.
    virtual BoardHitRows::EmptyTest emptyTest() const { return BoardHitRows::EmptyTest::Hits; }
    // Appends a row at the bottom; for rows a subclass adds after the build.
    void appendRow(QWidget* label, QWidget* value);

    void paintEvent(QPaintEvent* event) override;
    // Further vertical lines of a row with both cells, at these x, besides the one ahead of the field column.
    virtual std::vector<int> columnLines(const QWidget* field) const;

private slots:
    void forwardClick(QMouseEvent* ev);
    void forwardHover(QMouseEvent* ev);
    void forwardHoverLoss(QEvent* ev);

private:
    QFormLayout* layout;
    int nextRow = 0;
};
