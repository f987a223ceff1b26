/*
 * Checks a combo box that lists a range tree, the full range first and its groups below, and edits
 * the chosen entry through a HandRangeLine serving as its line edit. setNode fills the list from
 * the root; choosing an entry binds the line to that node's range and emits MappingChanged.
 * Confirming text in the line changes the range and rebuilds the list, which keeps the current
 * index as long as it still exists. The list entries are markup while the line holds bare range
 * text, and several tests guard that the two never mix.
 */
#include "input/lines/HandRangeItemDelegate.h"
#include "input/lines/ManagedHandRangeLine.h"
#include "input/PlayerTree.h"

#include "Range/text/RangeText.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// Full range with two coloured groups, the first holding a coloured sub-group, and a third group without colour:
//   Full Range; + Value (QQ+,AKs); ++ Nuts (AA); + Bluff (KQs); + Plain (JJ)
struct NestedGroups
{
    NestedGroups()
    {
        // A parent has to be added before its children, since they are attached by its id. The
        // full range and Plain pass false and are the two entries expected without an icon.
        full = tree.AddRange(Range::topLevelParentId, "Full Range", false, RangeColor(), Range::appendPosition);
        setRangeText(full->GetRange(), "22+,AKs,KQs");
        value = tree.AddExclusiveRange(full->GetId(), "Value", 0, true, RangeColor(), Range::appendPosition);
        setRangeText(value->GetRange(), "QQ+,AKs");
        nuts = tree.AddExclusiveRange(value->GetId(), "Nuts", 0, true, RangeColor(), Range::appendPosition);
        setRangeText(nuts->GetRange(), "AA");
        bluff = tree.AddExclusiveRange(full->GetId(), "Bluff", 0, true, RangeColor(), Range::appendPosition);
        setRangeText(bluff->GetRange(), "KQs");
        plain = tree.AddExclusiveRange(full->GetId(), "Plain", 0, false, RangeColor(), Range::appendPosition);
        setRangeText(plain->GetRange(), "JJ");
    }

    // Every range of the tree, to see that nothing changed.
    QStringList texts() const
    {
        QStringList all;
        for (const Range::TreeRangeNode* node : {full, value, nuts, bluff, plain})
            all << QString::fromStdString(HandRangeStringReader(&node->GetRange()).ToSortedString());
        return all;
    }

    // Owns the nodes that the pointers below refer to. A test has to create this struct before its
    // line, so that the line is destroyed first.
    Range::Tree tree;
    Range::TreeRangeNode* full = nullptr;
    Range::TreeRangeNode* value = nullptr;
    Range::TreeRangeNode* nuts = nullptr;
    Range::TreeRangeNode* bluff = nullptr;
    Range::TreeRangeNode* plain = nullptr;
};

// Reads the entries from the model with their markup, such as "<b>+ Bluff:</b> KQs"; currentText()
// gives just the line's "KQs".
QStringList listedTexts(const ManagedHandRangeLine& line)
{
    QStringList texts;
    for (int i = 0; i < line.count(); ++i)
        texts << line.model()->index(i, 0).data(Qt::DisplayRole).toString();
    return texts;
}

void wheel(QWidget& widget, int delta)
{
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    // The turn is given in eighths of a degree, 120 being one usual wheel notch; a negative value
    // turns towards the user and moves on to the next entry. The event goes to the combo box, not
    // to the line inside it.
    QWheelEvent event(at, QPointF(widget.mapToGlobal(at.toPoint())), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

class ManagedHandRangeLineTest : public QObject
{
    Q_OBJECT

private slots:
    void itemTexts_data();
    void itemTexts();
    void listsGroupsInPreOrderWithIcons();
    void rangeWithoutGroupsListsTheFullRange();
    void withoutRootNodeTheListIsEmpty();
    void choosingAnEntryEditsItsRange();
    void rebuildKeepsOrResetsTheCurrentEntry();
    void confirmedTextRebuildsTheList();
    void keyboardAndWheelLeaveTheRangesAsTheyAre();
    void forwardsToTheLine();
};

void ManagedHandRangeLineTest::itemTexts_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("expected");

    // Depth 0 has no plus sign and keeps the space inside the bold part; deeper entries have one
    // plus sign per level and the space outside.
    QTest::addRow("full range") << 0 << "Full Range"
                                << "22+,AKs"
                                << "<b>Full Range: </b> 22+,AKs";
    QTest::addRow("group") << 1 << "Value"
                           << "QQ+"
                           << "<b>+ Value:</b> QQ+";
    QTest::addRow("sub-group") << 2 << "Value"
                               << "AA,KK"
                               << "<b>++ Value:</b> AA,KK";
    // An empty range leaves the space after the name, so the text ends in a blank.
    QTest::addRow("deeper, empty range") << 3 << "Thin"
                                         << ""
                                         << "<b>+++ Thin:</b> ";
    // The name is free text inside markup, so it must be escaped, or its own <b> would be taken
    // for formatting.
    QTest::addRow("name with markup") << 1 << "A<b>&C"
                                      << "AA"
                                      << "<b>+ A&lt;b&gt;&amp;C:</b> AA";
}

void ManagedHandRangeLineTest::itemTexts()
{
    QFETCH(int, depth);
    QFETCH(QString, name);
    QFETCH(QString, range);
    QFETCH(QString, expected);
    QCOMPARE(ManagedHandRangeLine::itemText(unsigned(depth), name.toStdString(), range.toStdString()), expected);
}

void ManagedHandRangeLineTest::listsGroupsInPreOrderWithIcons()
{
    NestedGroups groups;
    ManagedHandRangeLine line;
    QVERIFY(qobject_cast<HandRangeItemDelegate*>(line.itemDelegate()));
    QVERIFY(line.isEditable());
    // By default an editable combo box adds confirmed text as a new entry and completes typing
    // from its entries. Here that would put stray entries in the list and markup into the range
    // text.
    QCOMPARE(line.insertPolicy(), QComboBox::NoInsert);
    QVERIFY(!line.lineEdit()->completer());
    QCOMPARE(line.lineEdit(), static_cast<QLineEdit*>(line.rangeLine()));

    line.setNode(groups.full);
    // Each group is followed by its own sub-groups before the next sibling, so Nuts stands between
    // Value and Bluff.
    QCOMPARE(listedTexts(line), (QStringList{"<b>Full Range: </b> 22+,AKs,KQs", "<b>+ Value:</b> QQ+,AKs",
                                             "<b>++ Nuts:</b> AA", "<b>+ Bluff:</b> KQs", "<b>+ Plain:</b> JJ"}));
    QCOMPARE(line.getRootNode(), groups.full);
    QCOMPARE(line.itemData(2).value<Range::TreeRangeNode*>(), groups.nuts);

    // The full range and the plain group have no colour, hence no icon; the others a 12 × 12 gradient.
    const bool hasIcon[] = {false, true, true, true, false};
    for (int i = 0; i < line.count(); ++i)
        QCOMPARE(!line.itemIcon(i).isNull(), hasIcon[i]);
    const RangeColor color = groups.nuts->GetColor();
    const QImage icon = line.itemIcon(2).pixmap(12, 12).toImage();
    QCOMPARE(icon.size(), QSize(12, 12));
    const QColor from(int(color.fromRed), int(color.fromGreen), int(color.fromBlue));
    const QColor to(int(color.toRed), int(color.toGreen), int(color.toBlue));
    // Allows two steps per channel, as the centre of a corner pixel lies slightly inside the
    // gradient and need not have the exact end colour.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
               std::abs(a.blue() - b.blue()) <= 2;
    };
    // Opposite corners are checked: the gradient runs from the top left to the bottom right.
    QVERIFY(near(icon.pixelColor(0, 0), from));
    QVERIFY(near(icon.pixelColor(11, 11), to));
}

void ManagedHandRangeLineTest::rangeWithoutGroupsListsTheFullRange()
{
    PlayerTree player("AA,KK", {});
    ManagedHandRangeLine line;
    QSignalSpy mapped(&line, &ManagedHandRangeLine::MappingChanged);
    line.setNode(player.full);
    QCOMPARE(listedTexts(line), QStringList{"<b>Full Range: </b> KK+"});
    QCOMPARE(line.currentIndex(), 0);
    QCOMPARE(line.getNode(), player.full);
    QCOMPARE(line.rangeLine()->text(), QString("KK+"));
    QCOMPARE(mapped.count(), 1);
}

void ManagedHandRangeLineTest::withoutRootNodeTheListIsEmpty()
{
    ManagedHandRangeLine line;
    QSignalSpy mapped(&line, &ManagedHandRangeLine::MappingChanged);
    // Rebuilding before setNode must cope with a missing root: no entries, no signal and a null
    // range.
    line.updateList();
    QCOMPARE(line.count(), 0);
    QCOMPARE(mapped.count(), 0);
    QCOMPARE(line.getRange(), nullptr);
}

void ManagedHandRangeLineTest::choosingAnEntryEditsItsRange()
{
    NestedGroups groups;
    ManagedHandRangeLine line;
    line.setNode(groups.full);
    QSignalSpy mapped(&line, &ManagedHandRangeLine::MappingChanged);
    line.setCurrentIndex(3);
    // Setting the index from code does not emit activated, which QComboBox keeps for the user's
    // choice, so it is emitted by hand. Both steps together must announce the mapping once.
    emit line.activated(3);
    QCOMPARE(mapped.count(), 1);
    QCOMPARE(line.getNode(), groups.bluff);
    QCOMPARE(line.getRange(), &groups.bluff->GetRange());
    QCOMPARE(line.rangeLine()->text(), QString("KQs"));
    QCOMPARE(line.currentText(), QString("KQs"));
}

void ManagedHandRangeLineTest::rebuildKeepsOrResetsTheCurrentEntry()
{
    NestedGroups groups;
    ManagedHandRangeLine line;
    line.setNode(groups.full);
    line.setCurrentIndex(2);
    emit line.activated(2);
    QSignalSpy mapped(&line, &ManagedHandRangeLine::MappingChanged);

    // The index survives, yet the mapping is announced once more, since the rebuild binds the line
    // anew.
    line.updateList();
    QCOMPARE(line.currentIndex(), 2);
    QCOMPARE(line.getNode(), groups.nuts);
    QCOMPARE(mapped.count(), 1);

    // The list gets shorter than the current index: back to the full range.
    line.setCurrentIndex(4);
    emit line.activated(4);
    // Takes the list from five entries to three, so index 4 no longer exists. The struct's
    // pointers to the removed nodes must not be used after this; the checks below go on with the
    // full range.
    groups.tree.RemoveNode(groups.plain->GetId());
    groups.tree.RemoveNode(groups.bluff->GetId());
    mapped.clear();
    line.updateList();
    QCOMPARE(line.count(), 3);
    QCOMPARE(line.currentIndex(), 0);
    QCOMPARE(line.getNode(), groups.full);
    // Removing groups leaves the full range as it was, KQs included.
    QCOMPARE(line.rangeLine()->text(), QString("22+,AKs,KQs"));
    QCOMPARE(mapped.count(), 1);
}

void ManagedHandRangeLineTest::confirmedTextRebuildsTheList()
{
    NestedGroups groups;
    ManagedHandRangeLine line;
    line.setNode(groups.full);
    line.setCurrentIndex(1);
    emit line.activated(1);
    QSignalSpy mapped(&line, &ManagedHandRangeLine::MappingChanged);

    line.rangeLine()->setText("kk+");
    // Return reaches the line, which stores KK+ in Value's range, 2 pairs of 6 combinations; the
    // list then follows with the new text at the same index.
    QTest::keyClick(line.rangeLine(), Qt::Key_Return);
    QCOMPARE(groups.value->GetRange().GetComboCount(), 12u);
    QCOMPARE(line.currentIndex(), 1);
    QCOMPARE(line.getNode(), groups.value);
    QCOMPARE(line.rangeLine()->text(), QString("KK+"));
    QCOMPARE(listedTexts(line)[1], QString("<b>+ Value:</b> KK+"));
    QCOMPARE(mapped.count(), 1);

    // The rebuild writes the same text again: what the line left out stays named.
    line.rangeLine()->setText("QQ+,AKx");
    QTest::keyClick(line.rangeLine(), Qt::Key_Return);
    // Delivers what the confirmation may have queued, so that the mark must outlast that as well.
    QCoreApplication::processEvents();
    QCOMPARE(line.rangeLine()->text(), QString("QQ+"));
    QVERIFY(line.rangeLine()->property("inputProblem").toBool());
    QVERIFY(line.rangeLine()->toolTip().contains("\"AKx\" is no hand class, span or combination."));
}

void ManagedHandRangeLineTest::keyboardAndWheelLeaveTheRangesAsTheyAre()
{
    NestedGroups groups;
    const QStringList before = groups.texts();
    QWidget window;
    auto* line = new ManagedHandRangeLine(&window);
    line->setNode(groups.full);
    line->resize(300, 28);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList shownTexts;
    // Records each text the line passes through, not just the last. A combo box normally copies
    // the entry's text into its line edit, and even a brief markup text there could be parsed as a
    // range.
    connect(line->rangeLine(), &QLineEdit::textChanged, [&](const QString& text) { shownTexts << text; });
    QSignalSpy mapped(line, &ManagedHandRangeLine::MappingChanged);

    // The steps go from index 0 to 1, 2, 3, back to 2 and to 1. That makes five changes, each
    // announced once.
    QTest::keyClick(line, Qt::Key_Down);
    QCOMPARE(line->currentIndex(), 1);
    QCOMPARE(line->getNode(), groups.value);
    QCOMPARE(line->rangeLine()->text(), QString("QQ+,AKs"));
    QTest::keyClick(line, Qt::Key_Down);
    QCOMPARE(line->getNode(), groups.nuts);
    wheel(*line, -120);
    QCOMPARE(line->currentIndex(), 3);
    QCOMPARE(line->getNode(), groups.bluff);
    wheel(*line, 120);
    QCOMPARE(line->getNode(), groups.nuts);
    QTest::keyClick(line, Qt::Key_Up);
    QCOMPARE(line->getNode(), groups.value);
    QCOMPARE(mapped.count(), 5);

    // Confirming what is shown, by Return or by leaving, changes nothing either.
    QTest::keyClick(line->rangeLine(), Qt::Key_Return);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(line->rangeLine(), &out);
    QCOMPARE(groups.texts(), before);
    // Both characters occur in every list entry but in no range text, so either one would reveal
    // an entry that slipped into the line.
    for (const QString& text : shownTexts)
        QVERIFY2(!text.contains('<') && !text.contains(':'), qPrintable(text));
}

void ManagedHandRangeLineTest::forwardsToTheLine()
{
    PlayerTree player("AA,KK", {});
    Range::HandRange other;
    ManagedHandRangeLine line;
    line.setNode(player.full);
    line.setOtherRange(&other);
    QCOMPARE(line.getOtherRange(), &other);
    QCOMPARE(line.rangeLine()->getOtherRange(), &other);
    QVERIFY(!line.isRangeDialogDisabled());
    line.setRangeDialogDisabled(true);
    QVERIFY(line.isRangeDialogDisabled());
    QVERIFY(line.rangeLine()->isRangeDialogDisabled());

    QSignalSpy doubleClicked(&line, &ManagedHandRangeLine::doubleClicked);
    // The double click lands on the inner line, and the combo box has to pass its signal on, even
    // with the range dialog disabled.
    QTest::mouseDClick(line.rangeLine(), Qt::LeftButton);
    QCOMPARE(doubleClicked.count(), 1);
}

QTEST_MAIN(ManagedHandRangeLineTest)
#include "ManagedHandRangeLineTest.moc"
