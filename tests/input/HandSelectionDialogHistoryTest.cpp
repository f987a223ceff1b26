// The range editor's two undo histories: what records a step (a stroke, a drag, Clear), what undo and redo bring
// back (the range with its text and counts, groups with their colours, names and the selection of the moment), and
// the library's own history, which leaves the range's alone.

#include "RangeEditorTestSupport.h"

#include "input/rangeeditor/GroupColorSelectionDialog.h"
#include "input/grid/HandGridGeometry.h"
#include "input/lines/HandRangeMultiLine.h"
#include "input/grid/HandSelectionTable.h"
#include "input/PlayerTree.h"
#include "foundation/dialogs/Prompter.h"
#include "input/rangeeditor/RangeGroupBox.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

using namespace RangeEditorTest;

namespace {

// The middle of a class's cell of the grid, whose cells grow with the font.
QPoint middleOf(const HandSelectionTable* grid, const char* classText)
{
    const int pitch = grid->cellPitch();
    // Halving the pitch in whole numbers keeps the point inside the cell: a pitch of 31 adds 15
    // both ways.
    return HandGrid::cellTopLeft(HandGrid::cellOfClassText(classText), pitch) + QPoint(pitch / 2, pitch / 2);
}

// One stroke of the left button from cell to cell.
void stroke(HandSelectionTable* grid, const std::vector<const char*>& cells)
{
    // The list must not be empty, since its first and last cells give the places of press and
    // release.
    QTest::mousePress(grid, Qt::LeftButton, {}, middleOf(grid, cells.front()));
    // The first move lands on the cell already pressed, so a stroke meets that cell twice and must
    // still count as one step.
    for (const char* cell : cells) {
        QTest::mouseMove(grid, middleOf(grid, cell));
    }
    QTest::mouseRelease(grid, Qt::LeftButton, {}, middleOf(grid, cells.back()));
}

QString shownText(const QObject& editor)
{
    return child<HandRangeMultiLine>(editor, "handRangeTextEdit")->toPlainText();
}

QString shownCount(const QObject& editor)
{
    return child<QLabel>(editor, "rangeCombinations")->text();
}

// Boxes are numbered from 1, so box 2 belongs to PlayerTree's groups[1]. The text behind
// qPrintable lives until the end of the full expression, which covers the lookup.
RangeGroupBox* box(const QObject& editor, int number)
{
    return child<RangeGroupBox>(editor, qPrintable(QString("groupBox%1").arg(number)));
}

// The selected group's name, or "" for the complete range.
QString selectedGroup(const QObject& editor)
{
    auto* name = child<QLabel>(editor, "groupName");
    // isVisibleTo asks whether the label would show if its window did, so this also works in the
    // tests that never show the editor.
    return name->isVisibleTo(name->window()) ? name->text() : QString();
}

// Looks the node up by id at each call, so that a check after undo or redo does not rest on a
// pointer taken before it. The id must be that of a range, as the cast is unchecked.
const Range::TreeRangeNode& node(const PlayerTree& player, std::uint32_t id)
{
    return static_cast<const Range::TreeRangeNode&>(*player.tree.GetNode(id));
}

} // namespace

// Most of these tests change a range or tree through the editor's own widgets, count the recorded
// steps, then press undo and redo and compare with values taken before the change.
class HandSelectionDialogHistoryTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so that settings left by one editor do not
    // reach the next.
    void init() { clearSettings(); }

    void oneStepPerChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("steps");
        QTest::addRow("stroke across three cells") << "stroke" << 1;
        QTest::addRow("slider dragged") << "drag" << 1;
        QTest::addRow("slider moved by key") << "slider" << 1;
        QTest::addRow("clear after a drag") << "drag clear" << 2;
        // Clear records a step even when there was nothing to clear.
        QTest::addRow("clear an empty range") << "clear" << 1;
    }

    void oneStepPerChange()
    {
        QFETCH(QString, change);
        QFETCH(int, steps);

        Range::HandRange range;
        HandSelectionDialog editor(nullptr, &range, "", nullptr, true, true);
        editor.show();
        // The strokes are mouse events sent to the grid, so the window has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        auto* grid = child<HandSelectionTable>(editor, "handSelection");
        auto* slider = child<QSlider>(editor, "horizontalSlider");
        QCOMPARE(rangeSteps(editor), 0);

        for (const QString& action : change.split(' ')) {
            if (action == "stroke") {
                stroke(grid, {"AA", "AKs", "AQs"});
            } else if (action == "drag") {
                // While the slider is held down its four values belong to one drag, which makes
                // one step. The "slider" action sets a value without holding it, as a key would,
                // and is a step by itself.
                slider->setSliderDown(true);
                for (int value : {5, 10, 20, 30}) {
                    slider->setValue(value);
                }
                slider->setSliderDown(false);
            } else if (action == "slider") {
                slider->setValue(10);
            } else if (action == "clear") {
                click(editor, "clearRangeButton");
            }
        }
        QCOMPARE(rangeSteps(editor), steps);
        // Undoing exactly the expected number of steps must lead back to the empty range the
        // editor opened with.
        for (int i = 0; i < steps; ++i) {
            click(editor, "undoButton");
        }
        QVERIFY(range.IsEmpty());
    }

    void undoAndRedoAStroke()
    {
        Range::HandRange range;
        setRangeText(range, "22");
        HandSelectionDialog editor(nullptr, &range, "", nullptr, true, true);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // The opening text and count are taken from the editor itself, so the check does not
        // depend on how it formats them.
        const QString openedText = shownText(editor);
        const QString openedCount = shownCount(editor);
        stroke(child<HandSelectionTable>(editor, "handSelection"), {"AA", "AKs", "KK"});
        const std::string painted = range.ToString();
        const QString paintedText = shownText(editor);
        const QString paintedCount = shownCount(editor);
        // Makes sure that the stroke changed something; otherwise the undo checks would pass
        // without proving anything.
        QVERIFY(painted != "22");

        click(editor, "undoButton");
        QCOMPARE(range.ToString(), std::string("22"));
        QCOMPARE(shownText(editor), openedText);
        QCOMPARE(shownCount(editor), openedCount);
        // A single undo used up the history, so the three cells were recorded together.
        QVERIFY(!child<QPushButton>(editor, "undoButton")->isEnabled());

        click(editor, "redoButton");
        QCOMPARE(range.ToString(), painted);
        QCOMPARE(shownText(editor), paintedText);
        QCOMPARE(shownCount(editor), paintedCount);
        QVERIFY(!child<QPushButton>(editor, "redoButton")->isEnabled());
    }

    void changeAfterUndoDropsTheRedoSteps()
    {
        Range::HandRange range;
        HandSelectionDialog editor(nullptr, &range, "", nullptr, true, true);
        auto* slider = child<QSlider>(editor, "horizontalSlider");
        slider->setValue(10);
        const std::vector<unsigned> tenPercent = range.GetSelections();
        slider->setValue(20);
        slider->setValue(30);
        // The steps are 10, 20 and 30; two undos go back to 10 and leave 20 and 30 to redo.
        click(editor, "undoButton");
        click(editor, "undoButton");
        QCOMPARE(range.GetSelections(), tenPercent);
        click(editor, "inverseRangeButton");

        QVERIFY(!child<QPushButton>(editor, "redoButton")->isEnabled());
        // One step is left from the slider and one comes from the inversion; the two undone steps
        // no longer count.
        QCOMPARE(rangeSteps(editor), 2);
        click(editor, "undoButton");
        QCOMPARE(range.GetSelections(), tenPercent);
    }

    void recolouredGroupComesBackWithTheSelectionOfItsStep()
    {
        PlayerTree player("TT+,AKs,AKo", {"AA,KK", "QQ", "AKs"});
        HandSelectionDialog editor(nullptr, player.full, "", nullptr, true, true);
        const RangeColor oldColor = player.groups[1]->GetColor();
        // Selecting a group is no change to the range and records nothing.
        emit box(editor, 2)->clicked();
        QCOMPARE(rangeSteps(editor), 0);

        Prompter::Script script;
        // Two questions are nested here: the click inside the group colour dialog opens the colour
        // picker. The callback is therefore queued first and the picker's colour after it.
        script.act([](QDialog* dialog) {
            child<QPushButton>(*dialog, "firstColor")->click();
            dialog->accept();
            return QVariant();
        });
        script.answer(QColor(10, 20, 30));
        click(editor, "groupSelectColorButton");
        QVERIFY(script.allAnswered());
        const RangeColor newColor = player.groups[1]->GetColor();
        QVERIFY(newColor != oldColor);
        QCOMPARE(newColor.fromRed, 10u);

        click(editor, "undoButton");
        QCOMPARE(node(player, 2).GetColor(), oldColor);
        // Group 2 was selected when the colour changed, but undo goes back to the state at
        // opening, when the complete range was selected. Redo then brings back group 2.
        QCOMPARE(selectedGroup(editor), QString());

        click(editor, "redoButton");
        QCOMPARE(node(player, 2).GetColor(), newColor);
        QCOMPARE(selectedGroup(editor), QString("Group 2"));
    }

    void deletedGroupComesBackWithItsChildren()
    {
        PlayerTree player("TT+,AKs,AKo", {"AA,KK", "QQ"}, {"Value", "Middle"});
        // The new range goes under id 1, the group "Value", so the boxes run parent, child, next
        // group: Value 1, Top 2, Middle 3.
        Range::TreeRangeNode* nested = player.tree.AddExclusiveRange(1, "Top", Range::insertModeOverwrite, true,
                                                                     RangeColor(), Range::appendPosition);
        setRangeText(nested->GetRange(), "AA");
        const std::string before = player.tree.CreateMemento(player.full->GetId());
        HandSelectionDialog editor(nullptr, player.full, "", nullptr, true, true);
        emit box(editor, 1)->clicked();

        Prompter::Script script;
        script.answer(QMessageBox::Yes);
        click(editor, "groupDeleteButton");
        // "Top" goes with its parent, which leaves "Middle" as the only child.
        QCOMPARE(player.full->GetChildIds().size(), std::size_t(1));

        click(editor, "undoButton");
        QCOMPARE(player.tree.CreateMemento(player.full->GetId()), before);
        QCOMPARE(selectedGroup(editor), QString());
        QCOMPARE(box(editor, 2)->getNode()->GetName(), std::string("Top"));
        QCOMPARE(box(editor, 3)->getNode()->GetName(), std::string("Middle"));
    }

    void libraryUndoRestoresItsViewAndLeavesTheRange()
    {
        Range::HandRange range;
        HandSelectionDialog editor(nullptr, &range, "", nullptr, true, true);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        Range::Tree content;
        content.AddFolder(Range::topLevelParentId, "Predefined Patterns", Range::appendPosition);
        // Sixty entries make the opened folder taller than the view, which gives the scroll bar a
        // range to move in.
        for (int i = 0; i < 60; ++i) {
            content.AddRange(0, "Pattern " + std::to_string(i), false, RangeColor(), Range::appendPosition);
        }
        content.AddFolder(Range::topLevelParentId, "Custom Ranges", Range::appendPosition);
        fillLibrary(editor, content);
        // Puts one step in the range's history, which the library's undo must leave there.
        child<QSlider>(editor, "horizontalSlider")->setValue(15);
        HandSelectionTree* view = libraryView(editor);
        QScrollBar* scrollBar = view->verticalScrollBar();
        Prompter::Script script;

        // Each step of the library is taken with the view as it is then.
        view->expand(libraryItem(editor, "0"));
        // Lays the items out now, so that the scroll bar's maximum already counts the opened
        // folder when it is read below.
        view->doItemsLayout();
        selectLibraryItem(editor, "1");
        // Set after the layout and the selection, so that neither can move the position that is to
        // be remembered.
        scrollBar->setValue(scrollBar->maximum() / 2);
        const int scroll = scrollBar->value();
        // A position of 0 would equal the reset below and could not show that undo restores it.
        QVERIFY(scroll > 0);
        script.answer(QString("First"));
        click(editor, "addTreeCategoryButton");

        // Changes the view between the two steps, so that undoing "Second" has a folder to open
        // again and a position to scroll back to.
        view->collapseAll();
        scrollBar->setValue(0);
        selectLibraryItem(editor, "1");
        script.answer(QString("Second"));
        click(editor, "addTreeCategoryButton");
        // The parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(entriesUnder(editor, "1"), (QStringList{"First/", "Second/"}));

        click(editor, "undoTreeButton");
        QCOMPARE(entriesUnder(editor, "1"), QStringList{"First/"});
        QVERIFY(view->isExpanded(libraryItem(editor, "0")));
        QCOMPARE(scrollBar->value(), scroll);
        QCOMPARE(rangeSteps(editor), 1);
        QCOMPARE(librarySteps(editor), 1);
    }
};

QTEST_MAIN(HandSelectionDialogHistoryTest)
#include "HandSelectionDialogHistoryTest.moc"
