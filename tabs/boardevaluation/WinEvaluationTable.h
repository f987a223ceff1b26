#pragma once

#include "tabs/boardevaluation/BoardHitEvaluationTable.h"

class QMovie;

// How often each hand strength of the chosen player wins, splits and loses until the showdown; while the schema's
// evaluations run, every row and a last "Calculating..." row play the loading animation.
class WinEvaluationTable : public BoardHitEvaluationTable
{
    Q_OBJECT

public:
    WinEvaluationTable(const HandGroupSchema& schema, const std::string& range1, const std::string& range2,
                       const std::string& board, QWidget* parent = nullptr);

    QWidget* createValueWidget(const HandStrengthDetail* detail, std::uint32_t groupIndex,
                               std::uint32_t entryIndex) override;
    QWidget* createHeaderLabel() override;
    QWidget* createHeaderValue() override;
    void updateValues(const HandGroupSchema& schema) override;
    bool hasCheckBoxes() const override { return false; }

    QMovie* getLoadingMovie() const { return loadingMovie; }

protected:
    BoardHitRows::EmptyTest emptyTest() const override { return BoardHitRows::EmptyTest::Showdown; }
    std::vector<int> columnLines(const QWidget* field) const override;

private:
    QMovie* loadingMovie;
    int labelWidth;
};
