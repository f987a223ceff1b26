#include "app/CrashReporter.h"
#include "foundation/dialogs/Prompter.h"
#include "platform/crash_handler.h"
#include "support/HttpStub.h"
#include "support/NameSwap.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>

#include <unistd.h>

namespace {
bool replaceBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QStringList reportsIn(const QString& folder)
{
    return QDir(folder).entryList({"crash-*.txt"}, QDir::Files);
}

// The child's crash. Exempt from the undefined-behaviour sanitizer's null check, which would end the child before
// the signal comes. Kept out of the optimizer's sight of its callers (noipa): inlined, it would be checked there, and
// the write alone may be dropped as it cannot happen.
__attribute__((noipa, no_sanitize("null"))) void writeThroughNull()
{
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}
} // namespace

Q_DECLARE_METATYPE(Intruder)

// A crash in a child process leaves a report; the next start offers it and, with consent, sends it to the host.
class CrashReportTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dataFolder;

    // Runs this program as a child that installs the crash reporter and then writes through a null pointer.
    void crashChild()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", dataFolder.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"--crash"});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), int(SIGSEGV));
    }

private slots:
    void initTestCase() { qputenv("XDG_DATA_HOME", QFile::encodeName(dataFolder.path())); }

    void init()
    {
        // A link there is removed as itself, never followed.
        if (QFileInfo(crashReportFolder()).isSymLink())
            QFile::remove(crashReportFolder());
        QDir(crashReportFolder()).removeRecursively();
    }

    void writeTwoReports()
    {
        QDir().mkpath(crashReportFolder());
        for (const char* name : {"crash-100-1.txt", "crash-200-1.txt"}) {
            QFile file(QDir(crashReportFolder()).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Morvath Velmarquint\n");
        }
    }

    void crashLeavesAReportThatIsSentWithConsent()
    {
        crashChild();
        const QStringList reports = reportsIn(crashReportFolder());
        QCOMPARE(reports.size(), 1);
        QFile file(QDir(crashReportFolder()).filePath(reports[0]));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray report = file.readAll();
        QVERIFY(report.startsWith("Morvath Velmarquint\nVersion: 1.20205\nSignal: 11 (SIGSEGV)\n"));

        HttpStub host;
        Prompter::Script script;
        script.answer(QMessageBox::Yes);
        offerCrashReports(host.url(), 300);
        QCOMPARE(script.asked.at(0).title, QString("Crash Report"));
        QCOMPARE(int(host.requests.size()), 1);
        QCOMPARE(host.requests[0].method, QByteArray("POST"));
        QCOMPARE(host.requests[0].path, QByteArray("/crashReports/crashrprt.php"));
        QCOMPARE(host.requests[0].body, report);
        QVERIFY(reportsIn(crashReportFolder()).isEmpty());
    }

    // What becomes of two waiting reports: declined ones go unsent, ones the host did not take stay for the next
    // start.
    void reportsAfterTheQuestion_data()
    {
        QTest::addColumn<QString>("host"); // "stub": the test's host
        QTest::addColumn<HttpStub::Response>("response");
        QTest::addColumn<int>("answer"); // NoButton: no question
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("reportsLeft");
        QTest::addRow("declined") << "stub" << HttpStub::Response{200, "", false} << int(QMessageBox::No) << 0 << 0;
        QTest::addRow("sent") << "stub" << HttpStub::Response{200, "", false} << int(QMessageBox::Yes) << 2 << 0;
        QTest::addRow("server error") << "stub" << HttpStub::Response{500, "", false} << int(QMessageBox::Yes) << 2
                                      << 2;
        QTest::addRow("stall") << "stub" << HttpStub::Response{200, "", true} << int(QMessageBox::Yes) << 2 << 2;
    }

    void reportsAfterTheQuestion()
    {
        QFETCH(QString, host);
        QFETCH(HttpStub::Response, response);
        QFETCH(int, answer);
        QFETCH(int, requests);
        QFETCH(int, reportsLeft);
        writeTwoReports();
        HttpStub stub;
        stub.response = response;
        Prompter::Script script;
        script.answer(answer);
        offerCrashReports(host == "stub" ? stub.url() : QUrl(host), 300);
        QVERIFY(script.allAnswered());
        QCOMPARE(int(script.asked.size()), 1);
        QVERIFY(script.asked[0].text.contains("2 times"));
        QCOMPARE(int(stub.requests.size()), requests);
        QCOMPARE(reportsIn(crashReportFolder()).size(), reportsLeft);
    }

    // Without a host (the default build) nothing is sent: the reports are offered for deletion or shown in their
    // folder, and whatever is kept is offered again at the next start.
    void reportsWithoutAHost_data()
    {
        QTest::addColumn<int>("answer"); // the index of the button chosen
        QTest::addColumn<int>("reportsLeft");
        QTest::addColumn<bool>("folderShown");
        QTest::addRow("delete") << 0 << 0 << false;
        QTest::addRow("show folder") << 1 << 2 << true;
        QTest::addRow("keep") << 2 << 2 << false;
        QTest::addRow("closed") << -1 << 2 << false;
    }

    void reportsWithoutAHost()
    {
        QFETCH(int, answer);
        QFETCH(int, reportsLeft);
        QFETCH(bool, folderShown);
        writeTwoReports();
        QString shown;
        Prompter::Script script;
        script.answer(answer);
        offerCrashReports(QUrl(), 300, [&shown](const QString& folder) { shown = folder; });
        QCOMPARE(int(script.asked.size()), 1);
        QCOMPARE(script.asked[0].title, QString("Crash Report"));
        QCOMPARE(script.asked[0].text, QString("Velmarquint ended unexpectedly 2 times. Its crash reports are kept in "
                                               "\"%1\".")
                                           .arg(QDir::toNativeSeparators(crashReportFolder())));
        QCOMPARE(script.asked[0].options, (QStringList{"Delete", "Show Folder", "Keep"}));
        QCOMPARE(reportsIn(crashReportFolder()).size(), reportsLeft);
        QCOMPARE(shown, folderShown ? crashReportFolder() : QString());

        // The next start asks again about what was kept, and about nothing once the folder is empty.
        Prompter::Script next;
        next.answer(0);
        offerCrashReports(QUrl(), 300, [](const QString&) {});
        QCOMPARE(int(next.asked.size()), reportsLeft > 0 ? 1 : 0);
        QVERIFY(reportsIn(crashReportFolder()).isEmpty());
    }

    // While the question is asked, a report read before it is swapped for something else: what is sent is what was
    // read, the thing put at its name is neither sent nor deleted, and nothing outside changes.
    void aReportSwappedWhileAskedIsNeitherSentNorDeleted_data()
    {
        QTest::addColumn<Intruder>("kind");
        QTest::addColumn<QString>("choice"); // "send", "decline", or "delete" (no host)
        for (const Intruder kind : everyIntruder())
            for (const char* choice : {"send", "decline", "delete"})
                QTest::addRow("%s, %s", intruderName(kind), choice) << kind << QString(choice);
    }

    void aReportSwappedWhileAskedIsNeitherSentNorDeleted()
    {
        QFETCH(Intruder, kind);
        QFETCH(QString, choice);
        const QDir reports(crashReportFolder());
        QVERIFY(reports.mkpath("."));
        const QByteArray first = "Morvath Velmarquint\nVersion: 1.20205\nSignal: 11 (SIGSEGV)\n";
        const QByteArray second = "Morvath Velmarquint\nVersion: 1.20205\nSignal: 6 (SIGABRT)\n";
        QVERIFY(replaceBytes(reports.filePath("crash-100-1.txt"), first));
        QVERIFY(replaceBytes(reports.filePath("crash-200-1.txt"), second));
        QTemporaryDir outside;
        NameSwap swap(outside.filePath("outside"));

        HttpStub stub;
        Prompter::Script script;
        bool swapped = false;
        script.act([&](QDialog*) {
            swapped = swap.put(reports.filePath("crash-100-1.txt"), kind);
            return QVariant(choice == "send" ? int(QMessageBox::Yes) : choice == "decline" ? int(QMessageBox::No) : 0);
        });
        offerCrashReports(choice == "delete" ? QUrl() : stub.url(), 300, [](const QString&) {});
        QVERIFY(swapped);
        QVERIFY(script.allAnswered());
        QCOMPARE(int(script.asked.size()), 1);
        if (choice == "send") {
            QCOMPARE(int(stub.requests.size()), 2);
            QList<QByteArray> bodies;
            for (const auto& request : stub.requests)
                bodies << request.body;
            std::sort(bodies.begin(), bodies.end());
            QCOMPARE(bodies, (QList<QByteArray>{first, second}));
        } else {
            QCOMPARE(int(stub.requests.size()), 0);
        }
        QVERIFY(swap.outsideUntouched());
        QVERIFY(!QFileInfo::exists(reports.filePath("crash-200-1.txt")));
        const QFileInfo left(reports.filePath("crash-100-1.txt"));
        QVERIFY(left.isSymLink() || left.exists());
        QVERIFY(!isRegularFileHolding(left.filePath(), first));
    }

    // A hard link by a report's name (set up before the start, or swapped in for a report) names a file of the
    // user's elsewhere: it is not read nor sent, it stays, and the user is told which it is and why.
    void aHardLinkedReportIsNotReadAndIsTold()
    {
        const QDir reports(crashReportFolder());
        QVERIFY(reports.mkpath("."));
        QTemporaryDir elsewhere;
        const QByteArray theirs = "Morvath Velmarquint\na file of the user's elsewhere\n";
        QVERIFY(replaceBytes(elsewhere.filePath("private.txt"), theirs));
        QVERIFY(::link(QFile::encodeName(elsewhere.filePath("private.txt")).constData(),
                       QFile::encodeName(reports.filePath("crash-100-1.txt")).constData()) == 0);
        const QByteArray report = "Morvath Velmarquint\nVersion: 1.20205\nSignal: 11 (SIGSEGV)\n";
        QVERIFY(replaceBytes(reports.filePath("crash-200-1.txt"), report));

        HttpStub stub;
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        script.answer(QMessageBox::Yes);
        offerCrashReports(stub.url(), 300);
        QVERIFY(script.allAnswered());
        QVERIFY2(script.asked[0].text.contains("crash-100-1.txt: it has another name (a hard link).") &&
                     script.asked[0].text.contains(QDir::toNativeSeparators(crashReportFolder())),
                 qPrintable(script.asked[0].text));
        QCOMPARE(int(stub.requests.size()), 1);
        QCOMPARE(stub.requests[0].body, report);
        QVERIFY(isRegularFileHolding(reports.filePath("crash-100-1.txt"), theirs));
        QVERIFY(isRegularFileHolding(elsewhere.filePath("private.txt"), theirs));
    }

    // A crash-report folder that is a link to another folder is not read, and the user is told; the next start's
    // installation refuses it too, naming the link.
    void aFolderThatIsALinkIsRefusedAndTold()
    {
        QTemporaryDir elsewhere;
        const QByteArray theirs = "Morvath Velmarquint\nnot a report of this folder\n";
        QVERIFY(replaceBytes(elsewhere.filePath("crash-100-1.txt"), theirs));
        QVERIFY(QDir().mkpath(QFileInfo(crashReportFolder()).path()));
        QVERIFY(QFile::link(elsewhere.path(), crashReportFolder()));

        HttpStub stub;
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        offerCrashReports(stub.url(), 300);
        QCOMPARE(int(script.asked.size()), 1);
        QCOMPARE(script.asked[0].text, QString("The crash reports in \"%1\" are not read: "
                                               "Morvath/Velmarquint/crashReports is a symbolic link.")
                                           .arg(crashReportFolder()));
        QCOMPARE(int(stub.requests.size()), 0);

        script.answer(QMessageBox::Ok);
        QVERIFY(!installCrashReporter(stub.url()));
        QCOMPARE(int(script.asked.size()), 2);
        QCOMPARE(script.asked[1].text, QString("crInstall error"));
        QVERIFY2(script.asked[1].title.contains("Morvath/Velmarquint/crashReports is a symbolic link"),
                 qPrintable(script.asked[1].title));
        QCOMPARE(int(stub.requests.size()), 0);
        QVERIFY(isRegularFileHolding(elsewhere.filePath("crash-100-1.txt"), theirs));
        QFile::remove(crashReportFolder());
    }
};

int main(int argc, char** argv)
{
    if (argc == 2 && QByteArray(argv[1]) == "--crash") {
        QCoreApplication application(argc, argv);
        if (!installCrashReporter(QUrl()))
            return 90;
        writeThroughNull();
        return 91;
    }
    QApplication application(argc, argv);
    CrashReportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CrashReportTest.moc"
