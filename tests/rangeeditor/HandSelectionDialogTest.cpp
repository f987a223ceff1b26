// The range editor window, its groups, range commands and selectors, and the range dialog openers, driven by widget
// names through the prompter.
#include "input/rangeeditor/HandSelectionDialog.h"

#include "PlayerTree.h"
#include "support/TextSplitRender.h"

#include "calculation/ThreadPool.h"
#include "input/DialogOpeners.h"
#include "input/rangeeditor/EquityRangeSelectorTab.h"
#include "input/lines/HandRangeLine.h"
#include "input/lines/HandRangeMultiLine.h"
#include "input/library/HandSelectionTree.h"
#include "input/lines/ManagedHandRangeLine.h"
#include "foundation/dialogs/Prompter.h"
#include "input/rangeeditor/RangeGroupBox.h"
#include "input/cards/CardRange.h"

#include "Range/HandRangeElementConversion.h"
#include "Range/tree/RangeColorPalette.h"
#include "support/StoredSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

// Finds a widget at any depth below the dialog by object name and class. A misspelled name or
// another class ends the whole run with the name in the message, instead of a null pointer
// crashing somewhere later. The default class is enough for checks that only ask whether something
// is hidden.
template <typename Widget = QWidget> Widget* child(QObject& dialog, const QString& name)
{
    auto* widget = dialog.findChild<Widget*>(name);
    if (!widget)
        qFatal("No widget %s", qPrintable(name));
    return widget;
}

// Group boxes are numbered from 1, while the groups of a PlayerTree are indexed from 0: box 1
// normally shows groups[0].
RangeGroupBox* box(QObject& dialog, int number)
{
    return child<RangeGroupBox>(dialog, QString("groupBox%1").arg(number));
}

void click(RangeGroupBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton);
}

Range::HandRange rangeOf(const std::string& text)
{
    Range::HandRange range;
    setRangeText(range, text);
    return range;
}

// Opens the settings anew on each call, so a check reads what has been stored and not an older
// object's view. QSettings cannot be copied; returning it like this relies on C++17 building the
// result in place.
QSettings nativeSettings()
{
    return QSettings("Morvath", "Velmarquint");
}

// Opens the editor on a tree node, with its groups unless told otherwise. It passes no thread
// pool, so the tests that calculate equities build their dialog themselves. The opponent's range
// goes in as a pointer and is kept by the caller, who has to let it live as long as the dialog.
std::unique_ptr<HandSelectionDialog> editor(Range::TreeRangeNode* node, const std::string& board = "",
                                            Range::HandRange* other = nullptr, bool groups = true)
{
    return std::make_unique<HandSelectionDialog>(nullptr, node, board, other, true, groups);
}

} // namespace

class HandSelectionDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. Without it, a window size or
    // option stored by one test would change how the next dialog opens.
    void init()
    {
        removeNativeSettingsFile();
        removeLibrarySettingsFile();
    }

    void bareRangeShowsNoGroupsAndCancelRestoresIt()
    {
        Range::HandRange range = rangeOf("AA,KQs");
        HandSelectionDialog dialog(nullptr, &range, "", nullptr, true, true);
        // isHidden() tells whether a widget was hidden explicitly. isVisible() would not do here,
        // because the dialog is never shown and its children would all count as invisible.
        QVERIFY(child(dialog, "rangeGroupBoxes")->isHidden());
        QVERIFY(child(dialog, "completeRangeWidget")->isHidden());
        QVERIFY(child(dialog, "groupLabel")->isHidden());
        QVERIFY(child(dialog, "parentRangePercentageLabel")->isHidden());
        QCOMPARE(child<QLabel>(dialog, "rangeCombinations")->text(), QString("10"));

        // The dialog edits the caller's range directly while it is open: AA and KQs are 6 + 4 = 10
        // combinations, so the inverse holds 1326 - 10 = 1316. Cancelling therefore has to put the
        // old selection back.
        child<QPushButton>(dialog, "inverseRangeButton")->click();
        QCOMPARE(range.GetComboCount(), 1316u);
        dialog.reject();
        QCOMPARE(range.GetSelections(), rangeOf("AA,KQs").GetSelections());
    }

    void emptyBareRangeComesBackEmpty()
    {
        Range::HandRange range;
        HandSelectionDialog dialog(nullptr, &range, "", nullptr, true, true);
        child<QSlider>(dialog, "horizontalSlider")->setValue(20);
        QVERIFY(!range.IsEmpty());
        // An empty range is a state to restore like any other; it must not be taken for "nothing
        // was remembered".
        dialog.reject();
        QVERIFY(range.IsEmpty());
    }

    void groupsAreLaidOutInPreOrderWithOneNewBox()
    {
        PlayerTree player("AA,KK,QQ,JJ", {"AA", "KK", "QQ"});
        // Group 3 under group 1: pre-order makes it the second box.
        player.tree.MoveNode(player.groups[2]->GetId(), player.groups[0]->GetId(), Range::appendPosition);
        auto dialog = editor(player.full);
        // The boxes follow the tree from top to bottom, not the order in which the groups were
        // made, so groups[2], now a child of groups[0], comes before groups[1].
        QCOMPARE(box(*dialog, 1)->getNode(), player.groups[0]);
        QCOMPARE(box(*dialog, 2)->getNode(), player.groups[2]);
        QCOMPARE(box(*dialog, 3)->getNode(), player.groups[1]);
        QVERIFY(!box(*dialog, 4)->isHidden());
        QCOMPARE(box(*dialog, 4)->getNode(), nullptr);
        QCOMPARE(box(*dialog, 4)->text(), QString("New"));
        // Three groups take boxes 1 to 3 and "New" takes box 4, which leaves 5 to 16 without a
        // use.
        for (int number = 5; number <= 16; ++number)
            QVERIFY(box(*dialog, number)->isHidden());
        QCOMPARE(child<RangeGroupBox>(*dialog, "currentRangeBox")->getNode(), player.full);
    }

    void firstGroupOfAFreshRange()
    {
        PlayerTree player("AA,KK", {});
        auto dialog = editor(player.full);
        // Clicking the "New" box creates a group and selects it at once, which is why its name and
        // the group commands appear without a second click.
        click(box(*dialog, 1));
        QCOMPARE(player.tree.GetNodeCount(), 2u);
        // Node 0 is the range itself, so the first group is node 1, and the node count of 2
        // includes the root.
        auto* group = static_cast<Range::TreeRangeNode*>(player.tree.GetNode(1));
        QCOMPARE(group->GetName(), std::string("Group 1"));
        QVERIFY(group->IsExclusive());
        QVERIFY(group->GetColor() == RangeColorPalette[0]);
        QCOMPARE(box(*dialog, 1)->getNode(), group);
        QCOMPARE(box(*dialog, 2)->text(), QString("New"));
        QVERIFY(!box(*dialog, 2)->isHidden());
        QVERIFY(!child(*dialog, "groupName")->isHidden());
        QCOMPARE(child<QLabel>(*dialog, "groupName")->text(), QString("Group 1"));
        QCOMPARE(child<QLabel>(*dialog, "combinationsLabel")->text(), QString("Group Combinations:"));
        QVERIFY(child<QPushButton>(*dialog, "groupDifferenceButton")->isEnabled());
    }

    void aGroupBeyondThePaletteIsRefusedWithAWarning()
    {
        // The root takes a palette colour itself, so fifteen groups use up the palette.
        PlayerTree player("AA", std::vector<std::string>(15, ""));
        // The root takes the last of the sixteen colours and the groups take 0 to 14, so no colour
        // is free, although box 16 still offers "New".
        player.full->SetColor(RangeColorPalette[15]);
        for (std::size_t i = 0; i < player.groups.size(); ++i)
            player.groups[i]->SetColor(RangeColorPalette[i]);
        auto dialog = editor(player.full);
        QCOMPARE(box(*dialog, 16)->text(), QString("New"));

        Prompter::Script script;
        // The answer has to be queued before the click, because the warning is shown and answered
        // while the click is still being handled.
        script.answer(QMessageBox::Ok);
        click(box(*dialog, 16));
        QVERIFY(script.allAnswered());
        QCOMPARE(script.asked.front().text, QString("All colors in use."));
        // Still the root and its fifteen groups: the refusal must come before a node is added, or
        // a group without a colour of its own would stay in the tree.
        QCOMPARE(player.tree.GetNodeCount(), 16u);
        QCOMPARE(box(*dialog, 16)->getNode(), nullptr);
        QVERIFY(child(*dialog, "groupName")->isHidden());
    }

    void cancelAfterGroupEditsLeavesTheNodeAsItWas()
    {
        PlayerTree player("AA,KK,QQ,JJ,TT", {"AA", "KK", "QQ"});
        // The memento puts the node with its groups into one string, so a single comparison covers
        // names, ranges, colours, order and nesting alike.
        const std::string before = player.tree.CreateMemento(player.full->GetId());
        auto dialog = editor(player.full);

        Prompter::Script script;
        // Makes each kind of group edit once before cancelling: add, change the range, recolour,
        // move and delete. The undo has to cope with the combination, not just with one edit at a
        // time.
        script.act([&](QDialog* shown) {
            click(box(*shown, 4)); // a new group
            child<QSlider>(*shown, "horizontalSlider")->setValue(3);
            click(box(*shown, 2));
            // Queued from inside the running step, just before the button that opens the colour
            // dialog, so that it meets that dialog and not the editor.
            script.act([](QDialog* colors) {
                colors->findChild<QListWidget*>("standardColors")->setCurrentRow(0);
                // Setting the current row from code does not emit itemClicked, so the signal a
                // user's click would cause is sent by hand.
                emit colors->findChild<QListWidget*>("standardColors")
                    ->itemClicked(colors->findChild<QListWidget*>("standardColors")->item(0));
                return int(QDialog::Accepted);
            });
            child<QToolButton>(*shown, "groupSelectColorButton")->click();
            child<QComboBox>(*shown, "parentGroupRange")->setCurrentIndex(1); // under group 1
            // Group 2 already stood right after group 1, so nesting it there moves no box, and box
            // 3 still shows group 3, the one to be deleted.
            click(box(*shown, 3));
            script.answer(QMessageBox::Yes);
            child<QToolButton>(*shown, "groupDeleteButton")->click();
            static_cast<HandSelectionDialog*>(shown)->reject();
            // An empty answer leaves the dialog with the result that reject() has set, as the
            // check after exec() shows.
            return QVariant();
        });
        QCOMPARE(Prompter::exec(*dialog), int(QDialog::Rejected));
        QVERIFY(script.allAnswered());
        QCOMPARE(player.tree.CreateMemento(player.full->GetId()), before);
        // Cancelling takes back the edits to the node but not the library, which is stored on
        // cancel just as it is on accept.
        QSettings library(QSettings::IniFormat, QSettings::UserScope, "Morvath", "Velmarquint");
        QVERIFY(library.contains("HandSelection/HandSelectionTreeNew"));
    }

    void acceptKeepsTheEditsAndStoresTheLibrary()
    {
        PlayerTree player("AA,KK", {"AA"});
        auto dialog = editor(player.full);
        click(box(*dialog, 2));
        dialog->accept();
        // The root, the AA group and the new one: nothing is taken back on accept.
        QCOMPARE(player.tree.GetNodeCount(), 3u);
        QSettings library(QSettings::IniFormat, QSettings::UserScope, "Morvath", "Velmarquint");
        QVERIFY(library.contains("HandSelection/HandSelectionTreeNew"));
    }

    void boardCardsFillTheirLists_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("flop");
        QTest::addColumn<int>("turn");
        QTest::addColumn<int>("river");
        QTest::addRow("none") << "" << 0 << 0 << 0;
        QTest::addRow("flop") << "AhKd7c" << 3 << 0 << 0;
        QTest::addRow("turn") << "AhKd7c2s" << 3 << 1 << 0;
        QTest::addRow("river") << "AhKd7c2sTh" << 3 << 1 << 1;
    }

    void boardCardsFillTheirLists()
    {
        // Runs once per row of the matching _data function. QTEST compares with the column of the
        // given name, so the names here and there have to agree.
        QFETCH(QString, board);
        Range::HandRange range;
        HandSelectionDialog dialog(nullptr, &range, board.toStdString(), nullptr, true, true);
        QTEST(child<CardRange>(dialog, "flopCards")->count(), "flop");
        QTEST(child<CardRange>(dialog, "turnCard")->count(), "turn");
        QTEST(child<CardRange>(dialog, "riverCard")->count(), "river");
    }

    void statisticsDiscountBoardAndCertainCards()
    {
        // KK loses its three combinations with Kd; AA loses all six to Ah on the board and As, Ac of the opponent.
        PlayerTree player("AA,KK", {"AA"});
        Range::HandRange other = rangeOf("AsAc");
        auto dialog = editor(player.full, "AhKd7c", &other);
        // AA and KK are 6 + 6 = 12 combinations, or 0.905 % of 1326, which the box shows as 0.9.
        // Discounted, 3 are left, and 3 / 1326 gives 0.23 %: the share is still taken of the whole
        // 1326, not of the hands that remain possible.
        QCOMPARE(child<QLabel>(*dialog, "rangeCombinations")->text(), QString("12"));
        QCOMPARE(child<QLabel>(*dialog, "rangeCombinationsDiscounted")->text(), QString("3"));
        QCOMPARE(child<QDoubleSpinBox>(*dialog, "rangePercentage")->value(), 0.9);
        QCOMPARE(child<QLabel>(*dialog, "discountedRangePercentage")->text(), QString("0.23 %"));
        // The root has no parent to take a share of, so this label appears only once a group is
        // selected.
        QVERIFY(child(*dialog, "parentRangePercentage")->isHidden());

        click(box(*dialog, 1));
        QVERIFY(!child(*dialog, "parentRangePercentage")->isHidden());
        // The group's 6 combinations are half of the parent's 12. After the discount it has 0 of
        // the parent's 3, since both certain aces and the one on the board block every AA.
        QCOMPARE(child<QLabel>(*dialog, "parentRangePercentage")->text(), QString("50.00 %"));
        QCOMPARE(child<QLabel>(*dialog, "parentRangePercentageDiscounted")->text(), QString("0.00 %"));
    }

    // Opened as the main window opens it on a turn with a dead card: the cells, "Discounted" and its share leave out
    // the board's cards and the dead card, as the range previews do. Counted by hand: 88 6, 77 3 (7h on the board),
    // 66 6, AQo 12 - 3 with Qc, KJs 4 - 1 (Kd), QJs 4 - 1 (QcJc), T9s 4 - 1 (Ts): 33 of 1326, 2.49 %.
    void countsDiscountTheDeadCards()
    {
        PlayerTree player("88-66,AQo,KJs,QJs,T9s", {});
        ManagedHandRangeLine line;
        line.setNode(player.full);
        // Unlike a single hand such as AsAc, this range pins down no card of the opponent, so the
        // expected counts take nothing off for it.
        Range::HandRange other = rangeOf("AKs,QQ");
        QMap<QString, QString> cells;
        QString discounted;
        QString share;
        Prompter::Script script;
        // The opener returns only after the dialog has closed, so the labels and cells are copied
        // out while it is open and compared afterwards.
        script.act([&](QDialog* shown) {
            discounted = child<QLabel>(*shown, "rangeCombinationsDiscounted")->text();
            share = child<QLabel>(*shown, "discountedRangePercentage")->text();
            // A cell paints its class, then its count.
            const std::vector<PaintedText> texts = renderSplit(*child(*shown, "handSelection"), Qt::white).texts;
            // Pairs each text with the one after it, so looking up a class gives its count. The
            // counts become keys as well, but the checks below look up class names only.
            for (std::size_t i = 0; i + 1 < texts.size(); ++i)
                cells.insert(texts[i].text, texts[i + 1].text);
            shown->reject();
            return QVariant();
        });
        Utils::UI::selectManagedRange(nullptr, &line, "Ts7h2cKd", "Qc", &other, "Select Player2 Range");
        QVERIFY(script.allAnswered());
        QCOMPARE(discounted, QString("33"));
        QCOMPARE(share, QString("2.49 %"));
        const std::pair<const char*, const char*> expected[] = {{"88", "6"},  {"77", "3"},  {"66", "6"}, {"AQo", "9"},
                                                                {"KJs", "3"}, {"QJs", "3"}, {"T9s", "3"}};
        for (const auto& [cell, count] : expected)
            QVERIFY2(cells.value(cell) == count, qPrintable(QString("%1: %2").arg(cell, cells.value(cell))));
    }

    void aParentEmptiedByTheDiscountShowsNoShare()
    {
        PlayerTree player("AA", {"AA"});
        // With Ah on the board and As and Ac held by the opponent, one ace is left and no pair can
        // be made. Parent and group both drop to 0 combinations, and 0 of 0 has to read 0.00 %
        // instead of the result of a division by zero.
        Range::HandRange other = rangeOf("AsAc");
        auto dialog = editor(player.full, "Ah", &other);
        click(box(*dialog, 1));
        QCOMPARE(child<QLabel>(*dialog, "parentRangePercentage")->text(), QString("100.00 %"));
        QCOMPARE(child<QLabel>(*dialog, "parentRangePercentageDiscounted")->text(), QString("0.00 %"));
    }

    void percentageBoxSliderAndClear()
    {
        Range::HandRange range = rangeOf("22");
        HandSelectionDialog dialog(nullptr, &range, "", nullptr, true, true);
        auto* slider = child<QSlider>(dialog, "horizontalSlider");
        // The old 22 is replaced, not added to. The hands chosen are 48 combinations of pairs, 40
        // suited and 48 offsuit, 136 in all or 10.26 % of 1326, so the slider stands at 10 and not
        // at 11, where rounding 10.9 would put it.
        child<QDoubleSpinBox>(dialog, "rangePercentage")->setValue(10.9);
        QCOMPARE(range.GetSelections(), rangeOf("AA-77,AKs-ATs,A9s,KQs-KTs,QJs,QTs,AKo-AJo,KQo").GetSelections());
        QCOMPARE(slider->value(), 10);
        QCOMPARE(child<QLabel>(dialog, "rangeCombinations")->text(), QString("136"));

        slider->setValue(100);
        QCOMPARE(range.GetComboCount(), 1326u);
        // Clearing has to reach the range, the slider and the text alike, as the three show the
        // same selection.
        child<QPushButton>(dialog, "clearRangeButton")->click();
        QVERIFY(range.IsEmpty());
        QCOMPARE(slider->value(), 0);
        QCOMPARE(child<HandRangeMultiLine>(dialog, "handRangeTextEdit")->toPlainText(), QString());
    }

    void percentageInAGroupStaysWithinItsParent()
    {
        PlayerTree player("AA,KK,72o", {""});
        auto dialog = editor(player.full);
        click(box(*dialog, 1));
        // For a group, 100 % means all that the parent holds, here 6 + 6 + 12 = 24 combinations.
        // The weak 72o is in the parent to show that low hands are reached too.
        child<QSlider>(*dialog, "horizontalSlider")->setValue(100);
        QCOMPARE(player.groups[0]->GetRange().GetSelections(), rangeOf("AA,KK,72o").GetSelections());
    }

    void selectRemainderTakesWhatTheSiblingsLeave()
    {
        PlayerTree player("", {"AA", "KK", ""});
        player.full->GetRange().Fill(true);
        setRangeText(player.groups[0]->GetRange(), "AA");
        setRangeText(player.groups[1]->GetRange(), "KK");
        auto dialog = editor(player.full);
        click(box(*dialog, 3));
        child<QPushButton>(*dialog, "groupDifferenceButton")->click();
        Range::HandRange expected = Range::HandRange::CreateFull();
        // The full 1326 less 6 for AA and 6 for KK leaves 1314 for the third group. The siblings
        // must keep theirs: the remainder is what they do not use, not something taken from them.
        expected.Remove(rangeOf("AA,KK"));
        QCOMPARE(player.groups[2]->GetRange().GetSelections(), expected.GetSelections());
        QCOMPARE(player.groups[0]->GetRange().GetComboCount(), 6u);
    }

    void parentListOffersEveryNodeOutsideTheGroup()
    {
        PlayerTree player("AA,KK,QQ", {"AA", "KK", "QQ"}, {"One", "Two", "Three"});
        player.tree.MoveNode(player.groups[1]->GetId(), player.groups[0]->GetId(), Range::appendPosition);
        auto dialog = editor(player.full);
        click(box(*dialog, 1)); // "One", holding "Two"
        auto* parents = child<QComboBox>(*dialog, "parentGroupRange");
        QStringList items;
        for (int i = 0; i < parents->count(); ++i)
            items << parents->itemText(i);
        // The list leaves out the group itself and what lies below it, because moving a group
        // under its own child would make a loop in the tree.
        QCOMPARE(items, QStringList({"Entire Range", "Three"}));
        QCOMPARE(parents->currentIndex(), 0);

        click(box(*dialog, 3)); // "Three" moves under "One" and stays selected
        // For "Three" the list reads "Entire Range", "One", "Two", so index 1 is "One". The new
        // place comes after "Two" in the tree, and the group keeps box 3 and stays selected.
        parents->setCurrentIndex(1);
        QCOMPARE(player.groups[2]->GetParent(), player.groups[0]);
        QCOMPARE(child<QLabel>(*dialog, "groupName")->text(), QString("Three"));
        // Giving one group a parent must not make that parent the default for new groups.
        QVERIFY(!child<QCheckBox>(*dialog, "defaultForNewGroups")->isChecked());
    }

    void deletingAGroupTakesItsChildrenAndTheDefaultParent()
    {
        PlayerTree player("AA,KK,QQ", {"AA", "KK", "QQ"});
        player.tree.MoveNode(player.groups[1]->GetId(), player.groups[0]->GetId(), Range::appendPosition);
        auto dialog = editor(player.full);
        click(box(*dialog, 2)); // the nested group
        // Makes the nested group the parent of groups still to come. Deleting group 1 then takes
        // this default parent along, and the editor must not go on using a node that no longer
        // exists.
        child<QCheckBox>(*dialog, "defaultForNewGroups")->setChecked(true);
        click(box(*dialog, 1));
        Prompter::Script script;
        script.answer(QMessageBox::Yes);
        child<QToolButton>(*dialog, "groupDeleteButton")->click();
        // Of four nodes, the root and the third group remain. That group moves up to box 1, which
        // puts "New" in box 2.
        QCOMPARE(player.tree.GetNodeCount(), 2u);
        QCOMPARE(box(*dialog, 2)->text(), QString("New"));
        click(box(*dialog, 2));
        // With the default parent gone, a new group falls back to the root. Node 2 is the new
        // group, after the root and the remaining one.
        QCOMPARE(player.tree.GetNode(2)->GetParent(), player.full);
    }

    void renameKeepsAnEmptyAnswerOut()
    {
        PlayerTree player("AA", {"AA"});
        auto dialog = editor(player.full);
        click(box(*dialog, 1));
        Prompter::Script script;
        // The two answers are used up in order, one per click: the empty one has to leave the name
        // alone, the second one renames.
        script.answer(QString());
        script.answer(QString("Value"));
        child<QToolButton>(*dialog, "groupEditButton")->click();
        QCOMPARE(player.groups[0]->GetName(), std::string("Group 1"));
        child<QToolButton>(*dialog, "groupEditButton")->click();
        QCOMPARE(player.groups[0]->GetName(), std::string("Value"));
        QCOMPARE(child<QLabel>(*dialog, "groupName")->text(), QString("Value"));
    }

    void libraryButtonsFollowTheEntry()
    {
        Range::HandRange range;
        HandSelectionDialog dialog(nullptr, &range, "", nullptr, true, true);
        auto* view = child<HandSelectionTree>(dialog, "handSelectionTree");
        QAbstractItemModel* model = view->model();
        // The flags stand in the same order as the button names further down, since the loop
        // compares the two lists by position.
        struct Case
        {
            QModelIndex index;
            bool add, rename, remove, save, up, down;
        };
        const QModelIndex patterns = model->index(0, 0);
        // Entries inside the first category and the category itself allow no change at all. The
        // second top-level entry takes new categories and ranges but cannot be renamed, deleted or
        // moved.
        const Case cases[] = {{model->index(0, 0, patterns), false, false, false, false, false, false},
                              {patterns, false, false, false, false, false, false},
                              {model->index(1, 0), true, false, false, true, false, false}};
        const char* names[] = {"addTreeCategoryButton", "renameTreeRangeButton", "deleteTreeRangeButton",
                               "saveTreeRangeButton",   "moveUpTreeButton",      "moveDownTreeButton"};
        for (const Case& c : cases) {
            view->setCurrentIndex(c.index);
            // Changing the current index from code does not emit clicked, so the signal is sent by
            // hand as a mouse click would.
            emit view->clicked(c.index);
            const bool expected[] = {c.add, c.rename, c.remove, c.save, c.up, c.down};
            for (int i = 0; i < 6; ++i)
                QCOMPARE(child<QPushButton>(dialog, names[i])->isEnabled(), expected[i]);
        }
    }

    void windowKeys()
    {
        {
            Range::HandRange range;
            HandSelectionDialog dialog(nullptr, &range, "", nullptr, true, true);
            dialog.resize(700, 500);
            dialog.accept();
        }
        QCOMPARE(nativeSettings().value("handselectiondialog/size").toSize(), QSize(700, 500));
        QCOMPARE(nativeSettings().value("handselectiondialog/maximized").toBool(), false);
        {
            Range::HandRange range;
            HandSelectionDialog dialog(nullptr, &range, "", nullptr, true, true);
            QCOMPARE(dialog.size(), QSize(700, 500));
            dialog.showMaximized();
            // Gives the change to the maximized state time to take effect before the dialog is
            // closed and stores it.
            QTest::qWait(10);
            dialog.reject();
        }
        // The size stored for a maximized window is still the one from before, so that leaving the
        // maximized state later has a sensible size to return to.
        QCOMPARE(nativeSettings().value("handselectiondialog/size").toSize(), QSize(700, 500));
        QCOMPARE(nativeSettings().value("handselectiondialog/maximized").toBool(), true);
        QVERIFY(nativeSettings().contains("handselectiondialog/splitterState"));

        QSettings settings = nativeSettings();
        settings.remove("handselectiondialog");
        // The program reads what is on the disk, never this object's unwritten changes.
        settings.sync();
        Range::HandRange unsaved;
        // With no keys stored, this is the size the dialog picks by itself. It is the measure for
        // the damaged settings below, which have to lead to the same result.
        const QSize opening = HandSelectionDialog(nullptr, &unsaved, "", nullptr, true, true).size();
        // Each value is of the wrong kind for its key, such as a word for the size and a number
        // for the splitter state. The dialog has to open as if nothing were stored.
        settings.setValue("handselectiondialog/pos", "left");
        settings.setValue("handselectiondialog/size", "big");
        settings.setValue("handselectiondialog/maximized", "perhaps");
        settings.setValue("handselectiondialog/splitterState", 7);
        settings.sync();
        Range::HandRange range;
        HandSelectionDialog dialog(nullptr, &range, "", nullptr, true, true);
        QCOMPARE(dialog.size(), opening);
        QVERIFY(!(dialog.windowState() & Qt::WindowMaximized));
    }

    void rightButtonOptionIsWrittenOnToggle()
    {
        Range::HandRange range;
        HandSelectionDialog dialog(nullptr, &range, "", nullptr, true, true);
        auto* option = child<QCheckBox>(dialog, "unselectCardsWithRightMouseButton");
        QVERIFY(option->isChecked());
        option->setChecked(false);
        // Checked while the dialog is still open: the option is stored by the toggle itself and
        // does not wait for accept or cancel.
        QCOMPARE(nativeSettings().value("optionmenu/unselectCardWithRightButton").toBool(), false);
    }

    void handStrengthSelectionLeavesOutDeadCards()
    {
        // "Any" hand on the board: every combination free of the board's three cards and the opponent's As, Ac,
        // C(47, 2) = 1081 of them.
        Range::HandRange range = rangeOf("22");
        Range::HandRange other = rangeOf("AsAc");
        HandSelectionDialog dialog(nullptr, &range, "Kh9h4d", &other, true, true);
        child<QPushButton>(dialog, "selectorButton")->click();
        QCOMPARE(range.GetComboCount(), 1081u);
        // Of AA only AdAh is left.
        QCOMPARE(range.Find(valueCharToMask('A'), false)->suitSelection.selectedSuitPairs, 0x2u);
    }

    void overwriteWithAGroupSelectedChangesOnlyWhatExclusivityDemands()
    {
        PlayerTree player("AA,KK,QQ", {"AA", "KK"});
        auto dialog = editor(player.full, "2c3c4d");
        click(box(*dialog, 2));
        // No ace, king or queen is on the board, so the whole parent range passes and becomes
        // group 2. Groups do not share hands, so group 1 loses its AA and ends up empty. The
        // parent already held all of these hands and stays as it was.
        child<QPushButton>(*dialog, "selectorButton")->click();
        QCOMPARE(player.groups[1]->GetRange().GetSelections(), rangeOf("AA,KK,QQ").GetSelections());
        QVERIFY(player.groups[0]->GetRange().IsEmpty());
        QCOMPARE(player.full->GetRange().GetSelections(), rangeOf("AA,KK,QQ").GetSelections());
    }

    void equitySelectionTwiceQuicklyCancels()
    {
        // Declared before the dialog and so destroyed after it, which keeps the pool alive for as
        // long as the dialog may use it.
        ThreadPool pool;
        Range::HandRange range = rangeOf("AA");
        Range::HandRange other = rangeOf("KK");
        HandSelectionDialog dialog(&pool, &range, "", &other, true, true);
        child<QTabWidget>(dialog, "selectorTabs")->setCurrentIndex(1);
        auto* select = child<QPushButton>(dialog, "selectorButton");
        QVERIFY(select->isEnabled());
        select->click();
        // While a calculation runs, the button shows an icon in place of its text, and a second
        // click means cancel.
        QVERIFY(select->text().isEmpty());
        select->click();
        QCOMPARE(select->text(), QString("Select"));
        QVERIFY(select->icon().isNull());
        // Leaves time for a late result to arrive from the pool; if the cancelled calculation were
        // still applied, it would show in the range now.
        QTest::qWait(300);
        QCOMPARE(range.GetSelections(), rangeOf("AA").GetSelections());
    }

    void equitySelectionIsAppliedOnce()
    {
        // Against KK, AA of the parent range wins about 82 %, KK itself about 50 %: only AA passes 60 %.
        ThreadPool pool;
        Range::Tree tree;
        Range::TreeRangeNode* parent =
            tree.AddRange(Range::topLevelParentId, "Line", false, RangeColor(), Range::appendPosition);
        setRangeText(parent->GetRange(), "AA,KK");
        // The edited node holds KK, a part of its parent's AA,KK, and the parent is where the
        // selector looks for hands to add.
        Range::TreeRangeNode* node =
            tree.AddRange(parent->GetId(), "Raise", false, RangeColor(), Range::appendPosition);
        setRangeText(node->GetRange(), "KK");
        Range::HandRange other = rangeOf("KK");
        HandSelectionDialog dialog(&pool, node, "", &other, true, false);
        child<QTabWidget>(dialog, "selectorTabs")->setCurrentIndex(1);
        child<QDoubleSpinBox>(dialog, "equityLowerBound")->setValue(60);
        auto* tab = child<EquityRangeSelectorTab>(dialog, "equityRangeSelectorTab");
        // The spy has to be connected before the click, or a quick calculation could finish
        // unseen.
        QSignalSpy finished(tab, &EquityRangeSelectorTab::calculationFinished);
        child<QComboBox>(dialog, "selectorMode")->setCurrentIndex(1); // Add
        child<QPushButton>(dialog, "selectorButton")->click();
        QVERIFY(finished.wait(20000));
        // wait() returns at the first signal. The extra time lets a second one show up, which the
        // count below would catch.
        QTest::qWait(100);
        QCOMPARE(finished.count(), 1);
        // KK misses the bound of 60 % but stays, because "Add" joins the result with what the node
        // already held; overwriting would leave AA alone.
        QCOMPARE(node->GetRange().GetSelections(), rangeOf("AA,KK").GetSelections());
        QCOMPARE(child<QPushButton>(dialog, "selectorButton")->text(), QString("Select"));
    }

    void openersEditTheLineAndRebuildTheManagedList()
    {
        Range::HandRange range = rangeOf("AA");
        HandRangeLine line;
        line.setRange(&range);
        {
            Prompter::Script script;
            script.act([](QDialog* shown) {
                child<QPushButton>(*shown, "inverseRangeButton")->click();
                shown->accept();
                return QVariant();
            });
            QVERIFY(Utils::UI::selectRange(nullptr, &line, "", "", nullptr, "Select Hero Range", false));
            QCOMPARE(script.asked.front().title, QString("Select Hero Range"));
        }
        // AA's 6 combinations are turned into the other 1320. The line must show the text of the
        // changed range without being told separately.
        QCOMPARE(range.GetComboCount(), 1320u);
        QCOMPARE(line.text(), QString::fromStdString(range.ToString()));

        PlayerTree player("AA,KK", {"AA"});
        ManagedHandRangeLine managed;
        managed.setNode(player.full);
        QSignalSpy rebuilt(&managed, &ManagedHandRangeLine::MappingChanged);
        {
            Prompter::Script script;
            script.act([](QDialog* shown) {
                click(box(*shown, 2));
                static_cast<HandSelectionDialog*>(shown)->reject();
                return QVariant();
            });
            QVERIFY(!Utils::UI::selectManagedRange(nullptr, &managed, "", "", nullptr, "Select Player1 Range"));
        }
        // Cancelling removes the group made in the dialog, and the opener returns false. The
        // managed line still has to rebuild its list, as the tree was changed and changed back
        // while the dialog was open.
        QCOMPARE(player.tree.GetNodeCount(), 2u);
        QVERIFY(rebuilt.count() >= 1);
    }

    void nodeOpenerShowsNoGroups()
    {
        PlayerTree player("AA,KK", {"AA"});
        HandRangeLine line;
        line.setNode(player.full);
        Prompter::Script script;
        // Starts as true so that the test fails if the step below is never run.
        bool groupsShown = true;
        script.act([&groupsShown](QDialog* shown) {
            groupsShown = !child(*shown, "rangeGroupBoxes")->isHidden();
            shown->accept();
            return QVariant();
        });
        QVERIFY(Utils::UI::selectRange(nullptr, &line, "", "", nullptr, "Select Range", true));
        QVERIFY(!groupsShown);
    }

    void smallScreensScrollAndBoxesHoldTheirTexts_data()
    {
        QTest::addColumn<int>("points");
        for (int points : {9, 13})
            QTest::addRow("%d pt", points) << points;
    }

    // The editor can be made smaller than a 1366 x 768 screen (its content scrolls), and every group box holds
    // "New" and the highest number in bold.
    void smallScreensScrollAndBoxesHoldTheirTexts()
    {
        QFETCH(int, points);
        const QFont before = QApplication::font();
        QApplication::setFont(QFont("Sans Serif", points));
        Range::HandRange range;
        HandSelectionDialog dialog(nullptr, &range, "", nullptr, true, true);
        // A window cannot get smaller than the larger of its layout's minimum and a minimum set on
        // it, so both count. The height is held to 700, which leaves 68 pixels of a 768 pixel
        // screen free.
        const QSize least = dialog.minimumSizeHint().expandedTo(dialog.minimumSize());
        QVERIFY2(least.width() < 1366 && least.height() < 700,
                 qPrintable(QString("%1 x %2").arg(least.width()).arg(least.height())));
        QFont bold;
        bold.setBold(true);
        const int needed =
            std::max(QFontMetrics(bold).horizontalAdvance("New"), QFontMetrics(bold).horizontalAdvance("16"));
        // The text has to fit into the area inside the frame, so it is measured against
        // contentsRect() and not against the full width of the box.
        for (RangeGroupBox* box : dialog.findChildren<RangeGroupBox*>())
            QVERIFY2(box->contentsRect().width() >= needed && box->width() >= 36 && box->height() >= 30,
                     qPrintable(box->objectName()));
        QApplication::setFont(before);
    }

    // At a large font the narrow left pane grows and scrolls: the wrapped note keeps its lines, the suit buttons
    // start below their heading and the selectors keep their height.
    void leftPaneGrowsRatherThanSqueezeItsRows()
    {
        const QFont before = QApplication::font();
        QApplication::setFont(QFont("Sans Serif", 20));
        Range::HandRange range;
        HandSelectionDialog dialog(nullptr, &range, "", nullptr, true, true);
        dialog.show();
        // Sizes and positions are settled once the window is really on the screen; measured
        // earlier, they could still be those from before the layout ran.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.resize(2400, 700); // beyond the test screen, so the three panes stand beside one another
        QApplication::processEvents();
        auto* splitter = child<QSplitter>(dialog, "splitter");
        QList<int> sizes = splitter->sizes();
        // Squeezes the left pane to its smallest width and gives the difference to its neighbour,
        // so that the sum stays the same: with a least width of 300, sizes of 500 and 900 become
        // 300 and 1100.
        if (sizes.size() > 1) {
            const int least = child(dialog, "leftPart")->minimumSizeHint().width();
            sizes[1] += sizes[0] - least;
            sizes[0] = least;
            splitter->setSizes(sizes);
        }
        QApplication::processEvents();
        // A narrower pane wraps its text into more lines and so needs other heights, which can
        // take a further round of layout events.
        QApplication::processEvents();

        QWidget* left = child(dialog, "leftPart");
        // Confirms that sizes[0] above was the width of the left pane and not that of another one.
        QCOMPARE(splitter->indexOf(left), 0);
        // Searches the pane's direct children only, because a name as plain as "label" may well
        // occur deeper down too.
        auto* note = left->findChild<QLabel*>("label", Qt::FindDirectChildrenOnly);
        // heightForWidth() gives the height the wrapped text needs at its present width; a lower
        // label would cut off lines.
        QVERIFY2(note->height() >= note->heightForWidth(note->width()),
                 qPrintable(QString("%1 < %2").arg(note->height()).arg(note->heightForWidth(note->width()))));
        auto* wrapper = child<QGroupBox>(dialog, "suitButtonWrapper");
        QFont bold = wrapper->font();
        bold.setBold(true);
        QVERIFY(child(dialog, "suitButtonWidget")->y() >= QFontMetrics(bold).height());
        for (auto* combo : left->findChildren<QComboBox*>())
            QVERIFY2(combo->height() >= combo->minimumSizeHint().height(), qPrintable(combo->objectName()));
        QApplication::setFont(before);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(HandSelectionDialogTest)
#include "HandSelectionDialogTest.moc"
