/*
 * Runs a renamed child program, calls checkBlockingProcess() by hand and reads the result off the
 * application's top-level windows. init() opens two ordinary windows before each test, and
 * cleanup() takes them down with whatever blocking window is left. The order inside a test
 * matters: the child has to be running before a check that should block, and gone before the check
 * that should unblock.
 */
#include "app/BlockedWindow.h"
#include "app/BlockingCheck.h"
#include "support/RenamedProcess.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
int blockingWindowCount()
{
    int count = 0;
    // The comparison gives 0 or 1, so the sum counts the windows whose cast succeeds.
    for (QWidget* window : QApplication::topLevelWidgets())
        count += qobject_cast<BlockedWindow*>(window) != nullptr;
    return count;
}

// The top-level windows other than the blocking window, and whether all of them are enabled as `enabled`.
bool othersAre(bool enabled)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!qobject_cast<BlockedWindow*>(window) && window->isEnabled() != enabled)
            return false;
    return true;
}
} // namespace

// A copy of a harmless program run as "PokerStars.exe" from a temporary folder blocks the program while it runs.
class BlockingTest : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    std::unique_ptr<QMainWindow> mainWindow;
    std::unique_ptr<QDialog> dialog;

private slots:
    void init()
    {
        mainWindow = std::make_unique<QMainWindow>();
        mainWindow->show();
        dialog = std::make_unique<QDialog>();
        dialog->show();
    }

    void cleanup()
    {
        // A failed check leaves its test at once, perhaps with the blocking window still up, so it
        // is removed here before the next init().
        destroyBlockedWindow();
        dialog.reset();
        mainWindow.reset();
    }

    void clientBlocksUntilItEnds()
    {
        auto client =
            std::make_unique<RenamedProcess>(QFile::encodeName(folder.path()).toStdString(), "PokerStars.exe");
        QVERIFY(client->running());

        checkBlockingProcess();
        QVERIFY(othersAre(false));
        QCOMPARE(blockingWindowCount(), 1);
        QPointer<BlockedWindow> shown = blockedWindow();
        QVERIFY(shown && shown->isVisible() && shown->isEnabled());
        QCOMPARE(shown->windowModality(), Qt::ApplicationModal);

        // A second check while the client still runs keeps the same window instead of adding one,
        // but leaves it disabled like the others.
        checkBlockingProcess();
        QCOMPARE(blockingWindowCount(), 1);
        QCOMPARE(blockedWindow(), shown.data());
        QVERIFY(!shown->isEnabled());
        QVERIFY(othersAre(false));

        client.reset();
        checkBlockingProcess();
        // QPointer turns null when its object is deleted, so this tells deletion from mere hiding.
        QVERIFY(shown.isNull());
        QVERIFY(!blockedWindow());
        QCOMPARE(blockingWindowCount(), 0);
        QVERIFY(othersAre(true));
    }

    void otherNamesDoNotBlock_data()
    {
        // One name differs only in case, the other by one trailing character: neither a case-blind
        // nor a prefix comparison would pass.
        QTest::addColumn<QString>("name");
        QTest::addRow("small letters") << "pokerstars.exe";
        QTest::addRow("longer name") << "PokerStars.exe2";
    }

    void otherNamesDoNotBlock()
    {
        QFETCH(QString, name);
        RenamedProcess client(QFile::encodeName(folder.path()).toStdString(), name.toStdString());
        QVERIFY(client.running());
        checkBlockingProcess();
        QVERIFY(!blockedWindow());
        QVERIFY(othersAre(true));
    }
};

QTEST_MAIN(BlockingTest)
#include "BlockingTest.moc"
