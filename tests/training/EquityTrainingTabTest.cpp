/*
 * Runs trainings through the whole tab, from the start page to the item page, the results page and
 * back, by clicking the pages' own buttons. The tab keeps one page at a time in its page area.
 * Replaced pages may still await deferred deletion, so the lookup of the current page first
 * flushes those deletions and then insists on a single child. A page pointer can be dead after
 * such a switch, so texts needed later are copied out before it. One thread pool serves all tests
 * and is lent to each new tab by pointer.
 */
#include "tabs/training/EquityTrainingTab.h"

#include "calculation/ThreadPool.h"
#include "input/lines/HandRangeLine.h"
#include "foundation/dialogs/Prompter.h"
#include "input/cards/BoardCardsWidget.h"
#include "tabs/training/EquityTrainingItem.h"
#include "tabs/training/EquityTrainingResults.h"
#include "tabs/training/EquityTrainingStart.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Upper limit of one minute for a solve; the wait ends as soon as its condition holds.
constexpr int waitMs = 60000;

// deleteLater() takes effect only once control is back in an event loop, which a test running
// straight through never reaches. Sending the posted events by hand, with nullptr for all
// receivers, removes the old pages now.
void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class EquityTrainingTabTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the tab so that it is destroyed after it: members go in reverse order, and
    // the tab is given a plain pointer to the pool.
    ThreadPool pool;
    std::unique_ptr<EquityTrainingTab> tab;

    QWidget* pageArea() { return tab->findChild<QWidget*>("LeMainWidget"); }

    // The one page left once deferred deletions ran; fails when there is none or more than one.
    template <typename Page> Page* onlyPage()
    {
        runDeferredDeletes();
        const QList<QWidget*> pages = pageArea()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        if (pages.size() != 1)
            return nullptr;
        // A page of another type also gives null, so the caller's check catches the wrong page as
        // well.
        return qobject_cast<Page*>(pages.front());
    }

    HandRangeLine* line(QWidget* page, const char* name) { return page->findChild<HandRangeLine*>(name); }

    // Villain 2 is left blank, which makes this a training against one villain.
    void fillStartPage(EquityTrainingStart* page, const QString& hero, const QString& board)
    {
        line(page, "heroRange")->setText(hero);
        line(page, "heroRange")->validateRange();
        line(page, "villainRange1")->setText("QQ,JJ,AQs");
        line(page, "villainRange1")->validateRange();
        page->findChild<BoardCardsWidget*>("boardCardsWidget")->setCards(board, "");
    }

    void expectEmptyStartPage()
    {
        auto* start = onlyPage<EquityTrainingStart>();
        QVERIFY(start);
        for (const char* name : {"heroRange", "villainRange1", "villainRange2"})
            QVERIFY(line(start, name)->text().isEmpty());
        QVERIFY(start->findChild<BoardCardsWidget*>("boardCardsWidget")->getBoardText().isEmpty());
        QVERIFY(start->findChild<QRadioButton*>("randomNone")->isChecked());
    }

    // Returns null when the click does not lead to an item page. After a cancelled training the
    // start page is already there and is kept, so the new inputs overwrite the old ones.
    EquityTrainingItem* startTraining(const QString& hero, const QString& board)
    {
        tab->ensureStartPage();
        auto* start = onlyPage<EquityTrainingStart>();
        fillStartPage(start, hero, board);
        start->findChild<QPushButton*>("startTrainingButton")->click();
        return onlyPage<EquityTrainingItem>();
    }

private slots:
    void init()
    {
        tab = std::make_unique<EquityTrainingTab>();
        // Set before any page exists, so a training started later finds its pool.
        tab->threadPool = &pool;
    }

    void cleanup()
    {
        tab.reset();
        runDeferredDeletes();
    }

    void frame()
    {
        QCOMPARE(tab->objectName(), QString("EquityTrainingTab"));
        QVERIFY(tab->whatsThis().startsWith("Here, you can train your equity."));
        // No page before the main window first shows the tab.
        QVERIFY(!pageArea()->findChild<QWidget*>());
    }

    void startPageSurvivesSwitchingTabs()
    {
        tab->ensureStartPage();
        auto* start = onlyPage<EquityTrainingStart>();
        QVERIFY(start);
        line(start, "heroRange")->setText("AA");
        line(start, "heroRange")->validateRange();
        // The second call must keep the page. Comparing pointers catches a rebuilt page even if it
        // showed the same text.
        tab->ensureStartPage();
        QCOMPARE(onlyPage<EquityTrainingStart>(), start);
        QCOMPARE(line(start, "heroRange")->text(), QString("AA"));
    }

    void wholeTrainingThenANewEmptyOne()
    {
        EquityTrainingItem* item = startTraining("AA,KK", "Kh9s4c");
        QVERIFY(item);
        QCOMPARE(item->findChild<QLabel*>("roundNumber")->text(), QString("1"));
        item->findChild<QPushButton*>("solveButton")->click();
        // The solve finishes some time after the click. The macro keeps processing events while it
        // polls, so the page can react and enable the button.
        QTRY_VERIFY_WITH_TIMEOUT(item->findChild<QPushButton*>("finishButton")->isEnabled(), waitMs);
        item->findChild<QPushButton*>("finishButton")->click();

        auto* results = onlyPage<EquityTrainingResults>();
        QVERIFY(results);
        QCOMPARE(results->findChild<QLabel*>("trainingItems")->text(), QString("1"));
        results->findChild<QPushButton*>("restartTrainingButton")->click();
        expectEmptyStartPage();
    }

    // A cancelled training, by the user or because no hand can be dealt, gives back a start page holding what the
    // training was started with, ranges as the lines showed them.
    void cancelKeepsWhatThePlayerTyped_data()
    {
        QTest::addColumn<QString>("hero");
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("confirmed");
        // The flag tells the two ways back apart. True cancels from the item page and answers Yes;
        // false puts both Ah and Kh on the board, so no hand can be dealt and the warning gets Ok.
        QTest::addRow("cancel confirmed") << "AA,KK" << "Kh9s4c" << true;
        QTest::addRow("hero range only on the board") << "AhKh" << "AhKh4c" << false;
    }

    void cancelKeepsWhatThePlayerTyped()
    {
        QFETCH(QString, hero);
        QFETCH(QString, board);
        QFETCH(bool, confirmed);
        tab->ensureStartPage();
        auto* start = onlyPage<EquityTrainingStart>();
        fillStartPage(start, hero, board);
        // Chosen before the inputs are recorded, because the choice can change what the board
        // shows.
        start->findChild<QRadioButton*>("randomRiver")->setChecked(true);
        QStringList typed;
        for (const char* name : {"heroRange", "villainRange1", "villainRange2"})
            typed << line(start, name)->text();
        const QString boardShown = start->findChild<BoardCardsWidget*>("boardCardsWidget")->getBoardText();

        // Has to exist before the start button is clicked, since in the second row the warning
        // opens within that click.
        Prompter::Script script;
        script.answer(confirmed ? QMessageBox::Yes : QMessageBox::Ok);
        start->findChild<QPushButton*>("startTrainingButton")->click();
        if (confirmed)
            onlyPage<EquityTrainingItem>()->findChild<QPushButton*>("cancelButton")->click();
        else
            QCOMPARE(script.asked.at(0).title, QString("Hero's Range only contains board cards."));

        auto* again = onlyPage<EquityTrainingStart>();
        QVERIFY(again);
        QStringList shown;
        for (const char* name : {"heroRange", "villainRange1", "villainRange2"})
            shown << line(again, name)->text();
        QCOMPARE(shown, typed);
        QCOMPARE(again->findChild<BoardCardsWidget*>("boardCardsWidget")->getBoardText(), boardShown);
        QVERIFY(again->findChild<QRadioButton*>("randomRiver")->isChecked());
        QVERIFY(script.allAnswered());
    }

    void severalTrainingsKeepOnePage()
    {
        // The same tab is used for all rounds, so a page left behind by one of them makes
        // onlyPage() return null.
        for (int round = 0; round < 3; ++round) {
            EquityTrainingItem* item = startTraining("AA,KK", "Kh9s4c");
            QVERIFY(item);
            Prompter::Script script;
            script.answer(QMessageBox::Yes);
            item->findChild<QPushButton*>("cancelButton")->click();
            QVERIFY(onlyPage<EquityTrainingStart>());
        }
    }
};

QTEST_MAIN(EquityTrainingTabTest)
#include "EquityTrainingTabTest.moc"
