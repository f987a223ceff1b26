#pragma once

#include "tabs/boardevaluation/BoardEvaluationTab.h"

// How often the chosen player's hands of each hand strength win, split and lose against the other range until
// the showdown, from background evaluations per group that the tab's schema runs.
class WinEvaluationTab : public BoardEvaluationTab
{
    Q_OBJECT

public:
    explicit WinEvaluationTab(QWidget* parent = nullptr);

protected:
    void evaluate(const std::string& range1, const std::string& range2, const std::string& board,
                  const std::string& dead, bool absolute) override;
    BoardHitEvaluationTable* createTable(const HandGroupSchema& schema, const std::string& range1,
                                         const std::string& range2, const std::string& board, QWidget* parent) override;
    bool usesBothRanges() const override { return true; }
};
