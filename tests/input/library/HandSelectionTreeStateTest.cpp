// The tree view's expanded folders and the library's stored state: byte layouts written by hand, capture and
// restore, and the order in which the range editor reads the settings (in the test program's private configuration
// folder).

#include "input/LibraryTestSupport.h"

#include "input/library/HandSelectionTree.h"
#include "input/library/HandSelectionTreeState.h"
#include "foundation/dialogs/Prompter.h"
#include "input/library/RangeLibraryStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include <memory>

namespace {

// Spaces only group the digits for the reader and are stripped before decoding.
QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(QByteArray(digits).replace(' ', ""));
}

// A library whose second top-level folder carries the given name, so that each source of the settings is known.
QByteArray storedLibrary(const std::string& userFolder, const QByteArray& expandedState = {})
{
    // The top-level folders get ids 0 and 1, so Inner is added under id 1, the folder with the
    // given name. Without an expanded state argument the stored bytes carry an empty one.
    Range::Tree tree;
    tree.AddFolder(Range::topLevelParentId, "Predefined Patterns", Range::appendPosition);
    tree.AddFolder(Range::topLevelParentId, userFolder, Range::appendPosition);
    tree.AddFolder(1, "Inner", Range::appendPosition);
    HandSelectionTreeState state;
    state.nodes = tree.CreateInternalMemento(Range::wholeTreeId);
    state.expandedState = expandedState;
    return writeTreeState(state);
}

QByteArray legacyLibrary()
{
    // The older form is two byte arrays, one for each top-level folder. Writing a QByteArray to
    // the stream puts its length in front, so a reader can tell where the first block ends.
    QByteArray first;
    QDataStream firstBlock(&first, QIODevice::WriteOnly);
    firstBlock << QString("Old Patterns") << false << false;
    QByteArray second;
    QDataStream secondBlock(&second, QIODevice::WriteOnly);
    // A folder's content follows its own name and two flags directly: here one entry, introduced
    // by the word "folder", for Inner.
    secondBlock << QString("Old Custom") << false << false << QString("folder") << qint32(0) << QString("Inner")
                << false << false;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << first << second;
    return bytes;
}

// "Custom Ranges" and "Inner" expanded.
const char* const innerExpanded = "00000000 FFFFFFFF 00  00000001 FFFFFFFF 01  00000000 00000001 01";

// A view over a library, shown so that expansion and scrolling are real.
struct ShownLibrary : Library
{
    // The view is a member and the model belongs to the base, so the model exists before the view
    // is attached and outlives it on destruction. The small height leaves a longer tree something
    // to scroll.
    explicit ShownLibrary(const std::function<void(Range::Tree&)>& build = {}) : Library(build)
    {
        view.setUpForRangeEditor();
        view.setModel(&model);
        view.resize(250, 120);
        view.show();
    }
    HandSelectionTree view{nullptr};
};

// The library of the Part's example: "Custom Ranges" holds folder A, a range, and folder B holding folder C; a
// folder "Kept" sits in the predefined part.
void buildExampleTree(Range::Tree& tree)
{
    // Ids follow the order of these calls, and later calls name their parent by id, so a new line
    // in the middle renumbers the ones below it. "A inside" is added last, after C, although it
    // belongs to the first folder.
    tree.AddFolder(Range::topLevelParentId, "Predefined Patterns", Range::appendPosition); // 0
    tree.AddFolder(0, "Kept", Range::appendPosition);                                      // 1
    tree.AddFolder(Range::topLevelParentId, "Custom Ranges", Range::appendPosition);       // 2
    tree.AddFolder(2, "A", Range::appendPosition);                                         // 3
    tree.AddRange(2, "R", false, RangeColor(), Range::appendPosition);                     // 4
    tree.AddFolder(2, "B", Range::appendPosition);                                         // 5
    tree.AddFolder(5, "C", Range::appendPosition);                                         // 6
    tree.AddFolder(3, "A inside", Range::appendPosition);                                  // 7
}

} // namespace

// Two layers are covered. The lower one turns expansion, nodes and scroll position into bytes and
// back, checked against hand-written layouts and round trips. The upper one chooses among stored
// values under different settings and keys, for which store() plants the values before
// loadRangeLibrary runs. init() empties the settings before each test and each data row, so a
// value found there was written by that run.
class HandSelectionTreeStateTest : public QObject
{
    Q_OBJECT

private:
    static QString iniFile()
    {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, "Morvath", "Velmarquint").fileName();
    }
    static QString nativeFile() { return QSettings("Morvath", "Velmarquint").fileName(); }

    // The settings object lives only for this call; its destructor writes pending changes to disk,
    // so code that opens the settings afterwards finds the value. QSettings cannot be copied,
    // hence the pointer for choosing the format at run time.
    static void store(QSettings::Format format, const QString& key, const QVariant& value)
    {
        std::unique_ptr<QSettings> settings =
            format == QSettings::IniFormat
                ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Morvath", "Velmarquint")
                : std::make_unique<QSettings>("Morvath", "Velmarquint");
        settings->setValue("HandSelection/" + key, value);
    }

private slots:
    // Runs once before everything else. If the paths were outside the private folder the check
    // would fail, and Qt Test would then run no test, so init() would not get to delete a user's
    // real settings.
    void initTestCase()
    {
        // Both files sit side by side in the test program's private configuration folder.
        QCOMPARE(QFileInfo(iniFile()).dir(), QDir(qgetenv("XDG_CONFIG_HOME") + "/Morvath"));
        QCOMPARE(QFileInfo(nativeFile()).fileName(), QString("Velmarquint.conf"));
        QCOMPARE(QFileInfo(iniFile()).fileName(), QString("Velmarquint.ini"));
    }

    void init()
    {
        for (const QString& file : {iniFile(), nativeFile()}) {
            QFile::remove(file);
        }
        QDir folder = QFileInfo(iniFile()).dir();
        // Copies of values that could not be read are kept next to the settings under names with
        // "-unreadable-" in them. They would pile up from one data row to the next.
        for (const QString& copy : folder.entryList({"*-unreadable-*"}, QDir::Files)) {
            folder.remove(copy);
        }
    }

    void expandedStateOfTheDefaultTreeIsEighteenBytes()
    {
        ShownLibrary library;
        // A record is nine bytes: the row as four bytes, the number of the parent's record as four
        // bytes, and one byte for expanded. FFFFFFFF, or -1, marks a top-level item. Two folders
        // make 2 * 9 = 18 bytes.
        QCOMPARE(saveExpandedState(&library.view), hex("00000000 FFFFFFFF 00 00000001 FFFFFFFF 00"));
        library.view.expand(library.at("0"));
        library.view.expand(library.at("1"));
        // The second folder has no rows in the default tree, and its flag is still recorded.
        QCOMPARE(saveExpandedState(&library.view), hex("00000000 FFFFFFFF 01 00000001 FFFFFFFF 01"));
    }

    void expandedStateWalksTheLastFolderFirst()
    {
        ShownLibrary library(buildExampleTree);
        library.view.expandAll();
        // Collapsing A keeps the expansion of the folder inside it, so that one is recorded as
        // expanded although it is not visible.
        library.view.collapse(library.at("1/0"));
        // clang-format off
        const QByteArray expected = hex("00000000 FFFFFFFF 01"   // predefined part, not descended into
                                        "00000001 FFFFFFFF 01"   // Custom Ranges
                                        "00000000 00000001 00"   // A
                                        "00000002 00000001 01"   // B; the range between gets no record
                                        "00000000 00000003 01"   // C, below B before anything below A
                                        "00000000 00000002 01"); // A inside
        // clang-format on
        QCOMPARE(saveExpandedState(&library.view), expected);

        // Clears what expandAll left behind, so the expansion found afterwards can only come from
        // the bytes.
        library.view.collapseAll();
        restoreExpandedState(expected, &library.view);
        for (const char* path : {"0", "1", "1/2", "1/2/0", "1/0/0"}) {
            QVERIFY2(library.view.isExpanded(library.at(path)), path);
        }
        QVERIFY(!library.view.isExpanded(library.at("1/0")));
        // Kept was expanded when the state was saved, but the predefined part is not descended
        // into, so there is no record to bring it back.
        QVERIFY(!library.view.isExpanded(library.at("0/0")));
    }

    void restoringPassesOverRecordsThatNameNoItem()
    {
        // Records are numbered by position, and one that names nothing still uses up its number.
        // The first is number 0 and names Custom Ranges, so later records with parent 0 look for
        // rows below it. Number 4 asks for row 7 there and finds none, so number 5, which names 4
        // as its parent, has to be passed over too.
        ShownLibrary library(buildExampleTree);
        // clang-format off
        restoreExpandedState(hex("00000001 FFFFFFFF 01"
                                 "00000002 00000009 01"   // parent number beyond the records
                                 "00000002 00000002 01"   // its own number
                                 "00000002 FFFFFFF0 01"   // negative
                                 "00000007 00000000 01"   // no row 7
                                 "00000000 00000004 01"   // below a record that named nothing
                                 "00000005 00000000 01"   // no row 5 under Custom Ranges
                                 "00000002 00000000"),    // cut short
                             &library.view);
        // clang-format on
        QVERIFY(library.view.isExpanded(library.at("1")));
        // The last record would name B, row 2 under Custom Ranges, but lacks its flag byte. It
        // must not be applied with a guessed value.
        QVERIFY(!library.view.isExpanded(library.at("1/2")));
        QVERIFY(!library.view.isExpanded(library.at("1/0")));

        // Nothing at all with fewer than two top-level rows.
        ShownLibrary lonely([](Range::Tree& tree) {
            tree.AddFolder(Range::topLevelParentId, "Only", Range::appendPosition);
            tree.AddFolder(0, "Inner", Range::appendPosition);
        });
        // The record is well formed and its folder exists and has content, so only the number of
        // top-level rows keeps it from being applied.
        restoreExpandedState(hex("00000000 FFFFFFFF 01"), &lonely.view);
        QVERIFY(!lonely.view.isExpanded(lonely.at("0")));
    }

    void captureAndRestoreGiveBackTreeExpansionAndScroll()
    {
        ShownLibrary library(buildSampleTree);
        // Twenty folders make the tree taller than the view. A scroll bar limits its value to its
        // range, so without them the 5 set below would not hold.
        for (int i = 0; i < 20; ++i) {
            library.model.addCategory(library.at("1/2"), "Folder " + std::to_string(i));
        }
        library.view.expandAll();
        library.view.collapse(library.at("1/0"));
        library.view.verticalScrollBar()->setValue(5);
        const HandSelectionTreeState state = captureTreeState(&library.view, &library.tree);
        QCOMPARE(state.verticalScrollValue, 5);
        const std::string shape = library.shape();

        // Disturbs both the tree and the expansion, so the restore has to bring back each of them.
        library.model.removeTreeNode(library.at("1/2"));
        library.view.collapseAll();
        // Passing the state through bytes checks writing and reading along with capture and
        // restore.
        restoreTreeState(readTreeState(writeTreeState(state)), &library.view);
        QCOMPARE(library.shape(), shape);
        QVERIFY(library.view.isExpanded(library.at("1/2")));
        QVERIFY(!library.view.isExpanded(library.at("1/0")));
        // The position can only hold once the nodes and their expansion are back, because the
        // scroll range of the collapsed tree is shorter.
        QCOMPARE(library.view.verticalScrollBar()->value(), 5);
        QCOMPARE(saveExpandedState(&library.view), state.expandedState);
    }

    void aStateWithoutNodesRestoresTheDefaultTree()
    {
        ShownLibrary library(buildSampleTree);
        // No bytes at all read as a state without nodes instead of as a damaged one.
        restoreTreeState(readTreeState(QByteArray()), &library.view);
        QCOMPARE(library.model.rowCount(library.at("0")), 11);
        QCOMPARE(library.changes.count(), 0);
    }

    void theEditorReadsTheFirstSourceItCanRead_data()
    {
        QTest::addColumn<QVariant>("ini");
        QTest::addColumn<QVariant>("native");
        QTest::addColumn<QVariant>("legacy");
        QTest::addColumn<QString>("userFolder");
        QTest::addColumn<bool>("innerExpanded");
        QTest::addColumn<bool>("told"); // that a stored value could not be read, and where it was kept
        // An invalid variant means that the key is not written at all, unlike the empty byte array
        // in the last row, which is stored as a value.
        const QVariant none;
        // The length is given because the text contains zero bytes; without it the array would end
        // at the first of them and be empty.
        const QVariant damaged = QByteArray("\x00\x00\x00\x01\x01", 5);
        HandSelectionTreeState loop;
        // Record 0 lists 1 as its child and record 1 lists 0, while both claim to be top-level.
        // The bytes can be decoded, so the damage only shows when a tree is built from the
        // records.
        loop.nodes.emplace_back(Range::topLevelParentId, std::vector<std::uint32_t>{1}, "Predefined Patterns");
        loop.nodes.emplace_back(Range::topLevelParentId, std::vector<std::uint32_t>{0}, "Loop");
        const QVariant notATree = writeTreeState(loop);
        // clang-format off
        QTest::addRow("INI settings") << QVariant(storedLibrary("From INI", hex(innerExpanded)))
                                      << QVariant(storedLibrary("Native")) << QVariant(legacyLibrary())
                                      << "From INI" << true << false;
        QTest::addRow("native settings") << none << QVariant(storedLibrary("Native")) << QVariant(legacyLibrary())
                                         << "Native" << false << false;
        QTest::addRow("damaged INI value") << damaged << QVariant(storedLibrary("Native")) << none << "Native"
                                           << false << true;
        QTest::addRow("INI records that are no tree") << notATree << QVariant(storedLibrary("Native")) << none
                                                      << "Native" << false << true;
        // Both newer values are damaged here, yet a single answer is queued for this row, so the
        // user is told once and not once per value.
        QTest::addRow("older form with its expansion") << damaged << damaged << QVariant(legacyLibrary())
                                                       << "Old Custom" << true << true;
        // The four bytes announce a block of nine bytes that does not follow. The default tree
        // takes over, and no message is expected for the older form.
        QTest::addRow("damaged older form") << none << none << QVariant(QByteArray("\x00\x00\x00\x09", 4))
                                            << "Custom Ranges" << true << false;
        QTest::addRow("nothing stored") << none << none << none << "Custom Ranges" << true << false;
        // An empty value counts as readable and stands for the default tree, so the search stops
        // there and the native library is not used.
        QTest::addRow("an empty INI value") << QVariant(QByteArray()) << QVariant(storedLibrary("Native")) << none
                                            << "Custom Ranges" << false << false;
    }
    // clang-format on

    void theEditorReadsTheFirstSourceItCanRead()
    {
        QFETCH(QVariant, ini);
        QFETCH(QVariant, native);
        QFETCH(QVariant, legacy);
        QFETCH(QString, userFolder);
        QFETCH(bool, innerExpanded);
        QFETCH(bool, told);
        if (ini.isValid()) {
            store(QSettings::IniFormat, "HandSelectionTreeNew", ini);
        }
        if (native.isValid()) {
            store(QSettings::NativeFormat, "HandSelectionTreeNew", native);
        }
        if (legacy.isValid()) {
            store(QSettings::NativeFormat, "HandSelectionTreeWithGroups", legacy);
        }
        // The old separate expansion is stored for every row, so the rows that expect a collapsed
        // folder show that it is ignored when a newer value was read. The leading :: is needed
        // because the fetched bool hides the constant of the same name.
        store(QSettings::NativeFormat, "treeOpenness", hex(::innerExpanded));

        ShownLibrary library(buildSampleTree);
        RangeLibraryStore libraryStore;
        Prompter::Script script;
        if (told) {
            // The answer has to be waiting before the load, which shows its message while it runs.
            script.answer(QMessageBox::Ok);
        }
        loadRangeLibrary(&library.view, &library.tree, libraryStore);
        QVERIFY(script.allAnswered());
        QCOMPARE(library.at("1").data().toString(), userFolder);
        QCOMPARE(library.view.isExpanded(library.at("1")), innerExpanded);
        // Loading is not an edit, so it must not be announced as a change to the library.
        QCOMPARE(library.changes.count(), 0);
        QVERIFY(isConsistent(library.tree));
    }

    void theLibraryIsStoredInTheIniSettingsOnly()
    {
        ShownLibrary library(buildSampleTree);
        library.view.expand(library.at("1"));
        RangeLibraryStore store;
        storeRangeLibrary(&library.view, &library.tree, store);
        QVERIFY(QFile::exists(iniFile()));
        // Nothing may be written under the native settings, which serve only as a fallback when
        // reading.
        QVERIFY(!QSettings("Morvath", "Velmarquint").contains("HandSelection/HandSelectionTreeNew"));

        // A second library with the default tree and a store object of its own, so the sample
        // shape and the expansion can only have come from the settings.
        ShownLibrary reopened;
        RangeLibraryStore reading;
        loadRangeLibrary(&reopened.view, &reopened.tree, reading);
        QCOMPARE(reopened.shape(), library.shape());
        QVERIFY(reopened.view.isExpanded(reopened.at("1")));
    }
};

QTEST_MAIN(HandSelectionTreeStateTest)
#include "HandSelectionTreeStateTest.moc"
