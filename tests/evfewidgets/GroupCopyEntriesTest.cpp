/*
 * Checks groupCopyEntries, which lists a range node and the groups below it, and groupCopyIcon,
 * which draws the colour square for an entry. A group is listed before its own subgroups, and
 * these before its next sibling, with one plus sign per level in front of the name. An entry holds
 * a shortened text for display beside the uncut text of its range.
 */
#include "evfe/widgets/GroupCopyEntries.h"

#include "Range/text/RangeTextManipulator.h"
#include "Range/tree/Tree.h"
#include "Range/tree/TreeRangeNode.h"

#include <QImage>
#include <QtTest>

namespace {
// Given as the parent id to create a node that has no parent.
constexpr std::uint32_t topLevel = 0xFFFFFFFF;
const RangeColor redToBlue(255, 0, 0, 0, 0, 255);

void setRange(Range::TreeRangeNode* node, const std::string& text)
{
    // The manipulator works through the pointer on the node's own range, so the result stays in
    // the tree when the temporary is gone.
    HandRangeStringManipulator(&node->GetRange()).SetChecked(text);
}
} // namespace

class GroupCopyEntriesTest : public QObject
{
    Q_OBJECT

private slots:
    // A player's whole range with a coloured group, a group inside it without colour, and one with a long text.
    void entriesInPreOrderWithDepths()
    {
        Range::Tree tree;
        Range::TreeRangeNode* full = tree.AddRange(topLevel, "Full Range", false, redToBlue, -1);
        full->GetRange() = Range::HandRange::CreateFull();
        Range::TreeRangeNode* value = tree.AddRange(full->GetId(), "Value", false, redToBlue, -1);
        setRange(value, "AA,KK");
        Range::TreeRangeNode* nuts = tree.AddRange(value->GetId(), "Nuts", false, RangeColor(), -1);
        setRange(nuts, "AA");
        Range::TreeRangeNode* bluffs = tree.AddRange(full->GetId(), "Bluffs", false, RangeColor(), -1);
        // 17 hands of four characters and 16 commas make 84 characters, more than the 70 that are
        // shown.
        setRange(bluffs, "AsKd,AsQd,AsJd,AsTd,As9d,As8d,As7d,As6d,As5d,As4d,As3d,As2d,KsQd,KsJd,KsTd,Ks9d,Ks8d");

        const std::vector<GroupCopyEntry> entries = groupCopyEntries(*full);
        QCOMPARE(entries.size(), std::size_t(4));
        // The whole range's text is longer than 70 characters: cut after "K2".
        QCOMPARE(entries[0].text,
                 QString("Full Range: 22+,A2s+,K2s+,Q2s+,J2s+,T2s+,92s+,82s+,72s+,62s+,52s+,42s+,32s,A2o+,K2..."));
        QCOMPARE(entries[1].text,
                 QString("+ Value: ") +
                     QString::fromStdString(HandRangeStringReader(&value->GetRange()).ToSortedString()));
        QCOMPARE(entries[2].text, QString("++ Nuts: AA"));
        QCOMPARE(entries[2].rangeText, QString("AA"));
        QVERIFY(entries[3].text.startsWith("+ Bluffs: "));
        // The limit counts the range text alone: 10 characters of prefix and name, 70 of range and
        // 3 dots make 83.
        QCOMPARE(entries[3].text.size(), int(QString("+ Bluffs: ").size() + 70 + 3));
        QVERIFY(entries[3].text.endsWith("..."));
        // rangeText keeps the hands past the cut, so it still describes the whole range where text
        // no longer does.
        QCOMPARE(entries[3].rangeText, QString::fromStdString(HandRangeStringReader(&bluffs->GetRange()).ToString()));

        // The root never shows a colour, even one in use; groups show theirs when they use one.
        QVERIFY(groupCopyIcon(entries[0].color).isNull());
        QVERIFY(!groupCopyIcon(entries[1].color).isNull());
        QVERIFY(groupCopyIcon(entries[2].color).isNull());
    }

    void iconRunsFromTheFirstColourToTheSecond()
    {
        const QImage square = groupCopyIcon(redToBlue).pixmap(12, 12).toImage();
        QCOMPARE(square.size(), QSize(12, 12));
        // The gradient runs between opposite corners, and the corner pixels need not have the pure
        // end colours, so they are checked against bounds.
        const QColor first = square.pixelColor(0, 0);
        const QColor last = square.pixelColor(11, 11);
        QVERIFY(first.red() > 230 && first.blue() < 30 && first.alpha() == 255);
        QVERIFY(last.blue() > 200 && last.red() < 40);
    }
};

// Pixmaps need a GUI application.
QTEST_MAIN(GroupCopyEntriesTest)
#include "GroupCopyEntriesTest.moc"
