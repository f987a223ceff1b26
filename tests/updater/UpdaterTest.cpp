/*
 * Runs the real Updater window against a local HTTP stub and a temporary installation folder, then
 * compares what it leaves: files, log text, boxes, bar values and recorded program starts. The
 * usual path is to build an Installation, give its host an archive with serve(), adjust the result
 * of options(), queue the box answers in a Prompter::Script and call runUpdater(), which returns
 * once the window has closed. The hooks in the options write into the Installation they came from,
 * so it has to outlive the Updater that uses them. Answers and hooks must be in place before the
 * window is shown, because showing it starts the work. Slots ending in "_data" supply the rows for
 * the slot of the same name without that ending.
 */
#include "updater/Updater.h"

#include "FolderListing.h"
#include "StartLeftovers.h"
#include "ZipBuilder.h"
#include "foundation/dialogs/Prompter.h"
#include "platform/pending_delete.h"
#include "support/HttpStub.h"
#include "support/WorkingFolder.h"
#include "updater/recovery/InstallRecovery.h"
#include "updater/recovery/UpdateJournal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QProcess>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Qt Test keeps the values of a row through the meta-type system, so a type used in addColumn or
// QFETCH has to be declared there first. The macro specialises a Qt template and therefore has to
// stand at global scope, before the unnamed namespace opens and before the first use.
Q_DECLARE_METATYPE(std::function<void(const QString&)>)
Q_DECLARE_METATYPE(std::function<void(const std::string&)>)
Q_DECLARE_METATYPE(QVector<ZipBuilder::Entry>)
Q_DECLARE_METATYPE(std::function<void(Updater::Options&)>)

namespace {

// How long a wait may take before the test counts it as a hang: far beyond what a loaded machine needs.
constexpr int hangGuardMs = 120000;

// Only the beginning of the message, for comparison with startsWith. It names the stub's host, so
// failedDownloadsInstallNothing applies it just when the row's host is the stub; the end of the
// message is checked there by itself.
const QString downloadFailureStart = "A connection to 127.0.0.1 could not be established. Please make sure that "
                                     "VelmarquintUpdater has sufficient permissions for internet access";

// An installation with the main program and its library, the local web host, and the Updater's seams: the pauses
// it makes and the programs it starts are recorded, never made or started.
struct Installation
{
    // The files outside hold "outside " and their own name, for example "outside victim", without
    // a line break. A test that links one of the Updater's files to them can therefore recognise
    // that text when it turns up inside the installation.
    Installation()
    {
        writeFile("Velmarquint", "old program", 0755);
        QDir(path()).mkdir("lib");
        writeFile("lib/libTallyforge.so", "old library", 0644);
        // The decoy folder holds a file with the library's name. When a test swaps "lib" for a
        // link to this folder, "lib/libTallyforge.so" still resolves, so an Updater that followed
        // the link would find a file to replace and outsideListing() would change.
        QDir(outside.path()).mkdir("decoy");
        for (const char* name : {"victim", "decoy/libTallyforge.so"}) {
            QFile file(outside.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("outside ") + name);
        }
    }

    QString path() const { return folder.path(); }
    std::string outsidePath(const QString& name) const { return outside.filePath(name).toStdString(); }
    // A tree beside the installation, on the same file system: nothing the Updater does may change it.
    std::string outsideListing() const { return folderListing(outside.path().toStdString()); }
    std::string file(const QString& name) const { return QDir(path()).filePath(name).toStdString(); }
    // The parent folder has to exist, since opening a file does not make it. The mode is set by
    // chmod after the file is closed, because the mode a new file gets at creation depends on the
    // umask. A failing QVERIFY records the failure and leaves only this helper; the calling test
    // goes on.
    void writeFile(const QString& name, const QByteArray& content, mode_t mode = 0644) const
    {
        QFile out(QDir(path()).filePath(name));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        chmod(file(name).c_str(), mode);
    }
    // A file that cannot be opened gives "<missing>" instead of empty content. A comparison with
    // expected text then fails with a telling value, and an existing but empty file can still be
    // told from one that is not there.
    QByteArray read(const QString& name) const
    {
        QFile in(QDir(path()).filePath(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }
    // QFileInfo::exists follows symbolic links, so a link whose target is gone counts as not
    // there. Use listing() where the presence of the link itself matters.
    bool exists(const QString& name) const { return QFileInfo::exists(QDir(path()).filePath(name)); }
    // Without the log and the Updater's lock, which stays.
    std::string listing() const { return folderListing(path().toStdString(), {"updateLog.txt", ".vq-update-lock"}); }

    // The archive the web host answers with.
    void serve(const std::vector<ZipBuilder::Entry>& entries,
               const std::function<void(const std::string&)>& damage = {})
    {
        // The archive is built in the staging folder, so it appears neither in the installation's
        // listing nor in the one of the tree outside. `damage` gets the path of the finished file
        // and may change its bytes before they are read back.
        const std::string built = QDir(staging.path()).filePath("built.zip").toStdString();
        QVERIFY(ZipBuilder::write(built, entries));
        if (damage)
            damage(built);
        // Only the body is set; status, stalling and delivery keep what the test gave them. The
        // bytes are taken into memory here, so serve() has to come before the request, and a later
        // change of the built file has no effect.
        host.response.body = QByteArray::fromStdString(ZipBuilder::readBytes(built));
    }

    // The hooks made here capture `this`: the Installation must neither move nor end before the
    // last Updater that uses the options. Tests change single fields of the result afterwards, and
    // two calls give two sets of options that record into the same vectors.
    Updater::Options options()
    {
        Updater::Options options;
        options.installationFolder = path();
        options.host = host.url();
        // Far above any pause a busy machine makes: only the rows about a server that stops set a short one.
        options.transferTimeoutMs = 60000;
        // Nothing sleeps here. The duration is recorded first, so onPause gets a count that starts
        // at 1: the first pause of a run calls it with 1, the fourth with 4. A test can thereby
        // change the conditions between two attempts.
        options.pause = [this](std::chrono::milliseconds duration) {
            pauses.push_back(duration);
            if (onPause)
                onPause(static_cast<int>(pauses.size()));
        };
        // An entry holds the program and then the working folder, the form mainProgramStart()
        // returns, so the two can be compared directly. startSucceeds is read at the time of the
        // call and may still be changed after options() has returned.
        options.startProgram = [this](const QString& program, const QString& workingFolder) {
            starts.push_back({program, workingFolder});
            return startSucceeds;
        };
        return options;
    }

    // The three folders are members ahead of the host and the recorders, so they exist when the
    // constructor's body writes into them. QTemporaryDir removes its folder with its content when
    // the Installation ends.
    QTemporaryDir folder;
    QTemporaryDir outside;
    QTemporaryDir staging;
    HttpStub host;
    std::vector<std::chrono::milliseconds> pauses;
    std::function<void(int)> onPause;
    std::vector<QStringList> starts;
    bool startSucceeds = true;
};

// What one run of the Updater showed: the values its bar took after construction and its last action text.
struct RunResult
{
    // Filled from valueChanged, which Qt emits only when the value differs from the one before.
    // The starting value 10 is therefore not in the list, a repeated value appears once, and a bar
    // that never moves gives an empty list.
    QList<int> barValues;
    QString action;
};

// Shows the Updater and runs it until its window has closed; `prepare` sees the window first.
RunResult runUpdater(const Updater::Options& options, const std::function<void(Updater&)>& prepare = {})
{
    // Declared before the Updater and therefore destroyed after it: the connection below writes
    // into this object by reference, and a signal sent while the window is being destroyed still
    // finds it.
    RunResult result;
    Updater updater(options);
    // The bar and the label are found by object name, so renaming them in the window breaks this
    // helper at once. The connection is made, and `prepare` called, before show(), so that not
    // even the first change of the bar is missed.
    auto* bar = updater.findChild<QProgressBar*>("progressBar");
    QObject::connect(bar, &QProgressBar::valueChanged, [&result](int value) { result.barValues << value; });
    if (prepare)
        prepare(updater);
    updater.show();
    // The wait processes events, which is what lets the download, the stub and the window work in
    // this one thread. On a hang there is only a warning and the result so far is returned; the
    // caller's own comparisons then have to fail. The Updater is destroyed on return.
    if (!QTest::qWaitFor([&] { return !updater.isVisible(); }, hangGuardMs))
        qWarning("the Updater did not close");
    result.action = updater.findChild<QLabel*>("actionLabel")->text();
    return result;
}

// An earlier update killed once its renames were recorded, the library about to be replaced.
void libraryAboutToBeReplaced(const Installation& installation)
{
    // Nothing is renamed here. The old library still has its name, the staged copy lies beside it
    // and the set-aside name is free: the state between recording the renames and making the
    // first. begin() comes first because recordRenames() adds to the journal that it starts.
    const std::string folder = installation.path().toStdString();
    installation.writeFile("lib/.vq-update-AAAAAA", "new library");
    QVERIFY(UpdateJournal::begin(folder, {}));
    QVERIFY(UpdateJournal::recordRenames(
        folder, {{"lib/libTallyforge.so", "lib/.vq-update-AAAAAA", "lib/libTallyforge.so_tmp"}}));
}

// The expected entry of Installation::starts: the program with its absolute path, then the
// installation folder as its working folder. Comparing the whole vector with one such entry also
// shows that the program was started exactly once.
QStringList mainProgramStart(const Installation& installation)
{
    return {QDir(installation.path()).filePath("Velmarquint"), installation.path()};
}

// A file system of 1 MiB of its own, where the test may mount one.
struct SmallFileSystem
{
    // Members are initialised in the order of their declaration, so `point` has to stay declared
    // before `mounted`: the mount needs the temporary folder's path. Mounting takes privileges
    // that a test run often lacks; a failure is kept in `mounted`, and the tests then skip.
    explicit SmallFileSystem(const char* options = "size=1m")
        : mounted(mount("tmpfs", QFile::encodeName(point.path()).constData(), "tmpfs", 0, options) == 0)
    {
    }
    ~SmallFileSystem()
    {
        // The body of the destructor runs before the members are destroyed, so the file system is
        // detached before QTemporaryDir removes the folder it was mounted on. MNT_DETACH takes it
        // out of the tree at once, even while some file on it is still open.
        if (mounted)
            umount2(QFile::encodeName(point.path()).constData(), MNT_DETACH);
    }
    // A copy would share the mount point, and the first of the two to end would detach the file
    // system under the other.
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    QString path() const { return point.path(); }

    QTemporaryDir point;
    bool mounted;
};

// A change of the folder that always fails, as a file system that does not offer it fails it.
std::function<bool(const std::string&, const std::string&)> refusedWith(int error)
{
    // errno is set before the refusal is returned, because it is the only way this signature can
    // carry a reason. Nothing on the disk is touched. For example, refusedWith(EPERM) used as
    // changes.link acts like a file system without hard links.
    return [error](const std::string&, const std::string&) {
        errno = error;
        return false;
    };
}

// The length is compared first, since both sizes are unsigned: for "ab" and "_tmp", 2 - 4 would
// wrap to a huge position and compare() would throw. With "/x/Velmarquint_tmp" and "_tmp" only the
// last four characters are compared.
bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of their
// declaration, initTestCase once before the others. A new test has to be a slot in this section,
// or it is compiled and never run.
class UpdaterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // By default Qt asks the application to quit when its last window closes. Here windows
        // close in one test after another while the same application has to go on handling events
        // for the next.
        QApplication::setQuitOnLastWindowClosed(false);
        QLoggingCategory::setFilterRules("velmarquint.updater.debug=false");
    }

    // Holds the fixed properties of the window, then the first request, then what an end without
    // closing leaves. Sizes, texts and object names are exact: the other tests find the widgets by
    // these same names.
    void windowAsTheTableSays()
    {
        Installation installation;
        // A stalled answer keeps the Updater downloading, so the window, the request and the file
        // begun for the download can be looked at without racing the end of the transfer.
        installation.host.response.stall = true;
        Updater::Options options = installation.options();
        options.transferTimeoutMs = 60000;
        {
            Updater updater(options);
            QCOMPARE(updater.objectName(), QString("UpdaterClass"));
            QCOMPARE(updater.windowTitle(), QString("Updater"));
            // An exact comparison: CustomizeWindowHint switches the default decorations off, and
            // what remains is the title, the system menu and the close button. An added minimise
            // or maximise hint would fail here.
            QCOMPARE(updater.windowFlags(), Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
            // The same value for size, minimum and maximum means that the window cannot be
            // resized.
            QCOMPARE(updater.size(), QSize(326, 80));
            QCOMPARE(updater.minimumSize(), QSize(326, 80));
            QCOMPARE(updater.maximumSize(), QSize(326, 80));
            QVERIFY(updater.styleSheet().startsWith("#centralWidget,#UpdaterClass\n{\n\tbackground:qlineargradient("));
            QCOMPARE(updater.centralWidget()->objectName(), QString("centralWidget"));

            auto* label = updater.findChild<QLabel*>("label");
            auto* bar = updater.findChild<QProgressBar*>("progressBar");
            auto* action = updater.findChild<QLabel*>("actionLabel");
            QVERIFY(label && bar && action);
            QCOMPARE(label->text(), QString("Update is being installed..."));
            QCOMPARE(action->text(), QString("Downloading..."));
            QCOMPARE(bar->geometry(), QRect(10, 30, 311, 23));
            // The bar stands at 10 before any report has arrived. The rows about progress that
            // cannot be computed expect this value again, since such a report leaves the bar
            // alone.
            QCOMPARE(bar->value(), 10);
            QCOMPARE(bar->minimum(), 0);
            QCOMPARE(bar->maximum(), 100);
            QVERIFY(!bar->isTextVisible());
            // The labels keep their places and get at least their measures, more where the font needs it; the action
            // label rises no higher than the bar's bottom.
            QCOMPARE(label->pos(), QPoint(10, 10));
            QCOMPARE(action->x(), 10);
            // QRect::bottom() is the last row inside the rectangle: the bar starts at 30 and is 23
            // high, so its bottom is 30 + 23 - 1 = 52. The action label may therefore start
            // anywhere from 53 to 60.
            QVERIFY(action->y() <= 60 && action->y() > bar->geometry().bottom());
            for (QLabel* text : {label, action}) {
                QVERIFY(text->width() >= text->sizeHint().width());
                QVERIFY(text->height() >= 13);
                // The window is 80 high, so its last visible row is 79. Together with the size
                // hints above this shows that a larger font neither cuts a text off nor pushes it
                // out of the window.
                QVERIFY(text->geometry().bottom() < 80);
            }

            updater.show();
            // The request arrives only while events are processed, so the test waits for it. The
            // count is then compared exactly, to show that the download was asked for once.
            QVERIFY(QTest::qWaitFor([&] { return !installation.host.requests.empty(); }, hangGuardMs));
            QCOMPARE(installation.host.requests.size(), size_t(1));
            QCOMPARE(installation.host.requests[0].method, QByteArray("GET"));
            QCOMPARE(installation.host.requests[0].path, QByteArray("/Downloadables/Update.zip"));
            QVERIFY(installation.exists("Update.zip"));
            // hide() rather than close(): closing is the user's cancellation, after which the main
            // program is started, as closingCancelsTheDownload shows. Here the end of the block
            // destroys the Updater in the middle of the download.
            updater.hide();
        }
        // Ended without closing (the process ends): the download is dropped with its file, nothing is started.
        QVERIFY(!installation.exists("Update.zip"));
        QVERIFY(installation.starts.empty());
    }

    // The plain successful run, from the download to the start of the new program. No answer is
    // queued in the script because no box is expected.
    void installsTheDownloadedArchive()
    {
        Installation installation;
        // Large enough to arrive in several parts.
        const std::string program = "new program" + ZipBuilder::noisyText(2000000);
        installation.serve({ZipBuilder::file("Velmarquint", program, S_IFREG | 0755)});
        Prompter::Script script;
        const RunResult result = runUpdater(installation.options());

        QVERIFY(script.asked.empty());
        // The whole log is compared, so it also fixes the order of the steps: the entry is
        // extracted completely, the old file gets its set-aside name, the new one takes its place,
        // and only then is the old copy marked for deletion. A changed wording or order fails
        // here.
        QCOMPARE(installation.read("updateLog.txt"), QByteArray("Start extracting files...\n"
                                                                "Extracting Velmarquint...\n"
                                                                "\tExtracting successful. Number of attempts: 1\n"
                                                                "Installing Velmarquint...\n"
                                                                "\tFile does exist already.\n"
                                                                "\tCheck for temporary file: Velmarquint_tmp\n"
                                                                "\tTemporary file does not exist already.\n"
                                                                "\tVelmarquint could be renamed to Velmarquint_tmp.\n"
                                                                "\tVelmarquint could be put in place.\n"
                                                                "\tVelmarquint_tmp could be marked for deletion at "
                                                                "system start.\n"
                                                                "Update installed.\n"));
        QCOMPARE(installation.read("Velmarquint"), QByteArray::fromStdString(program));
        QCOMPARE(QFileInfo(QDir(installation.path()).filePath("Velmarquint")).permissions() & QFileDevice::ExeOwner,
                 QFileDevice::ExeOwner);
        // The old program is still there under its set-aside name after a successful update. The
        // list names it, relative to the installation folder, for the next start to delete.
        QCOMPARE(installation.read("Velmarquint_tmp"), QByteArray("old program"));
        QCOMPARE(installation.read(platform::pendingDeleteListName), QByteArray("Velmarquint_tmp\n"));
        QVERIFY(!installation.exists("Update.zip"));
        QCOMPARE(installation.starts, std::vector<QStringList>{mainProgramStart(installation)});
        QVERIFY(QDir::isAbsolutePath(installation.starts[0][0]));

        // The size is announced: the bar follows received x 90 / total, then installs at 92 and ends at 100.
        QVERIFY(result.barValues.size() >= 3);
        // The last three values are fixed: 90 for the complete download, 92 for the start of the
        // installation and 100 for its end. How many values come before them depends on how the
        // body was split on its way.
        QCOMPARE(result.barValues.mid(result.barValues.size() - 3), (QList<int>{90, 92, 100}));
        const QList<int> downloading = result.barValues.mid(0, result.barValues.size() - 3);
        // 90 is reached only when everything has arrived, and valueChanged does not repeat a
        // value, so the earlier ones stay below it. They may begin at 0, because the first report
        // can move the bar back from its starting value of 10.
        QVERIFY(
            std::all_of(downloading.begin(), downloading.end(), [](int value) { return value >= 0 && value < 90; }));
        QCOMPARE(result.action, QString("Finished..."));
    }

    // The rows give the number of bytes received, the announced total and the expected bar value,
    // beginning with a bar at 10. Expected values of 10 mean that the report was ignored.
    void progressIsReceivedTimes90OverTotal_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("bar");
        QTest::addRow("first report moves the bar back") << qint64(0) << qint64(1000) << 0;
        QTest::addRow("half") << qint64(500) << qint64(1000) << 45;
        QTest::addRow("whole") << qint64(1000) << qint64(1000) << 90;
        // 2 x 90 / 3 = 60. Dividing before multiplying in whole numbers would give 0, so the row
        // also fixes the order of the calculation.
        QTest::addRow("thirds") << qint64(2) << qint64(3) << 60;
        // 1111 x 90 / 1000 = 99.99, which is cut to 99 and not rounded to 100. More than the
        // announced total has arrived, but the result still fits the bar's range.
        QTest::addRow("truncated") << qint64(1111) << qint64(1000) << 99;
        // 44.99999797 exactly; single precision rounds it to 45 before the truncation.
        QTest::addRow("single precision") << qint64(11064336) << qint64(22128673) << 45;
        // Qt reports a total of -1 while the size is unknown. This total and the 0 in the next row
        // give no usable fraction, so both reports leave the bar where it was.
        QTest::addRow("size not announced") << qint64(5000) << qint64(-1) << 10;
        QTest::addRow("size zero") << qint64(5) << qint64(0) << 10;
        // 2000 x 90 / 1000 = 180 lies beyond the bar's maximum of 100, and the bar stays at 10
        // instead of being set to its end.
        QTest::addRow("beyond the bar") << qint64(2000) << qint64(1000) << 10;
        // The result is far larger than an int can hold. It has to be recognised as out of range
        // before it is converted, because converting such a floating-point value to int is
        // undefined in C++.
        QTest::addRow("beyond any number") << std::numeric_limits<qint64>::max() << qint64(1) << 10;
    }

    void progressIsReceivedTimes90OverTotal()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(int, bar);
        Installation installation;
        installation.host.response.stall = true;
        Updater::Options options = installation.options();
        options.transferTimeoutMs = 60000;
        Updater updater(options);
        // The slot is called by its name with the row's numbers, so no real transfer is needed and
        // any ratio can be tried. The call runs directly in this thread, and no events are
        // processed between it and the comparison, so no report from the stub can interfere.
        QVERIFY(QMetaObject::invokeMethod(&updater, "updateDataReadProgress", Q_ARG(qint64, received),
                                          Q_ARG(qint64, total)));
        QCOMPARE(updater.findChild<QProgressBar*>("progressBar")->value(), bar);
    }

    void unknownSizeLeavesTheBarAt10UntilTheEnd()
    {
        Installation installation;
        const std::string program = "new program" + ZipBuilder::noisyText(2000000);
        installation.serve({ZipBuilder::file("Velmarquint", program, S_IFREG | 0755)});
        // Without a length in the answer, the reports during the transfer carry no total and fall
        // under the row "size not announced" above. The body is as large as in
        // installsTheDownloadedArchive, so there are parts whose reports could have moved the bar.
        installation.host.delivery.announceLength = false;
        Prompter::Script script;
        const RunResult result = runUpdater(installation.options());
        // Qt reports the size once the whole body is there: the bar moves only then.
        QCOMPARE(result.barValues, (QList<int>{90, 92, 100}));
        QCOMPARE(installation.read("Velmarquint"), QByteArray::fromStdString(program));
    }

    // A row consists of the answer, the way it is delivered, the host, the number of requests the
    // stub should see, a change to the options and the beginning of the message. The rows cover
    // connections that never gave an archive and downloads that broke off.
    void failedDownloadsInstallNothing_data()
    {
        QTest::addColumn<HttpStub::Response>("response");
        QTest::addColumn<HttpStub::Delivery>("delivery");
        QTest::addColumn<QUrl>("host");
        QTest::addColumn<int>("requests");
        QTest::addColumn<std::function<void(Updater::Options&)>>("tune");
        QTest::addColumn<QString>("told"); // how the message begins; empty: no connection could be made

        // The bytes of an intact archive, made once and copied into the rows that need them. The
        // lambda's temporary folder is removed when it returns, so the bytes have to be read
        // before that.
        const QByteArray archive = [] {
            QTemporaryDir staging;
            const std::string path = QDir(staging.path()).filePath("a.zip").toStdString();
            ZipBuilder::write(path, {ZipBuilder::file("Velmarquint", ZipBuilder::noisyText(200000), S_IFREG | 0755)});
            return QByteArray::fromStdString(ZipBuilder::readBytes(path));
        }();
        // An empty URL stands for the stub: the test replaces options.host only when the row's URL
        // is not empty. The stub of a row does not exist yet while the table is being built, so
        // its port cannot be given here.
        const QUrl stub; // the local web host
        const HttpStub::Delivery whole;
        const std::function<void(Updater::Options&)> asIs = [](Updater::Options&) {};
        const QString connection;
        const QString notDownloaded = "The update could not be downloaded from 127.0.0.1: ";
        // Formats an amount in the C locale with one decimal, so the expected texts do not depend
        // on the language settings of the machine that runs the test.
        const auto amount = [](qint64 bytes) { return QLocale::c().formattedDataSize(bytes, 1); };

        HttpStub::Response response;
        response.status = 404;
        response.body = "<html>Not found</html>";
        QTest::addRow("not found") << response << whole << stub << 1 << asIs << connection;

        // One response object is reused for the rows. addRow's << copies its current value, so it
        // can be changed freely afterwards, but it has to be reset where a row must not inherit
        // the status or body of the row before.
        response = {};
        response.status = 302;
        HttpStub::Delivery redirect;
        // The target is a path on the same stub, so following the redirect would show as a second
        // request. The expected count of 1 is what proves that it is not followed.
        redirect.headers = "Location: /Downloadables/Other.zip\r\n";
        QTest::addRow("redirect not followed") << response << redirect << stub << 1 << asIs << connection;

        // A port on this machine that nothing listens on any more.
        QTcpServer closed;
        // Port 0 lets the system choose a free port. The number is put into the URL while the
        // server is still listening, because serverPort() returns 0 after close(). Once closed,
        // the port refuses connections.
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const QUrl refusing(QString("http://127.0.0.1:%1").arg(closed.serverPort()));
        closed.close();
        QTest::addRow("connection refused") << response << whole << refusing << 0 << asIs << connection;

        response = {};
        response.body = archive;
        // The length announced is still that of the whole archive, so the shortfall is known
        // exactly and the message can give both amounts.
        HttpStub::Delivery half;
        half.bodyBytesSent = archive.size() / 2;
        QTest::addRow("closed mid-body") << response << half << stub << 1 << asIs
                                         << notDownloaded + "the connection ended before it was complete (" +
                                                amount(half.bodyBytesSent) + " of " + amount(archive.size()) +
                                                " arrived).";

        // Without a length the connection's end is the body's: the archive shows that it is not whole.
        HttpStub::Delivery unannounced = half;
        unannounced.announceLength = false;
        QTest::addRow("closed mid-body, no length") << response << unannounced << stub << 1 << asIs
                                                    << notDownloaded + "the connection ended before it was complete (" +
                                                           amount(half.bodyBytesSent) + " arrived).";
        // Four bytes are too few for any ZIP structure to be complete, and a small amount is given
        // in plain bytes: "4 bytes arrived".
        unannounced.bodyBytesSent = 4;
        QTest::addRow("closed after the archive's first bytes, no length")
            << response << unannounced << stub << 1 << asIs
            << notDownloaded + "the connection ended before it was complete (4 bytes arrived).";
        // A ZIP archive has its directory at its end, so even one missing byte can be noticed
        // although no length was announced. This is the closest that a cut download comes to a
        // whole one.
        unannounced.bodyBytesSent = archive.size() - 1;
        QTest::addRow("closed one byte short, no length")
            << response << unannounced << stub << 1 << asIs
            << notDownloaded + "the connection ended before it was complete (" + amount(archive.size() - 1) +
                   " arrived).";

        // A server that stops is caught by the transfer timeout.
        const std::function<void(Updater::Options&)> shortTimeout = [](Updater::Options& options) {
            // Replaces the 60000 ms from Installation::options(), so that the row ends quickly.
            // The message repeats the value in seconds: 500 ms is told as "0.5 seconds".
            options.transferTimeoutMs = 500;
        };
        // The response still holds the archive from above. With `half` as its delivery, the stub
        // sends half of it and then falls silent without closing the connection, so only the
        // timeout can end the wait.
        response.stall = true;
        QTest::addRow("stalled mid-body")
            << response << half << stub << 1 << shortTimeout
            << notDownloaded + "nothing more arrived for 0.5 seconds (" + amount(half.bodyBytesSent) + " of " +
                   amount(archive.size()) + " arrived).";

        response = {};
        response.stall = true;
        QTest::addRow("no answer") << response << whole << stub << 1 << shortTimeout
                                   << notDownloaded + "nothing more arrived for 0.5 seconds (0 bytes arrived).";

        // The stub is not the host here, so it must see no request, and the message has to name
        // the row's host instead. The address belongs to a range reserved for documentation.
        response = {};
        response.body = archive;
        QTest::addRow("plain http to another host")
            << response << whole << QUrl("http://192.0.2.1") << 0 << asIs << connection;

        // Servers that keep sending, too slowly for the transfer timeout to catch them.
        response = {};
        response.body = archive;
        // Twenty bytes every 20 ms are about 1000 bytes a second. The gaps are far below the
        // transfer timeout, and after the deadline of 600 ms only some 600 bytes can have arrived.
        HttpStub::Delivery trickle;
        trickle.trickleIntervalMs = 20;
        trickle.trickleBytes = 20;
        QTest::addRow("past the deadline") << response << trickle << stub << 1
                                           << std::function<void(Updater::Options&)>([](Updater::Options& options) {
                                                  // A minimum rate of 0 cannot be undercut, so the
                                                  // deadline alone is left to end this download.
                                                  // Without that, the row could end with the message
                                                  // about a slow transfer.
                                                  options.downloadDeadlineMs = 600;
                                                  options.minimumBytesPerSecond = 0;
                                              })
                                           << notDownloaded + "it was not complete after 0.6 seconds (";
        // One byte every 50 ms is 20 bytes a second. Over the window of 300 ms about 6 bytes
        // arrive, where 1000 bytes a second would need 300. The expected text stops at the
        // bracket, since the exact amount depends on timing.
        trickle.trickleIntervalMs = 50;
        trickle.trickleBytes = 1;
        QTest::addRow("below the minimum rate")
            << response << trickle << stub << 1
            << std::function<void(Updater::Options&)>([](Updater::Options& options) {
                   options.rateWindowMs = 300;
                   options.minimumBytesPerSecond = 1000;
               })
            << notDownloaded + "it arrived too slowly: less than 1000 bytes a second over 0.3 seconds (";
    }

    // What went wrong is told: a connection that could not be made, or a download that was cut short, stalled, too
    // slow or not done in time, with how much of it arrived.
    void failedDownloadsInstallNothing()
    {
        QFETCH(HttpStub::Response, response);
        QFETCH(HttpStub::Delivery, delivery);
        QFETCH(QUrl, host);
        QFETCH(int, requests);
        QFETCH(std::function<void(Updater::Options&)>, tune);
        QFETCH(QString, told);

        Installation installation;
        installation.host.response = response;
        installation.host.delivery = delivery;
        // Two names are left out of both listings: the lock, which the run makes and leaves, and
        // "Update.zip", whose absence is checked by itself below.
        const std::string before = folderListing(installation.path().toStdString(), {"Update.zip", ".vq-update-lock"});
        Updater::Options options = installation.options();
        if (!host.isEmpty())
            options.host = host;
        // Applied last, so that a row can override what Installation::options() set, such as the
        // transfer timeout.
        tune(options);

        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        const RunResult result = runUpdater(options);

        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Update failed"));
        const QString hostName = options.host.host();
        // Two kinds of message are told apart. An empty `told` means that no usable connection was
        // made, and the text names the host; otherwise the text starts with the row's own reason,
        // which goes on to say how much arrived. The advice at the end is common to both.
        if (told.isEmpty()) {
            QVERIFY2(script.asked[0].text.startsWith("A connection to " + hostName + " could not be established."),
                     qPrintable(script.asked[0].text));
            if (hostName == "127.0.0.1")
                QVERIFY(script.asked[0].text.startsWith(downloadFailureStart));
        } else {
            QVERIFY2(script.asked[0].text.startsWith(told), qPrintable(script.asked[0].text));
            QVERIFY2(script.asked[0].text.contains(" arrived). Nothing has been installed. Please restart the "
                                                   "application to try again, or install the update manually"),
                     qPrintable(script.asked[0].text));
        }
        QVERIFY(script.asked[0].text.endsWith(" and extracting it to your Velmarquint directory. We apology for the "
                                              "inconvenience."));
        QCOMPARE(int(installation.host.requests.size()), requests);
        QCOMPARE(folderListing(installation.path().toStdString(), {"Update.zip", ".vq-update-lock"}), before);
        QVERIFY(!installation.exists("Update.zip"));
        // A log is begun by the installation, so its absence shows that a failed download never
        // got that far.
        QVERIFY(!installation.exists("updateLog.txt"));
        // The installed version is started after a failed update as well, so the user is not left
        // without a running program.
        QCOMPARE(installation.starts, std::vector<QStringList>{mainProgramStart(installation)});
        // 92 is the value the bar takes as the installation starts. Its absence proves that the
        // incomplete archive was not handed on.
        QVERIFY(!result.barValues.contains(92));
    }

    // Without its own folder (the link to its file unreadable) it says why and installs, removes and starts nothing:
    // never the working folder in its place.
    void noFolderOfItsOwnInstallsAndStartsNothing()
    {
        Installation installation;
        installation.serve({ZipBuilder::file("Velmarquint", "new program", S_IFREG | 0755)});
        // Bait for a fallback to the working folder: a start that took that folder for its own
        // would remove or overwrite this file, and the listing below would differ.
        installation.writeFile("Update.zip", "left by a killed run");
        const std::string before = folderListing(installation.path().toStdString());
        Updater::Options options = installation.options();
        // An empty folder together with a reason is how the options say that the Updater's own
        // folder was not found. The reason appears word for word inside the brackets of the
        // message.
        options.installationFolder.clear();
        options.installationFolderProblem = "/proc/self/exe cannot be read: No such file or directory";
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        RunResult result;
        {
            // The installation is made the working folder around the run, so that a relative path
            // used by mistake would hit exactly the files compared afterwards.
            const WorkingFolder there(installation.path());
            QVERIFY(there.changed);
            result = runUpdater(options);
        }

        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Update failed"));
        QCOMPARE(script.asked[0].text,
                 QString("The update could not be started: the folder of VelmarquintUpdater could not be found "
                         "(/proc/self/exe cannot be read: No such file or directory). Nothing has been installed. "
                         "Please start Velmarquint again."));
        QCOMPARE(result.action, QString("Update failed"));
        QVERIFY(installation.host.requests.empty());
        QVERIFY(installation.starts.empty());
        // Nothing is left out of this comparison: not even the lock file or a log may have been
        // made.
        QCOMPARE(folderListing(installation.path().toStdString()), before);
    }

    // Its folder is the one its own file is in, wherever it was started from.
    void itsFolderIsThatOfItsOwnFile()
    {
        // The process is moved to an unrelated folder before standard() is asked, so an answer
        // derived from the working folder would differ. The link in /proc leads to the running
        // file, here the test program, and its folder is the expected one.
        QTemporaryDir elsewhere;
        const WorkingFolder there(elsewhere.path());
        QVERIFY(there.changed);
        const Updater::Options options = Updater::Options::standard();
        QCOMPARE(options.installationFolder, QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath());
        QVERIFY(options.installationFolderProblem.isEmpty());
    }

    // Closed while a slow server sends: the download stops, nothing is asked or installed, the program starts.
    void closingCancelsTheDownload()
    {
        Installation installation;
        installation.serve({ZipBuilder::file("Velmarquint", ZipBuilder::noisyText(100000), S_IFREG | 0755)});
        // Sending in small parts with pauses leaves time to close the window in the middle of the
        // download.
        installation.host.delivery.trickleIntervalMs = 20;
        const std::string before = folderListing(installation.path().toStdString(), {"Update.zip", ".vq-update-lock"});
        Prompter::Script script;
        Updater updater(installation.options());
        updater.show();
        // Waits until bytes have reached the disk, so that the cancellation has a begun file to
        // remove and not just a request to drop.
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(QDir(installation.path()).filePath("Update.zip")).size() > 0; },
                                hangGuardMs));
        // close() returns true only when the window accepted the closing, so a running download
        // must not refuse it or ask back.
        QVERIFY(updater.close());
        QVERIFY(script.asked.empty());
        // `before` was taken without "Update.zip", but listing() does not leave that name out. The
        // two are equal only if the partial download has been removed.
        QCOMPARE(installation.listing(), before);
        QCOMPARE(installation.starts, std::vector<QStringList>{mainProgramStart(installation)});
    }

    // Closed while the archive is being checked or its entries extracted: the installation stops before anything is
    // replaced.
    void closingWhileInstallingCancelsTheInstallation_data()
    {
        // The log's end shows how far the run got. Cancelled during the check, nothing had been
        // extracted and no entry is named; cancelled during the extraction, the entry being
        // written is still finished and reported before the staged copies are removed.
        QTest::addColumn<bool>("duringTheCheck");
        QTest::addColumn<QByteArray>("logEnd");
        QTest::addRow("during the check") << true
                                          << QByteArray("Start extracting files...\n"
                                                        "Update cancelled. Nothing has been installed.\n");
        QTest::addRow("during the extraction")
            << false
            << QByteArray("Extracting lib/libTallyforge.so...\n"
                          "\tExtracting successful. Number of attempts: 1\n"
                          "Update cancelled: the extracted files have been removed. Nothing has been installed.\n");
    }

    void closingWhileInstallingCancelsTheInstallation()
    {
        QFETCH(bool, duringTheCheck);
        QFETCH(QByteArray, logEnd);
        Installation installation;
        installation.serve({ZipBuilder::file("Velmarquint", "new program", S_IFREG | 0755),
                            ZipBuilder::file("lib/libTallyforge.so", "new library"),
                            ZipBuilder::file("plugins/a.so", "plugin")});
        const std::string before = installation.listing();
        Updater::Options options = installation.options();
        // The write hook closes the windows from within the extraction of the second entry. The
        // content is short enough to be compared as one piece. The write itself is then carried
        // out, so the entry succeeds and the cancellation takes effect before the third entry.
        options.write = [duringTheCheck](int file, const char* data, std::size_t length) {
            if (!duringTheCheck && std::string(data, length) == "new library")
                for (QWidget* window : QApplication::topLevelWidgets())
                    window->close();
            // A short write counts as a failure: the hook reports success only when the whole
            // length was written. The cast is needed because write() returns a signed value, with
            // -1 for an error.
            return write(file, data, length) == ssize_t(length);
        };
        // Closed as soon as the installation starts, which the check is the first step of.
        const auto closeAtTheStart = [duringTheCheck](Updater& updater) {
            // 92 marks the start of the installation. The closing is put off with a zero timer and
            // so happens when events are next processed, not inside the bar's signal; the check of
            // the archive has to process events for it to be noticed.
            auto* bar = updater.findChild<QProgressBar*>("progressBar");
            QObject::connect(bar, &QProgressBar::valueChanged, &updater, [&updater, duringTheCheck](int value) {
                if (duringTheCheck && value == 92)
                    QTimer::singleShot(0, &updater, &QWidget::close);
            });
        };
        Prompter::Script script;
        const RunResult result = runUpdater(options, closeAtTheStart);

        QVERIFY(script.asked.empty());
        QVERIFY2(installation.read("updateLog.txt").endsWith(logEnd), installation.read("updateLog.txt").constData());
        // Entries were already staged in the second row, including a new folder for the plugin.
        // The equal listing shows that the staged copies, the folder and the journal have gone
        // again.
        QCOMPARE(installation.listing(), before);
        QCOMPARE(result.action, QString("Update aborted"));
        QCOMPARE(installation.starts.size(), size_t(1));
    }

    void archiveWithoutEntries_data()
    {
        // Both bodies arrive completely with a successful status, so the download itself is fine.
        // An archive without entries and a page that is no archive at all then lead to the same
        // box.
        QTest::addColumn<QByteArray>("body");
        QTemporaryDir staging;
        const std::string empty = QDir(staging.path()).filePath("empty.zip").toStdString();
        ZipBuilder::write(empty, {});
        QTest::addRow("empty archive") << QByteArray::fromStdString(ZipBuilder::readBytes(empty));
        QTest::addRow("error page") << QByteArray("<html><body>Maintenance</body></html>");
    }

    void archiveWithoutEntries()
    {
        QFETCH(QByteArray, body);
        Installation installation;
        // Set directly and not through serve(), because the body need not be an archive.
        installation.host.response.body = body;
        const std::string before = installation.listing();
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        const RunResult result = runUpdater(installation.options());
        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Iteration Failed"));
        QCOMPARE(script.asked[0].text, QString("Could not iterate to first file in update package."));
        QCOMPARE(installation.read("updateLog.txt"), QByteArray("Start extracting files...\n"));
        // The bar stops at 92: the installation was begun, but 100 is kept for a finished one.
        QCOMPARE(result.barValues.last(), 92);
        QCOMPARE(result.action, QString("Update failed"));
        QCOMPARE(installation.listing(), before);
        QCOMPARE(installation.starts.size(), size_t(1));
    }

    // Each hostile archive starts with a good entry: nothing of an archive is written before all of it is checked.
    void hostileArchivesAreRefused_data()
    {
        // A row holds the entries, a change to the finished archive, a change to the installation
        // before the run, the entry's name as the message shows it, and the reason. The shown name
        // can differ from the stored one, because unprintable characters are escaped and
        // backslashes appear as slashes.
        QTest::addColumn<QVector<ZipBuilder::Entry>>("entries");
        QTest::addColumn<std::function<void(const std::string&)>>("damage");
        QTest::addColumn<std::function<void(const QString&)>>("prepare");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("reason");

        const ZipBuilder::Entry good = ZipBuilder::file("Velmarquint", "new program", S_IFREG | 0755);
        const std::function<void(const std::string&)> intact;
        const std::function<void(const QString&)> asItIs = [](const QString&) {};
        // For archives that can be built as they are and need no special installation. The
        // offending entry comes second, after one that could be installed, so an Updater that
        // wrote while it was still checking would have replaced the program.
        const auto hostile = [&](const char* row, const ZipBuilder::Entry& entry, const QString& shown,
                                 const QString& reason) {
            QTest::addRow("%s", row) << QVector<ZipBuilder::Entry>{good, entry} << intact << asItIs << shown << reason;
        };
        const QString dotDot = "has a \"..\" component in its name";

        hostile("absolute", ZipBuilder::file("/tmp/evil", "x"), "/tmp/evil", "has an absolute name");
        hostile("absolute with backslash", ZipBuilder::file("\\evil", "x"), "/evil", "has an absolute name");
        hostile("drive letter", ZipBuilder::file("C:\\evil.txt", "x"), "C:/evil.txt", "has a name with a drive letter");
        hostile("parent", ZipBuilder::file("../evil.txt", "x"), "../evil.txt", dotDot);
        // Backslashes count as separators too. Without that, the whole name would be a single
        // harmless-looking component on Linux and its ".." parts would go unnoticed.
        hostile("parent with backslashes", ZipBuilder::file("lib\\..\\..\\evil", "x"), "lib/../../evil", dotDot);
        hostile("parent folder entry", ZipBuilder::folder("../evil/"), "../evil/", dotDot);
        hostile("current", ZipBuilder::file("./evil.txt", "x"), "./evil.txt", "has a \".\" component in its name");
        hostile("empty component", ZipBuilder::file("lib//evil.txt", "x"), "lib//evil.txt",
                "has an empty component in its name");
        hostile("empty name", ZipBuilder::file("", "x"), "", "has an empty name");
        // The message shows the byte as the four characters \x01. In the next row a line break
        // becomes \x0A, so a name cannot add lines of its own to the log.
        hostile("control character", ZipBuilder::file("evil\x01.txt", "x"), "evil\\x01.txt",
                "has a control character in its name");
        hostile("line break", ZipBuilder::file("evil\n.txt", "x"), "evil\\x0A.txt",
                "has a control character in its name");
        hostile("outside ASCII", ZipBuilder::file("\xc3\xa9vil.txt", "x"), "\\xC3\\xA9vil.txt",
                "has a character outside ASCII in its name");
        // 300 characters exceed the limit of 259. The message does not repeat the whole name: it
        // shows its first 260 characters followed by dots.
        hostile("name over the buffer", ZipBuilder::file(std::string(300, 'a'), "x"), QString(260, 'a') + "...",
                "has a name longer than 259 characters");
        // 256 characters are within the limit of 259 for a whole name but over the 255 for one
        // component. The row thus reaches the second rule without touching the first, and the name
        // is shown in full.
        hostile("component over the system's limit", ZipBuilder::file(std::string(256, 'b'), "x"), QString(256, 'b'),
                "has a name component longer than 255 characters");
        hostile("symbolic link", ZipBuilder::symbolicLink("plugins", "/etc"), "plugins", "is a symbolic link");
        // The list says which files a later start deletes. An archive that brought its own could
        // choose those files, so the name is refused whatever the content; the same goes for the
        // journal below, which steers the undoing of an update.
        hostile("pending-delete list", ZipBuilder::file("pendingDeletes.txt", "../../etc/passwd_tmp\n"),
                "pendingDeletes.txt", "has a name the Updater keeps for its own files");
        hostile("journal", ZipBuilder::file(".vq-update-journal", "renames\t0\n"), ".vq-update-journal",
                "has a name the Updater keeps for its own files");
        hostile("encrypted", ZipBuilder::encryptedFile("secret.txt", "x", "password"), "secret.txt", "is encrypted");

        QTest::addRow("NUL in the name") << QVector<ZipBuilder::Entry>{good, ZipBuilder::file("evil#nul.txt", "x")}
                                         << std::function<void(const std::string&)>([](const std::string& path) {
                                                // The archive is built with "#" in the place of the
                                                // NUL and patched afterwards. The length 8 has to be
                                                // given, because a std::string made from the bare
                                                // literal would end at the NUL. Both texts are 8
                                                // bytes long, so the offsets inside the archive stay
                                                // right.
                                                ZipBuilder::patch(path, "evil#nul", std::string("evil\0nul", 8));
                                            })
                                         << asItIs << "evil\\x00nul.txt"
                                         << "has a NUL character in its name";
        QTest::addRow("below a link in the folder")
            << QVector<ZipBuilder::Entry>{good, ZipBuilder::file("plugins/evil.so", "x")} << intact
            << std::function<void(const QString&)>([](const QString& folder) {
                   // The link leads to another folder within the same installation. Even that is
                   // refused: what counts is that a component of the path is a link, not where it
                   // points.
                   QDir(folder).mkdir("elsewhere");
                   QFile::link(QDir(folder).filePath("elsewhere"), QDir(folder).filePath("plugins"));
               })
            << "plugins/evil.so"
            << "lies below the symbolic link \"plugins\" in the installation folder";
        // For entries that cannot be installed together. Most pairs come in both orders, since the
        // conflict has to be found whichever is read first; the message is about the later of the
        // two.
        const auto clash = [&](const char* row, std::initializer_list<ZipBuilder::Entry> entries, const QString& shown,
                               const QString& reason) {
            QTest::addRow("%s", row) << QVector<ZipBuilder::Entry>(entries) << intact << asItIs << shown << reason;
        };
        clash("file, then below it", {good, ZipBuilder::file("clash", "x"), ZipBuilder::file("clash/inner.txt", "y")},
              "clash/inner.txt", "lies below \"clash\", which the archive also holds as a file");
        clash("below, then the file", {good, ZipBuilder::file("clash/inner.txt", "y"), ZipBuilder::file("clash", "x")},
              "clash", "is a file, but the archive also holds \"clash\" as a folder");
        clash("folder entry, then the file", {good, ZipBuilder::folder("clash/"), ZipBuilder::file("clash", "x")},
              "clash", "is a file, but the archive also holds \"clash\" as a folder");
        clash("file, then the folder entry", {good, ZipBuilder::file("clash", "x"), ZipBuilder::folder("clash/")},
              "clash/", "is a folder, but the archive also holds \"clash\" as a file");
        clash("the same file twice", {good, good}, "Velmarquint", "appears twice in the archive");
        // A replaced file is first renamed to its own name with "_tmp" added. An entry of that
        // name, or a folder of that name with something in it, would compete with the old copy for
        // the same place.
        const QString asideOfTheProgram =
            "uses \"Velmarquint_tmp\", the name \"Velmarquint\" is set aside under while the archive replaces it";
        clash("a file's set-aside name after it", {good, ZipBuilder::file("Velmarquint_tmp", "x")}, "Velmarquint_tmp",
              asideOfTheProgram);
        clash("a folder of that name after it", {good, ZipBuilder::file("Velmarquint_tmp/a.txt", "x")},
              "Velmarquint_tmp/a.txt", asideOfTheProgram);
        // "new.txt" is not installed, so this update would not set anything aside for it. The pair
        // is refused all the same: the rule looks at the names in the archive alone.
        clash("a file's set-aside name before it",
              {good, ZipBuilder::file("new.txt_tmp", "x"), ZipBuilder::file("new.txt", "y")}, "new.txt",
              "is set aside under \"new.txt_tmp\" when it is replaced, a name the archive also uses");
        // The file called "Updater" is set aside with "_oldTmp" and not with "_tmp", so its
        // reserved name has to be checked separately.
        clash("the former Updater's set-aside name",
              {good, ZipBuilder::file("Updater", "x"), ZipBuilder::file("Updater_oldTmp", "y")}, "Updater_oldTmp",
              "uses \"Updater_oldTmp\", the name \"Updater\" is set aside under while the archive replaces it");
        // Here the entry conflicts with the installation and not with the archive. The README is
        // written into the folder before the run, since the standard Installation has no such
        // file.
        const auto installed = [&](const char* row, const ZipBuilder::Entry& entry, const QString& shown,
                                   const QString& reason) {
            QTest::addRow("%s", row) << QVector<ZipBuilder::Entry>{good, entry} << intact
                                     << std::function<void(const QString&)>([](const QString& folder) {
                                            QFile readme(QDir(folder).filePath("README.txt"));
                                            readme.open(QIODevice::WriteOnly);
                                            readme.write("old readme");
                                        })
                                     << shown << reason;
        };
        installed("below an installed file", ZipBuilder::file("README.txt/inner.txt", "x"), "README.txt/inner.txt",
                  "lies below \"README.txt\", which is a file in the installation folder");
        installed("deep below an installed file", ZipBuilder::folder("README.txt/a/"), "README.txt/a/",
                  "lies below \"README.txt\", which is a file in the installation folder");
        // "lib" is a folder that the Installation's constructor makes, so this row does not depend
        // on the README.
        installed("file over an installed folder", ZipBuilder::file("lib", "x"), "lib",
                  "would replace the folder \"lib\" in the installation folder");
        installed("folder over an installed file", ZipBuilder::folder("README.txt/"), "README.txt/",
                  "is a folder, but \"README.txt\" is a file in the installation folder");
        // The archive does not contain "README.txt" itself. The name is refused because a later
        // update that replaces the installed file would need it.
        installed("set-aside name of an installed file", ZipBuilder::file("README.txt_tmp", "x"), "README.txt_tmp",
                  "uses \"README.txt_tmp\", the name \"README.txt\" in the installation folder is set aside under "
                  "when it is replaced");
        // The entry is stored without compression, so its text can be found and patched inside the
        // archive. The replacement has the same length and differs in the last letter: the
        // archive's structure stays valid, and only the checksum shows the change.
        QTest::addRow("CRC mismatch") << QVector<ZipBuilder::Entry>{good, ZipBuilder::storedFile("lib/libTallyforge.so",
                                                                                                 "new library bytes")}
                                      << std::function<void(const std::string&)>([](const std::string& path) {
                                             ZipBuilder::patch(path, "new library bytes", "new library bytez");
                                         })
                                      << asItIs << "lib/libTallyforge.so"
                                      << "is damaged: it cannot be read completely or its CRC does not match";
        // The damaged entry stands first here, because the helper works on the data of the first
        // entry. The intact program after it must not be installed either.
        QTest::addRow("damaged compressed data")
            << QVector<ZipBuilder::Entry>{ZipBuilder::file("lib/libTallyforge.so", ZipBuilder::noisyText(100000)), good}
            << std::function<void(const std::string&)>(ZipBuilder::damageFirstEntryData) << asItIs
            << "lib/libTallyforge.so"
            << "is damaged: it cannot be read completely or its CRC does not match";
    }

    void hostileArchivesAreRefused()
    {
        QFETCH(QVector<ZipBuilder::Entry>, entries);
        QFETCH(std::function<void(const std::string&)>, damage);
        QFETCH(std::function<void(const QString&)>, prepare);
        QFETCH(QString, entry);
        QFETCH(QString, reason);

        Installation installation;
        // The column type is QVector, the one declared as a meta-type above, while serve() takes a
        // std::vector; hence the conversion.
        installation.serve(std::vector<ZipBuilder::Entry>(entries.begin(), entries.end()), damage);
        // Runs before the listing is taken, so that the links and files it makes count as part of
        // the installation that has to stay unchanged.
        prepare(installation.path());
        const std::string before = installation.listing();

        Prompter::Script script;
        // While the box is up, the window already says what happened.
        QString statusDuringTheBox;
        // act() queues a function in place of a fixed answer. It runs while the box is open, reads
        // the action label from whichever top-level window has one, and returns the button to
        // press.
        script.act([&statusDuringTheBox](QDialog*) {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* status = window->findChild<QLabel*>("actionLabel"))
                    statusDuringTheBox = status->text();
            return QVariant(QMessageBox::Ok);
        });
        const RunResult result = runUpdater(installation.options());

        const QString sentence = "its entry \"" + entry + "\" " + reason + ".";
        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Update failed"));
        QCOMPARE(script.asked[0].text,
                 "The update package cannot be installed: " + sentence + " Nothing has been installed.");
        // The complete log: there is no "Extracting" in it, so the refusal came before the first
        // entry was written. The box and the log share the same sentence, which keeps the two from
        // drifting apart.
        QCOMPARE(QString::fromLatin1(installation.read("updateLog.txt")),
                 "Start extracting files...\nUpdate refused: " + sentence + " Nothing has been installed.\n");
        QCOMPARE(installation.listing(), before);
        QVERIFY(!installation.exists("Update.zip"));
        QCOMPARE(installation.starts, std::vector<QStringList>{mainProgramStart(installation)});
        QCOMPARE(statusDuringTheBox, QString("Update failed"));
        QCOMPARE(result.action, QString("Update failed"));
        QVERIFY(!result.barValues.contains(100));
    }

    // Writes fail until the first pause of the second series: three attempts fail, Retry starts a new series, and its
    // second attempt succeeds.
    void retryStartsANewSeriesOfAttempts()
    {
        // The count in numbers: attempts 1 to 3 fail, each followed by a pause, and the box
        // appears. After Retry the first attempt fails, the fourth pause clears diskFull, and the
        // second attempt succeeds. Hence four pauses of 500 ms and "Number of attempts: 2" in the
        // log, not 5.
        Installation installation;
        installation.serve({ZipBuilder::file("plugins/a.so", "plugin")});
        bool diskFull = true;
        installation.onPause = [&diskFull](int pauses) {
            if (pauses == 4)
                diskFull = false;
        };
        Updater::Options options = installation.options();
        options.write = [&diskFull](int file, const char* data, std::size_t length) {
            // The hook refuses without setting errno, and the box gives its general advice about
            // other processes. Where a test sets ENOSPC, the text speaks of the full disk instead.
            return !diskFull && write(file, data, length) == ssize_t(length);
        };
        Prompter::Script script;
        script.answer(QMessageBox::Retry);
        const RunResult result = runUpdater(options);

        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Uncompressing File Failed"));
        QCOMPARE(script.asked[0].text, QString("File plugins/a.so could not be uncompressed. Please make sure that the "
                                               "file is not opened by another process."));
        QCOMPARE(script.asked[0].options, (QStringList{"Abort", "Retry"}));
        QCOMPARE(installation.pauses, std::vector<std::chrono::milliseconds>(4, 500ms));
        QCOMPARE(installation.read("updateLog.txt"), QByteArray("Start extracting files...\n"
                                                                "Extracting plugins/a.so...\n"
                                                                "\tExtracting successful. Number of attempts: 2\n"
                                                                "Installing plugins/a.so...\n"
                                                                "\tFile does not exist yet.\n"
                                                                "\tplugins/a.so could be put in place.\n"
                                                                "Update installed.\n"));
        QCOMPARE(installation.read("plugins/a.so"), QByteArray("plugin"));
        // Hidden files are included on purpose: staged copies and the journal have names that
        // begin with a dot. Of the Updater's hidden files only the lock may remain, and
        // "Update.zip" has to be gone too.
        QCOMPARE(QDir(installation.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{".vq-update-lock", "Velmarquint", "updateLog.txt"}));
        QCOMPARE(result.action, QString("Finished..."));
    }

    // An entry that cannot be written, after others have been: Abort removes what was extracted, folders made for it
    // included, and the installation is as it was.
    void abortLeavesTheInstallationAsItWas()
    {
        Installation installation;
        installation.serve({ZipBuilder::file("Velmarquint", "new program", S_IFREG | 0755),
                            ZipBuilder::file("lib/libTallyforge.so", "new library"),
                            ZipBuilder::file("plugins/platforms/a.so", "plugin")});
        const std::string before = installation.listing();
        Updater::Options options = installation.options();
        // errno is set before every call, but it matters only where the result is false, which is
        // for the content "plugin" alone. The two entries before it are really written, so Abort
        // has staged copies to remove.
        options.write = [](int file, const char* data, std::size_t length) {
            errno = ENOSPC;
            return std::string(data, length) != "plugin" && write(file, data, length) == ssize_t(length);
        };
        Prompter::Script script;
        script.answer(QMessageBox::Abort);
        const RunResult result = runUpdater(options);

        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(installation.pauses.size(), size_t(3));
        // The third entry is named without a success, and no "Installing" follows: files are
        // replaced only after every entry has been extracted. This is why an abort at this point
        // has nothing to put back.
        QCOMPARE(installation.read("updateLog.txt"),
                 QByteArray("Start extracting files...\n"
                            "Extracting Velmarquint...\n"
                            "\tExtracting successful. Number of attempts: 1\n"
                            "Extracting lib/libTallyforge.so...\n"
                            "\tExtracting successful. Number of attempts: 1\n"
                            "Extracting plugins/platforms/a.so...\n"
                            "Update aborted: the extracted files have been removed. Nothing has been installed.\n"));
        QCOMPARE(installation.listing(), before);
        QCOMPARE(result.action, QString("Update aborted"));
        QVERIFY(!result.barValues.contains(100));
        QVERIFY(!installation.exists("Update.zip"));
        QCOMPARE(installation.starts.size(), size_t(1));
    }

    // An earlier update killed halfway while a folder of the installation was swapped for a link: its journal is kept
    // for a start that finds the folder whole, and a new update installs nothing over it, and says so.
    void anEarlierUpdateNotYetFinishedHoldsTheNextOne()
    {
        Installation installation;
        libraryAboutToBeReplaced(installation);
        // The folder is moved out and a link to it takes its name, so the journal's paths still
        // resolve to the right files, though through the link. The recovery has to refuse because
        // of the link and not because something is missing.
        QVERIFY(QDir().rename(installation.file("lib").c_str(), installation.outsidePath("lib").c_str()));
        QVERIFY(QFile::link(QString::fromStdString(installation.outsidePath("lib")), installation.file("lib").c_str()));
        installation.serve({ZipBuilder::file("Velmarquint", "new program", S_IFREG | 0755)});
        // Taken after the swap and with the journal in place, so the comparison below also shows
        // that the journal and the staged copy have been kept.
        const std::string before = installation.listing();
        const std::string outside = installation.outsideListing();
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        runUpdater(installation.options());

        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Update failed"));
        QCOMPARE(script.asked[0].text, QString("The update could not be installed: an earlier update could not be "
                                               "finished or undone yet, as updateLog.txt says. Nothing has been "
                                               "installed."));
        QCOMPARE(installation.listing(), before);
        QCOMPARE(installation.outsideListing(), outside);
        const QByteArray log = installation.read("updateLog.txt");
        // Two separate messages are expected in the log: this one from the recovery at the start,
        // and at the end the refusal of the new installation.
        QVERIFY2(log.contains("Update journal kept: it names \"lib/libTallyforge.so\", which leads through the "
                              "symbolic link \"lib\". Nothing has been changed; the next start tries again.\n"),
                 log.constData());
        QVERIFY(log.endsWith("Update failed: an earlier update could not be finished or undone yet, as updateLog.txt "
                             "says. Nothing has been installed.\n"));
    }

    // An earlier update killed after its renames began, both copies of its journal damaged since: the Updater removes
    // nothing, downloads nothing, says that the installation needs repair and how, and starts the program.
    void anEarlierUpdateWithADamagedJournalNeedsRepair()
    {
        Installation installation;
        libraryAboutToBeReplaced(installation);
        // Both copies have to be changed, or the intact one could still be used. The new text is
        // as long as the old; it names a staged file that does not exist, while the real one keeps
        // its name.
        for (const char* copy : {".vq-update-journal", ".vq-update-journal.copy"})
            installation.writeFile(copy, installation.read(copy).replace("AAAAAA", "AAAAAB"));
        installation.serve({ZipBuilder::file("Velmarquint", "new program", S_IFREG | 0755)});
        const std::string before = installation.listing();
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        const RunResult result = runUpdater(installation.options());

        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Installation needs repair"));
        QVERIFY2(script.asked[0].text.contains("Please download the full installer of Velmarquint from " +
                                               installation.host.url().toString() +
                                               "/Velmarquint and install it, "
                                               "replacing the folder " +
                                               installation.path() + "."),
                 qPrintable(script.asked[0].text));
        // The decision falls before the download, so the host is not asked at all. The installed
        // program is still started, as the end of the test shows.
        QVERIFY(installation.host.requests.empty());
        QCOMPARE(result.action, QString("Update failed"));
        // The two damaged journals and the staged copy are part of this listing and must still be
        // there: without a readable journal the Updater cannot tell which of the files belong to
        // it.
        QCOMPARE(installation.listing(), before);
        QCOMPARE(installation.starts, std::vector<QStringList>{mainProgramStart(installation)});
    }

    void failureBeforeTheEndKeepsTheInstalledVersion_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("logEnd");
        // The second file cannot be set aside (a folder holds its "_tmp" name): the first, already replaced, is put
        // back.
        QTest::addRow("set-aside name taken")
            << "lib/libTallyforge.so_tmp/kept"
            << "The update could not be installed: lib/libTallyforge.so could not be replaced. The installed version "
               "has been kept as it was."
            << QByteArray("Installing lib/libTallyforge.so...\n"
                          "\tFile does exist already.\n"
                          "\tCheck for temporary file: lib/libTallyforge.so_tmp\n"
                          "\tTemporary file does also exist already.\n"
                          "\tTemporary file could not be deleted.\n"
                          "\tlib/libTallyforge.so could not be renamed to lib/libTallyforge.so_tmp.\n"
                          "\tVelmarquint could be put back.\n"
                          "Update failed: lib/libTallyforge.so could not be replaced. Every file replaced before it "
                          "has been put back.\n");
        // The journal's place is taken by a folder: nothing may be staged without it, so nothing is.
        QTest::addRow("journal's place taken")
            << ".vq-update-journal/kept"
            << "The update could not be installed: the installation folder cannot be written. Nothing has been "
               "installed."
            << QByteArray("Start extracting files...\n"
                          "Update failed: the installation folder cannot be written. Nothing has been installed.\n");
    }

    void failureBeforeTheEndKeepsTheInstalledVersion()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, text);
        QFETCH(QByteArray, logEnd);
        Installation installation;
        // mkpath makes the last component, "kept", a folder as well. The obstacle is therefore a
        // folder that is not empty, which neither a plain removal nor a rename of a file onto its
        // name can get rid of.
        QVERIFY(QDir(installation.path()).mkpath(obstacle));
        installation.serve({ZipBuilder::file("Velmarquint", "new program", S_IFREG | 0755),
                            ZipBuilder::file("lib/libTallyforge.so", "new library"),
                            ZipBuilder::file("docs/new.txt", "new")});
        // Includes the obstacle, so the comparison afterwards also shows that the folder in the
        // way, with what it holds, was left alone.
        const std::string before = installation.listing();
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        const RunResult result = runUpdater(installation.options());

        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Update failed"));
        QCOMPARE(script.asked[0].text, text);
        QVERIFY2(installation.read("updateLog.txt").endsWith(logEnd), installation.read("updateLog.txt").constData());
        QCOMPARE(installation.listing(), before);
        QCOMPARE(result.action, QString("Update failed"));
        QCOMPARE(installation.starts.size(), size_t(1));
    }

    // The last file cannot be renamed into place, and then the program's old copy cannot get its name back: the box
    // says so, the new program stays where it is and its old copy keeps its set-aside name, not listed for deletion,
    // and the journal stays: the next start puts the program back.
    void failureDuringThePutBackIsReported()
    {
        Installation installation;
        const std::string before = installation.listing();
        installation.serve({ZipBuilder::file("Velmarquint", "new program", S_IFREG | 0755),
                            ZipBuilder::file("lib/libTallyforge.so", "new library"),
                            ZipBuilder::file("docs/new.txt", "new")});
        Updater::Options options = installation.options();
        // Two renames are refused: the one that puts the new document in place, which starts the
        // undoing, and the one that would give the program's old copy its name back. The others
        // are really made, so the library can be restored.
        options.changes.rename = [](const std::string& from, const std::string& to) {
            const auto endsWith = [](const std::string& text, const std::string& end) {
                return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
            };
            return !endsWith(to, "/docs/new.txt") && !endsWith(from, "/Velmarquint_tmp") &&
                   std::rename(from.c_str(), to.c_str()) == 0;
        };
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        const RunResult result = runUpdater(options);

        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Update failed"));
        QCOMPARE(script.asked[0].text,
                 QString("The update could not be installed: docs/new.txt could not be replaced, and not every file "
                         "could be put back. Please install the latest version manually; updateLog.txt lists what has "
                         "been changed."));
        // The undoing runs in the reverse order of the installation: the library, replaced last,
        // comes first. The failure at the program would not have stopped the library from being
        // put back.
        QVERIFY(installation.read("updateLog.txt")
                    .endsWith("Installing docs/new.txt...\n"
                              "\tFile does not exist yet.\n"
                              "\tdocs/new.txt could not be put in place.\n"
                              "\tlib/libTallyforge.so could be put back.\n"
                              "\tVelmarquint could not be put back.\n"
                              "Update failed: docs/new.txt could not be replaced, and not every file replaced before "
                              "it could be put back.\n"));
        QCOMPARE(installation.read("Velmarquint"), QByteArray("new program"));
        QCOMPARE(installation.read("Velmarquint_tmp"), QByteArray("old program"));
        QCOMPARE(installation.read("lib/libTallyforge.so"), QByteArray("old library"));
        QVERIFY(!installation.exists("lib/libTallyforge.so_tmp"));
        QVERIFY(!installation.exists("docs"));
        // Listing the old program here would be harmful: the next start would delete the one copy
        // from which the installation can still be restored.
        QVERIFY(!installation.exists(platform::pendingDeleteListName));
        QVERIFY(installation.exists(".vq-update-journal"));
        QCOMPARE(result.action, QString("Update failed"));
        QCOMPARE(installation.starts.size(), size_t(1));

        // Called without the refusing rename, as a later start on a working file system. The kept
        // journal tells it what is left to undo, and the listing then equals the one from before
        // the update.
        recoverInstallation(installation.path().toStdString());
        QCOMPARE(installation.listing(), before);
        QVERIFY(installation.read("updateLog.txt")
                    .endsWith("Resuming an update that was interrupted...\n"
                              "\tVelmarquint could be put back.\n"
                              "Update undone: every file replaced has been put back. Nothing has been installed.\n"));
    }

    // A real file system that fills up half-way through the archive; skipped where none can be mounted.
    void fullFileSystemLeavesTheInstallationAsItWas()
    {
        // Declared before the Installation and the options, so it is unmounted after they have
        // ended. The installation folder of this test lies on this file system; of the
        // Installation object only the host and the recorders are used.
        const SmallFileSystem small;
        if (!small.mounted)
            QSKIP("a small file system cannot be mounted here");
        Installation installation;
        const QString folder = QDir(small.path()).filePath("install");
        QVERIFY(QDir().mkpath(folder + "/lib"));
        for (const char* name : {"Velmarquint", "README.txt", "lib/libTallyforge.so"}) {
            QFile old(QDir(folder).filePath(name));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray("old ") + name);
        }
        // 8 << 20 is 8388608 bytes, eight times the size of the file system. One repeated letter
        // compresses to very little, so the archive itself still fits when it is downloaded there,
        // and the space runs out only while the program is extracted, after the small README.
        installation.serve({ZipBuilder::file("README.txt", "new readme"),
                            ZipBuilder::file("Velmarquint", std::string(8 << 20, 'x'), S_IFREG | 0755)});
        const std::string before = folderListing(folder.toStdString());
        Updater::Options options = installation.options();
        options.installationFolder = folder;
        Prompter::Script script;
        script.answer(QMessageBox::Abort);
        runUpdater(options);

        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Uncompressing File Failed"));
        QCOMPARE(script.asked[0].text,
                 QString("File Velmarquint could not be uncompressed: there is not enough space left on the disk."));
        // The first listing was taken before the run, when neither the log nor the lock existed,
        // so they have to be left out only now.
        QCOMPARE(folderListing(folder.toStdString(), {"updateLog.txt", ".vq-update-lock"}), before);
    }

    void fullDiskIsToldAsSuch_data()
    {
        QTest::addColumn<bool>("newFolder");
        // The step is the call of changes.beforeChange at which the disk is filled, counted from
        // 1; 0 means that no small file system is used and a hook refuses instead. A new change to
        // the folder during the installation shifts these numbers.
        QTest::addColumn<int>("fillAtStep");
        QTest::addColumn<std::function<void(Updater::Options&)>>("tune");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("logEnd");
        const std::function<void(Updater::Options&)> asIs = [](Updater::Options&) {};
        const QString full = "The update could not be installed: there is not enough space left on the disk";
        const QString kept = ". The installed version has been kept as it was. Please make room and start the update "
                             "again.";
        // The journal names the folder to be made: the first bytes it needs are refused.
        QTest::addRow("as the journal starts")
            << true << 1 << asIs << full + ". Please make room and start the update again. Nothing has been installed."
            << QByteArray("Update failed: there is not enough space left on the disk. Nothing has been installed.\n");
        // Nothing but the renames are to be added to an empty journal.
        QTest::addRow("as the renames are recorded")
            << false << 5 << asIs << full + ", so Velmarquint could not be replaced" + kept
            << QByteArray("Update failed: there is not enough space left on the disk, so Velmarquint could not be "
                          "replaced. Every file replaced before it has been put back.\n");
        QTest::addRow("setting a replaced file aside")
            << false << 0 << std::function<void(Updater::Options&)>([](Updater::Options& options) {
                   // The first file can be set aside by a link, the second cannot: the program has
                   // been replaced by then and has to be put back. errno is set ahead of the real
                   // link(), which does no harm because it is read for a refused call.
                   options.changes.link = [](const std::string& from, const std::string& to) {
                       errno = ENOSPC;
                       return endsWith(from, "/Velmarquint") && link(from.c_str(), to.c_str()) == 0;
                   };
               })
            << full + ", so lib/libTallyforge.so could not be replaced" + kept
            << QByteArray("Update failed: there is not enough space left on the disk, so lib/libTallyforge.so could "
                          "not be replaced. Every file replaced before it has been put back.\n");
        QTest::addRow("renaming into place")
            << false << 0 << std::function<void(Updater::Options&)>([](Updater::Options& options) {
                   options.changes.rename = [](const std::string& from, const std::string& to) {
                       // EDQUOT means that a quota is used up while the disk may still have room.
                       // To the user it is the same condition, so the same text is expected as for
                       // ENOSPC.
                       errno = EDQUOT;
                       return !endsWith(to, "/lib/libTallyforge.so") && std::rename(from.c_str(), to.c_str()) == 0;
                   };
               })
            << full + ", so lib/libTallyforge.so could not be replaced" + kept
            << QByteArray("Update failed: there is not enough space left on the disk, so lib/libTallyforge.so could "
                          "not be replaced. Every file replaced before it has been put back.\n");
        QTest::addRow("renaming into place and back")
            << false << 0 << std::function<void(Updater::Options&)>([](Updater::Options& options) {
                   options.changes.rename = [](const std::string& from, const std::string& to) {
                       errno = ENOSPC;
                       // Refuses the library's new copy and also any rename away from a "_tmp"
                       // name, which is how an old copy gets its name back. So the program cannot
                       // be restored, and the message asks for a manual installation.
                       return !endsWith(to, "/lib/libTallyforge.so") && !endsWith(from, "_tmp") &&
                              std::rename(from.c_str(), to.c_str()) == 0;
                   };
               })
            << full + ", so lib/libTallyforge.so could not be replaced, and not every file could be put back. Please "
                      "make room and install the latest version manually; updateLog.txt lists what has been changed."
            << QByteArray("Update failed: there is not enough space left on the disk, so lib/libTallyforge.so could "
                          "not be replaced, and not every file replaced before it could be put back.\n");
    }

    // A disk that fills while the update is installed, on a real small file system filled at a step of the
    // installation or through a change of the folder refused as a full disk refuses it: every box and the log say
    // that the disk is full.
    void fullDiskIsToldAsSuch()
    {
        QFETCH(bool, newFolder);
        QFETCH(int, fillAtStep);
        QFETCH(std::function<void(Updater::Options&)>, tune);
        QFETCH(QString, text);
        QFETCH(QByteArray, logEnd);
        Installation installation;
        std::optional<SmallFileSystem> small;
        Updater::Options options = installation.options();
        tune(options);
        if (fillAtStep > 0) {
            // emplace() mounts the file system only for the rows that need it; the optional
            // unmounts it when the test ends, also when it is skipped here.
            if (!small.emplace().mounted)
                QSKIP("a small file system cannot be mounted here");
            const QString folder = QDir(small->path()).filePath("install");
            QVERIFY(QDir().mkpath(folder + "/lib"));
            options.installationFolder = folder;
            const QString filler = QDir(small->path()).filePath("filler");
            // The counter is shared and not captured by value: the options, and the function in
            // them, may be copied, and the copies have to go on with the same count.
            auto steps = std::make_shared<int>(0);
            options.changes.beforeChange = [steps, fillAtStep, filler] {
                if (++*steps != fillAtStep)
                    return;
                // Unbuffered, so that each block goes to the file system at once and a full disk
                // shows as a failed write. The loop ends with the first block that cannot be
                // written. The filler lies beside the "install" folder and therefore does not
                // appear in its listing.
                QFile file(filler);
                if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                    while (file.write(QByteArray(4096, 'f')) > 0) {
                    }
            };
        }
        const QString folder = options.installationFolder;
        // Writes the old files into whichever folder the row uses. In the ordinary Installation
        // this replaces the constructor's content, so the expected state is the same for both
        // kinds of rows.
        for (const char* name : {"Velmarquint", "lib/libTallyforge.so"}) {
            QFile old(QDir(folder).filePath(name));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray("old ") + name);
        }
        std::vector<ZipBuilder::Entry> entries = {ZipBuilder::file("Velmarquint", "new program", S_IFREG | 0755),
                                                  ZipBuilder::file("lib/libTallyforge.so", "new library")};
        if (newFolder)
            entries.push_back(ZipBuilder::file("docs/new.txt", "new"));
        installation.serve(entries);
        const std::string before = folderListing(folder.toStdString(), {"updateLog.txt", ".vq-update-lock"});
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        const RunResult result = runUpdater(options);

        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Update failed"));
        QCOMPARE(script.asked[0].text, text);
        QFile log(QDir(folder).filePath("updateLog.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray logged = log.readAll();
        QVERIFY2(logged.endsWith(logEnd), logged.constData());
        QCOMPARE(result.action, QString("Update failed"));
        // The listing is compared only where the message promises an unchanged installation. In
        // the row "renaming into place and back" the new program stays in place, so a comparison
        // would rightly fail.
        if (text.contains("kept as it was") || text.contains("Nothing has been installed"))
            QCOMPARE(QString::fromStdString(folderListing(folder.toStdString(), {"updateLog.txt", ".vq-update-lock"})),
                     QString::fromStdString(before));
    }

    // A file system that refuses to change permission bits (FAT through FUSE: ENOSYS, a FAT mount: EPERM, or one that
    // keeps them and refuses the change): the entries are made with their mode and installed, and the program runs. Any
    // other failure stops the entry, and the box names the system's reason.
    void permissionChangesRefused_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("installed");
        QTest::addRow("not supported") << int(ENOSYS) << true;
        QTest::addRow("not permitted") << int(EPERM) << true;
        QTest::addRow("input/output error") << int(EIO) << false;
    }

    void permissionChangesRefused()
    {
        QFETCH(int, error);
        QFETCH(bool, installed);
        Installation installation;
        const QByteArray program = "#!/bin/sh\necho new program\n";
        installation.serve({ZipBuilder::file("Velmarquint", program.toStdString(), S_IFREG | 0755),
                            ZipBuilder::file("plugins/a.so", "plugin")});
        const std::string before = installation.listing();
        Updater::Options options = installation.options();
        // Refuses every change of mode with the row's error. The first two errors mean that the
        // file system does not offer the change, and the installation goes on; an input/output
        // error says that something is wrong with the medium.
        options.changeMode = [error](int, std::uint32_t) {
            errno = error;
            return false;
        };
        Prompter::Script script;
        script.answer(QMessageBox::Abort);
        // Started by an administrator whose umask keeps everything from others: the mode made is still the archive's.
        const mode_t umaskBefore = umask(077);
        const RunResult result = runUpdater(options);
        umask(umaskBefore);

        if (installed) {
            QVERIFY(script.asked.empty());
            QCOMPARE(installation.read("Velmarquint"), program);
            QCOMPARE(installation.read("plugins/a.so"), QByteArray("plugin"));
            QCOMPARE(result.action, QString("Finished..."));
            struct stat status;
            QCOMPARE(stat(installation.file("Velmarquint").c_str(), &status), 0);
            QCOMPARE(status.st_mode & 07777, mode_t(0755));
            QCOMPARE(stat(installation.file("plugins/a.so").c_str(), &status), 0);
            // The plugin's entry was built without a mode, and 0644 is the one it gets. It was
            // staged under the same umask, which would have left it 0600.
            QCOMPARE(status.st_mode & 07777, mode_t(0644));
            // Made with its mode, it runs although the mode could not be changed.
            QProcess run;
            run.start(QDir(installation.path()).filePath("Velmarquint"), QStringList());
            QVERIFY(run.waitForFinished(hangGuardMs));
            QCOMPARE(run.readAllStandardOutput(), QByteArray("new program\n"));
        } else {
            QCOMPARE(script.asked.size(), size_t(1));
            QCOMPARE(script.asked[0].title, QString("Uncompressing File Failed"));
            // The text is taken from strerror for the row's error, so it matches the wording of
            // the system the test runs on.
            QCOMPARE(script.asked[0].text,
                     "File Velmarquint could not be uncompressed: " + QString(std::strerror(error)) + ".");
            QCOMPARE(QString::fromStdString(installation.listing()), QString::fromStdString(before));
        }
    }

    // A log that cannot be written stops nothing, and the user is told.
    void unwritableLogIsTold()
    {
        Installation installation;
        // Opened for writing in the ordinary way, a FIFO waits for a reader, and none comes here.
        // That the run ends at all shows that the Updater does not wait on the log.
        QCOMPARE(mkfifo(installation.file("updateLog.txt").c_str(), 0644), 0);
        installation.serve({ZipBuilder::file("Velmarquint", "new program", S_IFREG | 0755)});
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        const RunResult result = runUpdater(installation.options());

        QCOMPARE(installation.read("Velmarquint"), QByteArray("new program"));
        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Update log not written"));
        // The reason in the brackets is left open; what matters is that the user is told while the
        // update itself is installed.
        QVERIFY2(script.asked[0].text.startsWith("updateLog.txt could not be written ("),
                 qPrintable(script.asked[0].text));
        QCOMPARE(result.action, QString("Finished..."));
    }

    void archiveFileNotWritable_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::addRow("retry") << true;
        QTest::addRow("cancel") << false;
    }

    // "Update.zip" is a folder nested deeper than any removal goes: the box says what is in the way until it is gone.
    void archiveFileNotWritable()
    {
        QFETCH(bool, retry);
        Installation installation;
        // The path is 70 folders deep. It has to stay deeper than the limit of the Updater's own
        // removal, or "Update.zip" would be cleared away without a question.
        QVERIFY(QDir(installation.path()).mkpath("Update.zip" + QString("/deeper").repeated(70)));
        installation.serve({ZipBuilder::file("Velmarquint", "new program", S_IFREG | 0755)});
        Prompter::Script script;
        if (retry) {
            // Does what a user would do with the box open: remove the folder, then press Retry.
            // The Updater has to look at the folder again after the answer, not reuse what it
            // found before.
            script.act([&installation](QDialog*) {
                QDir(QDir(installation.path()).filePath("Update.zip")).removeRecursively();
                return QVariant(QMessageBox::Retry);
            });
        } else {
            script.answer(QMessageBox::Cancel);
        }
        runUpdater(installation.options());

        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Could not write to Update.zip"));
        QCOMPARE(script.asked[0].text, QString("Update.zip in the installation folder is a folder and could not be "
                                               "removed. Please remove it, so that a new update can be loaded."));
        QCOMPARE(script.asked[0].options, (QStringList{"Retry", "Cancel"}));
        QCOMPARE(installation.read("Velmarquint"), retry ? QByteArray("new program") : QByteArray("old program"));
        // The download is asked for only once its file can be written: never after Cancel, once
        // after Retry. The program is started in both rows, new or old.
        QCOMPARE(int(installation.host.requests.size()), retry ? 1 : 0);
        QCOMPARE(installation.starts, std::vector<QStringList>{mainProgramStart(installation)});
    }

    // No room for one more file where the download is to be made: the box says that the disk is full.
    void archiveFileOnAFullDisk()
    {
        // The limit on inodes and not on bytes is what runs out: there is space left, but no
        // further file can be created. A failed creation has to be told as a full disk as well.
        const SmallFileSystem small("size=1m,nr_inodes=16");
        if (!small.mounted)
            QSKIP("a small file system cannot be mounted here");
        Installation installation;
        Updater::Options options = installation.options();
        options.installationFolder = small.path();
        // The lock file is made before the file system is filled. Otherwise the Updater would
        // already fail at its lock and never reach the creation of "Update.zip".
        QFile lock(QDir(small.path()).filePath(".vq-update-lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        // Creates empty files until the system refuses one. The bound of 100, well above the 16
        // inodes of the mount, ends the loop if the limit does not take effect.
        for (int file = 0;; ++file) {
            QVERIFY(file < 100);
            if (!QFile(QDir(small.path()).filePath(QString("filler%1").arg(file))).open(QIODevice::WriteOnly))
                break;
        }
        Prompter::Script script;
        script.answer(QMessageBox::Cancel);
        runUpdater(options);

        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Could not write to Update.zip"));
        QCOMPARE(script.asked[0].text, QString("Update.zip could not be created in the installation folder: there is "
                                               "not enough space left on the disk. Please make room, so that a new "
                                               "update can be loaded."));
        QVERIFY(installation.host.requests.empty());
        QCOMPARE(installation.starts.size(), size_t(1));
    }

    // Linux keeps a running program's file open: the running file gets its set-aside name under the running process,
    // the new one takes its name, and the old copy goes at the next start while the process still runs.
    void targetHeldOpenIsReplacedWhileItRuns()
    {
        Installation installation;
        const std::string tool = installation.file("tool");
        fs::copy_file("/bin/sleep", tool);
        // The child does nothing but exec. If that fails it leaves with _exit, which skips the
        // destructors and exit handlers that belong to the test process and would otherwise remove
        // its temporary folders.
        const pid_t running = fork();
        if (running == 0) {
            execl(tool.c_str(), "tool", "60", static_cast<char*>(nullptr));
            _exit(127);
        }
        QVERIFY(running > 0);
        // Until the exec has happened, the child still runs the test program's own file. Waiting
        // for the link in /proc to name the tool makes sure that the file about to be replaced is
        // really in use.
        QVERIFY(QTest::qWaitFor([&] { return fs::read_symlink("/proc/" + std::to_string(running) + "/exe") == tool; },
                                hangGuardMs));

        installation.serve({ZipBuilder::file("tool", "#!/bin/sh\necho new\n", S_IFREG | 0755)});
        Prompter::Script script;
        runUpdater(installation.options());

        const std::string exe = "/proc/" + std::to_string(running) + "/exe";
        // With WNOHANG, waitpid returns 0 while the child is still running, so the replacement has
        // not disturbed it.
        QCOMPARE(waitpid(running, nullptr, WNOHANG), 0);
        // Compares the files themselves and not their names: the process still runs the file it
        // was started from, which is now called "tool_tmp".
        QVERIFY(fs::equivalent(exe, tool + "_tmp"));
        QCOMPARE(installation.read("tool"), QByteArray("#!/bin/sh\necho new\n"));
        QVERIFY(installation.read("updateLog.txt").contains("\ttool could be renamed to tool_tmp.\n"));
        QVERIFY(installation.read("updateLog.txt")
                    .endsWith("\ttool could be put in place.\n"
                              "\ttool_tmp could be marked for deletion at system "
                              "start.\nUpdate installed.\n"));
        QCOMPARE(installation.read(platform::pendingDeleteListName), QByteArray("tool_tmp\n"));

        // Does what the next start does with the list. Linux lets a running program's name be
        // removed and keeps its content until the process ends, which the check after it confirms.
        platform::processPendingDeletes(installation.path().toStdString());
        QVERIFY(!installation.exists("tool_tmp"));
        QCOMPARE(waitpid(running, nullptr, WNOHANG), 0);
        // The child is killed and then waited for, so that no finished process is left behind. If
        // a comparison above fails first, it ends by itself after its 60 seconds.
        kill(running, SIGKILL);
        waitpid(running, nullptr, 0);
    }

    // The rows come from the table shared with the main program's tests; a new leftover added
    // there is tried here without further changes.
    void leftoversOfEveryKindAreMetAsThemselves_data() { startLeftovers::addRows(); }

    // The Updater's start meets what has the names of its files as the main program's does. The download is not
    // found here.
    void leftoversOfEveryKindAreMetAsThemselves()
    {
        QFETCH(int, leftover);
        Installation installation;
        installation.host.response.status = 404;
        // The tree comes from the shared helper and takes the place of the Installation's folder;
        // the Installation only supplies the host and the recorders. The helper starts the program
        // twice and queues enough answers for both, so the lambda must work when it is called
        // again.
        startLeftovers::meetTheLeftover(leftover, "Update failed", [&installation](const startLeftovers::Tree& tree) {
            Updater::Options options = installation.options();
            options.installationFolder = QFile::decodeName(tree.folder().c_str());
            runUpdater(options);
        });
        // One request for each of the two starts: the leftover neither stopped the Updater before
        // its download nor made it ask twice.
        QCOMPARE(installation.host.requests.size(), size_t(2));
    }

    void secondUpdaterLeavesTheFirstAlone_data()
    {
        QTest::addColumn<int>("percent");
        // addRow takes a printf format, so the percent sign has to be doubled. The number is the
        // share of the archive that has arrived when the second Updater starts.
        QTest::addRow("at 50 %%") << 50;
        QTest::addRow("at 95 %%") << 95;
    }

    // A second Updater while the first downloads says so and ends: it writes nothing, asks the host nothing and starts
    // nothing; the first's download goes on intact and is installed.
    void secondUpdaterLeavesTheFirstAlone()
    {
        QFETCH(int, percent);
        Installation installation;
        const std::string program = "new program" + ZipBuilder::noisyText(400000);
        installation.serve({ZipBuilder::file("Velmarquint", program, S_IFREG | 0755)});
        // The host stops after this many bytes and goes on when resume() is called. For an archive
        // of 300000 bytes and 50 percent that would be at 150000.
        const int pauseAt = installation.host.response.body.size() * percent / 100;
        installation.host.delivery.pauseAt = pauseAt;
        const std::string outside = installation.outsideListing();
        Updater::Options options = installation.options();
        options.transferTimeoutMs = 60000;
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        Updater first(options);
        first.show();
        const QString download = QDir(installation.path()).filePath("Update.zip");
        // Waits until exactly the bytes sent so far are in the file. From here on nothing changes
        // by itself, so a difference in the listing or the content can only come from the second
        // Updater.
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(download).size() == pauseAt; }, hangGuardMs));
        const std::string during = installation.listing();
        const QByteArray received = installation.read("Update.zip");

        // The second Updater records its starts in a vector of its own, because options() would
        // add them to the same one as the first's and the two could not be told apart.
        std::vector<QStringList> secondStarts;
        Updater::Options second = installation.options();
        second.startProgram = [&secondStarts](const QString& started, const QString& folder) {
            secondStarts.push_back({started, folder});
            return true;
        };
        const RunResult refused = runUpdater(second);
        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Update already running"));
        QCOMPARE(script.asked[0].text,
                 QString("An update is already running. Velmarquint starts again when it is done."));
        QVERIFY(secondStarts.empty());
        // The bar of the refused Updater never moved, so it ended before the first step of an
        // update.
        QVERIFY(refused.barValues.isEmpty());
        QCOMPARE(installation.host.requests.size(), size_t(1));
        QCOMPARE(installation.listing(), during);
        QCOMPARE(installation.read("Update.zip"), received);

        installation.host.resume();
        QVERIFY(QTest::qWaitFor([&] { return !first.isVisible(); }, hangGuardMs));
        // Still the one box of the second Updater: the first finished without a question and with
        // the complete program.
        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(installation.read("Velmarquint"), QByteArray::fromStdString(program));
        QVERIFY(installation.read("updateLog.txt").endsWith("Update installed.\n"));
        QCOMPARE(installation.starts, std::vector<QStringList>{mainProgramStart(installation)});
        QCOMPARE(installation.outsideListing(), outside);
    }

    // A second Updater while the first starts the main program, and once its window has closed: the first holds the
    // lock until it ends, so the answer is the same; once it has ended, the next one runs.
    void secondUpdaterAsTheFirstFinishes()
    {
        Installation installation;
        installation.serve({ZipBuilder::file("Velmarquint", "new program", S_IFREG | 0755)});
        std::vector<QStringList> secondStarts;
        Updater::Options second = installation.options();
        second.startProgram = [&secondStarts](const QString& started, const QString& folder) {
            secondStarts.push_back({started, folder});
            return true;
        };
        Updater::Options first = installation.options();
        // The second Updater runs inside the first's start of the main program. This is the latest
        // moment of its work, with the update installed and the window about to close, and the
        // lock still has to be held.
        first.startProgram = [&](const QString& started, const QString& folder) {
            installation.starts.push_back({started, folder});
            runUpdater(second);
            return true;
        };
        Prompter::Script script;
        // Three answers: for the two refused runs and for the failed download after the first
        // Updater has gone.
        for (int answer = 0; answer < 3; ++answer)
            script.answer(QMessageBox::Ok);
        {
            Updater updater(first);
            updater.show();
            QVERIFY(QTest::qWaitFor([&] { return !updater.isVisible(); }, hangGuardMs));
            // The window is closed, but the object lives until the end of the block. The lock must
            // belong to the Updater's lifetime and not to the visibility of its window.
            runUpdater(second);
        }
        QCOMPARE(script.asked.size(), size_t(2));
        for (const auto& asked : script.asked) {
            QCOMPARE(asked.title, QString("Update already running"));
            QCOMPARE(asked.text, QString("An update is already running. Velmarquint starts again when it is done."));
        }
        QVERIFY(secondStarts.empty());
        QCOMPARE(installation.host.requests.size(), size_t(1));
        QCOMPARE(installation.read("Velmarquint"), QByteArray("new program"));

        // The first Updater has been destroyed. This run gets as far as its download, which the
        // 404 ends quickly; the extra request and the start it records show that it was not
        // refused.
        installation.host.response.status = 404;
        runUpdater(second);
        QCOMPARE(script.asked.size(), size_t(3));
        QCOMPARE(script.asked[2].title, QString("Update failed"));
        QCOMPARE(installation.host.requests.size(), size_t(2));
        QCOMPARE(secondStarts.size(), size_t(1));
    }

    // The log and the list of set-aside copies made hard links to files outside while the Updater downloads: the
    // installation gives their names to copies of its own and writes nothing outside.
    void ownFilesLinkedOutsideDuringTheDownloadAreNotWrittenThrough()
    {
        Installation installation;
        installation.serve({ZipBuilder::file("Velmarquint", "new program" + ZipBuilder::noisyText(100000), 0100755),
                            ZipBuilder::file("lib/libTallyforge.so", "new library")});
        const int pauseAt = installation.host.response.body.size() / 2;
        // Stops the download half-way, which gives the test a point after the Updater's checks at
        // its start and before the installation opens the two files.
        installation.host.delivery.pauseAt = pauseAt;
        Updater::Options options = installation.options();
        options.transferTimeoutMs = 60000;
        Prompter::Script script;
        Updater updater(options);
        updater.show();
        const QString download = QDir(installation.path()).filePath("Update.zip");
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(download).size() == pauseAt; }, hangGuardMs));
        fs::create_hard_link(installation.outsidePath("victim"), installation.file("updateLog.txt"));
        fs::create_hard_link(installation.outsidePath("decoy/libTallyforge.so"),
                             installation.file("pendingDeletes.txt"));
        // Taken after the links were made, so that making them is not counted as a change and the
        // comparison shows what the installation alone did.
        const std::string outside = installation.outsideListing();
        installation.host.resume();
        QVERIFY(QTest::qWaitFor([&] { return !updater.isVisible(); }, hangGuardMs));

        QVERIFY(script.asked.empty());
        QCOMPARE(installation.outsideListing(), outside);
        QVERIFY(installation.read("updateLog.txt").startsWith("Start extracting files...\n"));
        QVERIFY(installation.read("updateLog.txt").endsWith("Update installed.\n"));
        // The copy that takes the list's name keeps the text that was there, and the new names
        // follow it. The log, by contrast, begins anew with the installation.
        QCOMPARE(installation.read("pendingDeletes.txt"),
                 QByteArray("outside decoy/libTallyforge.soVelmarquint_tmp\nlib/libTallyforge.so_tmp\n"));
        // A count of 1 proves that the names now belong to separate files and are no longer tied
        // to the ones outside.
        for (const char* own : {"updateLog.txt", "pendingDeletes.txt"})
            QCOMPARE(fs::hard_link_count(installation.file(own)), std::uintmax_t(1));
    }

    void diskFullDuringTheDownload_data()
    {
        QTest::addColumn<bool>("realFileSystem");
        QTest::addRow("writes refused") << false;
        QTest::addRow("a small file system") << true;
    }

    // The disk fills half-way through the download: the box says so, and nothing is left or installed.
    void diskFullDuringTheDownload()
    {
        QFETCH(bool, realFileSystem);
        Installation installation;
        std::optional<SmallFileSystem> small;
        Updater::Options options = installation.options();
        qint64 written = 0;
        if (realFileSystem) {
            if (!small.emplace().mounted)
                QSKIP("a small file system cannot be mounted here");
            options.installationFolder = small->path();
            QFile program(QDir(small->path()).filePath("Velmarquint"));
            QVERIFY(program.open(QIODevice::WriteOnly));
            program.write("old program");
        } else {
            // Counts what the download wants to write and refuses from the part that reaches
            // 1000000 bytes on. The count grows before the check, so that part itself is not
            // written. A separate hook from options.write, which serves the extraction.
            options.writeDownload = [&written](int file, const char* data, std::size_t length) {
                written += qint64(length);
                errno = ENOSPC;
                return written < 1000000 && write(file, data, length) == ssize_t(length);
            };
        }
        installation.serve({ZipBuilder::file("Velmarquint", ZipBuilder::noisyText(2000000), S_IFREG | 0755)});
        const std::string folder = options.installationFolder.toStdString();
        const std::string before = folderListing(folder);
        const std::string outside = installation.outsideListing();
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        const RunResult result = runUpdater(options);

        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Update failed"));
        QCOMPARE(script.asked[0].text,
                 QString("The update could not be downloaded: there is not enough space left on the disk. Please "
                         "make room and start the update again. Nothing has been installed."));
        // Only the lock is left out, not the log: a failed download must not begin one. The
        // partial "Update.zip" has to be gone as well.
        QCOMPARE(folderListing(folder, {".vq-update-lock"}), before);
        QCOMPARE(installation.outsideListing(), outside);
        QVERIFY(!result.barValues.contains(92));
        QCOMPARE(installation.starts.size(), size_t(1));
    }

    void installsWhereLinksAndNoReplaceRenamesAreRefused_data()
    {
        QTest::addColumn<int>("linkError");
        QTest::addColumn<int>("renameError");
        // The errors differ in both columns, since file systems report a missing feature in
        // different ways. None of them may be taken for a real failure of the update.
        QTest::addRow("a FAT mount") << int(EPERM) << int(EINVAL);
        QTest::addRow("FAT through FUSE") << int(ENOSYS) << int(EINVAL);
        QTest::addRow("a file system without either") << int(EOPNOTSUPP) << int(EXDEV);
    }

    // Neither a hard link nor a rename that never replaces: the old copies are renamed aside, under the names the
    // journal holds, and the update installs; the next start removes them.
    void installsWhereLinksAndNoReplaceRenamesAreRefused()
    {
        QFETCH(int, linkError);
        QFETCH(int, renameError);
        Installation installation;
        installation.serve({ZipBuilder::file("Velmarquint", "new program", S_IFREG | 0755),
                            ZipBuilder::file("lib/libTallyforge.so", "new library"),
                            ZipBuilder::file("docs/new.txt", "new")});
        Updater::Options options = installation.options();
        // With both of these refused, setting the old copy aside has to fall back to the plain
        // rename, which options.changes.rename leaves as it is.
        options.changes.link = refusedWith(linkError);
        options.changes.renameAside = refusedWith(renameError);
        Prompter::Script script;
        const RunResult result = runUpdater(options);

        QVERIFY(script.asked.empty());
        QCOMPARE(result.action, QString("Finished..."));
        const QByteArray log = installation.read("updateLog.txt");
        // The log reads the same as after the usual way of setting a file aside, so the fallback
        // is invisible to whoever reads it.
        QVERIFY2(log.contains("\tVelmarquint could be renamed to Velmarquint_tmp.\n"
                              "\tVelmarquint could be put in place.\n"),
                 log.constData());
        QVERIFY(log.endsWith("Update installed.\n"));
        QCOMPARE(installation.read("Velmarquint"), QByteArray("new program"));
        QCOMPARE(installation.read("lib/libTallyforge.so"), QByteArray("new library"));
        QCOMPARE(installation.read("Velmarquint_tmp"), QByteArray("old program"));
        QCOMPARE(installation.read("pendingDeletes.txt"), QByteArray("Velmarquint_tmp\nlib/libTallyforge.so_tmp\n"));

        // The same refusals apply to the next start, so removing the old copies and finishing the
        // update must not depend on links or on renames that never replace.
        recoverInstallation(installation.path().toStdString(), RecoveringProgram::start, options.changes);
        QVERIFY(!installation.exists("Velmarquint_tmp"));
        QVERIFY(!installation.exists("lib/libTallyforge.so_tmp"));
        QCOMPARE(installation.read("docs/new.txt"), QByteArray("new"));
    }

    // A sub-folder swapped for a link to a tree outside once the first file is in place: nothing is reached through
    // the link, the installation stops and puts back what it replaced, and the log and the box say why. What it made
    // below the folder is out of reach: the journal stays until the folder is put back, and the start that finds it
    // back removes the staged copies and the folders made for them.
    void folderChangedUnderTheInstallStopsAndUndoesIt()
    {
        Installation installation;
        installation.serve({ZipBuilder::file("Velmarquint", "new program", S_IFREG | 0755),
                            ZipBuilder::file("lib/libTallyforge.so", "new library"),
                            ZipBuilder::file("lib/plugins/deep/a.so", "new plugin"),
                            ZipBuilder::file("docs/new.txt", "new")});
        const std::string before = installation.listing();
        const std::string outside = installation.outsideListing();
        Updater::Options options = installation.options();
        // Makes the swap happen once. Putting the program back is again a rename to a name ending
        // in "/Velmarquint", and without this flag it would try to move the folder a second time.
        bool swapped = false;
        options.changes.rename = [&](const std::string& from, const std::string& to) {
            const bool renamed = std::rename(from.c_str(), to.c_str()) == 0;
            if (renamed && !swapped && endsWith(to, "/Velmarquint")) {
                swapped = true;
                // Two steps right after the program was put in place: the real folder moves aside,
                // and a link to the decoy takes its name. As the decoy has a file with the
                // library's name, following the link would succeed and change the tree outside.
                fs::rename(installation.file("lib"), installation.file("lib.moved"));
                fs::create_directory_symlink(installation.outsidePath("decoy"), installation.file("lib"));
            }
            return renamed;
        };
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        const RunResult result = runUpdater(options);

        const QString changed = "the folder lib was replaced by a symbolic link while the update was being installed";
        QCOMPARE(script.asked.size(), size_t(1));
        QCOMPARE(script.asked[0].title, QString("Update failed"));
        QCOMPARE(script.asked[0].text,
                 "The update could not be installed: " + changed + ". The installed version has been kept as it was.");
        const QByteArray log = installation.read("updateLog.txt");
        // The library's installation ends at the folder check, before anything is renamed. Only
        // the program had been replaced, so it is the only file to be put back.
        QVERIFY2(log.endsWith("Installing lib/libTallyforge.so...\n"
                              "\tlib is no longer a folder of the installation.\n"
                              "\tVelmarquint could be put back.\n"
                              "\tThe update journal is kept for a later start, which removes the extracted files and "
                              "the folders made for them once every folder of the installation is a folder again.\n"
                              "Update failed: " +
                              changed.toLatin1() + ". Every file replaced before has been put back.\n"),
                 log.constData());
        QVERIFY(!log.contains("Update installed."));
        QCOMPARE(result.action, QString("Update failed"));
        QCOMPARE(installation.read("Velmarquint"), QByteArray("old program"));
        QCOMPARE(installation.read("lib.moved/libTallyforge.so"), QByteArray("old library"));
        // The folders made for the plugin went along with the moved folder and cannot be reached
        // under their recorded path. "docs" lies outside the swapped folder and was removed at
        // once.
        QVERIFY(installation.exists("lib.moved/plugins/deep"));
        QVERIFY(!installation.exists("docs"));
        QVERIFY(installation.exists(".vq-update-journal"));
        QCOMPARE(installation.outsideListing(), outside);

        // fs::remove takes away the link itself and not the folder it leads to. Then the real
        // folder gets its name back, the condition under which the kept journal can be carried
        // out.
        fs::remove(installation.file("lib"));
        fs::rename(installation.file("lib.moved"), installation.file("lib"));
        // The same hooks are used again; `swapped` is still set, so the rename now only renames.
        recoverInstallation(installation.path().toStdString(), RecoveringProgram::start, options.changes);
        QCOMPARE(QString::fromStdString(installation.listing()), QString::fromStdString(before));
        QCOMPARE(installation.outsideListing(), outside);
    }

    void mainProgramThatCannotStart()
    {
        // A failed download is the shortest way to the start of the main program. The first box is
        // about the download, the second about the start, and the single recorded start shows that
        // it is not tried again.
        Installation installation;
        installation.host.response.status = 404;
        installation.startSucceeds = false;
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        script.answer(QMessageBox::Ok);
        runUpdater(installation.options());
        QCOMPARE(script.asked.size(), size_t(2));
        QCOMPARE(script.asked[1].title, QString("Start not successful"));
        QCOMPARE(script.asked[1].text, QString("Velmarquint could not be started."));
        QCOMPARE(installation.starts.size(), size_t(1));
    }
};

// Supplies main() with the QApplication that widgets need and runs the class above. Because the
// class is declared in a .cpp file, the meta-object code that moc makes for it has to be included
// here, after the declaration.
QTEST_MAIN(UpdaterTest)
#include "UpdaterTest.moc"
