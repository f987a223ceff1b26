/*
 * Drives a HandStrengthSelectorTab the way a user would and checks which combos it leaves usable,
 * what they offer and which hands it selects. Most tests are a list of steps such as
 * "handValue=Pair"; choose() turns a step into a selected item plus the `activated` signal, and
 * the outcome is read back through object names. The _data functions fill tables, and the slot of
 * the same name runs once per row on a fresh tab, so rows do not affect one another. Hands and
 * boards are written as text like "Ah7c2d" and turned into bit masks that can be combined,
 * compared and sorted.
 */
#include "handstrength/widgets/HandStrengthSelectorTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <set>

namespace {

using Cards = std::vector<BoardType>;

// Value combos and their comparators alternate, from the top of the grid to the bottom. form()
// takes the expected column from the index and finds the expected row by it, and slotSequences()
// collects hidden names in this order, so a new name here needs matching changes in both.
const QStringList allCombos{"handValue",
                            "handValueComparator",
                            "handValueDetail",
                            "handValueDetailComparator",
                            "handValueDetail2",
                            "handValueDetail2Comparator",
                            "flushDraw",
                            "flushDrawComparator",
                            "flushDrawStrength",
                            "flushDrawStrengthComparator",
                            "flushDrawCardNumber",
                            "flushDrawCardNumberComparator",
                            "straightDraw",
                            "straightDrawComparator",
                            "straightDrawCardNumber",
                            "straightDrawCardNumberComparator"};

// These names must keep the same relative order as in allCombos, because slotSequences() compares
// the two lists element by element.
const QStringList hiddenAtStart{
    "handValueDetail",        "handValueDetailComparator",       "handValueDetail2",    "handValueDetail2Comparator",
    "flushDrawStrength",      "flushDrawStrengthComparator",     "flushDrawCardNumber", "flushDrawCardNumberComparator",
    "straightDrawCardNumber", "straightDrawCardNumberComparator"};

// Works on its own copy, so the shared constant stays as it is, and keeps the order of what is
// left. For example, without(hiddenAtStart, detailRow) drops the first two of the ten names and
// leaves eight. A name that is not in the list changes nothing.
QStringList without(QStringList names, const QStringList& shown)
{
    for (const QString& name : shown)
        names.removeAll(name);
    return names;
}

// The item lists are compared whole, so both the texts and their order count. Steps find an item
// by its exact text, so "Top Pair" does not hit "Pair <Top and >2nd Pair".
const QStringList pairItems{
    "-",        "Overpair", "Top Pair",          "Pair <Top and >2nd Pair", "2nd Pair", "Pair <2nd and >3rd Pair",
    "3rd Pair", "Other PP", "Other non-PP Pair", "Board Pair Only"};
const QStringList highcardItems{"Any",
                                "Overcards with Ace",
                                "Overcards without Ace",
                                "One Overcard with Ace",
                                "One Overcard without Ace",
                                "Other Highcards"};
const QStringList kickerItems{"-", "Top Kicker", "2nd Kicker", "3rd Kicker", "Weaker Kicker"};
const QStringList tripsItems{"-", "Trips", "Set"};
// Ends in "Other Kicker" where kickerItems ends in "Weaker Kicker", so the two lists cannot be
// merged.
const QStringList tripsKickerItems{"-", "Top Kicker", "2nd Kicker", "3rd Kicker", "Other Kicker"};
const QStringList twopairItems{"-", "With Pocket Pair", "With Two Hole Cards", "With One Hole Card",
                               "Board Twopair Only"};
const QStringList pocketPairTwopairItems{"-", "With Overpair", "With Middle Pair", "With Underpair"};
// Comparators start with this list. In the rows below, the first detail comparator changes to
// aboveBelow once a hand value is chosen and returns to this list with "Any".
const QStringList betterWorse{"Exactly", "Or Better", "Or Worse"};
const QStringList aboveBelow{"Exactly", "Or Above", "Or Below"};

// Gives null when no combo has that object name; choose() and form() check for that before they
// use the pointer.
QComboBox* comboOf(const HandStrengthSelectorTab& tab, const QString& name)
{
    return tab.findChild<QComboBox*>(name);
}

QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// As the user does it: choose the item, which announces `activated`.
void choose(HandStrengthSelectorTab& tab, const QString& step)
{
    // The item text must not contain an equals sign itself, because just the part between the
    // first and the second one is used.
    const QStringList parts = step.split('=');
    QComboBox* combo = comboOf(tab, parts[0]);
    // A failed QVERIFY2 returns from this helper, not from the calling test: the failure is
    // recorded and the caller goes on with its next step.
    QVERIFY2(combo, qPrintable(step));
    // The search covers the items the combo holds at this moment, so the order of steps matters:
    // "handValueDetail=Top Pair" can be found after "handValue=Pair" has filled the detail combo,
    // not before.
    const int index = combo->findText(parts[1]);
    QVERIFY2(index >= 0, qPrintable(step));
    combo->setCurrentIndex(index);
    // Qt sends `activated` for a user's choice but not for setCurrentIndex(), so it has to be
    // emitted here for the tab to react.
    emit combo->activated(index);
}

// A combo under the no-paint filter swallows every event; otherwise one without a type goes unhandled.
bool isHidden(QComboBox* combo)
{
    // The tab is not shown in these tests, so isVisible() would be false for usable combos as well
    // and could not tell them apart.
    QEvent probe(QEvent::None);
    return QApplication::sendEvent(combo, &probe);
}

// Reads two characters per card: "Ah7c2d" is split at i = 0, 2 and 4 into "Ah", "7c" and "2d",
// whose bits are joined with OR. The order of the cards therefore has no effect on the mask, and
// an empty text gives 0.
BoardType maskOf(const std::string& cards)
{
    BoardType mask = 0;
    for (std::size_t i = 0; i < cards.size(); i += 2)
        mask |= getIndexByCards(cards.substr(i, 2));
    return mask;
}

// Keeps the order of the texts, so a caller that needs ascending masks has to sort the result
// itself.
Cards masksOf(const QStringList& hands)
{
    Cards masks;
    for (const QString& hand : hands)
        masks.push_back(maskOf(hand.toStdString()));
    return masks;
}

} // namespace

class HandStrengthSelectorTabTest : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void slotSequences_data();
    void slotSequences();
    void programmaticChangesRunNoSlot();
    void everythingAnyKeepsHandsOffTheBoard();
    void selection_data();
    void selection();
};

// Checks the tab as it is built, before any step: names, grid places, labels and the first content
// of the combos.
void HandStrengthSelectorTabTest::form()
{
    HandStrengthSelectorTab tab;
    QCOMPARE(tab.objectName(), QString("HandStrengthSelectorTab"));
    QCOMPARE(tab.windowTitle(), QString("Form"));
    auto* grid = tab.findChild<QGridLayout*>("gridLayout");
    QVERIFY(grid);
    int row, column, rowSpan, columnSpan;
    for (int i = 0; i < allCombos.size(); ++i) {
        QComboBox* combo = comboOf(tab, allCombos[i]);
        QVERIFY2(combo, qPrintable(allCombos[i]));
        grid->getItemPosition(grid->indexOf(combo), &row, &column, &rowSpan, &columnSpan);
        // Indexed like allCombos, two entries to a grid row. At i = 5, handValueDetail2Comparator
        // is expected in row 3 and, since 5 % 2 is 1, in column 1.
        const int rows[] = {1, 1, 2, 2, 3, 3, 5, 5, 6, 6, 7, 7, 9, 9, 10, 10};
        QCOMPARE(row, rows[i]);
        QCOMPARE(column, i % 2);
        if (allCombos[i].endsWith("Comparator"))
            QCOMPARE(itemsOf(combo), betterWorse);
    }
    const std::pair<const char*, const char*> labels[] = {
        {"handValueLabel", "Hand Value"}, {"flushDrawLabel", "Flush Draw"}, {"straightDrawLabel", "Straight Draw"}};
    for (const auto& [name, text] : labels)
        QCOMPARE(tab.findChild<QLabel*>(name)->text(), QString(text));
    // The parentheses around the list are needed because the preprocessor would otherwise split
    // the macro's arguments at the commas inside the braces.
    QCOMPARE(itemsOf(comboOf(tab, "handValue")),
             (QStringList{"Any", "Straight Flush", "Four of a Kind", "Full House", "Flush", "Straight",
                          "Three of a Kind", "Twopair", "Pair", "Highcards"}));
    QCOMPARE(itemsOf(comboOf(tab, "flushDraw")), (QStringList{"-", "Flushdraw", "Backdoor-Flushdraw"}));
    QCOMPARE(comboOf(tab, "straightDraw")->count(), 7);
    // Both detail combos start empty, as their items depend on the hand value that has not been
    // chosen yet.
    QCOMPARE(comboOf(tab, "handValueDetail")->count(), 0);
    QCOMPARE(comboOf(tab, "handValueDetail2")->count(), 0);
}

void HandStrengthSelectorTabTest::slotSequences_data()
{
    // A row streams its values in exactly this column order, and slotSequences() fetches them by
    // the same names and types, so a change here has to be made in all three places.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("detail");
    QTest::addColumn<QStringList>("detail2");
    QTest::addColumn<QStringList>("detailComparator");
    QTest::addColumn<QStringList>("current"); // "combo=current text"

    // Names that become usable together, taken out of hiddenAtStart in the rows that open them.
    const QStringList detailRow{"handValueDetail", "handValueDetailComparator"};
    const QStringList detail2Row{"handValueDetail2", "handValueDetail2Comparator"};

    QTest::addRow("at start") << QStringList{} << hiddenAtStart << QStringList{} << QStringList{} << betterWorse
                              << QStringList{"flushDrawStrength=Any", "straightDrawCardNumber=Any"};
    QTest::addRow("pair") << QStringList{"handValue=Pair"} << without(hiddenAtStart, detailRow) << pairItems
                          << QStringList{} << aboveBelow << QStringList{"handValueDetail=-"};
    // Compared with the row before, the second step alone fills handValueDetail2 and opens its
    // row, with "-" as the current item.
    QTest::addRow("pair, top pair shows the kicker")
        << QStringList{"handValue=Pair", "handValueDetail=Top Pair"} << without(hiddenAtStart, detailRow + detail2Row)
        << pairItems << kickerItems << aboveBelow << QStringList{"handValueDetail2=-"};
    // The steps rely on each other's order. "Or Above" exists after "handValue=Pair" has renamed
    // the comparator items, and "Top Kicker" after "Top Pair" has filled the second detail combo.
    // The last step must then undo both comparators and empty the kicker, while the detail combo
    // is refilled with the highcard items.
    QTest::addRow("highcards after top pair clears the kicker")
        << QStringList{"handValue=Pair",
                       "handValueDetailComparator=Or Above",
                       "handValueDetail=Top Pair",
                       "handValueDetail2Comparator=Or Worse",
                       "handValueDetail2=Top Kicker",
                       "handValue=Highcards"}
        << without(hiddenAtStart, detailRow) << highcardItems << QStringList{} << aboveBelow
        << QStringList{"handValueDetailComparator=Exactly", "handValueDetail2Comparator=Exactly",
                       "handValueDetail=Any"};
    QTest::addRow("board pair only has no kicker")
        << QStringList{"handValue=Pair", "handValueDetail=Board Pair Only"} << without(hiddenAtStart, detailRow)
        << pairItems << QStringList{} << aboveBelow << QStringList{};
    // The detail comparator's items change although the combo stays hidden, so its content cannot
    // be judged by whether it is usable.
    QTest::addRow("straight has no detail but renamed comparators")
        << QStringList{"handValue=Straight"} << hiddenAtStart << QStringList{} << QStringList{} << aboveBelow
        << QStringList{};
    QTest::addRow("back to any") << QStringList{"handValue=Straight", "handValue=Any"} << hiddenAtStart << QStringList{}
                                 << QStringList{} << betterWorse << QStringList{};
    QTest::addRow("trips") << QStringList{"handValue=Three of a Kind", "handValueDetail=Trips"}
                           << without(hiddenAtStart, detailRow + detail2Row) << tripsItems << tripsKickerItems
                           << aboveBelow << QStringList{};
    // Choosing "Trips" first fills and opens the kicker row, so this shows that "Set" takes it
    // away again, rather than that it was not there.
    QTest::addRow("set has no kicker") << QStringList{"handValue=Three of a Kind", "handValueDetail=Trips",
                                                      "handValueDetail=Set"}
                                       << without(hiddenAtStart, detailRow) << tripsItems << QStringList{} << aboveBelow
                                       << QStringList{"handValueDetail2Comparator=Exactly"};
    QTest::addRow("twopair with pocket pair") << QStringList{"handValue=Twopair", "handValueDetail=With Pocket Pair"}
                                              << without(hiddenAtStart, detailRow + detail2Row) << twopairItems
                                              << pocketPairTwopairItems << aboveBelow << QStringList{};
    QTest::addRow("flush draw") << QStringList{"flushDraw=Flushdraw"}
                                << without(hiddenAtStart, {"flushDrawStrength", "flushDrawStrengthComparator",
                                                           "flushDrawCardNumber", "flushDrawCardNumberComparator"})
                                << QStringList{} << QStringList{} << betterWorse << QStringList{};
    // Hiding is not enough: the values chosen before must fall back to "Any" and "Exactly", or a
    // hidden combo would keep a choice the user can no longer see.
    QTest::addRow("no flush draw resets its rows")
        << QStringList{"flushDraw=Flushdraw", "flushDrawStrength=To Nuts", "flushDrawStrengthComparator=Or Worse",
                       "flushDrawCardNumber=With One Hole Card", "flushDraw=-"}
        << hiddenAtStart << QStringList{} << QStringList{} << betterWorse
        << QStringList{"flushDrawStrength=Any", "flushDrawStrengthComparator=Exactly", "flushDrawCardNumber=Any"};
    // Opens the rows again with the other kind of draw to show that the earlier "To Nuts" does not
    // come back.
    QTest::addRow("flush draw again shows any")
        << QStringList{"flushDraw=Flushdraw", "flushDrawStrength=To Nuts", "flushDraw=-",
                       "flushDraw=Backdoor-Flushdraw"}
        << without(hiddenAtStart, {"flushDrawStrength", "flushDrawStrengthComparator", "flushDrawCardNumber",
                                   "flushDrawCardNumberComparator"})
        << QStringList{} << QStringList{} << betterWorse << QStringList{"flushDrawStrength=Any"};
    QTest::addRow("straight draw and back")
        << QStringList{"straightDraw=OESD", "straightDrawCardNumber=With Two Hole Cards", "straightDraw=-"}
        << hiddenAtStart << QStringList{} << QStringList{} << betterWorse << QStringList{"straightDrawCardNumber=Any"};
    QTest::addRow("straight draw") << QStringList{"straightDraw=Gutshot (GS)"}
                                   << without(hiddenAtStart,
                                              {"straightDrawCardNumber", "straightDrawCardNumberComparator"})
                                   << QStringList{} << QStringList{} << betterWorse << QStringList{};
}

void HandStrengthSelectorTabTest::slotSequences()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, detail);
    QFETCH(QStringList, detail2);
    QFETCH(QStringList, detailComparator);
    QFETCH(QStringList, current);

    HandStrengthSelectorTab tab;
    for (const QString& step : steps)
        choose(tab, step);
    // Collected in the order of allCombos, which makes the plain list comparison below valid.
    QStringList actuallyHidden;
    for (const QString& name : allCombos)
        if (isHidden(comboOf(tab, name)))
            actuallyHidden << name;
    QCOMPARE(actuallyHidden, hidden);
    QCOMPARE(itemsOf(comboOf(tab, "handValueDetail")), detail);
    QCOMPARE(itemsOf(comboOf(tab, "handValueDetail2")), detail2);
    QCOMPARE(itemsOf(comboOf(tab, "handValueDetailComparator")), detailComparator);
    // No column is needed for this comparator, since its items are the same in all rows, unlike
    // those of the first detail comparator.
    QCOMPARE(itemsOf(comboOf(tab, "handValueDetail2Comparator")), betterWorse);
    for (const QString& expected : current) {
        const QStringList parts = expected.split('=');
        QCOMPARE(comboOf(tab, parts[0])->currentText(), parts[1]);
    }
}

// The counterpart to choose(): the same kind of change without `activated` must leave the
// dependent combos hidden and empty.
void HandStrengthSelectorTabTest::programmaticChangesRunNoSlot()
{
    HandStrengthSelectorTab tab;
    comboOf(tab, "handValue")->setCurrentIndex(comboOf(tab, "handValue")->findText("Pair"));
    comboOf(tab, "flushDraw")->setCurrentIndex(1);
    QVERIFY(isHidden(comboOf(tab, "handValueDetail")));
    QVERIFY(isHidden(comboOf(tab, "flushDrawStrength")));
    QCOMPARE(comboOf(tab, "handValueDetail")->count(), 0);
}

void HandStrengthSelectorTabTest::everythingAnyKeepsHandsOffTheBoard()
{
    // Builds the 52 * 51 / 2 = 1326 two-card hands as pairs of bits. BoardType(1) matters, because
    // shifting a plain int by up to 51 places would go past its width.
    Cards all;
    for (int first = 0; first < 52; ++first)
        for (int second = first + 1; second < 52; ++second)
            all.push_back((BoardType(1) << first) | (BoardType(1) << second));
    // Puts the hands in an order that is not ascending, so the comparison with the sorted list
    // also proves that the tab sorts its result.
    std::reverse(all.begin(), all.end());
    const BoardType board = maskOf("Ah7c2d");
    Cards expected;
    for (BoardType hand : all)
        if ((hand & board) == 0)
            expected.push_back(hand);
    std::sort(expected.begin(), expected.end());
    // A board card is in 51 hands, so three of them strike out 3 * 51 = 153, but the 3 hands made
    // of two board cards are counted twice and are added back. That leaves 1176, the number of
    // pairs among the other 49 cards.
    QCOMPARE(expected.size(), std::size_t(1326 - 3 * 51 + 3));

    HandStrengthSelectorTab tab;
    QCOMPARE(tab.selectHandsByStrength(all, board), expected);
}

void HandStrengthSelectorTabTest::selection_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("selected");

    // On Ah7c2d: AsKd top pair, top kicker; Ad3c top pair, weak kicker; KsKd a pocket pair between the ace and the
    // seven; 7s6s second pair; 7h7d a set; QhJh nothing but hearts; Ah9h holds a board card.
    QTest::addRow("top pair") << QStringList{"handValue=Pair", "handValueDetail=Top Pair"}
                              << QStringList{"AsKd", "Ad3c"};
    QTest::addRow("top pair, top kicker")
        << QStringList{"handValue=Pair", "handValueDetail=Top Pair", "handValueDetail2=Top Kicker"}
        << QStringList{"AsKd"};
    QTest::addRow("set") << QStringList{"handValue=Three of a Kind", "handValueDetail=Set"} << QStringList{"7h7d"};
    // The set counts as better than a pair and joins in; QhJh stays out because it has no pair.
    QTest::addRow("pair or better") << QStringList{"handValue=Pair", "handValueComparator=Or Better"}
                                    << QStringList{"AsKd", "Ad3c", "KsKd", "7s6s", "7h7d"};
    // "Or Above" widens the choice among pairs, while the hand value itself remains at "Exactly",
    // so the set 7h7d is not selected here.
    QTest::addRow("second pair or above")
        << QStringList{"handValue=Pair", "handValueDetail=2nd Pair", "handValueDetailComparator=Or Above"}
        << QStringList{"AsKd", "Ad3c", "KsKd", "7s6s"};
    QTest::addRow("highcards") << QStringList{"handValue=Highcards"} << QStringList{"QhJh"};
}

void HandStrengthSelectorTabTest::selection()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, selected);

    HandStrengthSelectorTab tab;
    for (const QString& step : steps)
        choose(tab, step);
    // The result comes back in ascending order of masks, so the expected hands are sorted too and
    // can be listed freely in the table.
    Cards expected = masksOf(selected);
    std::sort(expected.begin(), expected.end());
    // The same seven hands serve all rows. Ah9h shares the ace with the board and is therefore
    // missing from every expected list.
    const Cards candidates = masksOf({"QhJh", "7h7d", "7s6s", "KsKd", "Ad3c", "AsKd", "Ah9h"});
    QCOMPARE(tab.selectHandsByStrength(candidates, maskOf("Ah7c2d")), expected);
}

// Supplies main() with the application object that widgets need. The .moc file has to be included
// after it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(HandStrengthSelectorTabTest)
#include "HandStrengthSelectorTabTest.moc"
