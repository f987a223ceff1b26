// The range editor's saved-range library commands, answered through the prompter: folders, saving with its
// Overwrite/New/Cancel question, deleting, moving, the library as a file, loading a saved range into the edited one,
// and the library kept in the settings whichever way the editor is left.

#include "RangeEditorTestSupport.h"

#include "common/SettingsFile.h"
#include "input/grid/HandSelectionTable.h"
#include "input/PlayerTree.h"
#include "foundation/dialogs/Prompter.h"
#include "input/rangeeditor/RangeGroupBox.h"
#include "input/model/HandSelectionTreeStateFormat.h"
#include "input/model/RangeLibraryStore.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace RangeEditorTest;

namespace {

// Gives empty bytes for a file that cannot be opened, so a missing file differs from one with
// content without a separate check.
QByteArray fileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder names of the stored library, in record order.
QStringList storedFolderNames()
{
    // Opens the store independently of the editor, so the names are what was really written and
    // not what an editor still holds in memory.
    QSettings store(QSettings::IniFormat, QSettings::UserScope, "Morvath", "Velmarquint");
    QStringList names;
    for (const Range::TreeNodeRecord& node :
         readTreeState(store.value("HandSelection/HandSelectionTreeNew").toByteArray()).nodes) {
        // Saved ranges are skipped, whatever their depth; nested folders are listed along with the
        // top-level ones.
        if (!node.isRange) {
            names << QString::fromStdString(node.name);
        }
    }
    return names;
}

// The three colours differ clearly from each other, so a group that came back with another group's
// colour would be noticed.
const RangeColor valueColor(200, 0, 0, 90, 0, 0);
const RangeColor bluffColor(0, 0, 200, 0, 0, 90);
const RangeColor trapColor(0, 160, 0, 0, 60, 0);

// "Predefined Patterns" with two patterns; "Custom Ranges" with "Old" (KK), "Saved" (a range with three coloured
// groups) and an empty folder "Work".
void buildLibrary(Range::Tree& tree)
{
    tree.AddFolder(Range::topLevelParentId, "Predefined Patterns", Range::appendPosition);
    setRangeText(tree.AddRange(0, "Broadways", false, RangeColor(), Range::appendPosition)->GetRange(),
                 "ATs+,KTs+,QTs+,JTs,ATo+,KTo+,QTo+,JTo");
    setRangeText(tree.AddRange(0, "Pocketpairs", false, RangeColor(), Range::appendPosition)->GetRange(), "22+");
    tree.AddFolder(Range::topLevelParentId, "Custom Ranges", Range::appendPosition);
    // Ids count from 0 in tree order and the new folder was appended last, so its id is the count
    // less one: with folder 0 and patterns 1 and 2 before it, the count is 4 and the id 3. This
    // holds only until another node is added.
    const std::uint32_t custom = tree.GetNodeCount() - 1;
    setRangeText(tree.AddRange(custom, "Old", false, RangeColor(), Range::appendPosition)->GetRange(), "KK");
    Range::TreeRangeNode* saved = tree.AddRange(custom, "Saved", false, RangeColor(), Range::appendPosition);
    setRangeText(saved->GetRange(), "QQ+,AKs,76s");
    const std::pair<const char*, RangeColor> groups[] = {
        {"Value", valueColor}, {"Bluff", bluffColor}, {"Trap", trapColor}};
    // Runs parallel to `groups`, entry by entry. The three texts do not overlap and leave 76s of
    // the saved range in no group.
    const char* texts[] = {"AA,KK", "AKs", "QQ"};
    for (std::size_t i = 0; i < 3; ++i) {
        // The group is created empty and gets its hands below. Its parent is the saved range, so
        // it becomes a child of "Saved" and not an entry of the folder.
        Range::TreeRangeNode* group =
            tree.AddExclusiveRange(saved->GetId(), groups[i].first, Range::insertModeOverwrite, false, groups[i].second,
                                   Range::appendPosition);
        setRangeText(group->GetRange(), texts[i]);
    }
    // Added last, which makes it row 2 of "Custom Ranges"; the tests reach it as "1/2".
    tree.AddFolder(custom, "Work", Range::appendPosition);
}

void fillSampleLibrary(const QObject& editor)
{
    Range::Tree content;
    buildLibrary(content);
    fillLibrary(editor, content);
}

// Compares the selected hands and not the texts, so two notations of the same range count as
// equal.
bool sameRange(const Range::HandRange& range, const char* text)
{
    Range::HandRange expected;
    setRangeText(expected, text);
    return range.GetSelections() == expected.GetSelections();
}

// A path gives the row at each level, as in "1/2/0": second top-level folder, third entry, first
// entry in that. The pointer belongs to the library's tree, so the tests fetch it after the change
// they check.
const Range::TreeNode* savedEntry(const QObject& editor, const QString& path)
{
    return libraryItem(editor, path).data(Qt::UserRole).value<Range::TreeNode*>();
}

// Puts the whole library into one string, so that a single comparison covers names, ranges, groups
// and order.
QString libraryMemento(const QObject& editor)
{
    return QString::fromStdString(library(editor)->tree()->CreateMemento(Range::wholeTreeId));
}

// Both file dialogs must offer exactly this filter; ";;" separates the choices in Qt's filter
// strings.
QString fileFilter()
{
    return "Velmarquint Range Tree Files (*.vqt);;All Files (*)";
}

} // namespace

// The tests fill an editor's library with the sample, select an entry by path, queue the replies
// in a Prompter::Script and press a button. They then compare the questions asked and the entries
// left, or read the settings file after the editor has closed.
class HandSelectionDialogLibraryTest : public QObject
{
    Q_OBJECT

    // Opens and closes the editor twice (accept or reject): the first closing tells the user, in a message titled
    // `title` whose text names each of `mentions`; the second tells nothing.
    static void closeTwiceToldOnce(bool accept, const QString& title, const QStringList& mentions)
    {
        // The player tree and the settings outlive both rounds while the editor is built anew, so
        // what keeps the second closing silent must have been kept outside the editor.
        PlayerTree player("TT+", {});
        for (int closing = 0; closing < 2; ++closing) {
            HandSelectionDialog editor(nullptr, player.full, "", nullptr, true, true);
            Prompter::Script script;
            if (closing == 0) {
                // A reply is queued for the first closing alone; in the second round any question
                // would show up in `asked`.
                script.answer(QMessageBox::Ok);
            }
            accept ? editor.accept() : editor.reject();
            // A failing check returns from this helper only, and the calling test goes on with its
            // next line.
            QVERIFY(script.allAnswered());
            QCOMPARE(script.asked.size(), std::size_t(closing == 0 ? 1 : 0));
            if (closing == 0) {
                QCOMPARE(script.asked[0].title, title);
                for (const QString& mention : mentions)
                    QVERIFY2(script.asked[0].text.contains(mention), qPrintable(script.asked[0].text));
            }
        }
    }

private slots:
    // Without this a library stored by one test would be loaded by the editor of the next.
    void init() { clearSettings(); }

    void addFolder_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QStringList>("entries");
        // A range is listed as "name: hands" and a folder as its name with a slash.
        const QStringList before{"Old: KK", "Saved: QQ+,AKs,76s", "Work/"};
        // A QVariant without a value stands for the cancelled question, while the next row answers
        // with a string that is empty. The first ends silently, the second brings a warning, and
        // neither adds a folder.
        QTest::addRow("cancelled") << "1" << QVariant() << QStringList() << before;
        QTest::addRow("empty name") << "1" << QVariant(QString()) << QStringList{"No name given"} << before;
        QTest::addRow("named") << "1" << QVariant(QString("Tournament")) << QStringList()
                               << before + QStringList{"Tournament/"};
    }

    void addFolder()
    {
        QFETCH(QString, current);
        QFETCH(QVariant, name);
        QFETCH(QStringList, warnings);
        QFETCH(QStringList, entries);

        Range::HandRange range;
        HandSelectionDialog editor(nullptr, &range, "", nullptr, true, true);
        fillSampleLibrary(editor);
        selectLibraryItem(editor, current);

        Prompter::Script script;
        script.answer(name);
        // The replies are taken in the order of the questions, so those for the warnings follow
        // the name.
        for (int i = 0; i < warnings.size(); ++i) {
            script.answer(QMessageBox::Ok);
        }
        click(editor, "addTreeCategoryButton");

        QCOMPARE(script.asked.size(), std::size_t(1 + warnings.size()));
        QCOMPARE(script.asked[0].title, QString("Name New Category"));
        QCOMPARE(script.asked[0].text, QString("What is the name of the new category?"));
        QStringList warned;
        // Index 0 is the question for the name; the warnings start at 1.
        for (std::size_t i = 1; i < script.asked.size(); ++i) {
            warned << script.asked[i].title;
        }
        QCOMPARE(warned, warnings);
        if (!warnings.isEmpty()) {
            QCOMPARE(script.asked[1].text, QString("Please enter a name for the category."));
        }
        // The selected entry was the folder itself, so the new one goes inside it, after the
        // entries already there.
        QCOMPARE(entriesUnder(editor, "1"), entries);
    }

    void saveOntoFolderAsksForTheName()
    {
        PlayerTree player("TT+,AKs", {"AA", "AKs"});
        HandSelectionDialog editor(nullptr, player.full, "", nullptr, true, true);
        fillSampleLibrary(editor);
        // "Work" is an empty folder: there is nothing to overwrite, so the name is the only
        // question.
        selectLibraryItem(editor, "1/2");

        Prompter::Script script;
        script.answer(QString("Mine"));
        click(editor, "saveTreeRangeButton");

        QCOMPARE(script.asked.size(), std::size_t(1));
        QCOMPARE(script.asked[0].title, QString("Name of Range"));
        QCOMPARE(entriesUnder(editor, "1/2"), QStringList{"Mine: TT+,AKs"});
        // The complete edited range with its groups.
        const Range::TreeNode* saved = savedEntry(editor, "1/2/0");
        // Both groups have to be saved along with the range, not just the hands shown in the
        // entry's text.
        QCOMPARE(saved->GetChildIds().size(), std::size_t(2));
    }

    void saveOntoRange_data()
    {
        // The number of the chosen button, counted from 0 in the order Overwrite, New, Cancel. -1
        // is the dialog left by Escape, which has to act like Cancel.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("entries");
        // Overwriting takes over the hands but keeps the entry's name and place.
        QTest::addRow("overwrite") << 0 << QStringList{"Old: AA,AKs", "Saved: QQ+,AKs,76s", "Work/"};
        // A new entry goes to the end of the folder that holds the selected range, after "Work".
        QTest::addRow("new") << 1 << QStringList{"Old: KK", "Saved: QQ+,AKs,76s", "Work/", "Fresh: AA,AKs"};
        QTest::addRow("cancel") << 2 << QStringList{"Old: KK", "Saved: QQ+,AKs,76s", "Work/"};
        QTest::addRow("escape") << -1 << QStringList{"Old: KK", "Saved: QQ+,AKs,76s", "Work/"};
    }

    void saveOntoRange()
    {
        QFETCH(int, choice);
        QFETCH(QStringList, entries);

        Range::HandRange range;
        setRangeText(range, "AA,AKs");
        HandSelectionDialog editor(nullptr, &range, "", nullptr, true, true);
        fillSampleLibrary(editor);
        selectLibraryItem(editor, "1/0");

        Prompter::Script script;
        script.answer(choice);
        // Only "New" leads to a second question, the one for the name; a reply queued in the other
        // cases would stay unused and fail allAnswered().
        if (choice == 1) {
            script.answer(QString("Fresh"));
        }
        click(editor, "saveTreeRangeButton");

        QVERIFY(script.allAnswered());
        QCOMPARE(script.asked[0].title, QString("Overwrite or New?"));
        QCOMPARE(script.asked[0].text, QString("Do you want to overwrite this range or create a new entry?"));
        // The ampersands mark the letters that work as keyboard shortcuts and are part of the
        // compared text.
        QCOMPARE(script.asked[0].options, (QStringList{"&Overwrite", "&New", "Cancel"}));
        QCOMPARE(entriesUnder(editor, "1"), entries);
    }

    void overwriteWithANodeTakesItsGroupsAndKeepsTheName()
    {
        // The edited range has one group and "Saved" has three, so the child count tells replaced
        // groups from added ones.
        PlayerTree player("TT+,AKs", {"AA"}, {"Premium"});
        HandSelectionDialog editor(nullptr, player.full, "", nullptr, true, true);
        fillSampleLibrary(editor);
        selectLibraryItem(editor, "1/1");

        Prompter::Script script;
        script.answer(0);
        click(editor, "saveTreeRangeButton");

        QCOMPARE(entriesUnder(editor, "1").at(1), QString("Saved: TT+,AKs"));
        const Range::TreeNode* saved = savedEntry(editor, "1/1");
        QCOMPARE(saved->GetChildIds().size(), std::size_t(1));
        // Child ids belong to the library's own tree, so the group must be looked up there and not
        // in the player's tree.
        const auto* group =
            static_cast<const Range::TreeRangeNode*>(library(editor)->tree()->GetNode(saved->GetChildIds().front()));
        QCOMPARE(group->GetName(), std::string("Premium"));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("entries");
        // Deleting "Saved" takes its three groups with it, while its neighbours keep their order.
        QTest::addRow("yes") << int(QMessageBox::Yes) << QStringList{"Old: KK", "Work/"};
        QTest::addRow("no") << int(QMessageBox::No) << QStringList{"Old: KK", "Saved: QQ+,AKs,76s", "Work/"};
    }

    void deleteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, entries);

        Range::HandRange range;
        HandSelectionDialog editor(nullptr, &range, "", nullptr, true, true);
        fillSampleLibrary(editor);
        selectLibraryItem(editor, "1/1");

        Prompter::Script script;
        script.answer(answer);
        click(editor, "deleteTreeRangeButton");

        QVERIFY(script.allAnswered());
        QCOMPARE(script.asked[0].title, QString("Really?"));
        QCOMPARE(script.asked[0].text, QString("Do you really want to delete this element?"));
        QCOMPARE(script.asked[0].options, (QStringList{"Yes", "No"}));
        QCOMPARE(entriesUnder(editor, "1"), entries);
    }

    void moveUpAndDown()
    {
        Range::HandRange range;
        HandSelectionDialog editor(nullptr, &range, "", nullptr, true, true);
        fillSampleLibrary(editor);
        selectLibraryItem(editor, "1/1");

        click(editor, "moveDownTreeButton");
        QCOMPARE(entriesUnder(editor, "1"), (QStringList{"Old: KK", "Work/", "Saved: QQ+,AKs,76s"}));
        // The entry is now the last in its folder, so there is nowhere further down to go.
        QVERIFY(!child<QAbstractButton>(editor, "moveDownTreeButton")->isEnabled());
        // The selection has to travel with the entry: from row 2 the two clicks bring it to row 1
        // and then row 0. If it stayed behind, the second click would move a neighbour.
        click(editor, "moveUpTreeButton");
        click(editor, "moveUpTreeButton");
        QCOMPARE(entriesUnder(editor, "1"), (QStringList{"Saved: QQ+,AKs,76s", "Old: KK", "Work/"}));
        QVERIFY(!child<QAbstractButton>(editor, "moveUpTreeButton")->isEnabled());
        // One move down and two up, each a step of its own.
        QCOMPARE(librarySteps(editor), 3);
    }

    void renameEditsInPlace()
    {
        Range::HandRange range;
        HandSelectionDialog editor(nullptr, &range, "", nullptr, true, true);
        editor.show();
        // The name is edited in a field inside the view, which has to be on screen to open it and
        // take the key.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        fillSampleLibrary(editor);
        selectLibraryItem(editor, "1/0");

        click(editor, "renameTreeRangeButton");
        // The view creates this field while an item is being edited, as a child of its viewport;
        // finding none means that editing did not start.
        auto* field = libraryView(editor)->viewport()->findChild<QLineEdit*>();
        QVERIFY(field);
        field->setText("Renamed");
        QTest::keyClick(field, Qt::Key_Return);

        // The view commits the edited name once the key event has been handled.
        QTRY_COMPARE(entriesUnder(editor, "1").at(0), QString("Renamed: KK"));
        // The rename is recorded once, although the field was opened, changed and committed.
        QCOMPARE(librarySteps(editor), 1);
    }

    void exportThenImportGivesTheSameLibrary()
    {
        // The folder and the file in it are deleted when this object goes out of scope.
        QTemporaryDir folder;
        const QString fileName = folder.filePath("library.vqt");
        Range::HandRange range;
        HandSelectionDialog editor(nullptr, &range, "", nullptr, true, true);
        fillSampleLibrary(editor);
        // Taken before the export and compared again after the import.
        const QString exported = libraryMemento(editor);

        Prompter::Script script;
        script.answer(fileName);
        click(editor, "exportTreeToFileButton");
        QVERIFY(script.allAnswered());
        QCOMPARE(script.asked[0].kind, Prompter::Question::Kind::SaveFile);
        QCOMPARE(script.asked[0].title, QString("Save As"));
        // The dialog proposes a file name in the current directory; the reply replaces it.
        QCOMPARE(script.asked[0].text, QDir::currentPath() + "/untitled.vqt");
        QCOMPARE(script.asked[0].options, QStringList{fileFilter()});

        // Removes "Old", so that the import has something to bring back.
        selectLibraryItem(editor, "1/0");
        // The same script goes on collecting questions, which is why the later checks look at the
        // last one asked and not at a fixed index.
        script.answer(QMessageBox::Yes);
        click(editor, "deleteTreeRangeButton");
        // Confirms that the library really differs before the import; otherwise the comparison
        // after it would pass for an import that did nothing.
        QVERIFY(libraryMemento(editor) != exported);

        script.answer(fileName);
        click(editor, "importTreeFromFileButton");
        QCOMPARE(script.asked.back().kind, Prompter::Question::Kind::OpenFile);
        QCOMPARE(script.asked.back().title, QString("Open"));
        QCOMPARE(script.asked.back().options, QStringList{fileFilter()});
        QCOMPARE(libraryMemento(editor), exported);

        // The import is one step of the library's undo.
        click(editor, "undoTreeButton");
        // "Old" is missing again: the undo returns to the state just before the import, after the
        // deletion, and not to the library as it was exported.
        QCOMPARE(entriesUnder(editor, "1"), (QStringList{"Saved: QQ+,AKs,76s", "Work/"}));
    }

    void importKeepsTwoTopLevelFolders()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath("three.vqt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written by hand, because the library itself has two top-level folders and so its export
        // would not hold a third.
        file.write("<VelmarquintTree><folder name=\"Predefined Patterns\"/><folder name=\"Custom Ranges\"/>"
                   "<folder name=\"Third\"/></VelmarquintTree>");
        // Closing flushes the text to disk before the editor opens the same file.
        file.close();
        Range::HandRange range;
        HandSelectionDialog editor(nullptr, &range, "", nullptr, true, true);

        Prompter::Script script;
        script.answer(file.fileName());
        // The second reply closes the message about the surplus folder.
        script.answer(QMessageBox::Ok);
        click(editor, "importTreeFromFileButton");

        QCOMPARE(script.asked.size(), std::size_t(2));
        QCOMPARE(script.asked[1].title, QString("More than two top levels."));
        // The first two folders stay in their order and "Third" is dropped.
        QCOMPARE(library(editor)->rowCount(), 2);
        QCOMPARE(libraryItem(editor, "1").data().toString(), QString("Custom Ranges"));
    }

    void cancelledFileDialogsChangeNothing()
    {
        Range::HandRange range;
        HandSelectionDialog editor(nullptr, &range, "", nullptr, true, true);
        fillSampleLibrary(editor);
        const QString before = libraryMemento(editor);

        Prompter::Script script;
        // Qt's file dialogs return a null string when they are cancelled; one is queued for the
        // import and one for the export.
        script.answer(QString());
        script.answer(QString());
        click(editor, "importTreeFromFileButton");
        click(editor, "exportTreeToFileButton");
        QVERIFY(script.allAnswered());
        QCOMPARE(libraryMemento(editor), before);
        // A cancelled import must not leave a step in the history, or undo would seem to do
        // nothing.
        QCOMPARE(librarySteps(editor), 0);
    }

    void patternAddsToTheSelectedGroupOnly()
    {
        PlayerTree player("22+,AJs+,KQs,AJo+,KQo", {"AA", "KQs"});
        HandSelectionDialog editor(nullptr, player.full, "", nullptr, true, true);
        fillSampleLibrary(editor);
        // The pattern goes to whichever group is selected, so group 1 is chosen before the double
        // click.
        emit child<RangeGroupBox>(editor, "groupBox1")->clicked();
        QCOMPARE(child<QLabel>(editor, "groupName")->text(), QString("Group 1"));

        // "Broadways" also holds hands such as ATs and JTs, which the complete range lacks and
        // which are therefore left out. KQs is in group 2 and moves to group 1, which leaves group
        // 2 empty.
        emit libraryView(editor)->doubleClicked(libraryItem(editor, "0/0"));

        // Within what the complete range allows; the other group gives up what this one takes.
        QVERIFY(sameRange(player.groups[0]->GetRange(), "AA,AJs+,KQs,AJo+,KQo"));
        QVERIFY(sameRange(player.groups[1]->GetRange(), ""));
        QVERIFY(sameRange(player.full->GetRange(), "22+,AJs+,KQs,AJo+,KQo"));
        // Two groups changed, but the double click is a single step to undo.
        QCOMPARE(rangeSteps(editor), 1);
    }

    void savedRangeReplacesTheEditedOne_data()
    {
        QTest::addColumn<QString>("entry");
        // The group selected after loading: the first one of the saved range, or none if it has no
        // groups, in which case the name label is hidden.
        QTest::addColumn<QString>("shownGroup");
        QTest::addColumn<int>("groups");
        QTest::addRow("three groups") << "1/1"
                                      << "Value" << 3;
        QTest::addRow("no groups") << "1/0"
                                   << "" << 0;
    }

    void savedRangeReplacesTheEditedOne()
    {
        QFETCH(QString, entry);
        QFETCH(QString, shownGroup);
        QFETCH(int, groups);

        PlayerTree player("TT+,AKs", {"AA", "KK"});
        HandSelectionDialog editor(nullptr, player.full, "", nullptr, true, true);
        fillSampleLibrary(editor);
        // Selects a group that the load will replace, so the editor has to move its selection to
        // something in the new content.
        emit child<RangeGroupBox>(editor, "groupBox2")->clicked();

        emit libraryView(editor)->doubleClicked(libraryItem(editor, entry));

        const Range::TreeNode* saved = savedEntry(editor, entry);
        // The ranges are in two different trees, so they are compared by mementos; these cover the
        // groups below them as well.
        QCOMPARE(player.tree.CreateMemento(player.full->GetId()),
                 library(editor)->tree()->CreateMemento(saved->GetId()));
        QCOMPARE(int(player.full->GetChildIds().size()), groups);
        auto* groupName = child<QLabel>(editor, "groupName");
        QCOMPARE(groupName->isVisibleTo(&editor) ? groupName->text() : QString(), shownGroup);
        // The groups' boxes, then the "New" one.
        for (int box = 1; box <= 4; ++box) {
            auto* shown = child<RangeGroupBox>(editor, qPrintable(QString("groupBox%1").arg(box)));
            // With three groups boxes 1 to 4 are shown; with none only box 1 is. isHidden() is
            // used because the editor itself is never shown here.
            QCOMPARE(!shown->isHidden(), box <= groups + 1);
            if (box <= groups + 1) {
                // Of the shown boxes the last has no node, which marks it as the one for a new
                // group. With three groups that is box 4, with none it is box 1.
                QCOMPARE(shown->getNode() != nullptr, box <= groups);
            }
        }
        if (groups == 3) {
            // Id 1 is the first group after the complete range. It is looked up anew because the
            // load has replaced the groups that `player` pointed to.
            const auto* first = static_cast<const Range::TreeRangeNode*>(player.tree.GetNode(1));
            QCOMPARE(first->GetColor(), valueColor);
        }
        // Range, groups and colours came in together as one step; selecting group 2 beforehand did
        // not count.
        QCOMPARE(rangeSteps(editor), 1);
    }

    void bareRangeTakesTheSavedSelection()
    {
        // The editor gets a range that is not part of a tree, so there is nowhere for groups to
        // go.
        Range::HandRange range;
        setRangeText(range, "22");
        HandSelectionDialog editor(nullptr, &range, "", nullptr, true, true);
        fillSampleLibrary(editor);

        emit libraryView(editor)->doubleClicked(libraryItem(editor, "1/0"));
        QVERIFY(sameRange(range, "KK"));

        // A drop on the grid loads the library's current entry; a saved range brings only its selection here.
        selectLibraryItem(editor, "1/1");
        // Emitting the grid's signal stands in for a real drag and drop.
        emit child<HandSelectionTable>(editor, "handSelection")->RangeDropped();
        QVERIFY(sameRange(range, "QQ+,AKs,76s"));

        // A folder loads nothing.
        emit libraryView(editor)->doubleClicked(libraryItem(editor, "1/2"));
        QVERIFY(sameRange(range, "QQ+,AKs,76s"));
        // Two loads make two steps; the double click on the folder added none.
        QCOMPARE(rangeSteps(editor), 2);
    }

    void libraryIsStoredOnBothExits_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addRow("accept") << true;
        QTest::addRow("cancel") << false;
    }

    void libraryIsStoredOnBothExits()
    {
        QFETCH(bool, accepted);

        PlayerTree player("TT+,AKs", {"AA"});
        // The whole tree as it was before the editor opened, to tell accepted edits from withdrawn
        // ones.
        const std::string before = player.tree.CreateMemento(Range::wholeTreeId);
        {
            // The inner scope destroys the editor before the settings are read.
            HandSelectionDialog editor(nullptr, player.full, "", nullptr, true, true);
            fillSampleLibrary(editor);
            selectLibraryItem(editor, "1");
            Prompter::Script script;
            script.answer(QString("Kept"));
            click(editor, "addTreeCategoryButton");
            // Loading "Saved" changes the player's tree, so that accepting and cancelling leave
            // different results.
            emit libraryView(editor)->doubleClicked(libraryItem(editor, "1/1"));
            accepted ? editor.accept() : editor.reject();
        }

        QSettings store(QSettings::IniFormat, QSettings::UserScope, "Morvath", "Velmarquint");
        const HandSelectionTreeState stored =
            readTreeState(store.value("HandSelection/HandSelectionTreeNew").toByteArray());
        // The new folder must be stored in both rows: cancelling withdraws the edits to the range
        // but not those to the library.
        QVERIFY(std::any_of(stored.nodes.begin(), stored.nodes.end(),
                            [](const Range::TreeNodeRecord& node) { return node.name == "Kept"; }));
        // The tree equals its former state exactly when the editor was cancelled: accepted gives
        // false == false, cancelled gives true == true.
        QCOMPARE(player.tree.CreateMemento(Range::wholeTreeId) == before, !accepted);
    }

    void aLibraryThatCannotBeReadIsKeptAndTheUserTold()
    {
        // The length is given because the bytes start with a zero, where a plain C string would
        // end.
        const QByteArray damaged("\x00\x00\x00\x01\x01", 5);
        // The temporary QSettings writes its value to the file when it is destroyed at the end of
        // this statement, so the bytes read below already contain it.
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Morvath", "Velmarquint")
            .setValue("HandSelection/HandSelectionTreeNew", damaged);
        const QString settingsFile = RangeLibraryStore::fileName();
        // The copy is expected beside the settings file, with the current day in ISO form in its
        // name.
        const QString copy =
            QFileInfo(settingsFile)
                .dir()
                .filePath("Velmarquint-unreadable-" + QDate::currentDate().toString(Qt::ISODate) + ".ini");
        // A copy left by an earlier run on the same day would otherwise pass for one made here.
        QFile::remove(copy);
        const QByteArray stored = fileBytes(settingsFile);

        PlayerTree player("TT+", {});
        for (int opening = 0; opening < 2; ++opening) {
            Prompter::Script script;
            // Queued before the editor is built, because the message comes while it is being
            // constructed.
            script.answer(QMessageBox::Ok);
            HandSelectionDialog editor(nullptr, player.full, "", nullptr, true, true);
            // Told at every opening, naming the one copy.
            QCOMPARE(script.asked.size(), std::size_t(1));
            QVERIFY2(script.asked[0].text.contains(QDir::toNativeSeparators(copy)), qPrintable(script.asked[0].text));
            // The editor still opens with a usable library, whose second folder is empty.
            QCOMPARE(entriesUnder(editor, "1"), QStringList());
            editor.reject();
            // Leaving without an edit must not write the library: the file stays the same byte for
            // byte, so the unread content is not lost.
            QCOMPARE(fileBytes(settingsFile), stored);
            QCOMPARE(fileBytes(copy), stored);
        }

        // Once edited, the library is stored.
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        HandSelectionDialog editor(nullptr, player.full, "", nullptr, true, true);
        selectLibraryItem(editor, "1");
        // Queued after the reply for the opening message, which the constructor has already taken.
        script.answer(QString("New"));
        click(editor, "addTreeCategoryButton");
        editor.accept();
        // From the first edit on the file holds the library as the editor shows it: the two
        // standard folders and then the new one.
        QCOMPARE(storedFolderNames(), QStringList({"Predefined Patterns", "Custom Ranges", "New"}));
        // The copy still has the bytes from before the edit, so the content that was replaced in
        // the settings file remains there.
        QCOMPARE(fileBytes(copy), stored);
    }

    void aSettingsFileWithALineThatDoesNotReadIsKeptAndTheUserToldOnce()
    {
        const QString settingsFile = nativeSettingsFileName();
        // Keeps what the file already held and adds a section whose only line has "<" where an INI
        // entry needs "=".
        const QByteArray damaged = fileBytes(settingsFile) + "\n[optionmenu]\nshowHintTooltips<false\n";
        {
            // The block closes the file, and so flushes it, before an editor reads it.
            QFile file(settingsFile);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damaged);
        }
        // Follows the same naming as the library's copy but with the ending ".conf", as this is
        // the native settings file and not the INI file.
        const QString copy =
            QFileInfo(settingsFile)
                .dir()
                .filePath("Velmarquint-unreadable-" + QDate::currentDate().toString(Qt::ISODate) + ".conf");
        QFile::remove(copy);
        // `false` leaves the editor by reject(), so the message has to come on cancelling too.
        closeTwiceToldOnce(false, "Settings Not Read", {QDir::toNativeSeparators(copy)});
        QCOMPARE(fileBytes(copy), damaged);
        // The faulty line survives in the copy alone and is gone from the settings file.
        QVERIFY(!fileBytes(settingsFile).contains("showHintTooltips<false"));
    }

    // A folder where the settings file should be: told of with the reason when the editor opens, never written.
    void aSettingsFileThatIsAFolderIsToldOfAndLeftAlone()
    {
        // A folder cannot be created where a file of the same name exists, so the file has to go
        // first.
        QFile::remove(RangeLibraryStore::fileName());
        QVERIFY(QDir().mkpath(RangeLibraryStore::fileName()));
        PlayerTree player("TT+", {});
        // Both ways of leaving are tried against the same folder, and the message must come at
        // each opening.
        for (const bool accept : {true, false}) {
            Prompter::Script opening;
            opening.answer(QMessageBox::Ok);
            HandSelectionDialog editor(nullptr, player.full, "", nullptr, true, true);
            QVERIFY(opening.allAnswered());
            QCOMPARE(opening.asked.size(), std::size_t(1));
            QCOMPARE(opening.asked[0].title, QString("Saved Ranges Not Read"));
            for (const QString& mention : {QDir::toNativeSeparators(RangeLibraryStore::fileName()), QString("folder")})
                QVERIFY2(opening.asked[0].text.contains(mention), qPrintable(opening.asked[0].text));
            // A script of its own with no replies: a message on closing would be recorded here and
            // fail the check.
            Prompter::Script closing;
            accept ? editor.accept() : editor.reject();
            QVERIFY(closing.asked.empty());
        }
        // Two openings and two exits later the path must still be a folder, neither replaced nor
        // removed.
        QVERIFY(QFileInfo(RangeLibraryStore::fileName()).isDir());
        // Clears the path again, so that a settings file can be written there afterwards.
        QDir(RangeLibraryStore::fileName()).removeRecursively();
    }
};

QTEST_MAIN(HandSelectionDialogLibraryTest)
#include "HandSelectionDialogLibraryTest.moc"
