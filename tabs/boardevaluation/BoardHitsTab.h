#pragma once

#include "tabs/boardevaluation/BoardEvaluationTab.h"

// Which hand strengths the range chosen in "Range:" hits on the board: per strength its share of the range's
// combinations and their number.
class BoardHitsTab : public BoardEvaluationTab
{
    Q_OBJECT

public:
    explicit BoardHitsTab(QWidget* parent = nullptr);

protected:
    void evaluate(const std::string& range1, const std::string& range2, const std::string& board,
                  const std::string& dead, bool absolute) override;
    BoardHitEvaluationTable* createTable(const HandGroupSchema& schema, const std::string& range1,
                                         const std::string& range2, const std::string& board, QWidget* parent) override;
    void setClickedLabel(const HandStrengthDetail* detail, QMouseEvent* ev) override;
};
