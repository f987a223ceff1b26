#pragma once

#include "tabs/boardevaluation/BoardEvaluationTab.h"

// Both players' hand strengths on the board, each range's combinations counted only as far as the other range's
// cards leave them possible.
class TwoPlayerBoardHitsTab : public BoardEvaluationTab
{
    Q_OBJECT

public:
    explicit TwoPlayerBoardHitsTab(QWidget* parent = nullptr);

protected:
    void evaluate(const std::string& range1, const std::string& range2, const std::string& board,
                  const std::string& dead, bool absolute) override;
    BoardHitEvaluationTable* createTable(const HandGroupSchema& schema, const std::string& range1,
                                         const std::string& range2, const std::string& board, QWidget* parent) override;
    void setClickedLabel(const HandStrengthDetail* detail, QMouseEvent* ev) override;
    bool usesBothRanges() const override { return true; }
};
