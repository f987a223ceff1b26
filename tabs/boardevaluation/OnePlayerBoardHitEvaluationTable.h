#pragma once

#include "tabs/boardevaluation/BoardHitEvaluationTable.h"

// One player's hits: per hand strength the share of the range's combinations and their number.
class OnePlayerBoardHitEvaluationTable : public BoardHitEvaluationTable
{
    Q_OBJECT

public:
    // The texts are not used for the rows; the tabs hand them to every table alike.
    OnePlayerBoardHitEvaluationTable(const HandGroupSchema& schema, const std::string& range1,
                                     const std::string& range2, const std::string& board, QWidget* parent = nullptr);

    QWidget* createValueWidget(const HandStrengthDetail* detail, std::uint32_t groupIndex,
                               std::uint32_t entryIndex) override;
    QWidget* createHeaderLabel() override;
    QWidget* createHeaderValue() override;
    void updateValues(const HandGroupSchema& schema) override;
    bool hasCheckBoxes() const override { return true; }

protected:
    std::vector<int> columnLines(const QWidget* field) const override;

private:
    int labelWidth;
};
