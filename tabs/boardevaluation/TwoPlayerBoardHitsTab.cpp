/*
 * Supplies what the shared tab base needs to show both players' hits at once: the controls added
 * at construction, the evaluation run on the schema, the table that presents it and a context menu
 * for clicked labels.
 */
#include "tabs/boardevaluation/TwoPlayerBoardHitsTab.h"

#include "handstrength/HandGroupSchema.h"
#include "tabs/boardevaluation/TwoPlayerBoardHitEvaluationTable.h"

TwoPlayerBoardHitsTab::TwoPlayerBoardHitsTab(QWidget* parent) : BoardEvaluationTab(parent)
{
    addSchemaSelector();
    addCustomSumSelector();
    addAbsolutePercentagesCheckBox();
    addTrailingSpacing();
    setWhatsThis(QStringLiteral("Similarly to the \"Board Hits\"-tab you get an overview of the different hand "
                                "strengths of the players. However, in this tab card removal effects of both of the "
                                "players' ranges are taken into account."));
}

void TwoPlayerBoardHitsTab::evaluate(const std::string& range1, const std::string& range2, const std::string& board,
                                     const std::string& dead, bool absolute)
{
    // Both ranges go into a single call, in the order given, and the absolute flag is passed on
    // unchanged.
    schema->evaluateHitsForTwoPlayers(range1, range2, board, dead, absolute);
}

BoardHitEvaluationTable* TwoPlayerBoardHitsTab::createTable(const HandGroupSchema& schema, const std::string& range1,
                                                            const std::string& range2, const std::string& board,
                                                            QWidget* parent)
{
    return new TwoPlayerBoardHitEvaluationTable(schema, range1, range2, board, parent);
}

void TwoPlayerBoardHitsTab::setClickedLabel(const HandStrengthDetail* detail, QMouseEvent* ev)
{
    // The base gets the detail first, because showContextMenu receives just the menu and the
    // event, not the label that was clicked.
    BoardEvaluationTab::setClickedLabel(detail, ev);
    showContextMenu(BoardEvaluationGestures::twoRangeMenu(), ev);
}
