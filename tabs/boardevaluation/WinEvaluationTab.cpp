/*
 * Fills the shared tab base with a win evaluation: it starts the schema's evaluation for the
 * player picked in the range selector and creates the table that shows it.
 */
#include "tabs/boardevaluation/WinEvaluationTab.h"

#include "handstrength/HandGroupSchema.h"
#include "tabs/boardevaluation/WinEvaluationTable.h"

#include <QComboBox>

WinEvaluationTab::WinEvaluationTab(QWidget* parent) : BoardEvaluationTab(parent)
{
    setObjectName(QStringLiteral("tab3"));
    addRangeSelector();
    addSchemaSelector();
    addTrailingSpacing();
    setWhatsThis(QStringLiteral(
        "In this tab, you get an overview of how often a specific hand will win/split/lose until showdown. For "
        "example, if only flop is given, \"One Pair\" points out how often a specific player will win until "
        "showdown , if he has got a pair on the flop."));
}

void WinEvaluationTab::evaluate(const std::string& range1, const std::string& range2, const std::string& board,
                                const std::string& dead, bool)
{
    // The first range passed is the one evaluated, so index 0 rates player 1 against player 2 and
    // index 1 swaps them. The absolute flag stays unnamed because it has no part in this
    // evaluation.
    if (rangeSelector->currentIndex() == 0)
        schema->startWinEvaluation(range1, range2, board, dead);
    else
        schema->startWinEvaluation(range2, range1, board, dead);
}

BoardHitEvaluationTable* WinEvaluationTab::createTable(const HandGroupSchema& schema, const std::string& range1,
                                                       const std::string& range2, const std::string& board,
                                                       QWidget* parent)
{
    return new WinEvaluationTable(schema, range1, range2, board, parent);
}
