#include "screenshots/Scene.h"
#include "screenshots/TabPage.h"

#include "Range/text/RangeText.h"
#include "calculation/ThreadPool.h"
#include "tabs/equitygraphs/EquityEvolutionTab.h"
#include "tabs/equitygraphs/EquityGraphTab.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTest>

#include <qcustomplot.h>

#include <functional>
#include <string>

namespace {

// An opener's pairs and broadway hands against a caller's middle pairs and suited hands, on a flop both may like.
const std::string openerRange = "AA,KK,QQ,JJ,TT,AKs,AQs,AJs,KQs,KJs,AKo,AQo";
const std::string callerRange = "99,88,77,66,55,ATs,A5s,KTs,QJs,JTs,T9s,98s,AJo,KQo";
const std::string flop = "Kh9s4c";

void runUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(120000);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(10);
}

int barCount(QWidget* tab)
{
    auto* chart = tab->findChild<QCustomPlot*>("graph");
    int count = 0;
    for (int i = 0; i < chart->plottableCount(); ++i)
        count += qobject_cast<QCPBars*>(chart->plottable(i))->data()->size();
    return count;
}

// The tab owns its pool here, so the scene can take it away.
EquityEvolutionTab* evolutionTab(const std::string& board)
{
    auto* tab = new EquityEvolutionTab();
    sizeAsTabPage(*tab);
    tab->setThreadPool(new ThreadPool(tab));
    tab->setCalculationInput(openerRange, callerRange, board, "");
    return tab;
}

EquityGraphTab* graphTab(bool cumulate)
{
    static Range::HandRange opener;
    static Range::HandRange caller;
    HandRangeStringManipulator(&opener).SetChecked(openerRange);
    HandRangeStringManipulator(&caller).SetChecked(callerRange);
    auto* tab = new EquityGraphTab();
    sizeAsTabPage(*tab);
    tab->setThreadPool(new ThreadPool(tab));
    tab->setCalculationInput(&opener, &caller, flop, "");
    tab->findChild<QCheckBox*>("cumulateEquities")->setChecked(cumulate);
    auto* button = tab->findChild<QPushButton*>("startCalculation");
    button->click();
    runUntil([button] { return button->text() == "Start Calculation"; });
    return tab;
}

} // namespace

VQ_SCENE(equity_evolution_turn)
{
    EquityEvolutionTab* tab = evolutionTab(flop);
    tab->findChild<QPushButton*>("analyzeTurnsButton")->click();
    runUntil([tab] { return barCount(tab) == 52; });
    return tab;
}

// Halfway through the river cards: the pool goes away, so no further bar arrives while the picture is taken.
VQ_SCENE(equity_evolution_river_halfway)
{
    EquityEvolutionTab* tab = evolutionTab(flop + "7d");
    tab->findChild<QPushButton*>("analyzeRiversButton")->click();
    runUntil([tab] { return barCount(tab) >= 24; });
    delete tab->findChild<ThreadPool*>();
    return tab;
}

VQ_SCENE(equity_graph_plain)
{
    return graphTab(false);
}

VQ_SCENE(equity_graph_cumulated)
{
    return graphTab(true);
}
