/*
 * Drives the schema list dialog with scripted answers and checks its rows, the pool it was given
 * and what ends up in the settings. A test fills a pool, opens the dialog on it, clicks buttons by
 * object name and compares the outcome. The script has to be filled before the click that opens a
 * prompt, in the order in which the prompts open, even when one opens inside another. Saved
 * results are read through a newly constructed pool, which loads what was stored. The tests share
 * one settings store, so it is emptied around each of them.
 */
#include "handstrength/widgets/SchemaListDialog.h"

#include "foundation/dialogs/Prompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "SchemaWidgetTestSupport.h"

using namespace SchemaWidgetTest;

namespace {
// Builds a schema with one group "G" whose single entry requires flag 7, so schemas made here
// differ by name only.
HandGroupSchemaData userSchema(const std::string& name)
{
    HandGroupSchemaEntry pair;
    pair.key = key({7});
    return {name, {HandStrengthGroup({pair}, DetailHandEvaluations(), "G")}};
}

// A pool whose default is the user's schema "Mine".
HandGroupSchemaPool poolWithMineAsDefault()
{
    // A new pool already holds "Standard", so "Mine" becomes its second schema.
    HandGroupSchemaPool pool;
    pool.addSchema(userSchema("Mine"));
    pool.setDefaultName("Mine");
    return pool;
}

// A nested selection dialog that adds one required flag and accepts.
std::function<QVariant(QDialog*)> addFlag(int bit)
{
    // The bit is captured by value because the script runs this action later, when addFlag has
    // long returned.
    return [bit](QDialog* selection) {
        auto* possible = child<QListWidget>(selection, "possibleHandStrengthList");
        // The row is found by its flag and not by its text: bit 7 looks for 1 << 7 = 128, bit 9
        // for 512. It must be current before the click, since the add button works on the current
        // row.
        possible->setCurrentItem(itemWithBit(possible, bit));
        child<QPushButton>(selection, "addHandStrengthButton")->click();
        clickOk(selection);
        return QVariant();
    };
}

// A name without a button ends the program through qFatal in child, so callers need no null check.
QPushButton* button(const QDialog* dialog, const char* name)
{
    return child<QPushButton>(dialog, name);
}

void selectRow(const QDialog* dialog, const QString& text)
{
    auto* list = child<QListWidget>(dialog, "listWidget");
    // Copy, edit, default and remove act on the current row, so this comes before a click on them.
    // The match is exact: "Standard" does not find "Standard - Copy".
    list->setCurrentItem(rowWithText(list, text));
}
} // namespace

// The schema list through the prompter: nested editing and selection dialogs are driven by the script's actions,
// and nothing reaches the pool or the settings before OK.
class SchemaListDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every test function, so no pool loads schemas
    // that an earlier test saved.
    void init() { clearSettings(); }
    void cleanup() { clearSettings(); }

    void createdSchemaIsReadBackFromTheSettings()
    {
        HandGroupSchemaPool pool;
        SchemaListDialog dialog(nullptr, &pool);
        Prompter::Script script;
        Rows afterCreate;
        // Runs once exec opens the list. The click returns only when the editing dialog and
        // everything opened from it are done, so the rows are taken with the new schema listed but
        // OK not yet clicked.
        script.act([&afterCreate](QDialog* list) {
            button(list, "newSchemaButton")->click();
            afterCreate = rowsOf(list);
            clickOk(list);
            return QVariant();
        });
        script.act([](QDialog* editing) {
            child<QLineEdit>(editing, "schemaName")->setText("Mine");
            auto* tree = child<QTreeWidget>(editing, "treeWidget");
            button(editing, "addGroupButton")->click();
            // A new schema starts with the "Custom Sum" group as item 0, so the group just added
            // is item 1. Making it current puts the next flag directly below the group.
            tree->setCurrentItem(tree->topLevelItem(1));
            button(editing, "addHandStrengthButton")->click();
            // With the flag 7 row current, the next flag is added below that row instead of beside
            // it.
            tree->setCurrentItem(tree->topLevelItem(1)->child(0));
            button(editing, "addHandStrengthButton")->click();
            clickOk(editing);
            return QVariant();
        });
        // Answers the name prompt of addGroupButton. The editing action clicks for the name, then
        // for flag 7, then for flag 9, and the steps are queued in that same order.
        script.answer(QString("Pairs"));
        script.act(addFlag(7));
        script.act(addFlag(9));
        QCOMPARE(Prompter::exec(dialog), int(QDialog::Accepted));
        // A step left over would mean that an expected prompt never opened.
        QVERIFY(script.allAnswered());
        QCOMPARE(afterCreate.texts, QStringList({"Standard", "Mine"}));
        QCOMPARE(afterCreate.italic, QStringList({"Mine"}));
        QCOMPARE(afterCreate.bold, QStringList({"Standard"}));

        // Constructed after OK, so it shows what was written to the settings and not the state of
        // `pool`.
        const HandGroupSchemaPool read;
        const HandGroupSchemaData* mine = read.findSchema("Mine");
        QVERIFY(mine);
        QCOMPARE(mine->groups.size(), std::size_t(2));
        QCOMPARE(mine->groups[0].name, std::string("Custom Sum"));
        QCOMPARE(mine->groups[0].entries.size(), std::size_t(1));
        QVERIFY(mine->groups[0].entries[0].key == handstrength::customSumMarkerKey());
        QCOMPARE(mine->groups[1].name, std::string("Pairs"));
        const auto& rows = mine->groups[1].entries;
        QCOMPARE(rows.size(), std::size_t(2));
        // A nested row's key includes its parent's flags: 7 from the row above and 9 of its own
        // give {7, 9}. parentIndex is the parent's position in entries, here 0, and -1 marks a row
        // directly below the group. The outer row starts out shown, the nested one does not.
        QVERIFY(rows[0].key == key({7}));
        QCOMPARE(rows[0].parentIndex, -1);
        QCOMPARE(rows[0].shown, true);
        QVERIFY(rows[1].key == key({7, 9}));
        QCOMPARE(rows[1].parentIndex, 0);
        QCOMPARE(rows[1].shown, false);
        QCOMPARE(read.getDefaultName(), std::string("Standard"));
    }

    // A second copy is refused until the first is renamed; a copy of a copy appends the suffix again; the new
    // schema's name is checked against the copies of this visit.
    void copiesAndNewNamesAreCheckedAgainstTheWorkingCopy()
    {
        HandGroupSchemaPool pool;
        SchemaListDialog dialog(nullptr, &pool);
        // Shown without exec, so the test itself clicks the buttons and the script only serves the
        // prompts they open.
        dialog.show();
        Prompter::Script script;
        selectRow(&dialog, "Standard");
        button(&dialog, "copySchemaButton")->click();
        script.answer(QMessageBox::Ok);
        // The first copy left "Standard" current, so this click asks for "Standard - Copy" once
        // more and gets the message.
        button(&dialog, "copySchemaButton")->click();
        QCOMPARE(script.asked.at(0).title, QString("Already Existing"));
        QCOMPARE(script.asked.at(0).text,
                 QString("A copy with the name does already exist. Please rename it, before you create another copy."));
        selectRow(&dialog, "Standard - Copy");
        button(&dialog, "copySchemaButton")->click();
        QCOMPARE(rowsOf(&dialog).texts, QStringList({"Standard", "Standard - Copy", "Standard - Copy - Copy"}));
        QCOMPARE(rowsOf(&dialog).italic, QStringList({"Standard - Copy", "Standard - Copy - Copy"}));

        script.act([](QDialog* editing) {
            child<QLineEdit>(editing, "schemaName")->setText("Standard - Copy");
            // The name check refuses this OK and leaves the dialog open, so Cancel is needed to
            // close it. The message appears during the click, which is why its answer is queued
            // after this action.
            clickOk(editing);
            clickCancel(editing);
            return QVariant();
        });
        script.answer(QMessageBox::Ok);
        button(&dialog, "newSchemaButton")->click();
        QCOMPARE(script.asked.back().title, QString("Already existing"));
        QCOMPARE(rowsOf(&dialog).texts.size(), 3);
        QVERIFY(script.allAnswered());

        clickOk(&dialog);
        const HandGroupSchemaPool read;
        QCOMPARE(read.getSchemas().size(), std::size_t(3));
        HandGroupSchemaData copyOfCopy = read.getSchemas()[2];
        QCOMPARE(copyOfCopy.name, std::string("Standard - Copy - Copy"));
        // The copy takes the original's name so that the comparison depends on the rest of the
        // schema.
        copyOfCopy.name = "Standard";
        QVERIFY(copyOfCopy == read.getSchemas()[0]);
    }

    void removingTheDefaultMakesStandardTheDefault()
    {
        HandGroupSchemaPool pool = poolWithMineAsDefault();
        SchemaListDialog dialog(nullptr, &pool);
        dialog.show();
        QCOMPARE(rowsOf(&dialog).bold, QStringList({"Mine"}));
        selectRow(&dialog, "Mine");

        Prompter::Script script;
        // The first click on remove gets No and keeps the row, the second gets Yes. "Mine" stays
        // current in between, so it need not be selected again.
        script.answer(QMessageBox::No);
        script.answer(QMessageBox::Yes);
        button(&dialog, "removeSchemaButton")->click();
        QCOMPARE(rowsOf(&dialog).texts, QStringList({"Standard", "Mine"}));
        button(&dialog, "removeSchemaButton")->click();
        QCOMPARE(script.asked.at(0).title, QString());
        QCOMPARE(script.asked.at(0).text, QString("Do you really want to remove this schema?"));
        QCOMPARE(script.asked.at(0).options, QStringList({"Yes", "No"}));
        QCOMPARE(rowsOf(&dialog).texts, QStringList({"Standard"}));
        QCOMPARE(rowsOf(&dialog).bold, QStringList({"Standard"}));

        clickOk(&dialog);
        QCOMPARE(pool.getDefaultName(), std::string("Standard"));
        // A fresh pool holds "Standard" alone, so "Mine" is not in the settings.
        QCOMPARE(HandGroupSchemaPool().getSchemas().size(), std::size_t(1));
    }

    // The default follows a rename; the built-in schema opens only to be looked at.
    void renamingTheDefaultMovesIt()
    {
        HandGroupSchemaPool pool = poolWithMineAsDefault();
        SchemaListDialog dialog(nullptr, &pool);
        dialog.show();

        selectRow(&dialog, "Standard");
        QCOMPARE(button(&dialog, "editSchemaButton")->text(), QString("View Schema"));
        // "Standard" cannot be removed; it is what the default falls back to when the default
        // schema goes.
        QVERIFY(!button(&dialog, "removeSchemaButton")->isEnabled());
        Prompter::Script script;
        bool standardNameReadOnly = false;
        // The flag is carried out to the test function because the editing dialog is only
        // reachable while this action runs, and QVERIFY belongs in a function returning void.
        script.act([&standardNameReadOnly](QDialog* editing) {
            standardNameReadOnly = child<QLineEdit>(editing, "schemaName")->isReadOnly();
            clickOk(editing);
            return QVariant();
        });
        button(&dialog, "editSchemaButton")->click();
        QVERIFY(standardNameReadOnly);

        selectRow(&dialog, "Mine");
        QCOMPARE(button(&dialog, "editSchemaButton")->text(), QString("Edit Schema"));
        script.act([](QDialog* editing) {
            child<QLineEdit>(editing, "schemaName")->setText("Ours");
            clickOk(editing);
            return QVariant();
        });
        button(&dialog, "editSchemaButton")->click();
        QVERIFY(script.allAnswered());
        QCOMPARE(rowsOf(&dialog).texts, QStringList({"Standard", "Ours"}));
        // The default is kept as a name, so a rename has to change it too, or it would name a
        // schema that no longer exists.
        QCOMPARE(rowsOf(&dialog).bold, QStringList({"Ours"}));
        QCOMPARE(pool.getDefaultName(), std::string("Mine")); // not before OK

        clickOk(&dialog);
        const HandGroupSchemaPool read;
        QCOMPARE(read.getDefaultName(), std::string("Ours"));
        QVERIFY(read.findSchema("Ours"));
        QVERIFY(read.getSchemas()[0] == HandGroupSchemaPool().getSchemas()[0]);
    }

    void cancelAfterChangesLeavesPoolAndSettings()
    {
        HandGroupSchemaPool pool;
        pool.addSchema(userSchema("Mine"));
        pool.addSchema(userSchema("Other"));
        // Saving first gives the settings real content, so the comparison at the end notices a
        // changed value as well as a new one.
        pool.save();
        const QByteArray stored = storedPool("handGroupSchemaPool");
        const HandGroupSchemaPool before = pool;

        SchemaListDialog dialog(nullptr, &pool);
        Prompter::Script script;
        // Changes the default, the set of rows and the content of a schema in one visit, so a
        // change slipping through on one of these ways would show.
        script.act([](QDialog* list) {
            selectRow(list, "Mine");
            button(list, "asDefaultButton")->click();
            button(list, "copySchemaButton")->click();
            // Copying kept "Mine" current, so this removes the original and not the copy. The Yes
            // queued below confirms it.
            button(list, "removeSchemaButton")->click();
            selectRow(list, "Other");
            button(list, "editSchemaButton")->click();
            // QDialog treats Escape as reject, which gives the Rejected result checked below.
            QTest::keyClick(list, Qt::Key_Escape);
            return QVariant();
        });
        script.answer(QMessageBox::Yes);
        script.act([](QDialog* editing) {
            child<QLineEdit>(editing, "schemaName")->setText("Renamed");
            auto* tree = child<QTreeWidget>(editing, "treeWidget");
            // Deleting a QTreeWidgetItem also takes it out of its tree, so OK finds the group
            // gone.
            delete tree->topLevelItem(0);
            clickOk(editing);
            return QVariant();
        });
        QCOMPARE(Prompter::exec(dialog), int(QDialog::Rejected));
        QVERIFY(script.allAnswered());
        QVERIFY(pool.getSchemas() == before.getSchemas());
        QCOMPARE(pool.getDefaultName(), before.getDefaultName());
        QCOMPARE(storedPool("handGroupSchemaPool"), stored);
    }

    void formStartsWithoutACurrentRow()
    {
        HandGroupSchemaPool pool;
        SchemaListDialog dialog(nullptr, &pool);
        QCOMPARE(dialog.objectName(), QString("SchemaListDialog"));
        QCOMPARE(dialog.windowTitle(), QString("Hand Strength Schemas"));
        QVERIFY(dialog.minimumWidth() >= 385 && dialog.minimumHeight() >= 340);
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QVERIFY(button(&dialog, "newSchemaButton")->isEnabled());
        // These four need a current row, and there is none yet. The name is passed as the message
        // so that a failure tells which button it was.
        for (const char* name : {"editSchemaButton", "copySchemaButton", "asDefaultButton", "removeSchemaButton"})
            QVERIFY2(!button(&dialog, name)->isEnabled(), name);
        QCOMPARE(button(&dialog, "asDefaultButton")->text(), QString("As &Default"));
        const QStringList order = {"listWidget",       "asDefaultButton",    "newSchemaButton", "copySchemaButton",
                                   "editSchemaButton", "removeSchemaButton", "buttonBox"};
        // tabOrder follows the focus chain from the first name and skips unnamed widgets, so this
        // checks the sequence but allows others in between.
        QCOMPARE(tabOrder(&dialog, order), order);

        // Alt+S, as the caption underlines, moves to the list.
        dialog.show();
        // A widget has keyboard focus only in an active window, so the checks below must wait for
        // that.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Focus starts elsewhere, so the list can only have it afterwards through the shortcut.
        button(&dialog, "newSchemaButton")->setFocus();
        QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
        QVERIFY(child<QListWidget>(&dialog, "listWidget")->hasFocus());
    }
};

// The class with Q_OBJECT stands in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(SchemaListDialogTest)
#include "SchemaListDialogTest.moc"
