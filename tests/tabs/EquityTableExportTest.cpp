/*
 * Drives the equity table's CSV export through its button and checks the bytes that land on disk.
 * Each test gets a new pool, tab and temporary folder from init(). showRecords() must come before
 * an export that needs rows: it lets a real calculation finish and then replaces its outcome with
 * fixed records. A Prompter::Script must be alive with its answers queued before the button is
 * clicked, since it stands in for the user and records what was asked. The refusal tests check the
 * warning's wording and that the old file survives.
 */
#include "EquityTableRecords.h"

#include "tabs/equitytable/EquityTableTab.h"

#include "calculation/ThreadPool.h"
#include "foundation/dialogs/Prompter.h"
#include "support/FileSizeLimit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/mount.h>

namespace {

// The marker text keeps a file that cannot be opened apart from one that is empty.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// VQ_TEST_DATA has to be a string literal macro, because it is joined to the folder name at
// compile time.
QByteArray golden(const char* name)
{
    return contentsOf(QStringLiteral(VQ_TEST_DATA "/equitytable/") + QLatin1String(name));
}

// Records chosen for round figures: AKs of two combinations at 45.23 / 2.10 / 52.67, AKo of one at 30 / 10 / 60,
// QQ of one at 80 / 0 / 20.
WinEvaluationsByHand chosenRecords()
{
    // Each record's counts add up to 10000, so 4523 wins read directly as 45.23 %. Both AKs
    // records have equal counts, so their class shows the same percentages as each of them.
    return {record("AsKs", 4523, 210, 5267), record("AhKh", 4523, 210, 5267), record("KcAd", 3000, 1000, 6000),
            record("QsQh", 8000, 0, 2000)};
}

} // namespace

// The export writes the table as shown, through the prompter's file question, and never half a file.
class EquityTableExportTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        pool = std::make_unique<ThreadPool>();
        tab = std::make_unique<EquityTableTab>();
        // The tab gets a plain pointer; the fixture keeps ownership of the pool.
        tab->setThreadPool(pool.get());
        folderHolder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder().isValid());
    }

    void cleanup()
    {
        // The tab goes first because it was given a pointer to the pool.
        tab.reset();
        pool.reset();
        folderHolder.reset();
    }

    void exportFollowsTheTableAsShown()
    {
        showRecords(chosenRecords());
        // Fixing the sort here ties the row order of the expected file to the hand column and not
        // to a default.
        table()->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
        QCOMPARE(exportTable(), golden("classes.csv"));

        tab->findChild<QCheckBox*>("showCombinationsFlag")->click();
        QCOMPARE(exportTable(), golden("combinations.csv"));

        tab->findChild<QCheckBox*>("showCombinationsFlag")->click();
        // Column 4 is the equity: AKo 35.00 %, AKs 46.28 % and QQ 80.00 %, so ascending order
        // differs from the order by hand.
        table()->horizontalHeader()->setSortIndicator(4, Qt::AscendingOrder);
        QCOMPARE(exportTable(), golden("classes_by_equity.csv"));
    }

    // Wins 858049, ties 249, losses 141702 of a million: the table shows 85.80 %, 0.02 %, 14.17 % and the equity
    // 85.81735 % as 85.82 %, which the file repeats (player 2: 14.18 %).
    void exportRepeatsTheEquityTheTableShows()
    {
        // AKs comes from a single record here, so its class row carries exactly these counts,
        // unmixed with another combination's.
        showRecords(
            {record("AsKs", 858049, 249, 141702), record("KcAd", 3000, 1000, 6000), record("QsQh", 8000, 0, 2000)});
        // The row is looked up by its text because its position depends on the current sort.
        const QList<QTableWidgetItem*> hands = table()->findItems("AKs", Qt::MatchExactly);
        QCOMPARE(hands.size(), 1);
        QCOMPARE(table()->item(hands[0]->row(), 4)->text(), QString("85.82 %"));
        const QByteArray line = "AKs;85.80%;0.02%;14.17%;85.82%;14.18%\n";
        QVERIFY(exportTable().contains(line));
    }

    void emptyTableGivesTheHeaderOnly()
    {
        QCOMPARE(exportTable(), QByteArray("Hand;Win%;Split%;Loss%;Equity P1;EquityP2\n"));
    }

    void questionProposesUntitledCsvInTheCurrentFolder()
    {
        Prompter::Script script;
        script.answer(QString()); // cancelled
        tab->findChild<QPushButton*>("exportToCSVButton")->click();
        QVERIFY(script.allAnswered());
        // One question in all: cancelling must not be followed by a warning.
        QCOMPARE(int(script.asked.size()), 1);
        QCOMPARE(script.asked[0].kind, Prompter::Question::Kind::SaveFile);
        QCOMPARE(script.asked[0].title, QString("Save As"));
        QCOMPARE(script.asked[0].text, QDir::currentPath() + "/untitled.csv");
        QCOMPARE(script.asked[0].options, QStringList({"CSV Files (*.csv);;All Files (*)"}));
        QVERIFY(QDir(folder().path()).isEmpty());
    }

    void overwritingReplacesTheWholeFile()
    {
        const QString path = folder().filePath("table.csv");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old content is far longer than the 42 bytes of the header line, so any tail left
        // from writing over it in place would show in the comparison.
        old.write(QByteArray(4096, 'x'));
        old.close();
        QCOMPARE(exportTable(path), QByteArray("Hand;Win%;Split%;Loss%;Equity P1;EquityP2\n"));
    }

    // A full disk is a file-size limit below the table's bytes, which stay in Qt's write buffer until the end.
    void refusedWritesWarnWithTheSystemsReasonAndKeepTheOldFile_data()
    {
        // The name is taken relative to the temporary folder. The parent in "missing/table.csv" is
        // never created, while "folder" is made for every row.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("told"); // %1: the file
        QTest::addRow("missing folder") << "missing/table.csv" << false
                                        << "The folder for \"%1\" is not there: choose a folder that exists. (" +
                                               QString(std::strerror(ENOENT)) + ")";
        QTest::addRow("a folder") << "folder" << false
                                  << "\"%1\" is a folder, not a file: choose another name. (" +
                                         QString(std::strerror(EISDIR)) + ")";
        QTest::addRow("full disk") << "table.csv" << true
                                   << "\"%1\" could not be written. (" + QString(std::strerror(EFBIG)) + ")";
    }

    void refusedWritesWarnWithTheSystemsReasonAndKeepTheOldFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, fullDisk);
        QFETCH(QString, told);
        // Created in every row, not just the one that needs it, so that the folder listing
        // expected at the end is the same for all.
        QVERIFY(QDir(folder().path()).mkdir("folder"));
        QFile old(folder().filePath("table.csv"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
        old.close();
        // The calculation has to finish before the size limit is set, so that the limit covers
        // just the export.
        showRecords(chosenRecords());

        // Two answers are queued: the path for the save question and Ok for the warning that must
        // follow it.
        Prompter::Script script;
        script.answer(folder().filePath(name));
        script.answer(QMessageBox::Ok);
        {
            // The three rows and the header come to 42 + 38 + 39 + 37 = 156 bytes, above the limit
            // of 100; a table with the header alone would fit. The inner scope ends the limit's
            // life before the checks run.
            const std::unique_ptr<FileSizeLimit> limit(fullDisk ? new FileSizeLimit(100) : nullptr);
            tab->findChild<QPushButton*>("exportToCSVButton")->click();
        }
        QVERIFY(script.allAnswered());
        QCOMPARE(int(script.asked.size()), 2);
        QCOMPARE(script.asked[1].title, QString("File could not be written"));
        QCOMPARE(script.asked[1].text,
                 "The table was not exported.\n\n" + told.arg(QDir::toNativeSeparators(folder().filePath(name))));
        // The exact listing also shows that a refused export leaves no further visible file beside
        // the old one.
        QCOMPARE(QDir(folder().path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"folder", "table.csv"}));
        QVERIFY(QDir(folder().filePath("folder")).isEmpty());
        QCOMPARE(contentsOf(folder().filePath("table.csv")), QByteArray("old contents"));
    }

    // A real full disk (a tmpfs filled to its last byte): the box tells that first, not another program holding the
    // file, and the old file stays. Skipped where a tmpfs cannot be mounted.
    void fullDiskIsToldFirst()
    {
        const QString disk = folder().filePath("disk");
        QVERIFY(QDir().mkpath(disk));
        if (mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("a tmpfs cannot be mounted here");
        // The guard unmounts on every way out of the test, including a failed check, and before
        // cleanup() removes the folder that holds the mount point. MNT_DETACH lets the unmount
        // succeed even if a file on it is still open.
        const auto unmount = qScopeGuard([&disk] { umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
        const QString path = QDir(disk).filePath("table.csv");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
        old.close();
        QFile filler(QDir(disk).filePath("filler"));
        // Without buffering, each write reaches the file system at once, so its return value tells
        // when the space has run out.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // The size of 64k bounds this loop to at most sixteen successful writes of 4096 bytes.
        while (filler.write(QByteArray(4096, 'f')) > 0) {
        }
        filler.close();
        showRecords(chosenRecords());

        Prompter::Script script;
        script.answer(path);
        script.answer(QMessageBox::Ok);
        tab->findChild<QPushButton*>("exportToCSVButton")->click();
        QVERIFY(script.allAnswered());
        QCOMPARE(int(script.asked.size()), 2);
        QCOMPARE(script.asked[1].title, QString("File could not be written"));
        QCOMPARE(script.asked[1].text,
                 QString("The table was not exported.\n\nThere is not enough space on the disk for "
                         "\"%1\": make room, then try again. (%2)")
                     .arg(QDir::toNativeSeparators(path), QString(std::strerror(ENOSPC))));
        QCOMPARE(contentsOf(path), QByteArray("old contents"));
    }

private:
    // Looked up on each call, since init() builds a new tab for every test.
    QTableWidget* table() const { return tab->findChild<QTableWidget*>("specificEquityHandsTable"); }

    // Runs a real request, then hands the tab the chosen records as the result of that request: the tab's request
    // is the last one the pool created before the probe.
    void showRecords(const WinEvaluationsByHand& records)
    {
        // The range names the same three classes as the records that tests pass in, which the row
        // count below relies on.
        tab->startCalculation("AKs,AKo,QQ", "JJ", "2c7d9h", "");
        // An empty loading label marks the end of the real request; its own result must be in
        // before the chosen records replace it.
        QTRY_VERIFY_WITH_TIMEOUT(tab->findChild<QLabel*>("loadingLeftLabel")->text().isEmpty(), 60000);
        // Creating a handle reveals the current id: if the probe gets 8, the tab's request had 7.
        // Nothing else may create such a handle in between.
        const WinEvaluationByHandHandle probe = pool->createWinEvaluationByHandHandle();
        emit pool->WinEvaluationByHandFinished(ThreadHandle(pool.get(), probe.id() - 1), records);
        // Counts classes, so the combinations flag must be off when this is called.
        QCOMPARE(table()->rowCount(), 3);
    }

    // Exports to the given path and returns the file's bytes, or a marker that matches no table if
    // anything but the save question was asked, such as a warning.
    QByteArray exportTable(QString path = QString())
    {
        // A new name for each call, export1.csv, then export2.csv, so that a file from an earlier
        // export cannot pass for this one's.
        if (path.isEmpty())
            path = folder().filePath(QString("export%1.csv").arg(++exports));
        Prompter::Script script;
        script.answer(path);
        tab->findChild<QPushButton*>("exportToCSVButton")->click();
        if (!script.allAnswered() || script.asked.size() != 1)
            return "<not asked once>";
        return contentsOf(path);
    }

    QTemporaryDir& folder() const { return *folderHolder; }

    std::unique_ptr<QTemporaryDir> folderHolder;
    // Not reset by init(); the numbers run on through the tests, which each have their own folder.
    int exports = 0;
    std::unique_ptr<ThreadPool> pool;
    // Declared after the pool, so it is also destroyed before it if cleanup() did not run.
    std::unique_ptr<EquityTableTab> tab;
};

// Builds the QApplication that the widgets need. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(EquityTableExportTest)
#include "EquityTableExportTest.moc"
