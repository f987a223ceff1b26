#include "tabs/equitytable/EquityTableTab.h"

#include "calculation/ThreadPool.h"
#include "support/WindowFit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The pool with its count of receivers of by-hand results open to the test.
class CountingPool : public ThreadPool
{
public:
    int resultReceivers() const
    {
        return receivers(SIGNAL(WinEvaluationByHandFinished(ThreadHandle, WinEvaluationsByHand)));
    }
};

template <typename T> T* child(const QWidget& tab, const char* name)
{
    T* widget = tab.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

QTableWidget* table(const QWidget& tab)
{
    return child<QTableWidget>(tab, "specificEquityHandsTable");
}

QCheckBox* combinationsFlag(const QWidget& tab)
{
    return child<QCheckBox>(tab, "showCombinationsFlag");
}

QString loadingText(const QWidget& tab)
{
    return child<QLabel>(tab, "loadingLeftLabel")->text();
}

// The texts of one column, top to bottom.
QStringList column(const QWidget& tab, int index)
{
    QStringList texts;
    for (int row = 0; row < table(tab)->rowCount(); ++row)
        texts << table(tab)->item(row, index)->text();
    return texts;
}

// The text of a column in the row of a hand.
QString cell(const QWidget& tab, const QString& hand, int index)
{
    const int row = column(tab, 0).indexOf(hand);
    return row < 0 ? QString() : table(tab)->item(row, index)->text();
}

bool showDetailHandsStored()
{
    QSettings settings(QStringLiteral("Morvath"), QStringLiteral("Velmarquint"));
    return settings.value(QStringLiteral("equityTableTab/showDetailHands"), false).toBool();
}

const std::string flop = "2c7d9h";

} // namespace

#define WAIT_FOR_RESULT(tab) QTRY_VERIFY_WITH_TIMEOUT(loadingText(tab).isEmpty(), 60000)

// The tab with the real thread pool: what shows while a request runs, which results it takes, and what it keeps.
class EquityTableTabTest : public QObject
{
    Q_OBJECT

private slots:
    // Each case starts without a stored choice of singular combinations.
    void init() { QSettings(QStringLiteral("Morvath"), QStringLiteral("Velmarquint")).remove("equityTableTab"); }

    void formStartsEmpty()
    {
        EquityTableTab tab;
        QCOMPARE(tab.objectName(), QString("EquityTableTab"));
        QCOMPARE(child<QComboBox>(tab, "selectedPlayer")->currentText(), QString("Player1"));
        QCOMPARE(child<QComboBox>(tab, "selectedPlayer")->itemText(1), QString("Player2"));
        for (const char* name : {"equityLowerBound", "percentileLowerBound"}) {
            QCOMPARE(child<QDoubleSpinBox>(tab, name)->value(), 0.0);
            QCOMPARE(child<QDoubleSpinBox>(tab, name)->suffix(), QString("%"));
        }
        for (const char* name : {"equityUpperBound", "percentileUpperBound"}) {
            QCOMPARE(child<QDoubleSpinBox>(tab, name)->value(), 100.0);
            QCOMPARE(child<QDoubleSpinBox>(tab, name)->maximum(), 100.0);
        }
        QCOMPARE(child<QLabel>(tab, "resultingCombinations")->text(), QString("0"));
        QCOMPARE(child<QLabel>(tab, "resultingRangePercentage")->text(), QString("0%"));
        QCOMPARE(child<QPushButton>(tab, "exportToCSVButton")->text(), QString("E&xport Table To CSV"));
        QVERIFY(!tab.whatsThis().isEmpty());

        QTableWidget* hands = table(tab);
        QCOMPARE(hands->rowCount(), 0);
        QStringList headers;
        for (int i = 0; i < hands->columnCount(); ++i)
            headers << hands->horizontalHeaderItem(i)->text();
        QCOMPARE(headers, QStringList({"Hand", "Wins", "Splits", "Losses", "Equity", "Combinations", "% of Range"}));
        QVERIFY(hands->isSortingEnabled());
        QVERIFY(!hands->verticalHeader()->isVisible());

        // The top row keeps its height and the left column its width when the tab grows; the last column stretches.
        tab.resize(1600, 1000);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        QVERIFY(hands->horizontalHeader()->stretchLastSection());
        QCOMPARE(child<QWidget>(tab, "widget_4")->height(), 32);
        const int matrixWidth = child<QWidget>(tab, "equityMatrixTable")->minimumWidth();
        QVERIFY(child<QWidget>(tab, "widget")->width() >= matrixWidth);
        QVERIFY(child<QWidget>(tab, "widget")->width() <= std::max(385, matrixWidth + 20));
        QVERIFY(child<QWidget>(tab, "widget_2")->width() > 1000);
    }

    void preflopCountsWhatTheRangeHolds()
    {
        ThreadPool pool;
        EquityTableTab tab;
        tab.setThreadPool(&pool);
        tab.startCalculation("AsKs,AhKh,QQ", "JJ", "", "");
        QCOMPARE(loadingText(tab), QString("Calculating...&nbsp;"));
        QCOMPARE(child<QLabel>(tab, "loadingRightLabel")->movie(), tab.findChild<QMovie*>());
        QCOMPARE(tab.findChild<QMovie*>()->state(), QMovie::Running);
        QVERIFY(!combinationsFlag(tab)->isEnabled());
        WAIT_FOR_RESULT(tab);
        QVERIFY(!child<QLabel>(tab, "loadingRightLabel")->movie());

        QCOMPARE(table(tab)->rowCount(), 2);
        QCOMPARE(cell(tab, "AKs", 5), QString("2"));
        QCOMPARE(cell(tab, "AKs", 6), QString("25.00 %"));
        QCOMPARE(cell(tab, "QQ", 5), QString("6"));
        QCOMPARE(child<QLabel>(tab, "resultingCombinations")->text(), QString("8"));
        QCOMPARE(child<QLabel>(tab, "resultingRangePercentage")->text(), QString("0.60 %"));

        // Combinations sort as numbers.
        tab.startCalculation("AKo,AKs,QQ", "JJ", "", "");
        WAIT_FOR_RESULT(tab);
        table(tab)->horizontalHeader()->setSortIndicator(5, Qt::AscendingOrder);
        QCOMPARE(column(tab, 5), QStringList({"4", "6", "12"}));

        // Dead cards take their combinations out of the counts.
        tab.startCalculation("AA", "KK", "", "AsAh");
        WAIT_FOR_RESULT(tab);
        QCOMPARE(cell(tab, "AA", 5), QString("1"));
        tab.startCalculation("AA", "KK", "", "");
        WAIT_FOR_RESULT(tab);
        QCOMPARE(child<QLabel>(tab, "resultingRangePercentage")->text(), QString("0.45 %"));
    }

    void boardShowsClassesOrCombinations()
    {
        ThreadPool pool;
        EquityTableTab tab;
        tab.setThreadPool(&pool);
        tab.startCalculation("AKs,QQ", "JJ", flop, "");
        QVERIFY(combinationsFlag(tab)->isEnabled());
        WAIT_FOR_RESULT(tab);
        QCOMPARE(column(tab, 0), QStringList({"QQ", "AKs"}));
        QCOMPARE(cell(tab, "AKs", 5), QString("4"));

        combinationsFlag(tab)->click();
        QCOMPARE(table(tab)->rowCount(), 10);
        QCOMPARE(column(tab, 5), QStringList(QVector<QString>(10, "1").toList()));
        // Best equity first until the user sorts otherwise.
        QCOMPARE(table(tab)->horizontalHeader()->sortIndicatorSection(), 4);
        QVERIFY(column(tab, 0).first().startsWith("Q"));
        QCOMPARE(column(tab, 0).last(), QString("AsKs"));
        table(tab)->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
        QCOMPARE(column(tab, 0).mid(6), QStringList({"AdKd", "AhKh", "AsKs", "AcKc"}));

        // The selected player's hands are the ones evaluated.
        child<QComboBox>(tab, "selectedPlayer")->setCurrentIndex(1);
        WAIT_FOR_RESULT(tab);
        QCOMPARE(table(tab)->rowCount(), 6);
        QVERIFY(column(tab, 0).contains("JsJc"));
    }

    // Each column holds its title and its widest value in any font. The last one stretches where the table has the
    // room and keeps its width where it has not, the table scrolling to it: it is never squeezed. From a wide tab to
    // one as narrow as the main window makes it, high enough that the table's scroll bar is in sight.
    void columnsKeepTheirRoom_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("width");
        for (int points : {9, 11, 13})
            for (int width : {1600, 900})
                QTest::addRow("%d pt, %d px", points, width) << points << width;
    }

    void columnsKeepTheirRoom()
    {
        QFETCH(int, points);
        QFETCH(int, width);
        const ApplicationFont font(points);
        ThreadPool pool;
        EquityTableTab tab;
        tab.setThreadPool(&pool);
        tab.startCalculation("AKs,QQ,JTs", "JJ,A5s", flop, "");
        WAIT_FOR_RESULT(tab);
        combinationsFlag(tab)->click();
        tab.resize(width, 1000);
        QStringList misfits = shownMisfits(tab);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join('\n')));

        // Sorting by a column of a narrow title widens it for the sort arrow.
        QHeaderView* header = table(tab)->horizontalHeader();
        header->setSortIndicator(0, Qt::AscendingOrder);
        // Once the page has laid out the wider table.
        QTRY_VERIFY2((misfits = textMisfits(tab)).isEmpty(), qPrintable(misfits.join('\n')));
        QVERIFY(header->stretchLastSection() || table(tab)->horizontalScrollBar()->isVisible());
        if (width == 1600)
            QVERIFY(header->stretchLastSection());
    }

    // A page too narrow for the matrix and the table side by side shows the table below the matrix rather than
    // scrolling sideways, and wide again beside it; a low page asks for some of the matrix's rows.
    void narrowPageShowsTheTableBelowTheMatrix()
    {
        ThreadPool pool;
        EquityTableTab tab;
        tab.setThreadPool(&pool);
        tab.resize(1600, 400);
        tab.show();
        const QWidget* matrix = child<QWidget>(tab, "widget");
        const QWidget* tableColumn = child<QWidget>(tab, "widget_2");
        const auto* page = child<QScrollArea>(tab, "scrollArea");
        QTRY_VERIFY(tableColumn->x() >= matrix->geometry().right());
        QVERIFY(tab.minimumSizeHint().height() >= 6 * child<QWidget>(tab, "equityMatrixTable")->minimumHeight() / 13);
        QVERIFY(tab.minimumSizeHint().height() < page->widget()->minimumSizeHint().height());

        tab.resize(matrix->width() + tableColumn->width() / 2, 400);
        QTRY_VERIFY(tableColumn->y() >= matrix->geometry().bottom());
        QTRY_VERIFY(!page->horizontalScrollBar()->isVisible());
        QVERIFY(page->verticalScrollBar()->isVisible());

        tab.resize(1600, 400);
        QTRY_VERIFY(tableColumn->x() >= matrix->geometry().right());
    }

    void staleResultsChangeNothing()
    {
        ThreadPool pool;
        EquityTableTab tab;
        tab.setThreadPool(&pool);
        const WinEvaluationByHandHandle foreign = pool.createWinEvaluationByHandHandle();
        WinEvaluationsByHand bogus{WinEvaluationByHand("2c2d")};
        bogus[0].total = bogus[0].wins = 1;

        tab.startCalculation("AA", "KK", flop, "");
        tab.startCalculation("QQ", "KK", flop, ""); // terminates the first request
        emit pool.WinEvaluationByHandFinished(foreign, bogus);
        QCOMPARE(table(tab)->rowCount(), 0);
        QCOMPARE(loadingText(tab), QString("Calculating...&nbsp;"));
        WAIT_FOR_RESULT(tab);
        QCOMPARE(column(tab, 0), QStringList({"QQ"}));

        emit pool.WinEvaluationByHandFinished(foreign, bogus);
        QTest::qWait(200); // time for the terminated first request to come back, if it did
        QCOMPARE(column(tab, 0), QStringList({"QQ"}));
        QCOMPARE(child<QLabel>(tab, "resultingCombinations")->text(), QString("6"));
    }

    void sortIsKeptAcrossRefreshes()
    {
        ThreadPool pool;
        EquityTableTab tab;
        tab.setThreadPool(&pool);
        tab.startCalculation("AA,KK,QQ,JJ,TT,AKs,72o", "99", flop, "");
        WAIT_FOR_RESULT(tab);
        QHeaderView* header = table(tab)->horizontalHeader();
        header->setSortIndicator(4, Qt::AscendingOrder); // as the user's click on "Equity"

        const auto ascendingByEquity = [&tab] {
            const QStringList equities = column(tab, 4);
            for (int i = 1; i < equities.size(); ++i)
                if (equities[i - 1].chopped(2).toFloat() > equities[i].chopped(2).toFloat())
                    return false;
            return equities.size() == 7;
        };
        QVERIFY(ascendingByEquity());

        tab.Refresh();
        WAIT_FOR_RESULT(tab);
        QCOMPARE(header->sortIndicatorSection(), 4);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        QVERIFY(ascendingByEquity());

        child<QDoubleSpinBox>(tab, "equityLowerBound")->setValue(1);
        QCOMPARE(header->sortIndicatorSection(), 4);
        QVERIFY(column(tab, 0).size() < 7);
    }

    void threadPoolIsConnectedOnce()
    {
        CountingPool pool;
        CountingPool other;
        EquityTableTab tab;
        for (int i = 0; i < 3; ++i)
            tab.setThreadPool(&pool);
        QCOMPARE(pool.resultReceivers(), 1);

        // A request running when the pool changes is stopped; the new pool serves from then on.
        tab.startCalculation("AA", "KK", flop, "");
        tab.setThreadPool(&other);
        QVERIFY(loadingText(tab).isEmpty());
        QCOMPARE(pool.resultReceivers(), 0);
        QCOMPARE(other.resultReceivers(), 1);
        tab.startCalculation("QQ", "KK", flop, "");
        WAIT_FOR_RESULT(tab);
        QCOMPARE(column(tab, 0), QStringList({"QQ"}));
    }

    void showDetailHandsKeepsTheUsersChoice()
    {
        ThreadPool pool;
        {
            EquityTableTab tab;
            tab.setThreadPool(&pool);
            tab.startCalculation("QQ", "KK", flop, "");
            QVERIFY(!combinationsFlag(tab)->isChecked());
            combinationsFlag(tab)->click();
            WAIT_FOR_RESULT(tab);
        }
        QVERIFY(showDetailHandsStored());
        {
            // No board: unchecked and disabled, but the choice stays.
            EquityTableTab tab;
            QVERIFY(combinationsFlag(tab)->isChecked());
            tab.setThreadPool(&pool);
            tab.startCalculation("QQ", "KK", "", "");
            QVERIFY(!combinationsFlag(tab)->isChecked());
            QVERIFY(!combinationsFlag(tab)->isEnabled());
            WAIT_FOR_RESULT(tab);
        }
        QVERIFY(showDetailHandsStored());
        {
            EquityTableTab tab;
            tab.setThreadPool(&pool);
            tab.startCalculation("QQ", "KK", "", "");
            WAIT_FOR_RESULT(tab);
            QCOMPARE(column(tab, 0), QStringList({"QQ"}));
            tab.startCalculation("QQ", "KK", flop, "");
            QVERIFY(combinationsFlag(tab)->isChecked());
            WAIT_FOR_RESULT(tab);
            QCOMPARE(table(tab)->rowCount(), 6);
            combinationsFlag(tab)->click();
            QCOMPARE(column(tab, 0), QStringList({"QQ"}));
        }
        QVERIFY(!showDetailHandsStored());
    }

    void clipboardTakesTheFilteredHands()
    {
        ThreadPool pool;
        EquityTableTab tab;
        tab.setThreadPool(&pool);
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText("unchanged");
        child<QPushButton>(tab, "copyRangeToClipboardButton")->click();
        QCOMPARE(clipboard->text(), QString("unchanged"));

        tab.startCalculation("AKs,QQ,JJ", "TT", flop, "");
        WAIT_FOR_RESULT(tab);
        combinationsFlag(tab)->click(); // the copy does not depend on the table's mode
        child<QPushButton>(tab, "copyRangeToClipboardButton")->click();
        QCOMPARE(clipboard->text(), QString("JJ-QQ,AKs"));

        // Nothing left after the filters: the clipboard stays as it was.
        clipboard->setText("unchanged");
        child<QDoubleSpinBox>(tab, "percentileUpperBound")->setValue(0);
        QCOMPARE(table(tab)->rowCount(), 0);
        child<QPushButton>(tab, "copyRangeToClipboardButton")->click();
        QCOMPARE(clipboard->text(), QString("unchanged"));
    }
};

QTEST_MAIN(EquityTableTabTest)
#include "EquityTableTabTest.moc"
