// Every kind of save the program makes (the analysis, a screenshot, the equity table's export, a range-tree file, the
// saved-range library, the hand-group schemas and the settings), with something else put at the name just after the
// save looked at it or just before its new file takes the name: a device node, a FIFO, a folder, or a link to a file,
// a device or a FIFO outside. The name ends as a regular file holding what was saved, nothing is written through or
// followed, and nothing outside changes; a folder there cannot be replaced by a file, and the save is refused with a
// message that names the file and gives the system's reason.
//
// Each kind of save over a file keeps what the file was besides its bytes: a group it shares, a second name (a hard
// link), another user's ownership.

#include "app/Velmarquint.h"
#include "common/IniText.h"
#include "common/ProgramSettings.h"
#include "common/SettingsFile.h"
#include "common/WholeFileSave.h"
#include "handstrength/HandGroupSchemaPool.h"
#include "input/library/HandSelectionTreeModel.h"
#include "input/LibraryPaths.h"
#include "foundation/dialogs/Prompter.h"
#include "input/model/RangeLibraryStore.h"
#include "support/KeptFile.h"
#include "support/NameSwap.h"
#include "support/StoredSettings.h"
#include "tabs/equitytable/EquityTableTab.h"

#include "app/MainWindowTestSupport.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(Intruder)
Q_DECLARE_METATYPE(SaveStep)
Q_DECLARE_METATYPE(KeptFile)

namespace {

using namespace LibraryPaths;

// One kind of save: it saves under `path` (the n-th save there, `refused` when it is to be refused) and gives the
// text of the message it showed, empty for none; `holds` says whether the name holds what that save wrote.
struct SaveKind
{
    QString name;
    std::function<QString(const QString& path, int round, bool refused)> save;
    std::function<bool(const QString& path, int round)> holds;
    QString fixedPath; // where the save always writes; empty where the user chooses
};

// What a save asked, as the text of the last message shown; empty when it showed none.
QString lastMessage(const Prompter::Script& script, int before)
{
    for (auto asked = script.asked.rbegin(); asked != script.asked.rend() - before; ++asked)
        if (asked->kind == Prompter::Question::Kind::Message)
            return asked->text;
    return QString();
}

const char* const everyKind[] = {"analysis", "range tree",  "table export", "screenshot",
                                 "library",  "schema pool", "settings"};

Paths libraryOf(int round)
{
    return {"P/", "C/", "C/R" + std::to_string(round) + ":" + std::to_string(round + 1)};
}

} // namespace

class SavedNameSwapTest : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    std::unique_ptr<Velmarquint> window;
    std::unique_ptr<EquityTableTab> table;
    Range::Tree tree;
    std::unique_ptr<HandSelectionTreeModel> treeModel;
    std::vector<SaveKind> kinds;
    QByteArray analysisSaved;
    QByteArray exportSaved;
    QByteArray treeSaved;

    // A save of the main window or a tab: the dialog answered with `path`, a refusal's message with Ok.
    static QString answered(const QString& path, const std::function<void()>& command, bool refusal)
    {
        Prompter::Script script;
        script.answer(path);
        if (refusal)
            script.answer(QMessageBox::Ok);
        command();
        return script.allAnswered() ? lastMessage(script, 0) : QString("(a question left unasked)");
    }

    static bool holdsBytes(const QString& path, const QByteArray& bytes)
    {
        return !bytes.isEmpty() && isRegularFileHolding(path, bytes);
    }

    const SaveKind& kind(const QString& name) const
    {
        for (const SaveKind& kind : kinds)
            if (kind.name == name)
                return kind;
        qFatal("no save kind %s", qPrintable(name));
    }

    // The first save at a name, where nothing stands in its way: what it writes, to compare later saves with.
    void saveFirst(const SaveKind& save, const QString& path)
    {
        QCOMPARE(save.save(path, 1, false), QString());
        if (save.name == "analysis")
            analysisSaved = fileBytes(path);
        else if (save.name == "table export")
            exportSaved = fileBytes(path);
        else if (save.name == "range tree")
            treeSaved = fileBytes(path);
        QVERIFY(save.holds(path, 1));
    }

    QString pathFor(const SaveKind& save)
    {
        const QString path = save.fixedPath.isEmpty() ? folder.filePath(save.name + ".saved") : save.fixedPath;
        clearName(path);
        QDir().mkpath(QFileInfo(path).path());
        return path;
    }

    void clearName(const QString& path)
    {
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }

private slots:
    void initTestCase()
    {
        removeNativeSettingsFile();
        removeLibrarySettingsFile();
        window = std::make_unique<Velmarquint>();
        table = std::make_unique<EquityTableTab>();
        treeModel = std::make_unique<HandSelectionTreeModel>(nullptr, &tree);
        treeModel->createDefaultTree();

        kinds.push_back({"analysis",
                         [this](const QString& path, int, bool refused) {
                             return answered(
                                 path, [this] { action(window.get(), "actionSave_All_Scenarios_As")->trigger(); },
                                 refused);
                         },
                         [this](const QString& path, int) { return holdsBytes(path, analysisSaved); },
                         {}});
        kinds.push_back({"screenshot",
                         [this](const QString& path, int, bool refused) {
                             return answered(
                                 path, [this] { action(window.get(), "actionTake_Screenshot")->trigger(); }, refused);
                         },
                         [](const QString& path, int) {
                             return isRegularFileHolding(path, fileBytes(path)) &&
                                    fileBytes(path).startsWith("\x89PNG\r\n\x1a\n");
                         },
                         {}});
        kinds.push_back({"table export",
                         [this](const QString& path, int, bool refused) {
                             return answered(
                                 path, [this] { table->findChild<QPushButton*>("exportToCSVButton")->click(); },
                                 refused);
                         },
                         [this](const QString& path, int) { return holdsBytes(path, exportSaved); },
                         {}});
        kinds.push_back({"range tree",
                         [this](const QString& path, int, bool refused) {
                             Prompter::Script script;
                             if (refused)
                                 script.answer(QMessageBox::Ok);
                             treeModel->saveTreeToFile(path);
                             return lastMessage(script, 0);
                         },
                         [this](const QString& path, int) { return holdsBytes(path, treeSaved); },
                         {}});
        kinds.push_back({"library",
                         [](const QString&, int round, bool) {
                             RangeLibraryStore store;
                             const auto state = store.read();
                             store.setShown(state ? state->nodes : recordsOf({"P/", "C/"}));
                             return store.write(stateOf(libraryOf(round))) == RangeLibraryStore::Outcome::Written
                                        ? QString()
                                        : store.error();
                         },
                         [](const QString& path, int round) {
                             const auto stored = RangeLibraryStore().read();
                             return isRegularFileHolding(path, fileBytes(path)) && stored &&
                                    pathsOf(stored->nodes) == libraryOf(round);
                         },
                         RangeLibraryStore::fileName()});
        kinds.push_back({"schema pool",
                         [](const QString&, int round, bool) {
                             HandGroupSchemaPool pool;
                             pool.setDefaultName("Round " + std::to_string(round));
                             return pool.save().error;
                         },
                         [](const QString& path, int round) {
                             return isRegularFileHolding(path, fileBytes(path)) &&
                                    HandGroupSchemaPool().getDefaultName() == "Round " + std::to_string(round);
                         },
                         nativeSettingsFileName()});
        kinds.push_back({"settings",
                         [](const QString& path, int round, bool) {
                             return writeSettingsValues(path, "optionmenu", {{"round", round}}).error;
                         },
                         [](const QString& path, int round) {
                             // Read as written: QSettings may keep what it read of the file before.
                             const IniText text = parseIni(fileBytes(path));
                             const IniLine* stored = text.find("optionmenu", "round");
                             return isRegularFileHolding(path, fileBytes(path)) && stored &&
                                    stored->value == QByteArray::number(round);
                         },
                         nativeSettingsFileName()});
    }

    void cleanupTestCase()
    {
        setSaveStepHook({});
        window.reset();
    }

    void cleanup() { setSaveStepHook({}); }

    void eachSaveReplacesTheNameAndNothingOutside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Intruder>("intruder");
        QTest::addColumn<SaveStep>("step");
        for (const char* kind : everyKind)
            for (const SaveStep step : {SaveStep::NameLookedAt, SaveStep::FileWritten})
                for (const Intruder intruder : everyIntruder())
                    QTest::addRow("%s, %s %s", kind, intruderName(intruder),
                                  step == SaveStep::NameLookedAt ? "once looked at" : "once written")
                        << QString(kind) << intruder << step;
    }

    void eachSaveReplacesTheNameAndNothingOutside()
    {
        QFETCH(QString, kind);
        QFETCH(Intruder, intruder);
        QFETCH(SaveStep, step);
        const SaveKind& save = this->kind(kind);
        const QString path = pathFor(save);

        saveFirst(save, path);
        const QStringList namesBefore = leftBehind(QFileInfo(path).path(), {});

        QTemporaryDir outsideFolder;
        NameSwap swap(outsideFolder.filePath("outside"));
        bool swapped = false;
        setSaveStepHook([&](SaveStep reached, const QString& saved) {
            if (reached == step && saved == path && !swapped)
                swapped = swap.put(path, intruder);
        });
        // A folder there cannot be replaced by a file: that save is refused.
        const bool refused = intruder == Intruder::Folder;
        const QString shown = save.save(path, 2, refused);
        setSaveStepHook({});
        QVERIFY(swapped);

        if (refused) {
            QVERIFY2(shown.contains(QString::fromLocal8Bit(std::strerror(EISDIR))), qPrintable(shown));
            QVERIFY2(
                shown.contains(QStringLiteral("\"%1\" is a folder, not a file").arg(QDir::toNativeSeparators(path))),
                qPrintable(shown));
            QVERIFY(QFileInfo(path).isDir() && !QFileInfo(path).isSymLink());
        } else {
            QCOMPARE(shown, QString());
            QVERIFY(save.holds(path, 2));
        }
        QVERIFY(swap.outsideUntouched());
        QCOMPARE(leftBehind(QFileInfo(path).path(), {}), namesBefore);
        clearName(path);
    }

    void eachSaveKeepsWhatTheFileWas_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<KeptFile>("file");
        for (const char* kind : everyKind)
            for (const KeptFile file : everyKeptFile())
                QTest::addRow("%s, %s", kind, keptFileName(file)) << QString(kind) << file;
    }

    void eachSaveKeepsWhatTheFileWas()
    {
        QFETCH(QString, kind);
        QFETCH(KeptFile, file);
        const SaveKind& save = this->kind(kind);
        const QString path = pathFor(save);
        saveFirst(save, path);
        const QString unavailable = makeKept(path, file);
        if (!unavailable.isEmpty()) {
            clearName(path);
            QSKIP(qPrintable(unavailable));
        }
        const struct stat before = lookOf(path);
        QCOMPARE(save.save(path, 2, false), QString());
        QVERIFY(save.holds(path, 2));
        QCOMPARE(keptAsBefore(path, file, before), QString());
        QFile::remove(otherNameOf(path));
        clearName(path);
    }
};

QTEST_MAIN(SavedNameSwapTest)
#include "SavedNameSwapTest.moc"
