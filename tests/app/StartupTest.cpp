/*
 * Runs the program's start-up with replaced steps and checks its exit code, its message boxes, the
 * processes it would start and the files it leaves. The fake steps count their calls in members
 * that init() resets before each test, while the installation folder lasts for the whole run, so
 * tests remove the files they leave in it. Recovery of an interrupted update comes before the
 * crash reporter, so the recovery tests let the crash reporter refuse: the start then ends right
 * after the part under test, with one box to answer. Other tests call the Updater's start and the
 * release notes directly.
 */
#include "app/ReleaseNoteDialog.h"
#include "app/SplashScreen.h"
#include "app/Startup.h"
#include "common/ProgramVersion.h"
#include "foundation/dialogs/Prompter.h"
#include "platform/pending_delete.h"
#include "support/HttpStub.h"
#include "support/StoredSettings.h"
#include "support/WorkingFolder.h"
#include "updater/StartLeftovers.h"
#include "updater/recovery/UpdateJournal.h"
#include "updater/recovery/UpdaterLock.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtWebKitWidgets/QWebView>

#include <sys/stat.h>
#include <vector>

namespace {
// Looks through hidden windows too, so a null result means that the main window has been
// destroyed, or was never made, and not just closed from view.
QWidget* mainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "VelmarquintClass")
            return window;
    return nullptr;
}

// Stands in for the Updater. It is never run, as the launch step is a fake, but the execute bit
// makes it look like a program that can be.
void writeExecutable(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);
}
} // namespace

// The start-up function's three ways out, with its steps replaced where they would leave the process (crash
// handlers, the splash screen's network, starting programs); the release notes once per version; how the Updater is
// started.
class StartupTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dataFolder;
    // One folder for all tests: a file left by one test is met by the next start that uses the
    // folder.
    QTemporaryDir installation;
    // What the start-up handed to the launch step, in order; nothing is really started.
    std::vector<ProcessStart> started;
    int splashRuns = 0;
    int uninstalls = 0;

    // Steps that succeed and leave a trace in the members above; splashResult chooses the way the
    // start-up goes on. A test overrides single steps afterwards, most often the crash reporter's.
    StartupSteps fakeSteps(int splashResult)
    {
        StartupSteps steps;
        steps.installationFolder = installation.path();
        steps.installCrashReporter = [] { return true; };
        steps.uninstallCrashReporter = [this] { ++uninstalls; };
        steps.runSplashScreen = [this, splashResult] {
            ++splashRuns;
            // An empty dialog takes the splash screen's place, and the result goes with it; the
            // caller becomes the dialog's owner.
            return SplashRun{std::make_unique<QDialog>(), splashResult};
        };
        steps.launchProcess = [this](const ProcessStart& start) {
            started.push_back(start);
            return true;
        };
        return steps;
    }

    // The file is closed when the function returns, so its content is on disk before the next step
    // reads it.
    void write(const char* name, const QByteArray& content)
    {
        QFile file(installation.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // An update killed between setting the Updater aside and putting its new copy in place.
    void updaterSetAside()
    {
        const std::string folder = QFile::encodeName(installation.path()).toStdString();
        // The folder as the kill left it: the old Updater under its _tmp name, the new one still
        // under its temporary name, and nothing called VelmarquintUpdater, which init() has
        // removed.
        write("VelmarquintUpdater_tmp", "old updater");
        write(".vq-update-Ab12Cd", "new updater");
        // The journal has to be begun before renames can be recorded. The entry names the file to
        // replace, its new copy and the name the old one is set aside under, in that order.
        QVERIFY(UpdateJournal::begin(folder, {}));
        QVERIFY(UpdateJournal::recordRenames(folder,
                                             {{"VelmarquintUpdater", ".vq-update-Ab12Cd", "VelmarquintUpdater_tmp"}}));
    }

private slots:
    // Keeps the crash reporter's data out of the user's own data folder; the real install step,
    // used in one test below, follows this variable.
    void initTestCase() { qputenv("XDG_DATA_HOME", QFile::encodeName(dataFolder.path())); }

    void init()
    {
        removeNativeSettingsFile();
        started.clear();
        splashRuns = 0;
        uninstalls = 0;
        // Several tests put an Updater there, while others depend on there being none.
        QFile::remove(installation.filePath("VelmarquintUpdater"));
    }

    void cleanupTestCase() { removeNativeSettingsFile(); }

    // A refused crash reporter ends the start before the splash screen, and the exit code is the
    // only one here that is not 0.
    void crashReporterRefusedEndsWithMinusOne()
    {
        StartupSteps steps = fakeSteps(SplashScreen::Start);
        steps.installCrashReporter = [] { return false; };
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        QCOMPARE(runStartup(steps), -1);
        QCOMPARE(script.asked.at(0).title, QString("CrashRptr could not be initialized."));
        QCOMPARE(script.asked.at(0).text, QString("CrashRptr could not be initialized."));
        QCOMPARE(splashRuns, 0);
        QVERIFY(!mainWindow());
    }

    // The real crash reporter with a data folder that is a file: its own warning, then the start-up's box.
    void crashReporterInstallFailureShowsBothBoxes()
    {
        QTemporaryDir folder;
        // A regular file where the data folder should be: no folder can be made beneath it, so the
        // real install step fails even for a user with full rights.
        const QString notAFolder = folder.filePath("data");
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("XDG_DATA_HOME", QFile::encodeName(notAFolder));
        StartupSteps steps = fakeSteps(SplashScreen::Start);
        // Just this step is the real one; the splash screen and the launch stay fakes.
        steps.installCrashReporter = StartupSteps::standard().installCrashReporter;
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        script.answer(QMessageBox::Ok);
        const int exitCode = runStartup(steps);
        // Put back before the first check, because a failing QCOMPARE leaves the function at once
        // and later tests would inherit the bad path.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataFolder.path()));

        QCOMPARE(exitCode, -1);
        QCOMPARE(int(script.asked.size()), 2);
        QVERIFY2(script.asked[0].title.contains("could not be created"), qPrintable(script.asked[0].title));
        // The order matters: the reporter's own warning, which names the cause, comes before the
        // start-up's general one.
        QCOMPARE(script.asked[0].text, QString("crInstall error"));
        QCOMPARE(script.asked[1].title, QString("CrashRptr could not be initialized."));
        QCOMPARE(splashRuns, 0);
    }

    void updatePathStartsTheUpdaterAndNoWindow()
    {
        writeExecutable(installation.filePath("VelmarquintUpdater"));
        Prompter::Script script;
        QCOMPARE(runStartup(fakeSteps(SplashScreen::InstallUpdate)), 0);
        QCOMPARE(int(started.size()), 1);
        // The temporary folder is writable, so the Updater is started directly, without arguments
        // and with the installation as its working folder.
        QCOMPARE(started[0], (ProcessStart{installation.filePath("VelmarquintUpdater"), {}, installation.path()}));
        QVERIFY(QDir::isAbsolutePath(started[0].program));
        QVERIFY(script.asked.empty());
        // The update path ends without uninstalling the crash reporter and, as the next check
        // shows, without recording the release-note version, so the notes are still due after the
        // update.
        QCOMPARE(uninstalls, 0);
        QVERIFY(!QSettings("Morvath", "Velmarquint").contains("releaseNoteVersion"));
    }

    void missingUpdaterIsReportedAndTheProgramStillEnds()
    {
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        // The exit code is 0 although nothing was started: the box is the only sign of the
        // failure.
        QCOMPARE(runStartup(fakeSteps(SplashScreen::InstallUpdate)), 0);
        QVERIFY(started.empty());
        QCOMPARE(script.asked.at(0).title, QString("VelmarquintUpdater not found"));
        QVERIFY(script.asked.at(0).text.startsWith("VelmarquintUpdater could not be found."));
        QVERIFY(script.asked.at(0).text.endsWith("We apologize for the inconvenience!"));
    }

    void startPathShowsTheMainWindowUntilItCloses()
    {
        // Closes the main window once the event loop runs with it.
        bool shown = false;
        // runStartup() does not return while the main window is open, so the timer that closes it
        // has to be running beforehand. Ticks that come before the window exists or is visible do
        // nothing.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&shown] {
            QWidget* window = mainWindow();
            if (window && window->isVisible()) {
                shown = true;
                window->close();
            }
        });
        closer.start(10);
        QCOMPARE(runStartup(fakeSteps(SplashScreen::Start)), 0);
        // Without this a start that never showed the window would pass as well, since there is no
        // window left in either case.
        QVERIFY(shown);
        QVERIFY(!mainWindow());
        // Uninstalled once, after the main window has closed, unlike on the update path.
        QCOMPARE(uninstalls, 1);
        QVERIFY(started.empty());
        // No host in this build: no release notes to show, the version is recorded all the same.
        QCOMPARE(QSettings("Morvath", "Velmarquint").value("releaseNoteVersion").toFloat(), programVersion);
    }

    void leftoversOfAnUpdateAreRemovedFirst()
    {
        QFile leftover(installation.filePath("Velmarquint_tmp"));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        // Puts the name on the list of files to delete at the next start; the file itself stays
        // until then.
        QVERIFY(platform::deleteAtNextStart(QFile::encodeName(installation.path()).toStdString(), "Velmarquint_tmp"));
        StartupSteps steps = fakeSteps(SplashScreen::Start);
        // Ends the start at the crash reporter, so the file can only have been removed before that
        // step.
        steps.installCrashReporter = [] { return false; };
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        runStartup(steps);
        QVERIFY(!leftover.exists());
    }

    // Killed between setting the Updater aside and putting its new copy in place: the program's start finishes the
    // installation, so the Updater is there again, and logs it.
    void interruptedUpdateIsFinishedFirst()
    {
        // Recovery goes forward, not back: .vq-update-Ab12Cd becomes VelmarquintUpdater, and the
        // old copy in VelmarquintUpdater_tmp is deleted.
        updaterSetAside();
        StartupSteps steps = fakeSteps(SplashScreen::Start);
        steps.installCrashReporter = [] { return false; };
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        runStartup(steps);

        QFile updater(installation.filePath("VelmarquintUpdater"));
        QVERIFY(updater.open(QIODevice::ReadOnly));
        QCOMPARE(updater.readAll(), QByteArray("new updater"));
        // The journal and the list of pending deletions have to go too, or the next start would
        // take up the same work again.
        for (const char* gone :
             {"VelmarquintUpdater_tmp", ".vq-update-Ab12Cd", ".vq-update-journal", "pendingDeletes.txt"})
            QVERIFY2(!QFile::exists(installation.filePath(gone)), gone);
        QFile log(installation.filePath("updateLog.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().endsWith("Update installed.\n"));
        // Removed because a later test checks that its start writes no log in this folder.
        QVERIFY(log.remove());
    }

    // Killed after the renames began, and both copies of the journal damaged since: the start removes nothing, says
    // that the installation needs repair and how, and the program starts all the same.
    void damagedJournalAfterTheRenamesBeganIsToldAndTouchesNothing()
    {
        updaterSetAside();
        // Both copies get the same damaged text, so neither can stand in for the other.
        for (const char* copy : {".vq-update-journal", ".vq-update-journal.copy"})
            write(copy, "entry\tVelmarquintUpdater\t.vq-update-Ab12Cd\tVelmarquintUpdater_tmp\nrenames\t00000000\n");
        StartupSteps steps = fakeSteps(SplashScreen::Start);
        steps.installCrashReporter = [] { return false; };
        Prompter::Script script;
        // The first answer is for the repair message, the second for the refused crash reporter's
        // box, which shows that the start went on after the damage was found.
        script.answer(QMessageBox::Ok);
        script.answer(QMessageBox::Ok);
        runStartup(steps);

        QCOMPARE(script.asked.size(), size_t(2));
        QCOMPARE(script.asked[0].title, QString("Installation needs repair"));
        QVERIFY2(script.asked[0].text.contains("Nothing has been removed. Please download the full installer of "
                                               "Velmarquint and install it, replacing the folder " +
                                               installation.path() + "."),
                 qPrintable(script.asked[0].text));
        // Both copies of the Updater must survive, since without a readable journal nothing tells
        // which one belongs in place. The .vq-update-renaming file is not written by this test
        // itself; the journal code makes it.
        for (const char* kept : {"VelmarquintUpdater_tmp", ".vq-update-Ab12Cd", ".vq-update-journal",
                                 ".vq-update-journal.copy", ".vq-update-renaming"})
            QVERIFY2(QFile::exists(installation.filePath(kept)), kept);
        // The start leaves all of this on purpose, so the test clears it away for the next one.
        for (const char* name : {"VelmarquintUpdater_tmp", ".vq-update-Ab12Cd", ".vq-update-journal",
                                 ".vq-update-journal.copy", ".vq-update-renaming", "updateLog.txt"})
            QFile::remove(installation.filePath(name));
    }

    // A FIFO in the journal's place, as a killed Updater's download: the start goes on at once, sets the FIFO aside
    // and removes the download, as the Updater's start does.
    void strangeJournalAndAKilledDownloadDoNotHoldTheStart()
    {
        // Opening a FIFO to read waits until someone opens it to write. No one does here, so a
        // start that simply opened the journal would hang.
        QVERIFY(mkfifo(QFile::encodeName(installation.filePath(".vq-update-journal")).constData(), 0644) == 0);
        QFile download(installation.filePath("Update.zip"));
        QVERIFY(download.open(QIODevice::WriteOnly));
        download.write("half a download");
        download.close();
        StartupSteps steps = fakeSteps(SplashScreen::Start);
        steps.installCrashReporter = [] { return false; };
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        runStartup(steps);

        // The download goes even though the journal could not be used; the two are dealt with
        // apart.
        QVERIFY(!download.exists());
        QVERIFY(!QFileInfo(installation.filePath(".vq-update-journal")).exists());
        // Renamed and not deleted, so whatever had the journal's name is still there to look at.
        QVERIFY(QFileInfo(installation.filePath(".vq-update-journal.refused")).exists());
        QFile log(installation.filePath("updateLog.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().endsWith("Update journal damaged: it is not a regular file. It has been set aside as "
                                       ".vq-update-journal.refused; nothing has been changed.\n"));
        QVERIFY(log.remove());
        // Leaves the shared folder without a trace of this test.
        QVERIFY(QFile::remove(installation.filePath(".vq-update-journal.refused")));
    }

    void leftoversOfEveryKindAreMetAsThemselves_data() { startLeftovers::addRows(); }

    // Whatever has the names of the Updater's files is met as itself: nothing outside the folder changes, and the next
    // start finds nothing more to do or to log.
    void leftoversOfEveryKindAreMetAsThemselves()
    {
        // The rows and the checks come from startLeftovers; this test supplies the start to run
        // and the text of the box that ends it.
        QFETCH(int, leftover);
        startLeftovers::meetTheLeftover(leftover, "CrashRptr could not be initialized.",
                                        [this](const startLeftovers::Tree& tree) {
                                            StartupSteps steps = fakeSteps(SplashScreen::Start);
                                            // The start works on the prepared tree, not on the
                                            // shared installation folder.
                                            steps.installationFolder = QFile::decodeName(tree.folder().c_str());
                                            steps.installCrashReporter = [] { return false; };
                                            runStartup(steps);
                                        });
    }

    // While an Updater runs, its download and everything else in the folder are its own: the start touches nothing.
    void aRunningUpdatersFolderIsLeftAlone()
    {
        const startLeftovers::Tree tree;
        startLeftovers::write(tree.in("Update.zip"), "half a download");
        startLeftovers::damagedJournal(tree);
        StartupSteps steps = fakeSteps(SplashScreen::Start);
        steps.installationFolder = QFile::decodeName(tree.folder().c_str());
        steps.installCrashReporter = [] { return false; };
        Prompter::Script script;
        // Two starts follow, and the refused crash reporter brings up one box in each.
        script.answer(QMessageBox::Ok);
        script.answer(QMessageBox::Ok);
        {
            // Holds the lock as an Updater would, until the end of the block.
            const UpdaterLock running(FolderFiles(tree.folder()), UpdaterLock::Holder::updater);
            QCOMPARE(running.state(), UpdaterLock::State::held);
            // Listed after the lock is taken, so that a file made by locking is in both listings
            // and does not count as a change.
            const std::string during = folderListing(tree.folder());
            runStartup(steps);
            QCOMPARE(folderListing(tree.folder()), during);
        }
        // The same start with the lock released now removes the download and the damaged journal,
        // so it was the lock that held it back before.
        runStartup(steps);
        QVERIFY(startLeftovers::missing(tree.in("Update.zip")));
        QVERIFY(startLeftovers::missing(tree.in(".vq-update-journal")));
    }

    // Whether the folder is writable is given as a flag, so no such folder or rights are needed on
    // the test machine.
    void updaterStartedDirectlyOrThroughPkexec_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addRow("writable") << "/opt/velmarquint" << true << "/opt/velmarquint/VelmarquintUpdater"
                                  << QStringList();
        // pkexec becomes the program, and the Updater's full path moves into its arguments.
        QTest::addRow("not writable") << "/opt/velmarquint" << false << "/usr/bin/pkexec"
                                      << QStringList{"/opt/velmarquint/VelmarquintUpdater"};
        // A relative folder is resolved against the current one, so the program path does not
        // depend on the working folder the new process is given.
        QTest::addRow("relative folder") << "velmarquint" << true
                                         << QDir::current().filePath("velmarquint/VelmarquintUpdater") << QStringList();
    }

    void updaterStartedDirectlyOrThroughPkexec()
    {
        QFETCH(QString, folder);
        QFETCH(bool, writable);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        const ProcessStart start = updaterStart(folder, writable);
        QCOMPARE(start.program, program);
        QCOMPARE(start.arguments, arguments);
        QCOMPARE(start.workingDirectory, QDir(folder).absolutePath());
    }

    // A folder reached through a link: pkexec is given the path the installed action names, links resolved.
    void updaterStartedByItsCanonicalPath()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir("real"));
        QVERIFY(QFile::link(root.filePath("real"), root.filePath("linked")));
        // The temporary folder may itself lie behind a link, so the expected path is resolved as
        // well.
        const QString canonical = QFileInfo(root.filePath("real")).canonicalFilePath();
        // Not writable, which chooses the way through pkexec.
        const ProcessStart start = updaterStart(root.filePath("linked"), false);
        QCOMPARE(start.arguments, QStringList{canonical + "/VelmarquintUpdater"});
        QCOMPARE(start.workingDirectory, canonical);
    }

    void updaterThatCannotStartIsReported()
    {
        writeExecutable(installation.filePath("VelmarquintUpdater"));
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        // The Updater exists but its launch fails: the user sees the same title as when there is
        // none.
        startUpdater(installation.path(), [](const ProcessStart&) { return false; });
        QCOMPARE(script.asked.at(0).title, QString("VelmarquintUpdater not found"));
    }

    // Where its own folder cannot be found, the start recovers nothing, and the update path starts no Updater (not
    // the one in the working folder either) and says why; the program still ends as on the update path.
    void unknownFolderStartsNoUpdaterAndSaysWhy()
    {
        // Bait: with an empty installation folder, a path built from it would be relative and find
        // this Updater and the download below in the working folder.
        writeExecutable(installation.filePath("VelmarquintUpdater"));
        QFile download(installation.filePath("Update.zip"));
        QVERIFY(download.open(QIODevice::WriteOnly));
        download.write("half a download");
        download.close();
        StartupSteps steps = fakeSteps(SplashScreen::InstallUpdate);
        steps.installationFolder.clear();
        // The reason has to come back word for word inside the message.
        steps.installationFolderProblem = "/proc/self/exe cannot be read: No such file or directory";
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        int exitCode = 0;
        {
            const WorkingFolder there(installation.path());
            // Without the change of folder the bait would be out of reach and the checks below
            // would prove nothing.
            QVERIFY(there.changed);
            exitCode = runStartup(steps);
        }

        QCOMPARE(exitCode, 0);
        QVERIFY(started.empty());
        QCOMPARE(int(script.asked.size()), 1);
        QCOMPARE(script.asked[0].title, QString("VelmarquintUpdater not started"));
        QVERIFY2(script.asked[0].text.startsWith(
                     "VelmarquintUpdater could not be started: the program's own folder could not be found "
                     "(/proc/self/exe cannot be read: No such file or directory). Please start Velmarquint again or "
                     "install the update manually"),
                 qPrintable(script.asked[0].text));
        QVERIFY(script.asked[0].text.endsWith("We apologize for the inconvenience!"));
        // The download would have been removed by a recovery in the working folder, and a recovery
        // that found something to report would have left a log.
        QVERIFY(download.exists());
        QVERIFY(!QFile::exists(installation.filePath("updateLog.txt")));
        QVERIFY(download.remove());
    }

    // The folder is that of the program's own file, wherever it was started from.
    void itsFolderIsThatOfItsOwnFile()
    {
        // The working folder is moved away from the program, so a result taken from it would
        // differ from the one expected.
        QTemporaryDir elsewhere;
        const WorkingFolder there(elsewhere.path());
        QVERIFY(there.changed);
        const StartupSteps steps = StartupSteps::standard();
        // On Linux /proc/self/exe is a link to the running program's file, here the test itself.
        QCOMPARE(steps.installationFolder, QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath());
        QVERIFY(steps.installationFolderProblem.isEmpty());
    }

    void releaseNotesOncePerVersion_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<float>("storedAfter");
        // Nothing is stored on a first start: the notes are shown and the version recorded.
        QTest::addRow("none") << QVariant() << true << programVersion;
        QTest::addRow("1.2") << QVariant(1.2f) << true << programVersion;
        QTest::addRow("1.20205") << QVariant(programVersion) << false << programVersion;
        // A newer stored version, as after going back to an older program, is kept and not
        // lowered, so its notes do not come up again after the next update.
        QTest::addRow("1.3") << QVariant(1.3f) << false << 1.3f;
        // Settings files hold text, so a version stored as a string has to count like the number.
        QTest::addRow("1.3 as text") << QVariant("1.3") << false << 1.3f;
        // Comparisons with nan are false, so a plain "stored is older" test would hide the notes
        // for good; such a value counts as nothing stored.
        QTest::addRow("nan as text") << QVariant("nan") << true << programVersion;
    }

    void releaseNotesOncePerVersion()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, shown);
        QFETCH(float, storedAfter);
        // An invalid QVariant marks the row where the setting is to be absent, not empty.
        if (stored.isValid())
            QSettings("Morvath", "Velmarquint").setValue("releaseNoteVersion", stored);

        HttpStub host;
        host.response.body = "<html><body>Notes</body></html>";
        Prompter::Script script;
        bool pageRequested = false;
        if (shown)
            script.act([&](QDialog* dialog) {
                auto* view = dialog->findChild<QWebView*>("webView");
                QSignalSpy loaded(view, &QWebView::loadFinished);
                loaded.wait(5000);
                pageRequested = !host.requests.empty() && host.requests[0].path == "/changeLogContent.php";
                return QVariant(int(QDialog::Rejected));
            });
        showReleaseNotesOnce(host.url());
        QVERIFY(script.allAnswered());
        QCOMPARE(int(script.asked.size()), shown ? 1 : 0);
        if (shown) {
            QCOMPARE(script.asked[0].title, QString("Velmarquint - Release Notes"));
            QVERIFY(pageRequested);
        }
        // Closing the dialog with Rejected still records the version, so having been shown is what
        // counts.
        QCOMPARE(QSettings("Morvath", "Velmarquint").value("releaseNoteVersion").toFloat(), storedAfter);

        showReleaseNotesOnce(host.url()); // never twice for one version
        // The count has not moved; the script has no answer left, so a second dialog would fail
        // the test as well.
        QCOMPARE(int(script.asked.size()), shown ? 1 : 0);
    }
};

// The main window and the web view need the QApplication made here, which also has to exist before
// mainWindow() can list the windows.
QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
