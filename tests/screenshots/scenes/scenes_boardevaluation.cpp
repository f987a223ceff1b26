#include "screenshots/Scene.h"
#include "screenshots/TabPage.h"

#include "calculation/ThreadPool.h"
#include "handstrength/HandGroupSchema.h"
#include "handstrength/HandGroupSchemaPool.h"
#include "handstrength/HandGroupTickSchemaPool.h"
#include "handstrength/HandStrengthCatalogue.h"
#include "foundation/Options.h"
#include "tabs/boardevaluation/BoardHitEvaluationTable.h"
#include "tabs/boardevaluation/BoardHitsTab.h"
#include "tabs/boardevaluation/HandStrengthLabel.h"
#include "tabs/boardevaluation/TwoPlayerBoardHitsTab.h"
#include "tabs/boardevaluation/WinEvaluationTab.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace {
// An early-position opener against a caller in position, on a two-tone flop.
const std::string kOpener = "AA,KK,QQ,JJ,TT,99,88,AKs,AQs,AJs,ATs,KQs,KJs,KTs,QJs,JTs,T9s,98s,AKo,AQo,AJo,KQo";
const std::string kCaller =
    "TT,99,88,77,66,55,44,AQs,AJs,ATs,A5s,A4s,KQs,KJs,KTs,QJs,QTs,JTs,T9s,98s,87s,76s,65s,AQo,KQo";
const std::string kFlop = "Kh9h4d";

ThreadPool& pool()
{
    static ThreadPool threads;
    return threads;
}

HandGroupSchemaPool& schemas()
{
    static HandGroupSchemaPool all;
    return all;
}

HandGroupTickSchemaPool& sums()
{
    static HandGroupTickSchemaPool all;
    return all;
}

// As the main window hands a tab over on a switch, then refreshes it.
template <class Tab> Tab* tabOnTheFlop()
{
    auto* tab = new Tab;
    tab->setThreadPool(&pool());
    tab->setHandGroupTickSchemaPool(&sums());
    tab->setHandGroupSchemaPool(&schemas());
    sizeAsTabPage(*tab);
    tab->DoRefresh(kOpener, kCaller, kFlop, "", true);
    return tab;
}

void unfoldEveryRow(BoardEvaluationTab* tab)
{
    HandGroupSchema* schema = tab->getSchema();
    auto& groups = schema->getGroups();
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (int i = 0; i < static_cast<int>(groups[g].entries.size()); ++i)
            if (groups[g].hasChildren(i) && !groups[g].areChildrenShown(i))
                schema->toggleChildren(static_cast<int>(g), i);
}

HandStrengthLabel* labelNamed(BoardEvaluationTab* tab, const QString& name)
{
    for (auto* label : tab->getTable()->findChildren<HandStrengthLabel*>())
        if (label->text().endsWith(name))
            return label;
    return nullptr;
}

HandStrengthKey keyNamed(const HandGroupSchema& schema, const std::string& name)
{
    for (const auto& group : schema.getGroups())
        for (const auto& detail : group.evaluations.categories)
            if (getHandStrengthLabel(detail.key) == name)
                return detail.key;
    return HandStrengthKey(0, 0);
}

void waitForWinEvaluation(BoardEvaluationTab* tab)
{
    for (int i = 0; i < 3000 && tab->getSchema()->isWinEvaluationPending(); ++i)
        QTest::qWait(10);
}
} // namespace

VQ_SCENE(board_hits_tab)
{
    return tabOnTheFlop<BoardHitsTab>();
}

// Every row unfolded, a few strengths ticked into the custom sum.
VQ_SCENE(two_player_board_hits_tab_unfolded)
{
    auto* tab = tabOnTheFlop<TwoPlayerBoardHitsTab>();
    unfoldEveryRow(tab);
    HandGroupSchema* schema = tab->getSchema();
    for (const char* ticked : {"Set", "Overpair"})
        schema->addToCustomSum(keyNamed(*schema, ticked));
    tab->DoRefresh(kOpener, kCaller, kFlop, "", true);
    return tab;
}

VQ_SCENE(two_player_board_hits_tab)
{
    return tabOnTheFlop<TwoPlayerBoardHitsTab>();
}

// Hovering "Pair": each player's pairs in a popup of its own.
VQ_SCENE(two_player_board_hits_hover)
{
    auto* tab = tabOnTheFlop<TwoPlayerBoardHitsTab>();
    // A title bar below the screen's top: on a loaded machine Qt can miss the frame a window manager puts around a
    // window placed before it came, and the fitting would not move it; the scene is about the hover.
    tab->move(20, 60);
    tab->show();
    if (!QTest::qWaitForWindowExposed(tab))
        return tab;
    // Without a window manager nobody activates the window; the hover wants an active one.
    QApplication::setActiveWindow(tab);
    if (HandStrengthLabel* label = labelNamed(tab, "&nbsp;Pair")) {
        const QPoint at(80, label->height() / 2);
        QMouseEvent move(QEvent::MouseMove, at, label->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &move);
    }
    tab->setProperty("grabScreen", true);
    return tab;
}

// Every worker of the global pool waits until the tab is gone, so the picture shows the evaluation running. The
// workers capture nothing: what they read is the atomic flag alone.
static std::atomic<bool> workersReleased{true};

void holdWorkersWhileAlive(QObject* tab)
{
    workersReleased = false;
    QObject::connect(tab, &QObject::destroyed, [] { workersReleased = true; });
    for (int i = 0; i < QThreadPool::globalInstance()->maxThreadCount(); ++i)
        QThreadPool::globalInstance()->start([] {
            while (!workersReleased)
                QThread::msleep(5);
        });
}

VQ_SCENE(win_evaluation_tab_loading)
{
    auto* tab = new WinEvaluationTab;
    holdWorkersWhileAlive(tab);
    tab->setThreadPool(&pool());
    tab->setHandGroupSchemaPool(&schemas());
    sizeAsTabPage(*tab);
    tab->DoRefresh(kOpener, kCaller, kFlop, "", true);
    return tab;
}

// With empty rows shown, every row plays the animation in its three labels while the evaluation runs.
VQ_SCENE(win_evaluation_tab_loading_all_rows)
{
    Options::setFlag("removeEmptyLinesFromBoardEvaluationTabs", false);
    QWidget* tab = buildScene_win_evaluation_tab_loading();
    Options::setFlag("removeEmptyLinesFromBoardEvaluationTabs", true);
    return tab;
}

VQ_SCENE(win_evaluation_tab)
{
    auto* tab = tabOnTheFlop<WinEvaluationTab>();
    waitForWinEvaluation(tab);
    return tab;
}
