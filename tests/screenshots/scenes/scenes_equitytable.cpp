// The equity table tab: a preflop range against a preflop range, and the same ranges on a flop by class and by
// combination; and its matrix with every equity from 0 to 100 %.
#include "screenshots/Scene.h"
#include "screenshots/TabPage.h"

#include "tabs/equitytable/EquityMatrixTable.h"
#include "tabs/equitytable/EquityTableTab.h"

#include "Range/HandRange.h"
#include "Range/PlayingCard.h"
#include "Range/text/RangeTextManipulator.h"
#include "calculation/ThreadPool.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>

#include <string>

namespace {

const char* const player1Range = "TT+,AJs+,KQs,QJs,JTs,T9s,AQo+,KQo";
const char* const player2Range = "88+,ATs+,KTs+,QTs+,J9s+,98s,87s,AJo+,KJo+";

std::string expanded(const char* rangeText)
{
    Range::HandRange range;
    HandRangeStringManipulator(&range).SetChecked(rangeText);
    return HandRangeStringReader(&range).ToString();
}

// The tab with its own pool, after its calculation has come back.
EquityTableTab* calculatedTab(const std::string& board, bool combinations)
{
    auto* tab = new EquityTableTab;
    auto* pool = new ThreadPool(tab);
    sizeAsTabPage(*tab);
    tab->setThreadPool(pool);
    tab->startCalculation(expanded(player1Range), expanded(player2Range), board, "");
    tab->findChild<QCheckBox*>("showCombinationsFlag")->setChecked(combinations);

    const QLabel* loading = tab->findChild<QLabel*>("loadingLeftLabel");
    QElapsedTimer waited;
    waited.start();
    while (!loading->text().isEmpty() && waited.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return tab;
}

} // namespace

VQ_SCENE(equity_table_preflop)
{
    return calculatedTab("", false);
}

VQ_SCENE(equity_table_flop_classes)
{
    return calculatedTab("Kh9d4c", false);
}

VQ_SCENE(equity_table_flop_combinations)
{
    return calculatedTab("Kh9d4c", true);
}

// Row by row from 0 % at the top left to 100 % at the bottom right, so every shade of the colours shows its texts.
VQ_SCENE(equity_matrix_gradient)
{
    auto* matrix = new EquityMatrixTable;
    DisplayedHands hands;
    for (int row = 0; row < 13; ++row) {
        for (int column = 0; column < 13; ++column) {
            DisplayedHand hand;
            hand.first = cardValueToChar(column);
            hand.second = cardValueToChar(row);
            hand.kind = row == column ? "P" : "S";
            hand.equity = float(row * 13 + column) / 168.0f;
            hands.insert(hand);
        }
    }
    matrix->SetRange(hands);
    return matrix;
}
