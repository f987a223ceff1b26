/*
 * Drives the three board evaluation tabs the way a user does: DoRefresh hands in ranges and cards,
 * then the tests press, right-click, hover and pick in the combo boxes, and read back row names,
 * schema, menus, signals and previews. In rows with a tick box, a press at x = 10 ticks and one at
 * x = 30 folds. Refreshing or folding can bring new labels, so rows are looked up again by name
 * afterwards. Pools belong to the tests and have to outlive the tab that points to them. The
 * option that hides empty rows is global and is set again before each test.
 */
#include "calculation/ThreadPool.h"
#include "handstrength/HandGroupSchema.h"
#include "handstrength/HandGroupSchemaPool.h"
#include "handstrength/HandGroupTickSchemaPool.h"
#include "handstrength/widgets/HandGroupTickSchemaSelection.h"
#include "input/grid/HandRangeHover.h"
#include "foundation/dialogs/Prompter.h"
#include "tabs/boardevaluation/BoardHitsTab.h"
#include "tabs/boardevaluation/TwoPlayerBoardHitsTab.h"
#include "tabs/boardevaluation/WinEvaluationTab.h"

#include "RuleSchema.h"
#include "TabTestSupport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace TabTest;

namespace {

const std::string kFlop = "Kd7c2h";
// On the flop the opener has AA as an overpair and KK as a set, the caller 77 as a set, so the
// sub-rows "Overpair" and "Set" exist even while empty rows are hidden.
const std::string kOpener = "AA,KK,QQ,JJ,TT,99,88,AKs,AQs,AJs,ATs,KQs,KJs,KTs,QJs,JTs,T9s,98s,AKo,AQo,AJo,KQo";
const std::string kCaller =
    "TT,99,88,77,66,55,44,AQs,AJs,ATs,A5s,A4s,KQs,KJs,KTs,QJs,QTs,JTs,T9s,98s,87s,76s,65s,AQo,KQo";

// Counts the evaluations the base class asks for.
template <class Tab> class Counting : public Tab
{
public:
    int evaluations = 0;

protected:
    // DoRefresh reaches this override through the virtual call, so the counter shows whether a
    // refresh really computed anything; the work itself is passed on to the tab unchanged.
    void evaluate(const std::string& range1, const std::string& range2, const std::string& board,
                  const std::string& dead, bool absolute) override
    {
        ++evaluations;
        Tab::evaluate(range1, range2, board, dead, absolute);
    }
};

// Keeps the order in which the schema lists its sum details, so comparisons with an expected
// vector depend on order as well as content.
std::vector<HandStrengthKey> customSumKeys(const HandGroupSchema& schema)
{
    std::vector<HandStrengthKey> keys;
    for (const auto& detail : schema.getCustomSumDetails())
        keys.push_back(detail.key);
    return keys;
}

// A closed preview can remain a child of the tab until the event loop deletes it, so visibility is
// what tells an open one. Tests that also want the objects gone wait for that with QTRY_VERIFY.
QList<HandRangeHover*> visiblePreviews(const QWidget& tab)
{
    QList<HandRangeHover*> shown;
    for (HandRangeHover* preview : tab.findChildren<HandRangeHover*>())
        if (preview->isVisible())
            shown << preview;
    return shown;
}

const std::vector<HandStrengthKey> kMine{HandStrengthKey(handstrength::flagBits({6}), 0)};

// A two-player tab on flop cards with pools of its own: the schemas "Standard", "Rules" and those given, the custom
// sums built in and "Mine" (Twopair).
struct PooledTab
{
    // Both pools are filled before the tab receives them, and the refresh comes last, so the first
    // table is already built with the schemas and sums in place.
    explicit PooledTab(const std::vector<HandGroupSchemaData>& more = {})
    {
        schemas.addSchema(RuleSchema::data());
        for (const HandGroupSchemaData& schema : more)
            schemas.addSchema(schema);
        sums.addSchema({"Mine", kMine});
        tab.setHandGroupTickSchemaPool(&sums);
        tab.setHandGroupSchemaPool(&schemas);
        tab.DoRefresh(kOpener, kCaller, kFlop, "", true);
    }

    // The order of these members matters: the pools come first, so they are built before the tab
    // that keeps their addresses and destroyed after it. The box pointers follow the tab because
    // their initialisers search it.
    HandGroupSchemaPool schemas;
    HandGroupTickSchemaPool sums;
    TwoPlayerBoardHitsTab tab;
    QComboBox* schemaBox = tab.findChild<QComboBox*>("schemaSelector");
    QComboBox* sumBox = tab.findChild<QComboBox*>("customSumSelector");
};

// Keyboard focus goes only to widgets of the active window, so tests that send keys or hover call
// this first.
void showActive(QWidget& tab)
{
    tab.resize(700, 500);
    tab.show();
    QApplication::setActiveWindow(&tab);
}

} // namespace

// Each test makes its own tab; what they share is process-wide, namely the options, the clipboard
// and the pointer position, and a test depending on one of these sets it first.
class BoardHitsTabsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. Rows without hits thus start out hidden, and a test
    // that needs them listed holds an EmptyRowsShown object for as long as it does.
    void init() { Options::setFlag("removeEmptyLinesFromBoardEvaluationTabs", true); }

    // The count rises only when an argument differs from the last refresh: the repeated call and
    // the one without arguments leave it at 1, the new dead card makes it 2, and the changed
    // absolute flag makes it 3.
    void refreshEvaluatesOnlyForNewTexts()
    {
        Counting<TwoPlayerBoardHitsTab> tab;
        tab.DoRefresh("AA", "KK", kFlop, "", false);
        tab.DoRefresh("AA", "KK", kFlop, "", false);
        QCOMPARE(tab.evaluations, 1);
        BoardHitEvaluationTable* built = tab.getTable();
        tab.DoRefresh();
        tab.getAbsolutePercentagesCheckBox()->setChecked(true); // reaches only the slot without texts
        QCOMPARE(tab.evaluations, 1);
        // The same table object shows that nothing was rebuilt either.
        QCOMPARE(tab.getTable(), built);
        tab.DoRefresh("AA", "KK", kFlop, "9s", false);
        QCOMPARE(tab.evaluations, 2);
        tab.DoRefresh("AA", "KK", kFlop, "9s", true);
        QCOMPARE(tab.evaluations, 3);
        QVERIFY(tab.getTable() != built);
    }

    void arrowFoldsWithoutEvaluatingAndKeepsTheScrollPosition()
    {
        Counting<TwoPlayerBoardHitsTab> tab;
        tab.resize(600, 300);
        tab.show();
        tab.DoRefresh(kOpener, kCaller, kFlop, "", true);
        // "Pair" starts folded, so its sub-row is missing although the opener holds AA.
        QVERIFY(!rowNames(tab).contains("Overpair"));
        press(row(tab, "Pair"), 30);
        QVERIFY(rowNames(tab).contains("Overpair"));
        QCOMPARE(tab.evaluations, 1);

        QScrollBar* scroll = tab.findChild<QScrollArea*>("scrollArea")->verticalScrollBar();
        // A scroll bar clamps its value to the maximum, so a shorter range would make the check
        // for 120 below meaningless.
        QVERIFY(scroll->maximum() > 120);
        scroll->setValue(120);
        press(row(tab, "Three of a Kind"), 30);
        QVERIFY(rowNames(tab).contains("Set"));
        QCOMPARE(scroll->value(), 120);
        press(row(tab, "Pair"), 30);
        QVERIFY(!rowNames(tab).contains("Overpair"));
        // Folding "Pair" leaves "Three of a Kind" open: each row keeps its own fold state.
        QVERIFY(rowNames(tab).contains("Set"));
        QCOMPARE(tab.evaluations, 1);
    }

    void clicksBetweenTheZonesDoNothing()
    {
        TwoPlayerBoardHitsTab tab;
        tab.DoRefresh(kOpener, kCaller, kFlop, "", true);
        BoardHitEvaluationTable* built = tab.getTable();
        // These positions lie at the edges of and between the tick zone around 10 and the fold
        // zone around 30, plus one on the far right. An unchanged table rules out a fold, an empty
        // custom sum rules out a tick.
        for (int x : {0, 18, 20, 21, 37, 120})
            press(row(tab, "Pair"), x);
        QCOMPARE(tab.getTable(), built);
        QVERIFY(tab.getSchema()->getCustomSumDetails().empty());
    }

    // Unfold "Pair", tick "Top Pair" and "Overpair", the two rows below it: "Pair" reads ticked, and ticking it
    // takes every row below out of the custom sum.
    void tickingAParentOfTickedRowsUnticksThemAll()
    {
        // Neither AA nor KK gives hits in every row that is pressed below, so empty rows have to
        // be listed.
        EmptyRowsShown emptyRows(true);
        HandGroupTickSchemaPool sums;
        TwoPlayerBoardHitsTab tab;
        tab.setHandGroupTickSchemaPool(&sums);
        // Hands the schema over directly; this tab has a pool of custom sums but none of schemas.
        tab.reactToChangedSchema(RuleSchema::data());
        tab.DoRefresh("AA", "KK", kFlop, "", true);
        auto* box = tab.findChild<HandGroupTickSchemaSelection*>("customSumSelector");
        std::vector<HandStrengthKey> announced;
        // Keeps the keys of the latest signal, each one replacing those before.
        connect(box, &HandGroupTickSchemaSelection::tickSchemaChanged, this,
                [&](const auto& sum) { announced = sum.handStrengths; });

        press(row(tab, "Pair"), 30);
        press(row(tab, "Top Pair"), 10);
        press(row(tab, "Overpair"), 10);
        HandGroupSchema& schema = *tab.getSchema();
        // Ticking "Top Pair" is stored as the key of the row below it, "Weak Kicker", so this key
        // is expected in the sum and not one for "Top Pair" itself.
        const auto weakKicker = RuleSchema::key(schema, RuleSchema::kMadeGroup, RuleSchema::WeakKicker);
        const auto overpair = RuleSchema::key(schema, RuleSchema::kMadeGroup, RuleSchema::Overpair);
        QVERIFY(customSumKeys(schema) == (std::vector<HandStrengthKey>{weakKicker, overpair}));
        // "Pair" was never ticked itself; it reads ticked because the rows below it all are.
        QVERIFY(row(tab, "Pair")->text().contains("handStrengthChecked.PNG"));
        QVERIFY(row(tab, "Top Pair")->text().contains("handStrengthChecked.PNG"));

        // On a row that reads ticked the press goes the other way and unticks everything below it.
        press(row(tab, "Pair"), 10);
        QVERIFY(tab.getSchema()->getCustomSumDetails().empty());
        QVERIFY(row(tab, "Pair")->text().contains("handStrengthUnchecked.PNG"));
        QCOMPARE(box->currentText(), QString("Custom"));
        QVERIFY(announced.empty());

        // The row showing the sum cannot become part of it, so this press has to change nothing.
        press(row(tab, "Custom Sum"), 10);
        QVERIFY(tab.getSchema()->getCustomSumDetails().empty());
    }

    void contextMenuItemsFollowTheHandLists()
    {
        // On the flop 77 has a set, AA an overpair: each row holds one player's hands only.
        TwoPlayerBoardHitsTab tab;
        tab.DoRefresh("AA", "77", kFlop, "", true);
        const MenuSeen sets = rightClick(row(tab, "Three of a Kind"));
        // Three items for each player: all six are listed, but only those of the player with hands
        // in the row are enabled.
        QCOMPARE(sets.items.size(), 6);
        QCOMPARE(sets.enabled, (QStringList{
                                   "Copy Player2's Hand Strength Range to &Clipboard",
                                   "Overwrite Current Player2's Range/Group with Player2's Hand Strength Range",
                                   "Add Player2's Hand Strength Range as New Group",
                               }));
        const MenuSeen pairs = rightClick(row(tab, "Pair"));
        QCOMPARE(pairs.enabled, (QStringList{
                                    "Copy Player1's Hand Strength Range to &Clipboard",
                                    "Overwrite Current Player1's Range/Group with Player1's Hand Strength Range",
                                    "Add Player1's Hand Strength Range as New Group",
                                }));

        // The one-range tab offers the chosen player's hands for either player.
        BoardHitsTab one;
        // Index 1 selects the second range. The hands are then 77, a set on this flop, so with
        // empty rows hidden "Three of a Kind" comes first.
        one.getRangeSelector()->setCurrentIndex(1);
        one.DoRefresh("AA", "77", kFlop, "", true);
        QCOMPARE(rowNames(one).first(), QString("Three of a Kind"));
        QCOMPARE(rightClick(row(one, "Three of a Kind")).enabled,
                 (QStringList{"Copy Range to &Clipboard", "Overwrite Current Player1 Range/Group",
                              "Use As New Player1 Group", "Overwrite Current Player2 Range/Group",
                              "Use As New Player2 Group"}));
    }

    void menuActionsHandOverTheRowsHands()
    {
        BoardHitsTab tab;
        tab.DoRefresh("AA,QQ", "KK", kFlop, "", true);
        // The clipboard outlives a test; clearing it keeps an earlier text from passing as the
        // result.
        QApplication::clipboard()->clear();
        // AA is an overpair and QQ a pair below the king, so both hands belong to the row "Pair".
        rightClick(row(tab, "Pair"), "Copy Range to &Clipboard");
        QCOMPARE(QApplication::clipboard()->text(), QString("AA,QQ"));

        std::string player2;
        connect(&tab, &BoardEvaluationTab::Player2RangeChange, this,
                [&](Range::HandRange range) { player2 = sortedText(range); });
        // The hands are the first player's, yet they go out through the second player's signal:
        // the item chosen decides the receiver, not the range shown.
        rightClick(row(tab, "Pair"), "Overwrite Current Player2 Range/Group");
        QCOMPARE(player2, std::string("AA,QQ"));

        // The two-player tab hands each player his own hands.
        TwoPlayerBoardHitsTab two;
        two.DoRefresh("AA,JJ", "77,QQ", kFlop, "", true);
        std::string player1;
        connect(&two, &BoardEvaluationTab::Player1RangeChange, this,
                [&](Range::HandRange range) { player1 = sortedText(range); });
        rightClick(row(two, "Pair"), "Overwrite Current Player1's Range/Group with Player1's Hand Strength Range");
        QCOMPARE(player1, std::string("AA,JJ"));
        QApplication::clipboard()->clear();
        // Player 2 holds 77 and QQ, but 77 is a set here, so the row "Pair" hands over QQ alone.
        rightClick(row(two, "Pair"), "Copy Player2's Hand Strength Range to &Clipboard");
        QCOMPARE(QApplication::clipboard()->text(), QString("QQ"));
    }

    void newGroupAsksForItsName_data()
    {
        // An invalid QVariant stands for a cancelled question, an empty string for one confirmed
        // without text; the two must not be treated alike.
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("emitted");
        QTest::addRow("named") << QVariant("Overpairs") << true;
        QTest::addRow("confirmed empty: the main window numbers it") << QVariant(QString("")) << true;
        QTest::addRow("cancelled: no group") << QVariant() << false;
    }

    void newGroupAsksForItsName()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, emitted);
        TwoPlayerBoardHitsTab tab;
        tab.DoRefresh("AA,JJ", "77,QQ", kFlop, "", true);
        QStringList groups;
        connect(&tab, &BoardEvaluationTab::NewPlayer2Group, this, [&](std::string name, Range::HandRange range) {
            groups << QString::fromStdString(name + "=" + sortedText(range));
        });
        Prompter::Script script;
        // The answer has to be queued before the click, since the question comes up while the menu
        // action is running.
        script.answer(answer);
        rightClick(row(tab, "Pair"), "Add Player2's Hand Strength Range as New Group");
        QVERIFY(script.allAnswered());
        QCOMPARE(script.asked.size(), std::size_t(1));
        QCOMPARE(script.asked[0].title, QString("Group Name"));
        QCOMPARE(script.asked[0].text,
                 QString("How would you like to name the group? (keep empty for \"Group <number>\")"));
        // Name and hands are joined by "=": "Overpairs=QQ" for a name, "=QQ" for an empty one, and
        // no entry at all when cancelled.
        QCOMPARE(groups, emitted ? QStringList{answer.toString() + "=QQ"} : QStringList{});
    }

    void cardsTheLibraryCannotReadLeaveTheRowsEmpty()
    {
        TwoPlayerBoardHitsTab tab;
        // The "x" in "7x" is not a suit, so the board cannot be read and no row gets a hit.
        tab.DoRefresh("AA", "KK", "Kd7x2h", "", true);
        QVERIFY(rowNames(tab).isEmpty());

        EmptyRowsShown emptyRows(true);
        tab.DoRefresh("AA", "KK", "Kd7x2h", "", true);
        QVERIFY(!rowNames(tab).isEmpty());
        // With empty rows listed the bars exist, but none may show a percentage, as nothing was
        // computed.
        for (const BoardHitsBar* bar : tab.getTable()->findChildren<BoardHitsBar*>())
            QVERIFY2(!textsOf(bar).join("").contains('%'), qPrintable(textsOf(bar).join("|")));
    }

    void schemaChangesCarryTheCustomSum()
    {
        EmptyRowsShown emptyRows(true);
        PooledTab pooled;
        TwoPlayerBoardHitsTab& tab = pooled.tab;
        QComboBox* schemaBox = pooled.schemaBox;
        QComboBox* sumBox = pooled.sumBox;

        // "Custom": the ticks go along to the new schema, as far as it has their rows.
        press(row(tab, "Highcard"), 10);
        press(row(tab, "Pair"), 30);
        press(row(tab, "Overpair"), 10);
        schemaBox->setCurrentIndex(schemaBox->findText("Rules"));
        QCOMPARE(tab.getSchema()->getName(), std::string("Rules"));
        // Two rows were ticked, but a single key is expected in "Rules", since a tick without a
        // row in the new schema is dropped.
        QVERIFY(customSumKeys(*tab.getSchema()) ==
                std::vector<HandStrengthKey>{HandStrengthKey(handstrength::flagBits({7, 15}), 0)});

        // A custom sum chosen in the box replaces the ticks, and is kept on a schema change.
        sumBox->setCurrentIndex(sumBox->findText("Mine"));
        QVERIFY(customSumKeys(*tab.getSchema()) == kMine);
        QVERIFY(row(tab, "Twopair")->text().contains("handStrengthChecked.PNG"));
        schemaBox->setCurrentIndex(schemaBox->findText("Standard"));
        QVERIFY(customSumKeys(*tab.getSchema()) == kMine);

        // The box names a custom sum the pool no longer holds: the ticks stay as they were.
        pooled.sums.removeSchema(pooled.sums.getSchemas().size() - 1);
        // "Mine" was added last, which is why the last index removes it. The box goes on showing
        // its name, so the next schema change looks for a sum that is no longer there.
        QCOMPARE(sumBox->currentText(), QString("Mine"));
        schemaBox->setCurrentIndex(schemaBox->findText("Rules"));
        QVERIFY(customSumKeys(*tab.getSchema()) == kMine);
    }

    // A schema may lose its "Custom Sum" group in the schema editor: a custom sum picked then is kept, the box says
    // why it is not shown, and a schema with the group shows it again.
    void aSchemaWithoutTheCustomSumGroupSaysWhyNoSumIsShown()
    {
        EmptyRowsShown emptyRows(true);
        HandGroupSchemaData noSum = RuleSchema::data();
        noSum.name = "No Sum";
        // The first group is the one holding the custom sum; without it the schema has no "Custom
        // Sum" row.
        noSum.groups.erase(noSum.groups.begin());
        PooledTab pooled({noSum});
        TwoPlayerBoardHitsTab& tab = pooled.tab;
        QComboBox* schemaBox = pooled.schemaBox;
        QComboBox* sumBox = pooled.sumBox;
        showActive(tab);
        // Puts the box on the entry before the wanted one and steps down by key. QComboBox reports
        // a key press as the user's choice through activated(), which a plain setCurrentIndex()
        // does not emit.
        const auto pick = [sumBox](const QString& name) {
            sumBox->setCurrentIndex(sumBox->findText(name) - 1);
            sumBox->setFocus();
            QTest::keyClick(sumBox, Qt::Key_Down); // as the player picks, item by item
        };

        // With the group, a pick says nothing (an unanswered question would fail here).
        {
            Prompter::Script quiet;
            pick("Mine");
        }
        QVERIFY(sumBox->toolTip().isEmpty());

        schemaBox->setCurrentIndex(schemaBox->findText("No Sum"));
        QVERIFY(!rowNames(tab).contains("Custom Sum"));
        QVERIFY(sumBox->toolTip().contains("\"No Sum\" has no \"Custom Sum\" group"));
        Prompter::Script script;
        script.answer(QMessageBox::Ok);
        pick("Mine");
        QVERIFY(script.allAnswered());
        // Picking "Mine" changes the index twice, once by code and once by key, yet only one
        // message may appear.
        QCOMPARE(script.asked.size(), std::size_t(1));
        QCOMPARE(script.asked[0].title, QString("Custom Sum Not Shown"));
        QCOMPARE(script.asked[0].text, sumBox->toolTip());
        QCOMPARE(sumBox->currentText(), QString("Mine"));
        // The sum is stored in the schema even though no row can show it, which is what lets
        // "Rules" show it again below.
        QVERIFY(customSumKeys(*tab.getSchema()) == kMine);

        schemaBox->setCurrentIndex(schemaBox->findText("Rules"));
        QVERIFY(sumBox->toolTip().isEmpty());
        QVERIFY(rowNames(tab).contains("Custom Sum"));
        QCOMPARE(sumBox->currentText(), QString("Mine"));
        QVERIFY(customSumKeys(*tab.getSchema()) == kMine);
    }

    // The main window hands the pools over on every switch and refreshes: rows the user opened stay open.
    void aSwitchToTheTabKeepsOpenRows()
    {
        ThreadPool threads;
        HandGroupSchemaPool schemas;
        HandGroupTickSchemaPool sums;
        TwoPlayerBoardHitsTab tab;
        // Repeats the calls of a switch to the tab, pools first and the refresh last, with the
        // same pools and texts each time.
        const auto handOver = [&] {
            tab.setThreadPool(&threads);
            tab.setHandGroupTickSchemaPool(&sums);
            tab.setHandGroupSchemaPool(&schemas);
            tab.DoRefresh(kOpener, kCaller, kFlop, "", true);
        };
        handOver();
        HandGroupSchema* schema = tab.getSchema();
        press(row(tab, "Pair"), 30);
        handOver();
        // Handing over the same pool must not replace the schema object, because the unfolded rows
        // are part of its state.
        QCOMPARE(tab.getSchema(), schema);
        QVERIFY(rowNames(tab).contains("Overpair"));
    }

    void hoverShowsEachPlayersHandsSideBySide()
    {
        TwoPlayerBoardHitsTab tab;
        showActive(tab);
        tab.DoRefresh("AA", "77,QQ,JJ", kFlop, "", true);
        HandStrengthLabel* pair = row(tab, "Pair");
        hover(pair);
        const auto previews = visiblePreviews(tab);
        QCOMPARE(previews.size(), 2);
        // AA makes 6 combinations from four aces. QQ and JJ make 6 each, 12 together, while 77 is
        // a set and stays out of this row.
        QCOMPARE(previews[0]->findChild<QLabel*>("combinations")->text(), QString("6"));  // AA
        QCOMPARE(previews[1]->findChild<QLabel*>("combinations")->text(), QString("12")); // QQ, JJ
        // Beside each other where the screen has the room, else the second over the first's right part; both whole
        // on the screen.
        const QRect available = tab.screen()->availableGeometry();
        // QRect::right() is the last column inside, hence the + 1. On a screen of 800 columns
        // starting at 0, a second preview 300 wide can start at 500 at most, even if the first one
        // ends further right. A failed check leaves only this lambda, so the test itself continues
        // but is reported as failed.
        const auto sideBySideOnTheScreen = [&] {
            for (const auto* preview : previews)
                QVERIFY(available.contains(preview->frameGeometry()));
            QCOMPARE(previews[1]->y(), previews[0]->y());
            QCOMPARE(previews[1]->x(), std::min(previews[0]->x() + previews[0]->width(),
                                                available.right() + 1 - previews[1]->width()));
        };
        sideBySideOnTheScreen();

        // Moving on the label moves the previews along, as far as the screen lets them; leaving it closes both.
        const QPoint before = previews[0]->pos();
        hover(pair, 90);
        // The exact shift of 30 pixels is checked only if both previews fit next to each other; on
        // a narrower screen the edge may stop the first one earlier.
        const bool roomForBoth = previews[0]->width() + previews[1]->width() <= available.width();
        if (roomForBoth)
            QCOMPARE(previews[0]->pos(), before + QPoint(30, 0));
        sideBySideOnTheScreen();
        leave(pair);
        QVERIFY(visiblePreviews(tab).isEmpty());
        // Closing hides the previews at once but their deletion may need the event loop, so this
        // check is retried until it holds or times out.
        QTRY_VERIFY(tab.findChildren<HandRangeHover*>().isEmpty());
    }

    // A rebuild forgets the hovered label: the next hover shows the rows of the new table.
    void hoverAfterARebuildShowsTheNewRow()
    {
        BoardHitsTab tab;
        showActive(tab);
        tab.DoRefresh("AA,77", "KK", kFlop, "", true);
        hover(row(tab, "Pair"));
        tab.DoRefresh("AA,77", "KK", kFlop, "", true);
        hover(row(tab, "Three of a Kind"));
        const auto previews = visiblePreviews(tab);
        QCOMPARE(previews.size(), 1);
        // One seven lies on the board, and the remaining three make 3 combinations of 77.
        QCOMPARE(previews[0]->findChild<QLabel*>("combinations")->text(), QString("3"));
    }

    // However the pointer leaves the row, its preview closes: a Leave, a move anywhere in the window outside the row
    // that no Leave reports (here Qt never saw the row entered, as with a row built under a resting pointer; also
    // after an arrow unfolded the row), a change of tab.
    void previewClosesWhenThePointerLeavesItsRow_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("leave") << "leave";
        QTest::newRow("move below the rows") << "move";
        QTest::newRow("unfold, move below the rows") << "unfold";
        QTest::newRow("other tab") << "tab";
    }

    // Each path opens the preview in the same way, first checks that a move over the row keeps it,
    // and then leaves by the route named in the data.
    void previewClosesWhenThePointerLeavesItsRow()
    {
        QFETCH(QString, path);
        QTabWidget tabs;
        // addTab() makes the tab widget its parent, so the tab is deleted together with it.
        auto* tab = new BoardHitsTab;
        tabs.addTab(tab, "Board Hits");
        tabs.addTab(new QWidget, "Other");
        showActive(tabs);
        // Room below the unfolded rows; the pointer away from where an earlier case left it, since a move to where it
        // is already reaches nobody.
        tabs.resize(700, 900);
        QTest::mouseMove(tabs.windowHandle(), QPoint(1, 1));
        tab->DoRefresh("AA,77", "KK", kFlop, "", true);
        if (path == "unfold") {
            hover(row(*tab, "Pair"));
            press(row(*tab, "Pair"), 30);
            QVERIFY(rowNames(*tab).contains("Overpair"));
            QVERIFY(visiblePreviews(*tab).isEmpty());
        }
        // Fetched after the unfolding, since a label from before may no longer belong to the
        // table.
        HandStrengthLabel* pair = row(*tab, "Pair");
        hover(pair);
        QCOMPARE(visiblePreviews(*tab).size(), 1);
        // A move seen elsewhere but over the row keeps it.
        const QPoint onTheRow = pair->mapToGlobal(QPoint(80, pair->height() / 2));
        // Sent to the table instead of the label, with a position on the row: the position has to
        // decide, not the widget that receives the move.
        QMouseEvent over(QEvent::MouseMove, tab->getTable()->mapFromGlobal(onTheRow), onTheRow, Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tab->getTable(), &over);
        QCOMPARE(visiblePreviews(*tab).size(), 1);

        if (path == "leave") {
            leave(pair);
        } else if (path == "tab") {
            tabs.setCurrentIndex(1);
        } else {
            const QWidget* viewport = tab->findChild<QScrollArea*>("scrollArea")->viewport();
            const QPoint belowTheRows = viewport->mapTo(&tabs, QPoint(10, viewport->height() - 5));
            // Proves that the target point lies outside all labels, as the move would otherwise be
            // expected to keep the preview open.
            for (const HandStrengthLabel* label : labels(*tab))
                QVERIFY(!label->rect().contains(label->mapFrom(&tabs, belowTheRows)));
            // Goes through the window, so Qt itself chooses the widget under the pointer, as with
            // a real mouse.
            QTest::mouseMove(tabs.windowHandle(), belowTheRows);
        }
        QVERIFY(visiblePreviews(*tab).isEmpty());
        QTRY_VERIFY(tab->findChildren<HandRangeHover*>().isEmpty());
    }

    // The rows of this tab offer neither a preview nor a menu, and it also has to accept an empty
    // board.
    void theWinTabOpensNoPreview()
    {
        EmptyRowsShown emptyRows(true);
        WinEvaluationTab tab;
        showActive(tab);
        tab.DoRefresh("AA", "KK", "", "", true);
        hover(row(tab, "Pair"));
        QVERIFY(tab.findChildren<HandRangeHover*>().isEmpty());
        const MenuSeen none = rightClick(row(tab, "Pair"));
        QVERIFY(none.items.isEmpty());
    }

    void topBarsAndExplanations_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("whatsThis");
        QTest::addRow("board hits")
            << "BoardHitsTab" << QStringList{"Range:", "Schema:", "Custom Sum:"}
            << "In this tab, you get an overview of the different types of hands Player 1 or Player 2 have hit on the "
               "board.";
        QTest::addRow("two-player board hits")
            << "TwoPlayerBoardHitsTab" << QStringList{"Schema:", "Custom Sum:"}
            << "Similarly to the \"Board Hits\"-tab you get an overview of the different hand strengths of the "
               "players. However, in this tab card removal effects of both of the players' ranges are taken into "
               "account.";
        QTest::addRow("win evaluation")
            << "WinEvaluationTab" << QStringList{"Range:", "Schema:"}
            << "In this tab, you get an overview of how often a specific hand will win/split/lose until showdown. For "
               "example, if only flop is given, \"One Pair\" points out how often a specific player will win until "
               "showdown , if he has got a pair on the flop.";
    }

    void topBarsAndExplanations()
    {
        QFETCH(QString, tab);
        QFETCH(QStringList, captions);
        QFETCH(QString, whatsThis);
        std::unique_ptr<BoardEvaluationTab> built;
        if (tab == "BoardHitsTab")
            built = std::make_unique<BoardHitsTab>();
        else if (tab == "TwoPlayerBoardHitsTab")
            built = std::make_unique<TwoPlayerBoardHitsTab>();
        else
            built = std::make_unique<WinEvaluationTab>();
        QCOMPARE(built->whatsThis(), whatsThis);
        QStringList shown;
        // Direct children only: labels nested deeper in the top bar's controls would otherwise be
        // taken for captions.
        for (const QLabel* caption :
             built->findChild<QWidget*>("topBar")->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            shown << caption->text();
        QCOMPARE(shown, captions);
        // Both getters return null on a tab without the control: the two-player tab has no range
        // selector, and the win tab has no check box for absolute percentages. Code working with
        // any of the tabs has to test for that.
        QCOMPARE(built->getRangeSelector() != nullptr, captions.contains("Range:"));
        QCOMPARE(built->getAbsolutePercentagesCheckBox() != nullptr, captions.contains("Custom Sum:"));
        if (tab == "WinEvaluationTab")
            QCOMPARE(built->objectName(), QString("tab3"));
    }
};

// QTEST_MAIN supplies a QApplication, without which none of these widgets could be created.
QTEST_MAIN(BoardHitsTabsTest)
#include "BoardHitsTabsTest.moc"
