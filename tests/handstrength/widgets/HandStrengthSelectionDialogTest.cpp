/*
 * Drives the dialog that composes one hand strength key, using real widgets found by their object
 * names. Each table row gives a parent key, a starting key and a list of user steps. The test
 * performs the steps, compares the three lists and the name field, checks which arrows are usable,
 * then presses OK or Cancel and compares the caller's key. The dialog works on that key through a
 * pointer, so the key must outlive it. A second test covers the form itself: texts, sizes,
 * placement and tab order.
 */
#include "handstrength/widgets/HandStrengthSelectionDialog.h"

#include "foundation/dialogs/Prompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <vector>

#include "SchemaWidgetTestSupport.h"

using namespace SchemaWidgetTest;

namespace {
// One user step in the dialog: move the flag of `bit` with one of the four arrows, or leave the name field.
struct Step
{
    enum Kind { AddRequired, AddExcluded, RemoveRequired, RemoveExcluded, LeaveName } kind;
    // Stays at -1 for LeaveName, which moves no flag and is handled before the bit is read.
    int bit = -1;
};

struct SelectionCase
{
    // Without a value the dialog gets a null parent. That differs from a parent with empty masks,
    // which the first case uses.
    std::optional<HandStrengthKey> parent;
    HandStrengthKey start{0, 0};
    bool viewOnly = false;
    std::vector<Step> steps;
    // The state after the steps. Inherited rows end in " (Inherited)"; the possible list by bit, as shown.
    QStringList required;
    QStringList excluded;
    // Bit positions in the order of the rows, highest first.
    std::vector<int> possible;
    QString nameField;
    // How it ends: OK (refused with the warning when `refused`) or Cancel, and the caller's key afterwards.
    bool pressOk = true;
    bool refused = false;
    // The key the caller holds at the end. After Cancel or a refusal it is still the starting key.
    HandStrengthKey result{0, 0};
};

// The top-level flags, highest first.
const std::vector<int> kTopLevel = {47, 46, 30, 29, 28, 27, 26, 8, 7, 6, 5, 4, 3, 2, 1, 0};
} // namespace

// Lets QtTest carry the struct through addColumn and QFETCH. It must stand at global scope, after
// the struct is complete.
Q_DECLARE_METATYPE(SelectionCase)

// The edge cases of composing one key, as one table: inherited rows, which arrows are usable, the possible list
// after each move, OK refused for the empty key, Cancel leaving the key.
class HandStrengthSelectionDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds this by the "_data" suffix and runs composesOneKey once per row. Adding a row
    // copies `c`, and `c = {}` resets it, so no field leaks into the next case.
    void composesOneKey_data()
    {
        QTest::addColumn<SelectionCase>("c");
        const HandStrengthKey emptyKey(0, 0);

        SelectionCase c;
        c.parent = emptyKey;
        c.possible = kTopLevel;
        c.refused = true;
        QTest::addRow("below a group, nothing moved: OK is refused") << c;

        c = {};
        c.parent = key({7});
        c.required = QStringList{"Pair (Inherited)"};
        // With Pair inherited, the hand values 0 to 8 are no longer offered, and the bits that
        // refine a pair, such as 9 and 51, join the list.
        c.possible = {53, 52, 51, 47, 46, 30, 29, 28, 27, 26, 15, 14, 11, 10, 9};
        c.nameField = "Pair";
        c.result = key({7});
        QTest::addRow("below Pair: inherited, and OK gives the parent's masks") << c;

        c = {};
        c.parent = key({7});
        c.start = key({7, 9});
        c.required = QStringList{"Pair (Inherited)", "Top One"};
        // Once 9 is chosen, the other pair refinements go and the kickers 18, 19 and 20 take their
        // place.
        c.possible = {47, 46, 30, 29, 28, 27, 26, 20, 19, 18};
        c.nameField = "Top Pair";
        c.result = key({7, 9});
        QTest::addRow("a flag of key and parent is listed once, as inherited") << c;

        c = {};
        c.steps = {{Step::AddRequired, 7}, {Step::AddRequired, 9}, {Step::AddExcluded, 18}};
        c.required = QStringList{"Pair", "Top One"};
        c.excluded = QStringList{"Top Kicker"};
        c.possible = {47, 46, 30, 29, 28, 27, 26, 20, 19};
        c.nameField = "Other";
        // The expected name is empty although the field shows "Other": a derived label is
        // displayed but not stored unless the field is left.
        c.result = key({7, 9}, {18});
        QTest::addRow("moves rebuild the possible list without the key's flags") << c;

        c = {};
        c.steps = {{Step::AddRequired, 7}, {Step::AddRequired, 9}, {Step::RemoveRequired, 7}};
        c.required = QStringList{"Top One"};
        // The hand values 0 to 8 are back, including the removed 7. The kickers stay because 9 is
        // still chosen, while 10 and 11 do not return.
        c.possible = {47, 46, 30, 29, 28, 27, 26, 20, 19, 18, 8, 7, 6, 5, 4, 3, 2, 1, 0};
        c.nameField = "Top One";
        c.result = key({9});
        QTest::addRow("removing Pair withdraws its refinements, a chosen one stays") << c;

        c = {};
        c.steps = {{Step::AddExcluded, 26}, {Step::RemoveExcluded, 26}};
        c.possible = kTopLevel;
        c.refused = true;
        QTest::addRow("an excluded flag taken back: the empty key is refused") << c;

        c = {};
        c.start = key({7}, {}, "Mine");
        c.steps = {{Step::AddRequired, 9}};
        c.required = QStringList{"Pair", "Top One"};
        c.possible = {47, 46, 30, 29, 28, 27, 26, 20, 19, 18};
        c.nameField = "Mine";
        c.pressOk = false;
        c.result = key({7}, {}, "Mine");
        QTest::addRow("Cancel leaves the key after moves") << c;

        c = {};
        // Leaving the field fixes "Pair" as the name, so adding 9 afterwards does not change the
        // text to "Top Pair".
        c.steps = {{Step::AddRequired, 7}, {Step::LeaveName}, {Step::AddRequired, 9}};
        c.required = QStringList{"Pair", "Top One"};
        c.possible = {47, 46, 30, 29, 28, 27, 26, 20, 19, 18};
        c.nameField = "Pair";
        c.result = key({7, 9}, {}, "Pair");
        QTest::addRow("the label becomes the name once the field is left") << c;

        c = {};
        c.parent = key({7}, {14});
        c.start = key({9}, {}, "Shown");
        c.viewOnly = true;
        c.required = QStringList{"Pair (Inherited)", "Top One"};
        c.excluded = QStringList{"With Made Hand on Board (Inherited)"};
        c.possible = {47, 46, 30, 29, 28, 27, 26, 20, 19, 18};
        c.nameField = "Shown";
        // Even without a move, OK writes to the caller's key: {9} joined with the parent's {7} and
        // excluded {14}.
        c.result = key({7, 9}, {14}, "Shown");
        QTest::addRow("view-only: nothing moves, OK gives key and parent joined") << c;
    }

    void composesOneKey()
    {
        QFETCH(SelectionCase, c);
        HandStrengthKey result = c.start;
        HandStrengthSelectionDialog dialog(nullptr, &result, c.parent ? &*c.parent : nullptr, c.viewOnly);
        dialog.show();
        // The LeaveName step depends on keyboard focus, which needs an active window.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* required = child<QListWidget>(&dialog, "handStrengthList");
        auto* excluded = child<QListWidget>(&dialog, "exclusiveHandStrengthList");
        auto* possible = child<QListWidget>(&dialog, "possibleHandStrengthList");
        auto* name = child<QLineEdit>(&dialog, "handStrengthName");
        auto* addRequired = child<QPushButton>(&dialog, "addHandStrengthButton");
        auto* addExcluded = child<QPushButton>(&dialog, "addExclusiveHandStrengthButton");
        auto* removeRequired = child<QPushButton>(&dialog, "removeHandStrengthButton");
        auto* removeExcluded = child<QPushButton>(&dialog, "removeExclusiveHandStrengthButton");

        for (const Step& step : c.steps) {
            const bool adding = step.kind == Step::AddRequired || step.kind == Step::AddExcluded;
            // For LeaveName this falls through to the excluded list, but that branch continues
            // before `source` is used.
            QListWidget* source = adding ? possible : step.kind == Step::RemoveRequired ? required : excluded;
            if (step.kind == Step::LeaveName) {
                name->setFocus();
                QTest::keyClick(name, Qt::Key_Tab);
                continue;
            }
            HandStrengthSelectionItem* item = itemWithBit(source, step.bit);
            QVERIFY2(item, qPrintable(QString("bit %1 not offered").arg(step.bit)));
            source->setCurrentItem(item);
            QPushButton* arrow = step.kind == Step::AddRequired      ? addRequired
                                 : step.kind == Step::AddExcluded    ? addExcluded
                                 : step.kind == Step::RemoveRequired ? removeRequired
                                                                     : removeExcluded;
            // Checked first because click() does nothing on a disabled button, and the failure
            // would otherwise surface later as wrong list contents.
            QVERIFY(arrow->isEnabled());
            arrow->click();
        }

        QCOMPARE(texts(required), c.required);
        QCOMPARE(texts(excluded), c.excluded);
        // Each row's flag is a mask with one bit set; counting its trailing zeros gives the
        // position, so 512 becomes 9.
        std::vector<int> offered;
        for (int row = 0; row < possible->count(); ++row)
            offered.push_back(__builtin_ctzll(static_cast<HandStrengthSelectionItem*>(possible->item(row))->getFlag()));
        QCOMPARE(offered, c.possible);
        QCOMPARE(name->text(), c.nameField);
        QCOMPARE(name->isEnabled(), !c.viewOnly);

        // Arrows follow the current rows: adding needs an offered flag, removing a row that is not inherited.
        if (possible->count()) {
            possible->setCurrentRow(0);
            QCOMPARE(addRequired->isEnabled(), !c.viewOnly);
            QCOMPARE(addExcluded->isEnabled(), !c.viewOnly);
        }
        for (const auto& [list, remove] : {std::pair{required, removeRequired}, std::pair{excluded, removeExcluded}})
            for (int row = 0; row < list->count(); ++row) {
                list->setCurrentRow(row);
                // The suffix decides what is expected: inherited rows are italic and cannot be
                // removed, since they belong to the parent.
                const bool inherited = list->item(row)->text().endsWith(" (Inherited)");
                QCOMPARE(list->item(row)->font().italic(), inherited);
                QCOMPARE(remove->isEnabled(), !inherited && !c.viewOnly);
            }

        // The answer is queued before OK is pressed, because the warning waits for it during the
        // click. allAnswered() then confirms that the warning was really asked.
        Prompter::Script script;
        if (c.refused)
            script.answer(QMessageBox::Ok);
        if (c.pressOk)
            clickOk(&dialog);
        else
            clickCancel(&dialog);
        QVERIFY(script.allAnswered());
        if (c.refused) {
            QCOMPARE(script.asked.at(0).title, QString("No HandStrengths given"));
            QCOMPARE(script.asked.at(0).text, QString("Please specify either positive or negative hand strengths."));
            // A refusal keeps the dialog open, so the user can still add a flag.
            QVERIFY(dialog.isVisible());
        } else {
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), c.pressOk ? int(QDialog::Accepted) : int(QDialog::Rejected));
        }
        QCOMPARE(result.required, c.result.required);
        QCOMPARE(result.excluded, c.result.excluded);
        QCOMPARE(result.name, c.result.name);
    }

    void formHasItsTextsAndTabOrder()
    {
        HandStrengthKey result(0, 0);
        HandStrengthSelectionDialog dialog(nullptr, &result, nullptr, false);
        QCOMPARE(dialog.objectName(), QString("HandStrengthSelectionDialog"));
        QCOMPARE(dialog.windowTitle(), QString("Choose Hand Strengths"));
        QVERIFY(dialog.minimumWidth() >= 650 && dialog.minimumHeight() >= 485);
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QVERIFY(dialog.styleSheet().contains("#HandStrengthSelectionDialog"));
        for (const char* arrow : {"addHandStrengthButton", "removeHandStrengthButton", "addExclusiveHandStrengthButton",
                                  "removeExclusiveHandStrengthButton"})
            QCOMPARE(child<QPushButton>(&dialog, arrow)->toolTip(), QString("Add Current Tree Range"));
        // The arrows stand between the chosen and the possible hand strengths.
        dialog.show();
        // Read after show(), once the layout has placed the widgets. geometry() is relative to the
        // parent widget, so these comparisons hold for widgets sharing one parent.
        const QRect arrow = child<QPushButton>(&dialog, "addHandStrengthButton")->geometry();
        const QRect possible = child<QListWidget>(&dialog, "possibleHandStrengthList")->geometry();
        // right() is the last column inside a rectangle: a list from 0 with width 200 ends at 199,
        // so the arrow may start at 200.
        QVERIFY(arrow.left() > child<QListWidget>(&dialog, "handStrengthList")->geometry().right());
        QVERIFY(arrow.right() < possible.left());
        QVERIFY(possible.width() >= 291 && possible.height() >= 361);

        const QStringList order = {"handStrengthList",
                                   "addHandStrengthButton",
                                   "removeHandStrengthButton",
                                   "possibleHandStrengthList",
                                   "exclusiveHandStrengthList",
                                   "addExclusiveHandStrengthButton",
                                   "removeExclusiveHandStrengthButton",
                                   "handStrengthName",
                                   "buttonBox"};
        QCOMPARE(tabOrder(&dialog, order), order);
    }
};

// Supplies main() with a QApplication. The .moc include below is needed because the Q_OBJECT class
// is defined in a .cpp file.
QTEST_MAIN(HandStrengthSelectionDialogTest)
#include "HandStrengthSelectionDialogTest.moc"
