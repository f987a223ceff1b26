/*
 * Checks the preview shown for a range: its combination counts and percentages, with and without
 * the cards blocked by the board and an opponent, its share of the parent range, and its layout on
 * a low screen. Each test builds a HandRangeHover from a bare range or from a tree node and reads
 * its labels by object name. The figures are filled in by the constructor, so most tests never
 * show the widget; only the layout test does, because it needs real positions.
 */
#include "input/grid/HandRangeHover.h"
#include "input/PlayerTree.h"

#include "Range/HandRangeElementConversion.h"

#include <QLabel>
#include <QTest>

#include <memory>

namespace {

// The names must match the object names set in the preview: findChild returns null for an unknown
// one, and it is dereferenced here.
QString textOf(const HandRangeHover& preview, const char* label)
{
    return preview.findChild<QLabel*>(label)->text();
}

bool parentRowShown(const HandRangeHover& preview)
{
    // isHidden rather than isVisible: the preview itself is not shown in these tests, so isVisible
    // would be false for every child, while isHidden tells whether the label was hidden on its
    // own.
    return !preview.findChild<QLabel*>("parentRangePercentage")->isHidden();
}

// A widget under the no-paint filter swallows every event; a label handles no event without a type.
bool swallowsEvents(const HandRangeHover& preview, const char* label)
{
    QEvent probe(QEvent::None);
    return QApplication::sendEvent(preview.findChild<QLabel*>(label), &probe);
}

} // namespace

// Qt Test runs the private slots in the order of declaration and calls a slot once for each row of
// the _data slot with its name.
class HandRangeHoverTest : public QObject
{
    Q_OBJECT

private slots:
    void figures_data();
    void figures();
    void parentRows();
    void emptiedParentShowsNoShare();
    void noPaintFilterHidesTheDiscountedColumn();
    void fitsALowScreen_data();
    void fitsALowScreen();
};

// Percentages are of all 1326 two-card hands, also after discounting: 12 / 1326 = 0.90 %, 9 / 1326
// = 0.68 % and 6 / 1326 = 0.45 %. The blocked cards lower the count but not the divisor.
void HandRangeHoverTest::figures_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QStringList>("expected"); // combinations, discounted, range %, discounted %

    QTest::addRow("empty range") << ""
                                 << "Ah7c2d"
                                 << "KsQs" << QStringList{"0", "0", "0.00 %", "0.00 %"};
    // 12 combinations; no board and no opponent: nothing discounted.
    QTest::addRow("nothing to discount") << "AA,KK"
                                         << ""
                                         << "" << QStringList{"12", "12", "0.90 %", "0.90 %"};
    // The flop's Ah leaves 3 aces.
    QTest::addRow("board") << "AA,KK"
                           << "Ah7c2d"
                           << "" << QStringList{"12", "9", "0.90 %", "0.68 %"};
    // The opponent always holds Ks and Qs: 3 kings stay.
    QTest::addRow("opponent") << "AA,KK"
                              << ""
                              << "KsQs" << QStringList{"12", "9", "0.90 %", "0.68 %"};
    // The two add up: Ah takes three combinations of AA and Ks three of KK, which leaves 6 of 12.
    QTest::addRow("board and opponent") << "AA,KK"
                                        << "Ah7c2d"
                                        << "KsQs" << QStringList{"12", "6", "0.90 %", "0.45 %"};
    // An opponent's range without a common card discounts nothing.
    QTest::addRow("wide opponent") << "AA,KK"
                                   << ""
                                   << "QQ+" << QStringList{"12", "12", "0.90 %", "0.90 %"};
}

void HandRangeHoverTest::figures()
{
    QFETCH(QString, range);
    QFETCH(QString, board);
    QFETCH(QString, other);
    QFETCH(QStringList, expected);

    Range::HandRange shown;
    setRangeText(shown, range.toStdString());
    Range::HandRange opponent;
    setRangeText(opponent, other.toStdString());
    // Without an opponent's text a null pointer is passed, not the empty range.
    HandRangeHover preview(nullptr, &shown,
                           cardTextToMasks(board.toStdString(), other.isEmpty() ? nullptr : &opponent));
    QCOMPARE(textOf(preview, "combinations"), expected[0]);
    QCOMPARE(textOf(preview, "discountedCombinations"), expected[1]);
    QCOMPARE(textOf(preview, "rangePercentage"), expected[2]);
    QCOMPARE(textOf(preview, "discountedRangePercentage"), expected[3]);
    // A bare range has no node and so no parent to take a share of.
    QVERIFY(!parentRowShown(preview));
}

// The share of the parent is 12 / 78 = 15.38 %, and with the flop 9 / 69 = 13.04 %: here both
// sides are discounted, unlike the share of all hands. The row appears only for a range whose
// parent is a range.
void HandRangeHoverTest::parentRows()
{
    // Full range 22+ (78 combinations) with the group AA,KK (12); a folder holding a range. The flop Ah7c2d leaves
    // 9 of the group and 69 of the full range.
    PlayerTree player("22+", {"AA,KK"});
    player.tree.AddFolder(Range::topLevelParentId, "Saved", Range::appendPosition);
    // The folder was the last node added, so its id is the node count less one: full range 0,
    // group 1, folder 2. The count must be read before this range is added.
    Range::TreeRangeNode* saved =
        player.tree.AddRange(player.tree.GetNodeCount() - 1, "Pairs", false, RangeColor(), Range::appendPosition);
    setRangeText(saved->GetRange(), "22+");
    const std::vector<BoardType> flop = cardTextToMasks("Ah7c2d");

    HandRangeHover group(nullptr, player.groups[0], flop);
    QVERIFY(parentRowShown(group));
    QCOMPARE(textOf(group, "parentRangePercentage"), QString("15.38 %"));
    QCOMPARE(textOf(group, "parentRangePercentageDiscounted"), QString("13.04 %"));
    QCOMPARE(textOf(group, "discountedCombinations"), QString("9"));

    HandRangeHover topLevel(nullptr, player.full, flop);
    QVERIFY(!parentRowShown(topLevel));
    QVERIFY(topLevel.findChild<QLabel*>("parentRangePercentageLabelDiscounted")->isHidden());
    HandRangeHover underFolder(nullptr, saved, flop);
    QVERIFY(!parentRowShown(underFolder));
    // The same group as in the first preview, but passed as a plain range: the parent is found
    // through the node, so the row stays hidden.
    HandRangeHover bare(nullptr, &player.groups[0]->GetRange(), flop);
    QVERIFY(!parentRowShown(bare));
}

void HandRangeHoverTest::emptiedParentShowsNoShare()
{
    // The board takes the parent's only combination: 0 of 0 left.
    PlayerTree player("AhKh", {"AhKh"});
    HandRangeHover group(nullptr, player.groups[0], cardTextToMasks("Ah7c2d"));
    QCOMPARE(textOf(group, "parentRangePercentage"), QString("100.00 %"));
    // The case of 0 / 0, which has to be caught before the division to give a number at all.
    QCOMPARE(textOf(group, "parentRangePercentageDiscounted"), QString("0.00 %"));
}

void HandRangeHoverTest::noPaintFilterHidesTheDiscountedColumn()
{
    PlayerTree player("22+", {"AA,KK"});
    HandRangeHover preview(nullptr, player.groups[0], {});
    // The state before the filter, without which the later checks could pass on labels that
    // swallow events anyway.
    for (const char* label : {"discountedCombinations", "discountedRangePercentage", "discountPercentageLabel",
                              "discountCombinationsLabel", "parentRangePercentageDiscounted"})
        QVERIFY(!swallowsEvents(preview, label));
    preview.installNoPaintFilter();
    for (const char* label : {"discountedCombinations", "discountedRangePercentage", "discountPercentageLabel",
                              "discountCombinationsLabel"})
        QVERIFY2(swallowsEvents(preview, label), label);
    // The parent's discounted share is left out of the filter and goes on painting. With nothing
    // blocked it equals the plain share, 12 / 78.
    QVERIFY(!swallowsEvents(preview, "parentRangePercentageDiscounted"));
    QVERIFY(!swallowsEvents(preview, "combinations"));
    QCOMPARE(textOf(preview, "parentRangePercentageDiscounted"), QString("15.38 %"));
}

void HandRangeHoverTest::fitsALowScreen_data()
{
    // Pixels taken off the preview's minimum height to get the room's height: -20 leaves 20 more
    // than the minimum, while 5 and 16 go below it.
    QTest::addColumn<int>("shortBy");
    // The room below the figures gives way first: short of less than that, or the least it takes.
    QTest::addRow("room below the figures") << -20;
    QTest::addRow("the least it takes") << 0;
    // Then the room around the figures.
    QTest::addRow("a few pixels short") << 5;
    QTest::addRow("a line short") << 16;
}

// On a screen lower than the preview asks it opens as high as the screen, the grid and every figure whole.
void HandRangeHoverTest::fitsALowScreen()
{
    QFETCH(int, shortBy);
    PlayerTree player("22+", {"AA,KK"});
    // Only measured, never fitted or shown, so its hints are those of an unconstrained preview
    // with the same content.
    HandRangeHover asked(nullptr, player.groups[0], cardTextToMasks("Ah7c2d"));
    const QSize least = asked.minimumSizeHint();
    // The 50 spare pixels of width keep the height as the only limit, so the width must come out
    // as asked.
    const QSize room(asked.sizeHint().width() + 50, least.height() - shortBy);

    HandRangeHover preview(nullptr, player.groups[0], cardTextToMasks("Ah7c2d"));
    preview.fitInto(room);
    QCOMPARE(preview.width(), asked.sizeHint().width());
    QCOMPARE(preview.height(), room.height());
    preview.show();
    // The layout is settled and isVisible is meaningful only once the window is up.
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    for (const QWidget* part : preview.findChildren<QWidget*>()) {
        if (!part->isVisible())
            continue;
        // Children can be nested, and their own geometry is relative to their direct parent, so it
        // is mapped to the preview.
        const QRect placed(part->mapTo(&preview, QPoint(0, 0)), part->size());
        QVERIFY2(preview.rect().contains(placed), qPrintable(part->objectName() + " cut"));
        // A part can lie inside the preview and still be squashed by the layout, so its height is
        // checked as well. A widget with neither content nor layout has an invalid hint of -1 and
        // passes.
        QVERIFY2(part->height() >= part->minimumSizeHint().height(), qPrintable(part->objectName() + " squeezed"));
    }
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it, or
// its meta object is missing at link time.
QTEST_MAIN(HandRangeHoverTest)
#include "HandRangeHoverTest.moc"
