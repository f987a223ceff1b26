#include "calculation/ThreadPool.h"
#include "handstrength/HandGroupSchema.h"
#include "tabs/boardevaluation/WinEvaluationTab.h"
#include "tabs/boardevaluation/WinEvaluationTable.h"

#include "TabTestSupport.h"

#include <QComboBox>
#include <QFormLayout>
#include <QMovie>
#include <QProgressBar>
#include <QTest>

using namespace TabTest;

namespace {

// Full boards, so every showdown is known by hand. AhAd against KhKd:
// kings on the board give KhKd quads, AhAd two pair and no chance; on the other river AhAd's overpair wins.
const std::string kAcesLose = "KcKs2c7d9h";
const std::string kAcesWin = "2c7d9hJsQs";

QString lastRowText(const BoardHitEvaluationTable* table)
{
    QFormLayout* form = table->formLayout();
    QLayoutItem* label = form->itemAt(form->rowCount() - 1, QFormLayout::LabelRole);
    return label ? static_cast<QLabel*>(label->widget())->text() : QString();
}

void waitForResults(const BoardEvaluationTab& tab)
{
    QTRY_VERIFY_WITH_TIMEOUT(!tab.getSchema()->isWinEvaluationPending(), 20000);
}

} // namespace

class WinEvaluationTabTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Options::setFlag("removeEmptyLinesFromBoardEvaluationTabs", true); }

    void showsLoadingThenTheShares()
    {
        EmptyRowsShown emptyRows(true);
        ThreadPool threads;
        WinEvaluationTab tab;
        tab.setThreadPool(&threads);
        tab.resize(700, 500);
        tab.show();
        tab.DoRefresh("AhAd", "KhKd", kAcesWin, "", true);

        auto* table = static_cast<WinEvaluationTable*>(tab.getTable());
        QVERIFY(table->getLoadingMovie()->isValid());
        QCOMPARE(table->getLoadingMovie()->state(), QMovie::Running);
        QCOMPARE(lastRowText(table), QString("&nbsp;&nbsp;Calculating..."));
        const auto bars = table->findChildren<BoardHitsBar*>();
        QVERIFY(!bars.isEmpty());
        for (const BoardHitsBar* bar : bars) {
            for (const QLabel* label : bar->findChildren<QLabel*>())
                QCOMPARE(label->movie(), table->getLoadingMovie());
            QCOMPARE(bar->getProgressBar()->width(), 0);
        }

        waitForResults(tab);
        QVERIFY(lastRowText(tab.getTable()) != "&nbsp;&nbsp;Calculating...");
        const QList<BoardHitsBar*> pair = barsOf(tab, row(tab, "Pair"));
        QCOMPARE(pair.size(), 1);
        QCOMPARE(textsOf(pair[0]), (QStringList{"100.00 %", "0.00 %", "0.00 %"}));
        const int room = pair[0]->width() - pair[0]->getProgressBar()->x() - 10;
        QCOMPARE(pair[0]->getProgressBar()->width(), room);
        // A strength the aces do not have: no showdown, three empty labels and no bar.
        const QList<BoardHitsBar*> flush = barsOf(tab, row(tab, "Flush"));
        QCOMPARE(textsOf(flush[0]), (QStringList{"", "", ""}));
        QCOMPARE(flush[0]->getProgressBar()->width(), 0);
    }

    // The second refresh starts before the first one's results come in: they never reach the table.
    void aRefreshWhilePendingDropsTheOlderResults()
    {
        ThreadPool threads;
        WinEvaluationTab tab;
        tab.setThreadPool(&threads);
        tab.DoRefresh("AhAd", "KhKd", kAcesLose, "", true);
        tab.DoRefresh("AhAd", "KhKd", kAcesWin, "", false);
        waitForResults(tab);
        QTest::qWait(50); // room for a stray result
        // On the losing board the aces make two pair; on this one only the pair is left, and it always wins.
        QCOMPARE(rowNames(tab), QStringList{"Pair"});
        QCOMPARE(textsOf(barsOf(tab, row(tab, "Pair"))[0]), (QStringList{"100.00 %", "0.00 %", "0.00 %"}));
    }

    void thePlayerChosenIsTheOneJudged()
    {
        ThreadPool threads;
        WinEvaluationTab tab;
        tab.setThreadPool(&threads);
        tab.getRangeSelector()->setCurrentIndex(1);
        tab.DoRefresh("AhAd", "KhKd", kAcesLose, "", true);
        waitForResults(tab);
        QCOMPARE(rowNames(tab), QStringList{"Four of a Kind"});
        QCOMPARE(textsOf(barsOf(tab, row(tab, "Four of a Kind"))[0]), (QStringList{"100.00 %", "0.00 %", "0.00 %"}));
    }

    // Hidden empty rows: only strengths with a showdown, never the custom sum; shown: every row, the custom sum
    // still left out.
    void emptyRowsFollowTheShowdowns()
    {
        ThreadPool threads;
        WinEvaluationTab tab;
        tab.setThreadPool(&threads);
        tab.DoRefresh("AhAd,KhKd", "QQ", kAcesWin, "", true);
        waitForResults(tab);
        QCOMPARE(rowNames(tab), QStringList{"Pair"});
        QStringList titles;
        for (const QLabel* label : tab.getTable()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (label->font().bold())
                titles << label->text();
        QCOMPARE(titles, QStringList{"Made Hands"});

        EmptyRowsShown emptyRows(true);
        tab.DoRefresh("AhAd,KhKd", "QQ", kAcesWin, "", true);
        waitForResults(tab);
        QVERIFY(rowNames(tab).contains("Highcard"));
        QVERIFY(!rowNames(tab).contains("Custom Sum"));
    }
};

QTEST_MAIN(WinEvaluationTabTest)
#include "WinEvaluationTabTest.moc"
