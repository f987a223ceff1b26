// Drag and drop and range-tree files of the saved-range library, under Qt's model tester throughout.

#include "input/LibraryTestSupport.h"

#include "input/library/HandSelectionTree.h"
#include "foundation/dialogs/Prompter.h"
#include "support/FileSizeLimit.h"
#include "support/OddFiles.h"

#include <QDataStream>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// These strings must match the entries in the model's mimeTypes(), which the payload test spells
// out in full. A range's payload and a folder's payload also differ in layout: a range has one
// flag byte after its memento, a folder has none.
const QString rangeType = "application/x-tree-range";
const QString folderType = "application/x-tree-category";

// Describes the second top-level folder alone, the part that the drop tests expect to change or to
// stay as it is. In the text, each entry is its name, kind, colour and range text, with "-" for no
// colour, and children stand in braces.
std::string customPart(const Library& library)
{
    return TreeTest::describeShape(library.tree, *library.nodeAt("1"));
}

// The sample tree with a folder "Deep" inside folder "A".
void buildDeeperSample(Range::Tree& tree)
{
    // The next call names folder "A" by its id, 4, so it depends on the order in which
    // buildSampleTree creates its nodes. "Deep" is appended after A1 and A2 and is therefore found
    // at path 1/0/2.
    buildSampleTree(tree);
    tree.AddFolder(4, "Deep", Range::appendPosition);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failing QVERIFY returns from this helper, not from the test that called it: the test is
    // marked as failed but runs on. The bytes reach the disk at the latest when the QFile is
    // destroyed, so callers can read the path at once.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from one that is empty, so a comparison
    // with the expected bytes fails visibly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray fourTopLevels()
{
    // "Three" has a child, so cutting the surplus top levels has to take a nested folder with it
    // as well as the plain "Four".
    return "<VelmarquintTree>\n"
           "<folder name=\"One\"><range name=\"R\" text=\"AA\" usesColor=\"false\" exclusive=\"false\"/></folder>\n"
           "<folder name=\"Two\"/>\n"
           "<folder name=\"Three\"><folder name=\"Inner\"/></folder>\n"
           "<folder name=\"Four\"/>\n"
           "</VelmarquintTree>\n";
}

QByteArray legacyTwoBlocks()
{
    // Each block is first written to its own byte array, because the outer stream stores it as one
    // QByteArray, with its length in front of its bytes.
    QByteArray first;
    QDataStream block(&first, QIODevice::WriteOnly);
    // A block starts with its folder's name and two flags. The entry after them is a range: the
    // tag "item", parent 0 for the block's own folder, name, range text and a group count of 0.
    block << QString("Old Patterns") << false << false << QString("item") << qint32(0) << QString("Pairs")
          << QString("AA,KK") << qint32(0);
    QByteArray second;
    QDataStream other(&second, QIODevice::WriteOnly);
    // A folder entry has the tag "folder", the parent and the name, then two flags in place of the
    // text and the group count.
    other << QString("Old Custom") << false << false << QString("folder") << qint32(0) << QString("Mine") << false
          << false;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << first << second;
    return bytes;
}

} // namespace

// Tests run against a Library, which joins a tree, its model and a record of change signals. A
// slot with the suffix _data supplies the rows for the slot of the same name, which runs once for
// each row with a fresh Library, so no tree state passes from one row to the next.
class HandSelectionTreeTransferTest : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so files written by one row are still there for later
    // ones. A new test must not reuse a name that another relies on; "missing.vqt" in particular
    // must never be created.
    QTemporaryDir folder;

private slots:
    void dragPayloadIsTheMementoAndTheMoveFlag_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("format");
        // 0 or 1 is the flag byte expected at the end of the payload; -1 means that no such byte
        // follows, as for folders.
        QTest::addColumn<int>("moveByte");
        QTest::addRow("predefined range") << "0/0" << rangeType << 0;
        QTest::addRow("user range") << "1/0/0" << rangeType << 1;
        QTest::addRow("user folder") << "1/0" << folderType << -1;
    }

    void dragPayloadIsTheMementoAndTheMoveFlag()
    {
        QFETCH(QString, path);
        QFETCH(QString, format);
        QFETCH(int, moveByte);
        Library library(buildSampleTree);
        const QModelIndex item = library.at(path);
        // The second index, the folder at "1", must leave no trace: the expected format and bytes
        // are built from the first index alone.
        std::unique_ptr<QMimeData> data(library.model.mimeData({item, library.at("1")}));
        QCOMPARE(data->formats(), QStringList{format});

        // The memento is taken from the tree itself, so the test pins how the payload wraps it and
        // not the memento's own wording.
        const QString memento = QString::fromStdString(library.tree.CreateMemento(library.nodeAt(path)->GetId()));
        QByteArray expected;
        QDataStream out(&expected, QIODevice::WriteOnly);
        out << memento;
        if (moveByte >= 0) {
            // QDataStream writes a bool as a single byte, 0 or 1, so a raw char appended here
            // equals a streamed flag.
            expected += char(moveByte);
        }
        QCOMPARE(data->data(format), expected);
        QCOMPARE(library.model.mimeTypes(),
                 QStringList({"application/x-quickbox", "application/x-tree-range", "application/x-tree-category"}));
        // With nothing selected there is no payload object at all, rather than an empty one.
        QVERIFY(!library.model.mimeData({}));
    }

    // The drop as Qt's view delivers it: when the model answers true the drag ends as a move and the source is
    // removed through removeRows, as Qt's drag code does.
    void drops_data()
    {
        // A row fills either the source, whose payload then comes from the model, or the data
        // format, which gets fixed bytes that are no payload. The other one stays empty.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("dataFormat");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("accepted");
        // Counts the change signals of the drop and the following removal together. An accepted
        // move must come to 1, not 2.
        QTest::addColumn<int>("changes");
        QTest::addColumn<QString>("customPart");

        // The expected text for rows in which the drop must leave the tree alone.
        const QString untouched = "Custom Ranges:folder{A:folder{A1:sub:-:AA, A2:sub:-:KK, Deep:folder}, "
                                  "Solo:sub:-:QQ+,AKs{Value:overwrite:p0:KK+, Bluff:overwrite:p1:AKs}, B:folder}";
        // clang-format off
        const int copy = Qt::CopyAction;
        const int move = Qt::MoveAction;
        // The answer is false although the drop worked: B gains "Pairs" and one change is
        // signalled. A true answer would make the view remove the source, and the predefined range
        // would be lost, so a refusal here stands for "copied, keep the original".
        QTest::addRow("predefined range copied") << "0/0" << "" << move << -1 << 0 << "1/2" << false << 1
            << "Custom Ranges:folder{A:folder{A1:sub:-:AA, A2:sub:-:KK, Deep:folder}, "
               "Solo:sub:-:QQ+,AKs{Value:overwrite:p0:KK+, Bluff:overwrite:p1:AKs}, B:folder{Pairs:sub:-:22+}}";
        QTest::addRow("user range moved") << "1/0/0" << "" << move << -1 << 0 << "1/2" << true << 1
            << "Custom Ranges:folder{A:folder{A2:sub:-:KK, Deep:folder}, "
               "Solo:sub:-:QQ+,AKs{Value:overwrite:p0:KK+, Bluff:overwrite:p1:AKs}, B:folder{A1:sub:-:AA}}";
        // Row 0 under "1" means in front of "A", where the rows with -1 mean dropped on the folder
        // itself. The requested action is a copy, yet the item moves: Solo leaves its old place
        // after A.
        QTest::addRow("user range moved above an item") << "1/1" << "" << copy << 0 << 0 << "1" << true << 1
            << "Custom Ranges:folder{Solo:sub:-:QQ+,AKs{Value:overwrite:p0:KK+, Bluff:overwrite:p1:AKs}, "
               "A:folder{A1:sub:-:AA, A2:sub:-:KK, Deep:folder}, B:folder}";
        QTest::addRow("folder moved under the copy modifier") << "1/0" << "" << copy << -1 << 0 << "1/2" << true << 1
            << "Custom Ranges:folder{Solo:sub:-:QQ+,AKs{Value:overwrite:p0:KK+, Bluff:overwrite:p1:AKs}, "
               "B:folder{A:folder{A1:sub:-:AA, A2:sub:-:KK, Deep:folder}}}";
        // Here the target is the dragged folder itself, and in the next row it is "Deep" inside
        // it. Either would make the folder its own ancestor, so nothing may change.
        QTest::addRow("folder copied into itself") << "1/0" << "" << copy << -1 << 0 << "1/0" << false << 0 << untouched;
        QTest::addRow("folder copied into its subtree") << "1/0" << "" << copy << 0 << 0 << "1/0/2" << false << 0
                                                        << untouched;
        // The model lists this format in mimeTypes(), so a drag carrying it can reach the drop,
        // but the tree takes no node from it.
        QTest::addRow("quick box only") << "" << "application/x-quickbox" << move << -1 << 0 << "1/2" << false << 0
                                        << untouched;
        QTest::addRow("foreign data") << "" << "text/plain" << move << -1 << 0 << "1/2" << false << 0 << untouched;
        // The format is right but the bytes are not. Read as a QString, the first four bytes, "not
        // ", give a length of 1852797984 bytes with 9 left, so the read must fail before the tree
        // is touched.
        QTest::addRow("malformed payload") << "" << rangeType << move << -1 << 0 << "1/2" << false << 0 << untouched;
        QTest::addRow("on the root") << "1/0/0" << "" << move << -1 << 0 << "" << false << 0 << untouched;
        QTest::addRow("into the predefined part") << "1/0/0" << "" << move << -1 << 0 << "0" << false << 0
                                                  << untouched;
        // "1/1" is Solo, a range that already has children, but those are its groups; a dragged
        // range may not join them.
        QTest::addRow("on a range") << "1/0/0" << "" << move << -1 << 0 << "1/1" << false << 0 << untouched;
        QTest::addRow("into column 1") << "1/0/0" << "" << move << -1 << 1 << "1/2" << false << 0 << untouched;
        // The drop is answered with true and yet changes nothing. The test then skips the removal,
        // since an ignored drag removes no source.
        QTest::addRow("ignore action") << "1/0/0" << "" << int(Qt::IgnoreAction) << -1 << 0 << "1/2" << true << 0
                                       << untouched;
        // clang-format on
    }

    void drops()
    {
        QFETCH(QString, source);
        QFETCH(QString, dataFormat);
        QFETCH(int, action);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, parent);
        QFETCH(bool, accepted);
        QFETCH(int, changes);
        QFETCH(QString, customPart);

        Library library(buildDeeperSample);
        std::unique_ptr<QMimeData> data;
        QPersistentModelIndex dragged;
        if (dataFormat.isEmpty()) {
            // A persistent index is updated by the model when rows shift, so it gives the item's
            // current row after the drop. A plain QModelIndex would keep the row from before, for
            // example 1 for Solo after it has moved to row 0.
            dragged = library.at(source);
            data.reset(library.model.mimeData({dragged}));
        } else {
            data = std::make_unique<QMimeData>();
            data->setData(dataFormat, "not a payload");
        }

        const bool result =
            library.model.dropMimeData(data.get(), Qt::DropAction(action), row, column, library.at(parent));
        QCOMPARE(result, accepted);
        // Plays the part of the view after a drag that ended as a move. The removal must succeed
        // and must not cost the item its new place, which the shape below checks.
        if (result && action != Qt::IgnoreAction) {
            QVERIFY(library.model.removeRows(dragged.row(), 1, dragged.parent()));
        }
        // The fetched column is a local variable that hides the function of the same name, hence
        // the leading "::".
        QCOMPARE(QString::fromStdString(::customPart(library)), customPart);
        QCOMPARE(library.changes.count(), changes);
        QVERIFY(isConsistent(library.tree));
    }

    // The view ends an accepted drop as a move and a refused one as "ignore".
    void viewTurnsTheModelsAnswerIntoTheDropAction_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("dropAction");
        QTest::addColumn<int>("rowsOfB");
        // clang-format off
        QTest::addRow("user range onto a folder") << "1/0/0" << "1/2" << int(Qt::MoveAction) << 1;
        // B has one row although the action is "ignore": the range was copied, and the source
        // stays because the view was not told of a move.
        QTest::addRow("predefined range onto a folder") << "0/0" << "1/2" << int(Qt::IgnoreAction) << 1;
        QTest::addRow("onto the predefined part") << "1/0/0" << "0" << int(Qt::IgnoreAction) << 0;
        // clang-format on
    }

    void viewTurnsTheModelsAnswerIntoTheDropAction()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(int, dropAction);
        QFETCH(int, rowsOfB);
        Library library(buildSampleTree);
        HandSelectionTree view(nullptr);
        view.setUpForRangeEditor();
        view.setModel(&library.model);
        // The drop position comes from visualRect, which is empty for an item under a collapsed
        // parent. The view is expanded, sized and shown first so that the target has a real place
        // on the screen.
        view.expandAll();
        view.resize(300, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        std::unique_ptr<QMimeData> data(library.model.mimeData({library.at(source)}));
        const QPoint position = view.visualRect(library.at(target)).center();
        // Qt delivers a drop to the widget that accepted the drag's entry.
        QDragEnterEvent enter(position, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(position, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &drop);
        // The event counts as accepted even in the refused rows; a refusal shows in the drop
        // action alone.
        QVERIFY(drop.isAccepted());
        QCOMPARE(int(drop.dropAction()), dropAction);
        QCOMPARE(library.model.rowCount(library.at("1/2")), rowsOfB);
    }

    void exportThenImportGivesTheSameTree()
    {
        Library library;
        const std::string defaultShape = library.shape();
        const QString path = folder.filePath("library.vqt");
        library.model.saveTreeToFile(path);
        // An export reads the tree and must not be reported as a change to it.
        QCOMPARE(library.changes.count(), 0);

        // Takes the first top-level folder away, so that the import has something to restore. The
        // changes are then cleared, so that the count below covers the import alone.
        library.model.removeTreeNode(library.at("0"));
        library.changes.clear();
        library.model.loadTreeFromFile(path);
        QCOMPARE(library.shape(), defaultShape);
        QCOMPARE(library.tree.GetNodeCount(), 13u);
        QCOMPARE(library.changes.count(), 1);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file begins with the root element itself, with no byte-order mark or blanks in
        // front.
        QVERIFY(file.readAll().startsWith("<VelmarquintTree"));
    }

    void filesInXmlAndInTheOlderForm_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("shape");
        QTest::addRow("leading blanks") << QByteArray(
                                               "\n \t\r\n<VelmarquintTree><folder name=\"Only\"/></VelmarquintTree>")
                                        << "Only:folder";
        QTest::addRow("byte-order mark")
            << QByteArray("\xEF\xBB\xBF<VelmarquintTree><folder name=\"Only\"/></VelmarquintTree>") << "Only:folder";
        // The text "AA,KK" comes back as "KK+", since the tree describes the range in its shortest
        // form and not as it was written.
        QTest::addRow("older form with two blocks")
            << legacyTwoBlocks() << "Old Patterns:folder{Pairs:sub:-:KK+}; Old Custom:folder{Mine:folder}";
    }

    void filesInXmlAndInTheOlderForm()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, shape);
        Library library;
        const QString path = folder.filePath("import.vqt");
        writeFile(path, content);
        library.model.loadTreeFromFile(path);
        // The library started with its default tree, so finding the imported nodes alone shows
        // that an import replaces the tree and does not add to it.
        QCOMPARE(QString::fromStdString(library.shape()), shape);
        QCOMPARE(library.changes.count(), 1);
    }

    void moreThanTwoTopLevelsAreCutWithOneWarning()
    {
        Library library;
        const QString path = folder.filePath("four.vqt");
        writeFile(path, fourTopLevels());
        Prompter::Script script;
        // The answer is set before the load, because the warning is asked while loadTreeFromFile
        // runs.
        script.answer(QMessageBox::Ok);
        library.model.loadTreeFromFile(path);
        QCOMPARE(library.shape(), std::string("One:folder{R:sub:-:AA}; Two:folder"));
        QCOMPARE(int(script.asked.size()), 1);
        QCOMPARE(script.asked[0].title, QString("More than two top levels."));
        QCOMPARE(script.asked[0].text,
                 QString("Warning: Your tree has more than two top levels. If you have changed this file via a text "
                         "editor, please undo this operation there. The other levels will be ignored."));
        QCOMPARE(library.changes.count(), 1);
        QVERIFY(isConsistent(library.tree));
    }

    // A FIFO used to hang the editor; a giant is not read into memory.
    void unreadableFilesLeaveTheLibrary_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // The part of the message after the blank line. An empty reason means that the message
        // ends after its first sentence.
        QTest::addColumn<QString>("reason");
        // The text is 36 characters long, 2 blanks, 17 for the root tag and 17 for the folder tag,
        // so column 37 is the place just after its end.
        QTest::addRow("malformed XML") << "malformed.vqt" << QByteArray("  <VelmarquintTree><folder name=\"A\">")
                                       << "Malformed XML at line 1, column 37: the text ends inside an element.";
        // One bit of a folder's name: the ranges in it must not become something else.
        QTest::addRow("a damaged folder")
            << "damaged.vqt"
            << QByteArray("<VelmarquintTree>\n\t<fomder name=\"Opens\">\n\t\t<range name=\"UTG\" text=\"AA\"/>\n"
                          "\t</folder>\n</VelmarquintTree>\n")
            << "Malformed XML at line 4, column 10: Opening and ending tag mismatch.";
        QTest::addRow("an unknown element")
            << "unknown.vqt"
            << QByteArray("\xEF\xBB\xBF\n<VelmarquintTree>\n\t<fomder name=\"Opens\"/>\n</VelmarquintTree>\n")
            << "Unknown element \"fomder\" in \"VelmarquintTree\" at line 3, column 3.";
        // Values that read as other values before: each is refused with its place, and nothing is imported.
        const QByteArray head("<VelmarquintTree version=\"1.20204997\">\n\t<folder name=\"Mine\">\n\t\t");
        const QByteArray tail("\n\t</folder>\n</VelmarquintTree>\n");
        QTest::addRow("a range text with garbage")
            << "garbage.vqt" << head + "<range name=\"Opens\" text=\"KK+garbage\"/>" + tail
            << "The range \"Opens\" at line 3, column 23 holds the range text \"KK+garbage\", of which \"KK+garbage\" "
               "cannot be read.";
        // "QQ+" can be read, so the message quotes just the token that cannot.
        QTest::addRow("a range text cut by a token")
            << "token.vqt"
            << head + "<range name=\"Opens\" text=\"QQ+,AKz\"><range name=\"G\" text=\"QQ\"/></range>" + tail
            << "The range \"Opens\" at line 3, column 23 holds the range text \"QQ+,AKz\", of which \"AKz\" cannot be "
               "read.";
        QTest::addRow("a negative colour")
            << "colour.vqt"
            << head + "<range name=\"R\" usesColor=\"true\" colorFrom=\"-1,0,0\" colorTo=\"1,2,3\"/>" + tail
            << "\"colorFrom\" of \"range\" at line 3, column 36 holds \"-1,0,0\", which is no colour of three numbers "
               "from 0 to 255 joined by \",\".";
        QTest::addRow("a flag in capitals")
            << "flag.vqt" << head + "<range name=\"R\" usesColor=\"TRUE\"/>" + tail
            << "\"usesColor\" of \"range\" at line 3, column 19 holds \"TRUE\", which is "
               "neither \"true\" nor \"false\".";
        QTest::addRow("a doubled attribute") << "doubled.vqt" << head + "<range name=\"A\" name=\"B\"/>" + tail
                                             << "Malformed XML at line 3, column 28: Attribute 'name' redefined.";
        QTest::addRow("an undefined entity") << "entity.vqt" << head + "<range name=\"&opens;\"/>" + tail
                                             << "Malformed XML at line 3, column 22: Entity 'opens' not declared.";
        // Well-formed XML, but with no node in it: importing it would empty the library, so it is
        // refused as well.
        QTest::addRow("XML without a node") << "bare.vqt" << QByteArray("<VelmarquintTree/>") << QString();
        QTest::addRow("empty file") << "empty.vqt" << QByteArray() << QString();
        QTest::addRow("blanks only") << "blank.vqt" << QByteArray(" \n\t") << QString();
        // 30 bytes are the block's length, the length of its name and 11 of the 12 letters of "Old
        // Patterns", so the block is far shorter than it claims.
        QTest::addRow("older form cut short") << "cut.vqt" << legacyTwoBlocks().left(30) << QString();
        QTest::addRow("text that is neither") << "text.vqt" << QByteArray("Broadways: AK, AQ\n") << QString();
        QTest::addRow("missing file") << "missing.vqt" << QByteArray() << QString();
        // With an empty name, QTemporaryDir::filePath gives the folder itself.
        QTest::addRow("a folder") << "" << QByteArray() << "It is a folder, not a file";
        QTest::addRow("a FIFO") << "fifo.vqt" << QByteArray() << "It is a FIFO (a named pipe), not a file";
        QTest::addRow("a giant") << "giant.vqt" << QByteArray("<VelmarquintTree>") << "It is larger than 64 MiB";
    }

    void unreadableFilesLeaveTheLibrary()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString path = folder.filePath(name);
        if (name == "fifo.vqt") {
            QVERIFY(makeOddFile(path, OddKind::Fifo));
        } else if (!name.isEmpty() && name != "missing.vqt") {
            // The FIFO, the folder and the missing file are left out here: opening a FIFO for
            // writing could block, and the missing file has to stay missing.
            writeFile(path, content);
            if (name == "giant.vqt")
                QVERIFY(QFile::resize(path, (qint64(64) << 20) + 1)); // sparse: nothing written
        }
        Library library(buildSampleTree);
        const std::string before = library.shape();
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        library.model.loadTreeFromFile(path);
        QCOMPARE(library.shape(), before);
        QCOMPARE(library.changes.count(), 0);
        QCOMPARE(int(script.asked.size()), 1);
        QCOMPARE(script.asked[0].title, QString("Import Failed"));
        QCOMPARE(script.asked[0].text,
                 QString("\"%1\" could not be read as a range tree.").arg(QDir::toNativeSeparators(path)) +
                     (reason.isEmpty() ? QString() : "\n\n" + reason));
    }

    // A full disk is a file-size limit below the tree's bytes, which stay in Qt's write buffer until the end.
    void anUnwritableFileIsReportedWithTheSystemsReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("told"); // %1: the file
        // The path leads through "plain-file" as if it were a folder, which the system reports as
        // ENOTDIR. The %1 is filled in by the test, as the full path is not part of the row.
        QTest::addRow("inside a plain file") << "plain-file/library.vqt" << false
                                             << "The folder for \"%1\" is not there: choose a folder that exists. (" +
                                                    QString(std::strerror(ENOTDIR)) + ")";
        QTest::addRow("full disk") << "plain-file" << true
                                   << "\"%1\" could not be written. (" + QString(std::strerror(EFBIG)) + ")";
    }

    void anUnwritableFileIsReportedWithTheSystemsReason()
    {
        QFETCH(QString, name);
        QFETCH(bool, fullDisk);
        QFETCH(QString, told);
        Library library;
        const QString blocker = folder.filePath("plain-file");
        // One file serves both rows: it stands where a folder should be in the first and is the
        // export's target in the second. Its single byte shows later whether a failed export
        // touched it.
        writeFile(blocker, "x");
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        {
            // The inner block ends the limit before the 100000-byte write below, which it would
            // otherwise stop. Without a full disk the pointer is null and no limit applies.
            const std::unique_ptr<FileSizeLimit> limit(fullDisk ? new FileSizeLimit(100) : nullptr);
            library.model.saveTreeToFile(folder.filePath(name));
        }
        QCOMPARE(int(script.asked.size()), 1);
        QCOMPARE(script.asked[0].title, QString("Export Failed"));
        QCOMPARE(script.asked[0].text,
                 "The range tree was not exported.\n\n" + told.arg(QDir::toNativeSeparators(folder.filePath(name))));
        QCOMPARE(readAll(blocker), QByteArray("x"));

        // An existing file is replaced whole.
        const QString path = folder.filePath("replaced.vqt");
        // Much longer than the exported tree, so bytes left over from the old file would show up
        // after the new ones.
        writeFile(path, QByteArray(100000, 'x'));
        library.model.saveTreeToFile(path);
        QCOMPARE(readAll(path), QByteArray::fromStdString(library.tree.CreateMemento(Range::wholeTreeId)));
    }
};

// Supplies main() with a QApplication, which the view test needs for its widget. The .moc include
// after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(HandSelectionTreeTransferTest)
#include "HandSelectionTreeTransferTest.moc"
