/*
 * Evaluates one selected range against the board and shows the result in a one-player table. The
 * selector matters only in evaluate: the table reads the first player's fields of the schema
 * whichever range was chosen, so evaluation has to come before the table is filled.
 */
#include "tabs/boardevaluation/BoardHitsTab.h"

#include "handstrength/HandGroupSchema.h"
#include "tabs/boardevaluation/OnePlayerBoardHitEvaluationTable.h"

#include <QComboBox>

BoardHitsTab::BoardHitsTab(QWidget* parent) : BoardEvaluationTab(parent)
{
    addRangeSelector();
    addSchemaSelector();
    addCustomSumSelector();
    addAbsolutePercentagesCheckBox();
    addTrailingSpacing();
    setWhatsThis(QStringLiteral("In this tab, you get an overview of the different types of hands Player 1 or "
                                "Player 2 have hit on the board."));
}

void BoardHitsTab::evaluate(const std::string& range1, const std::string& range2, const std::string& board,
                            const std::string& dead, bool absolute)
{
    // Index 0 takes the first range and 1 the second. Any other index, such as the -1 of a combo
    // box without a selection, leaves the schema's earlier results in place.
    switch (rangeSelector->currentIndex()) {
    case 0:
        schema->evaluateHitsForOnePlayer(range1, board, dead, absolute);
        break;
    case 1:
        schema->evaluateHitsForOnePlayer(range2, board, dead, absolute);
        break;
    default:
        break;
    }
}

BoardHitEvaluationTable* BoardHitsTab::createTable(const HandGroupSchema& schema, const std::string& range1,
                                                   const std::string& range2, const std::string& board, QWidget* parent)
{
    return new OnePlayerBoardHitEvaluationTable(schema, range1, range2, board, parent);
}

void BoardHitsTab::setClickedLabel(const HandStrengthDetail* detail, QMouseEvent* ev)
{
    BoardEvaluationTab::setClickedLabel(detail, ev);
    showContextMenu(BoardEvaluationGestures::oneRangeMenu(), ev);
}
