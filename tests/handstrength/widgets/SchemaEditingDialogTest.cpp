/*
 * Tests the dialog that edits a hand group schema, from the rules for its buttons to what OK and
 * Cancel do to the schema. The dialog takes a pointer to a schema, shows its groups as a tree, and
 * writes back on an accepted OK, so the tests compare the caller's schema before and after. Nested
 * dialogs and questions are handled by a Prompter::Script, whose answers must be queued before the
 * click that asks for them. The tests share one pool, set up once at the start, which supplies the
 * names that are already taken.
 */
#include "handstrength/widgets/SchemaEditingDialog.h"

#include "handstrength/widgets/SchemaEditingButtons.h"
#include "handstrength/widgets/SchemaEditingTreeItem.h"
#include "foundation/dialogs/Prompter.h"
#include "foundation/layout/WindowGeometry.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "SchemaWidgetTestSupport.h"

using namespace SchemaWidgetTest;

namespace {
// Every row is marked as shown and has a hit count and share other than zero, so the storing test
// can see that the dialog resets these values instead of passing on zeros that were there before.
// A parent of -1 means top level.
HandGroupSchemaEntry entry(const HandStrengthKey& key, int parent)
{
    HandGroupSchemaEntry row;
    row.key = key;
    row.parentIndex = parent;
    row.shown = true;
    row.hits1 = 7;
    row.share1 = 0.25f;
    return row;
}

// A group with the marker key as its one entry; the dialog treats it as a custom sum and restricts
// its buttons.
HandStrengthGroup customSumGroup()
{
    return HandStrengthGroup({entry(handstrength::customSumMarkerKey(), -1)}, DetailHandEvaluations(), "Custom Sum");
}

// Rows not in pre-order: both categories first, their refinements after them.
HandGroupSchemaData mine()
{
    return {"Mine",
            {customSumGroup(), HandStrengthGroup({entry(key({7}), -1), entry(key({6}), -1), entry(key({7, 9}), 0),
                                                  entry(key({6, 16}), 1), entry(key({7, 9, 18}, {}, "Best"), 2)},
                                                 DetailHandEvaluations(), "G")}};
}

// Pair > "My top pairs" > Top Kicker.
HandGroupSchemaData named()
{
    return {
        "Named",
        {HandStrengthGroup({entry(key({7}), -1), entry(key({7, 9}, {}, "My top pairs"), 0), entry(key({7, 9, 18}), 1)},
                           DetailHandEvaluations(), "G")}};
}

// The first index picks a top-level item, as item is still null then, and the following ones pick
// a child: {1, 0} is the first entry of the second group. The path has to exist in the tree.
QTreeWidgetItem* itemAt(QTreeWidget* tree, std::initializer_list<int> path)
{
    QTreeWidgetItem* item = nullptr;
    for (int index : path)
        item = item ? item->child(index) : tree->topLevelItem(index);
    return item;
}

// Looks the widgets up once by object name. The dialog owns them, so a Form must not be used after
// its dialog is gone.
struct Form
{
    explicit Form(SchemaEditingDialog& dialog)
        : tree(child<QTreeWidget>(&dialog, "treeWidget")), name(child<QLineEdit>(&dialog, "schemaName")),
          add(child<QPushButton>(&dialog, "addHandStrengthButton")),
          addGroup(child<QPushButton>(&dialog, "addGroupButton")), edit(child<QPushButton>(&dialog, "editButton")),
          remove(child<QPushButton>(&dialog, "deleteButton"))
    {
    }
    QTreeWidget* tree;
    QLineEdit* name;
    QPushButton* add;
    QPushButton* addGroup;
    QPushButton* edit;
    QPushButton* remove;
};

// The first three fields are the input of schemaEditingButtons(), the rest its expected result.
// The rows fill them by position, and with so many bools in a row a swapped pair would still
// compile.
struct ButtonCase
{
    bool viewOnly;
    SchemaEditingCurrent current;
    bool inCustomSum;
    bool addGroup, addHandStrength, remove, edit;
    const char* editText;
};
} // namespace

// Lets ButtonCase travel through a QVariant, which test columns and QFETCH need. The macro has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ButtonCase)

class SchemaEditingDialogTest : public QObject
{
    Q_OBJECT

    HandGroupSchemaPool pool; // "Standard", "Mine", "Other"

private slots:
    void initTestCase()
    {
        clearSettings();
        // The member was built together with the test object, before the settings were cleared, so
        // a new pool replaces it.
        pool = HandGroupSchemaPool();
        pool.addSchema(mine());
        HandGroupSchemaData other = mine();
        other.name = "Other";
        pool.addSchema(other);
    }

    void buttonStates_data()
    {
        QTest::addColumn<ButtonCase>("c");
        using C = SchemaEditingCurrent;
        // A null text becomes an empty QString in buttonStates(), so this row expects no text on
        // the edit button.
        QTest::addRow("nothing current") << ButtonCase{false, C::Nothing, false, true, false, false, false, nullptr};
        QTest::addRow("nothing current, view-only")
            << ButtonCase{true, C::Nothing, false, false, false, false, false, nullptr};
        QTest::addRow("group") << ButtonCase{false, C::Group, false, true, true, true, true, "Edit"};
        // View-only allows no edit for a group, whereas a hand strength can still be opened, under
        // the text "View".
        QTest::addRow("group, view-only") << ButtonCase{true, C::Group, false, false, false, false, false, "View"};
        // A custom sum stays restricted even in a schema that can be edited: the group can be
        // deleted but neither extended nor renamed, and its entry can be opened just for viewing.
        QTest::addRow("custom-sum group") << ButtonCase{false, C::Group, true, true, false, true, false, "Edit"};
        QTest::addRow("hand strength") << ButtonCase{false, C::HandStrength, false, true, true, true, true, "Edit"};
        QTest::addRow("hand strength, view-only")
            << ButtonCase{true, C::HandStrength, false, false, false, false, true, "View"};
        QTest::addRow("custom-sum entry") << ButtonCase{false, C::HandStrength, true, true, false, true, true, "View"};
    }

    void buttonStates()
    {
        QFETCH(ButtonCase, c);
        const SchemaEditingButtons buttons = schemaEditingButtons(c.viewOnly, c.current, c.inCustomSum);
        QCOMPARE(buttons.addGroup, c.addGroup);
        QCOMPARE(buttons.addHandStrength, c.addHandStrength);
        QCOMPARE(buttons.remove, c.remove);
        QCOMPARE(buttons.edit, c.edit);
        QCOMPARE(QString(buttons.editText), QString(c.editText));
    }

    // The tree hangs entries under their parents; OK stores them in pre-order, shown only at top level, no counts.
    void treeFromParentsIsStoredInPreOrder()
    {
        HandGroupSchemaData schema = mine();
        SchemaEditingDialog dialog(nullptr, &pool, &schema, false);
        Form form(dialog);
        // Row 2, {7, 9}, appears under row 0 and row 4 below that, ahead of row 1, although row 1
        // comes earlier in the stored list.
        QCOMPARE(treeLines(form.tree),
                 QStringList({"Custom Sum", "  Custom Sum", "G", "  Pair", "    Top Pair", "      Best", "  Twopair",
                              "    Without Pocket Pair, Using Two Hole Cards"}));
        // Nothing is current when the dialog opens, so adding a group is the one action offered.
        QVERIFY(!form.add->isEnabled() && !form.edit->isEnabled() && !form.remove->isEnabled());
        QVERIFY(form.addGroup->isEnabled());

        clickOk(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(schema.name, std::string("Mine"));
        QCOMPARE(schema.groups.size(), std::size_t(2));
        const auto& rows = schema.groups[1].entries;
        // The old rows 0, 2, 4, 1, 3 become 0 to 4, so the parent indices have to be worked out
        // again: {6, 16} pointed to row 1 before and points to row 3 now.
        const std::vector<std::pair<HandStrengthKey, int>> expected = {
            {key({7}), -1}, {key({7, 9}), 0}, {key({7, 9, 18}), 1}, {key({6}), -1}, {key({6, 16}), 3}};
        QCOMPARE(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QVERIFY(rows[i].key == expected[i].first);
            QCOMPARE(rows[i].parentIndex, expected[i].second);
            QCOMPARE(rows[i].shown, expected[i].second == -1);
            QCOMPARE(rows[i].hits1, 0u);
            QCOMPARE(rows[i].share1, 0.0f);
        }
        // Checked apart from the keys, because comparing keys leaves the name out: the unnamed
        // key({7, 9, 18}) above is equal to the one called "Best".
        QCOMPARE(rows[2].key.name, std::string("Best"));
    }

    void nameChecks_data()
    {
        // An empty initial name stands for a new schema, and an empty warning means that OK is
        // accepted without a question.
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning");
        QTest::addRow("new, empty") << ""
                                    << ""
                                    << "Please specify name";
        QTest::addRow("new, built-in name") << ""
                                            << "Standard"
                                            << "Already existing";
        QTest::addRow("new, user name") << ""
                                        << "Mine"
                                        << "Already existing";
        // The text is refused like a schema name although no schema in the pool is called that.
        QTest::addRow("new, the box's own item") << ""
                                                 << "Edit Schemas..."
                                                 << "Already existing";
        // Names are compared with regard to letter case, so "standard" can exist beside
        // "Standard".
        QTest::addRow("new, other letter case") << ""
                                                << "standard"
                                                << "";
        // Blanks are not trimmed: two spaces count as a name and are stored as typed.
        QTest::addRow("new, blanks only") << ""
                                          << "  "
                                          << "";
        // The pool already holds a "Mine", so the check has to make an exception for the name the
        // schema had when the dialog was opened.
        QTest::addRow("kept name") << "Mine"
                                   << "Mine"
                                   << "";
        QTest::addRow("renamed to a taken name") << "Mine"
                                                 << "Other"
                                                 << "Already existing";
        QTest::addRow("renamed") << "Mine"
                                 << "Ours"
                                 << "";
    }

    void nameChecks()
    {
        QFETCH(QString, initial);
        QFETCH(QString, typed);
        QFETCH(QString, warning);
        HandGroupSchemaData schema = mine();
        schema.name = initial.toStdString();
        const HandGroupSchemaData before = schema;
        SchemaEditingDialog dialog(nullptr, &pool, &schema, false);
        // Shown so that the visibility check at the end can tell a dialog that stayed open from
        // one that was closed.
        dialog.show();
        child<QLineEdit>(&dialog, "schemaName")->setText(typed);

        Prompter::Script script;
        if (!warning.isEmpty())
            script.answer(QMessageBox::Ok);
        clickOk(&dialog);
        QVERIFY(script.allAnswered());
        if (warning.isEmpty()) {
            // Without a warning not a single question may come up, and the typed name must have
            // reached the schema.
            QVERIFY(script.asked.empty());
            QCOMPARE(schema.name, typed.toStdString());
            return;
        }
        QCOMPARE(script.asked.at(0).title, warning);
        QCOMPARE(script.asked.at(0).text, warning == "Already existing"
                                              ? QString("A schema with this name is already existing. Please "
                                                        "choose another name.")
                                              : QString("Please specify a name for this schema."));
        QVERIFY(dialog.isVisible());
        // A refused OK must not write anything, not even the name.
        QVERIFY(schema == before);
    }

    // Viewing the built-in schema changes nothing, not even its name, whatever is pressed.
    void viewOnlyChangesNothing()
    {
        // A reference to the schema in the pool itself, so an unwanted write would change the
        // pool; the copy below keeps the state to compare with.
        HandGroupSchemaData& standard = pool.getSchemas()[0];
        const HandGroupSchemaData before = standard;
        SchemaEditingDialog dialog(nullptr, &pool, &standard, true);
        dialog.show();
        Form form(dialog);
        QVERIFY(form.name->isReadOnly());
        QVERIFY(!form.addGroup->isEnabled());

        form.tree->setCurrentItem(itemAt(form.tree, {1, 0}));
        QCOMPARE(form.edit->text(), QString("View"));
        QVERIFY(form.edit->isEnabled() && !form.add->isEnabled() && !form.remove->isEnabled());
        Prompter::Script script;
        // Starts with the value that would fail the test, so the check below passes just when the
        // callback has run and found the field disabled.
        bool nameEditable = true;
        // The callback runs while edit->click() is still in progress and has to close the nested
        // dialog itself. It returns an empty QVariant because no answer is needed beyond the
        // button it clicks.
        script.act([&nameEditable](QDialog* selection) {
            nameEditable = child<QLineEdit>(selection, "handStrengthName")->isEnabled();
            clickOk(selection);
            return QVariant();
        });
        form.edit->click();
        QVERIFY(script.allAnswered());
        QVERIFY(!nameEditable);
        clickOk(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(standard == before);
    }

    // An edited hand strength hands its new bits down; the descendants keep their own names and show new labels.
    void editingPassesTheKeyDownAndKeepsNames()
    {
        HandGroupSchemaData schema = named();
        SchemaEditingDialog dialog(nullptr, &pool, &schema, false);
        dialog.show();
        Form form(dialog);
        form.tree->setCurrentItem(itemAt(form.tree, {0, 0}));
        Prompter::Script script;
        // Swaps bit 7 for bit 6 in the nested dialog, which turns the top entry from a Pair into a
        // Twopair.
        script.act([](QDialog* selection) {
            auto* required = child<QListWidget>(selection, "handStrengthList");
            auto* possible = child<QListWidget>(selection, "possibleHandStrengthList");
            required->setCurrentItem(itemWithBit(required, 7));
            child<QPushButton>(selection, "removeHandStrengthButton")->click();
            possible->setCurrentItem(itemWithBit(possible, 6));
            child<QPushButton>(selection, "addHandStrengthButton")->click();
            clickOk(selection);
            return QVariant();
        });
        form.edit->click();
        QVERIFY(script.allAnswered());
        // The child keeps its own name although its key is now {6, 9}; the grandchild has no name,
        // so its label is made from its new key {6, 9, 18}.
        QCOMPARE(treeLines(form.tree),
                 QStringList({"G", "  Twopair", "    My top pairs", "      Twopair + Top One + Top Kicker"}));

        clickOk(&dialog);
        const auto& rows = schema.groups[0].entries;
        // The tree alone does not prove that the keys were passed down, since a named entry looks
        // the same either way, so the stored keys are compared as well.
        QVERIFY(rows[0].key == key({6}));
        QVERIFY(rows[1].key == key({6, 9}));
        QCOMPARE(rows[1].key.name, std::string("My top pairs"));
        QVERIFY(rows[2].key == key({6, 9, 18}));
        // The label shown in the tree must not be stored as if the user had given it as a name.
        QCOMPARE(rows[2].key.name, std::string());
    }

    // Groups and hand strengths added and deleted through the input dialog, the selection dialog and the question.
    void addsAndDeletes()
    {
        // The empty name makes this a new schema, so a name has to be filled in before OK can
        // succeed.
        HandGroupSchemaData schema{"", {customSumGroup()}};
        SchemaEditingDialog dialog(nullptr, &pool, &schema, false);
        dialog.show();
        Form form(dialog);

        Prompter::Script script;
        // Four answers for four clicks. The first and the last add a group, which also shows that
        // two groups may have the same name, and with the custom sum there are three top-level
        // items.
        script.answer(QString("Draws"));
        script.answer(QString());  // empty: nothing added
        script.answer(QVariant()); // cancelled
        script.answer(QString("Draws"));
        for (int i = 0; i < 4; ++i)
            form.addGroup->click();
        QCOMPARE(script.asked.at(0).title, QString("Name of the Group"));
        QCOMPARE(script.asked.at(0).text, QString("How should the group be named?"));
        QCOMPARE(form.tree->topLevelItemCount(), 3);

        form.tree->setCurrentItem(itemAt(form.tree, {1}));
        // Makes a callback that moves one flag over and confirms; bit is captured by value because
        // the callback runs after this function has returned.
        const auto addFlag = [](int bit) {
            return [bit](QDialog* selection) {
                auto* possible = child<QListWidget>(selection, "possibleHandStrengthList");
                possible->setCurrentItem(itemWithBit(possible, bit));
                child<QPushButton>(selection, "addHandStrengthButton")->click();
                clickOk(selection);
                return QVariant();
            };
        };
        script.act(addFlag(26));
        form.add->click();
        // Adding leaves the group current instead of moving to the new entry, so the next step has
        // to select the entry itself to add below it.
        QCOMPARE(form.tree->currentItem(), itemAt(form.tree, {1}));
        form.tree->setCurrentItem(itemAt(form.tree, {1, 0}));
        // Bit 31 is added on top of what the parent has: the label "Flushdraw + Nutflushdraw"
        // names the parent's flag as well as the new one.
        script.act(addFlag(31));
        form.add->click();
        QCOMPARE(treeLines(form.tree), QStringList({"Custom Sum", "  Custom Sum", "Draws", "  Flushdraw",
                                                    "    Flushdraw + Nutflushdraw", "Draws"}));

        // The custom sum only shows its row and cannot be renamed, but it can go.
        form.tree->setCurrentItem(itemAt(form.tree, {0}));
        QVERIFY(!form.add->isEnabled() && !form.edit->isEnabled() && form.remove->isEnabled());
        form.tree->setCurrentItem(itemAt(form.tree, {0, 0}));
        QCOMPARE(form.edit->text(), QString("View"));
        bool flagsMovable = true;
        script.act([&flagsMovable](QDialog* selection) {
            flagsMovable = child<QPushButton>(selection, "addHandStrengthButton")->isEnabled();
            clickOk(selection);
            return QVariant();
        });
        form.edit->click();
        QVERIFY(!flagsMovable);
        QVERIFY(itemAt(form.tree, {0, 0})->text(0) == "Custom Sum");
        // With "No" the question is asked, yet the entry must still be there.
        script.answer(QMessageBox::No);
        form.remove->click();
        QCOMPARE(script.asked.back().title, QString("Really?"));
        QCOMPARE(script.asked.back().text, QString("Do you really want to delete this entry?"));
        QCOMPARE(form.tree->topLevelItem(0)->childCount(), 1);

        // Deleting a group takes its entries along.
        form.tree->setCurrentItem(itemAt(form.tree, {1}));
        script.answer(QMessageBox::Yes);
        form.remove->click();
        // The button is checkable, so a click flips its state by itself, and it should not be left
        // pressed after the deletion.
        QVERIFY(!form.remove->isChecked());
        QCOMPARE(treeLines(form.tree), QStringList({"Custom Sum", "  Custom Sum", "Draws"}));

        // Without a name OK would bring up a warning for which no answer is queued, and the dialog
        // would not be accepted.
        form.name->setText("Fresh");
        clickOk(&dialog);
        QVERIFY(script.allAnswered());
        QCOMPARE(schema.groups.size(), std::size_t(2));
        QVERIFY(schema.groups[0].entries.at(0).key == handstrength::customSumMarkerKey());
        // A group without entries is stored all the same, not dropped.
        QVERIFY(schema.groups[1].entries.empty());
    }

    // Changes the name and deletes a whole group first, so that Cancel has something to throw
    // away.
    void cancelWritesNothing()
    {
        HandGroupSchemaData schema = mine();
        SchemaEditingDialog dialog(nullptr, &pool, &schema, false);
        dialog.show();
        Form form(dialog);
        form.name->setText("Changed");
        form.tree->setCurrentItem(itemAt(form.tree, {1}));
        Prompter::Script script;
        script.answer(QMessageBox::Yes);
        form.remove->click();
        clickCancel(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // mine() builds the same data on each call, so no copy from before the edit is needed.
        QVERIFY(schema == mine());
    }

    void formHasItsTextsAndTabOrder()
    {
        HandGroupSchemaData schema = mine();
        SchemaEditingDialog dialog(nullptr, &pool, &schema, false);
        QCOMPARE(dialog.objectName(), QString("SchemaEditingDialog"));
        QCOMPARE(dialog.windowTitle(), QString("Edit Schema"));
        // The form's own size, or as high as the screen holds it with the frame.
        const QMargins frame = frameMarginsOf(dialog);
        const int room = QGuiApplication::primaryScreen()->availableGeometry().height() - frame.top() - frame.bottom();
        // The least height is the smaller of 603 and the room on the screen: with 570 pixels of
        // room, 570 is enough. The width has no such limit.
        QVERIFY(dialog.minimumWidth() >= 420 && dialog.minimumHeight() >= std::min(603, room));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        Form form(dialog);
        QCOMPARE(form.add->toolTip(), QString("Add Current Tree Range"));
        QCOMPARE(form.addGroup->toolTip(), QString("Add Folder"));
        QCOMPARE(form.edit->toolTip(), QString("Edit Name"));
        QVERIFY(form.remove->isCheckable());
        QCOMPARE(form.tree->headerItem()->text(0), QString("Group / Hand Strength Detail"));
        // Widgets are listed by object name in the order the Tab key should reach them; a new
        // widget in the form belongs in this list at its place.
        const QStringList order = {"schemaName",     "treeWidget", "addHandStrengthButton",
                                   "addGroupButton", "editButton", "deleteButton",
                                   "buttonBox"};
        QCOMPARE(tabOrder(&dialog, order), order);
    }
};

QTEST_MAIN(SchemaEditingDialogTest)
#include "SchemaEditingDialogTest.moc"
