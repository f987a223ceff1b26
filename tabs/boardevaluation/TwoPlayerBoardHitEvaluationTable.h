#pragma once

#include "tabs/boardevaluation/BoardHitEvaluationTable.h"

// Both players' hits side by side, each counted only as far as the other range's cards leave them possible.
class TwoPlayerBoardHitEvaluationTable : public BoardHitEvaluationTable
{
    Q_OBJECT

public:
    TwoPlayerBoardHitEvaluationTable(const HandGroupSchema& schema, const std::string& range1,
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
