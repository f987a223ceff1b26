/*
 * Checks the two combo boxes that choose a hand group schema and a custom sum, above all when they
 * emit their change signals. A Boxes object ties both boxes to their pools and records the
 * announced names in order. Each table row pairs a step that prepares a state with the step under
 * test and the expected names and texts, and runs on a Boxes of its own. Picking a box's last
 * entry opens a list dialog, which a script operates until it closes.
 */
#include "handstrength/widgets/HandGroupSchemaSelection.h"
#include "handstrength/widgets/HandGroupTickSchemaSelection.h"

#include "foundation/dialogs/Prompter.h"

#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

#include "SchemaWidgetTestSupport.h"

using namespace SchemaWidgetTest;

namespace {
// Both boxes on their pools, with what each announced.
struct Boxes
{
    Boxes()
    {
        clearSettings();
        HandGroupSchemaEntry pair;
        pair.key = key({7});
        // "Standard" is already at index 0, so "Mine" gets index 1 and "Other" index 2.
        for (const char* name : {"Mine", "Other"})
            schemas.addSchema({name, {HandStrengthGroup({pair}, DetailHandEvaluations(), "G")}});
        // The default is deliberately not the first schema, so the table can tell a fall back to
        // the default from one to the first.
        schemas.setDefaultName("Mine");
        // Connected before the pools are handed over, so the announcement of the first fill is
        // recorded too.
        QObject::connect(&schemaBox, &HandGroupSchemaSelection::schemaChanged,
                         [this](const HandGroupSchemaData& schema) { schemasAnnounced << schema.name.c_str(); });
        QObject::connect(
            &tickBox, &HandGroupTickSchemaSelection::tickSchemaChanged,
            [this](const HandGroupTickSchemaPool::HandGroupTickSchema& sum) { sumsAnnounced << sum.name.c_str(); });
    }
    ~Boxes() { clearSettings(); }

    // The first call fills the boxes; a further call with the same pools is the refill that the
    // table tests.
    void handOverPools()
    {
        schemaBox.setSchemaPool(&schemas);
        tickBox.setTickSchemaPool(&sums);
    }
    // findText matches the whole text including case. For a text that is not there it returns -1,
    // which would clear the box's choice.
    void pick(QComboBox& box, const QString& text) { box.setCurrentIndex(box.findText(text)); }

    // The boxes get pointers to the pools. Members are destroyed in reverse order, so the pools,
    // declared first, outlive the boxes.
    HandGroupSchemaPool schemas;
    HandGroupTickSchemaPool sums;
    HandGroupSchemaSelection schemaBox;
    HandGroupTickSchemaSelection tickBox;
    QStringList schemasAnnounced;
    QStringList sumsAnnounced;
};

using Step = std::function<void(Boxes&)>;

// One table row. The announced lists are compared whole, so a missing, extra or repeated signal
// fails the row; the two texts are what the boxes show at the end.
struct BoxCase
{
    Step before; // not counted
    Step action;
    QStringList schemasAnnounced;
    QStringList sumsAnnounced;
    QString schemaShown;
    QString sumShown;
};

// A list dialog run by a box: `act` on it (it answers `answers` from inside), then it closes as `act` left it.
Step inList(bool schemaList, std::function<void(QDialog*)> act, const QVariantList& answers)
{
    // Everything is captured by value, since the step is stored in the table and runs after inList
    // has returned.
    return [schemaList, act, answers](Boxes& boxes) {
        Prompter::Script script;
        // Rejected is returned whatever `act` did. Rows whose `act` clicks OK still expect their
        // changes to be kept, so that OK has to stand.
        script.act([act](QDialog* list) {
            act(list);
            return QVariant(int(QDialog::Rejected));
        });
        // Queued behind the action because the prompts they answer open while `act` is running.
        for (const QVariant& answer : answers)
            script.answer(answer);
        if (schemaList)
            boxes.pick(boxes.schemaBox, "Edit Schemas...");
        else
            boxes.pick(boxes.tickBox, "Edit Schemas...");
        // The pick returns only after the dialog is done, so the script can be checked here. A
        // failing QVERIFY leaves just this lambda, but the test still counts as failed.
        QVERIFY(script.allAnswered());
    };
}

Step inSchemaList(std::function<void(QDialog*)> act, const QVariantList& answers = {})
{
    return inList(true, std::move(act), answers);
}

Step inSumList(std::function<void(QDialog*)> act, const QVariantList& answers = {})
{
    return inList(false, std::move(act), answers);
}

void removeRow(QDialog* list, const QString& text)
{
    auto* rows = child<QListWidget>(list, "listWidget");
    rows->setCurrentItem(rowWithText(rows, text));
    // The click asks for confirmation, so the caller has to queue an answer for it.
    child<QPushButton>(list, "removeSchemaButton")->click();
}
} // namespace

// Lets QTest::addColumn and QFETCH carry a BoxCase through the meta-type system. The macro has to
// stand outside any namespace, hence after the anonymous one.
Q_DECLARE_METATYPE(BoxCase)

// What the boxes announce per action, as one table: a refill announces at most once, and only a changed choice,
// except after a list dialog.
class SchemaSelectionBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with `announcements` by the _data suffix and runs that function once per
    // row.
    void announcements_data()
    {
        QTest::addColumn<BoxCase>("c");
        const Step nothing = [](Boxes&) {};
        const Step handOver = [](Boxes& b) { b.handOverPools(); };
        const Step pickMadeHands = [](Boxes& b) {
            b.handOverPools();
            b.pick(b.tickBox, "Made Hands");
        };

        // The first fill announces the default "Mine", while the other box shows "Custom" and
        // stays silent.
        QTest::addRow("first pools: the default schema, custom sum by hand")
            << BoxCase{nothing, handOver, {"Mine"}, {}, "Mine", "Custom"};
        // The first hand-over belongs to the state before, so the second one must add nothing.
        QTest::addRow("same pools again") << BoxCase{handOver, handOver, {}, {}, "Mine", "Custom"};
        QTest::addRow("same pools again, the chosen schema changed")
            << BoxCase{handOver,
                       [](Boxes& b) {
                           // Schema 1 is "Mine", the chosen one. Its name stays and only a group
                           // inside changes, so the boxes must compare content and not just names
                           // to announce it.
                           b.schemas.getSchemas()[1].groups[0].name = "Renamed group";
                           b.handOverPools();
                       },
                       {"Mine"},
                       {},
                       "Mine",
                       "Custom"};
        QTest::addRow("another schema picked") << BoxCase{
            handOver, [](Boxes& b) { b.pick(b.schemaBox, "Standard"); }, {"Standard"}, {}, "Standard", "Custom"};
        QTest::addRow("a custom sum picked") << BoxCase{
            handOver, [](Boxes& b) { b.pick(b.tickBox, "Made Hands"); }, {}, {"Made Hands"}, "Mine", "Made Hands"};
        QTest::addRow("same pools again, a custom sum chosen")
            << BoxCase{pickMadeHands, handOver, {}, {}, "Mine", "Made Hands"};
        QTest::addRow("rows ticked by hand") << BoxCase{pickMadeHands,
                                                        [](Boxes& b) {
                                                            // Ticking by hand moves the box from "Made Hands" to
                                                            // "Custom" without a signal, and the refill after it
                                                            // must not bring the old choice back.
                                                            b.tickBox.SetCurrentlySelectedHandStrengths({key({7})});
                                                            b.handOverPools();
                                                        },
                                                        {},
                                                        {},
                                                        "Mine",
                                                        "Custom"};
        // Closing the list returns the box from its list entry to "Mine" and announces it once,
        // although nothing changed.
        QTest::addRow("schema list closed unchanged")
            << BoxCase{handOver, inSchemaList([](QDialog*) {}), {"Mine"}, {}, "Mine", "Custom"};
        const Step pickOther = [](Boxes& b) {
            b.handOverPools();
            b.pick(b.schemaBox, "Other");
        };
        const Step noDefaultPickOther = [pickOther](Boxes& b) {
            // No schema is called "Gone", so the default leads nowhere when the current schema is
            // removed later.
            b.schemas.setDefaultName("Gone");
            pickOther(b);
        };
        // Builds a step that removes the named schema, confirms with Yes and keeps the change with
        // OK.
        const auto removing = [](const QString& name) {
            return inSchemaList(
                [name](QDialog* list) {
                    removeRow(list, name);
                    clickOk(list);
                },
                {QMessageBox::Yes});
        };
        // "Other" was current but not the default, so the box goes to "Mine".
        QTest::addRow("current schema removed: the default")
            << BoxCase{pickOther, removing("Other"), {"Mine"}, {}, "Mine", "Custom"};
        // Removing the default makes "Standard" the default in the list dialog, and the box
        // follows it.
        QTest::addRow("current default removed: Standard")
            << BoxCase{handOver, removing("Mine"), {"Standard"}, {}, "Standard", "Custom"};
        // "Other" is gone and "Gone" matches nothing, so index 0 is taken, which is "Standard".
        QTest::addRow("current schema removed, the default names none: the first")
            << BoxCase{noDefaultPickOther, removing("Other"), {"Standard"}, {}, "Standard", "Custom"};
        QTest::addRow("custom-sum list closed unchanged")
            << BoxCase{pickMadeHands, inSumList([](QDialog*) {}), {}, {"Made Hands"}, "Mine", "Made Hands"};
        QTest::addRow("two custom sums created: the first")
            << BoxCase{pickMadeHands,
                       inSumList(
                           [](QDialog* list) {
                               // Each click asks for a name and takes the next answer, so "First"
                               // and "Second" are created in one visit. The box leaves "Made
                               // Hands" for the first of them and announces only that one.
                               child<QPushButton>(list, "newSchemaButton")->click();
                               child<QPushButton>(list, "newSchemaButton")->click();
                               clickOk(list);
                           },
                           {"First", "Second"}),
                       {},
                       {"First"},
                       "Mine",
                       "First"};
    }

    void announcements()
    {
        QFETCH(BoxCase, c);
        Boxes boxes;
        // Runs before the lists are cleared, so signals from preparing the state do not count.
        c.before(boxes);
        boxes.schemasAnnounced.clear();
        boxes.sumsAnnounced.clear();
        c.action(boxes);
        QCOMPARE(boxes.schemasAnnounced, c.schemasAnnounced);
        QCOMPARE(boxes.sumsAnnounced, c.sumsAnnounced);
        QCOMPARE(boxes.schemaBox.currentText(), c.schemaShown);
        QCOMPARE(boxes.tickBox.currentText(), c.sumShown);
    }

    void itemsEndWithTheListEntry()
    {
        Boxes boxes;
        // Differs from the built-in schema only in case and has no groups, yet must get an entry
        // of its own.
        boxes.schemas.addSchema({"standard", {}});
        boxes.handOverPools();
        QStringList items;
        for (int i = 0; i < boxes.schemaBox.count(); ++i)
            items << boxes.schemaBox.itemText(i);
        QCOMPARE(items, QStringList({"Standard", "Mine", "Other", "standard", "Edit Schemas..."}));
        items.clear();
        for (int i = 0; i < boxes.tickBox.count(); ++i)
            items << boxes.tickBox.itemText(i);
        QCOMPARE(items,
                 QStringList({"Custom", "Nothing", "Made Hands", "Mediocre and Strong Draws", "Edit Schemas..."}));

        // Texts are compared exactly: "standard" is a schema of its own.
        boxes.pick(boxes.schemaBox, "standard");
        // The names sit at 0 for "Standard" and 3 for "standard", and picking by exact text has to
        // reach the latter.
        QCOMPARE(boxes.schemasAnnounced.back(), QString("standard"));
    }

    // The ticked rows are what the custom-sum list makes a new custom sum of.
    void tickedRowsReachTheCustomSumList()
    {
        Boxes boxes;
        boxes.handOverPools();
        // The second key also excludes flag 9, so the test covers excluded flags as well as
        // required ones.
        const std::vector<HandStrengthKey> ticked = {key({26}), key({27}, {9})};
        boxes.tickBox.SetCurrentlySelectedHandStrengths(ticked);
        // inSumList only builds the step; the call with `boxes` at the end runs it.
        inSumList(
            [](QDialog* list) {
                child<QPushButton>(list, "newSchemaButton")->click();
                clickOk(list);
            },
            {"Draws"})(boxes);
        const auto* draws = boxes.sums.findSchema("Draws");
        QVERIFY(draws);
        // The comparison includes the order of the keys, so the new custom sum must keep them as
        // they were ticked.
        QVERIFY(draws->handStrengths == ticked);
        // A single entry shows that neither the hand-over nor the ticking announced a custom sum.
        QCOMPARE(boxes.sumsAnnounced, QStringList({"Draws"}));
    }
};

QTEST_MAIN(SchemaSelectionBoxesTest)
#include "SchemaSelectionBoxesTest.moc"
