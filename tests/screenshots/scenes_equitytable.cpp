// The equity table tab: a preflop range against a preflop range, and the same ranges on a flop by class and by
// combination.
#include "Scene.h"

#include "tabs/equitytable/EquityTableTab.h"

#include "Range/HandRange.h"
#include "Range/RangeTextManipulator.h"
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
    tab->resize(1233, 655);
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
