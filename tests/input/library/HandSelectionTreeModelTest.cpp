// The saved-range tree model: structure, roles, flags and editing operations, each run under Qt's model tester.

#include "input/LibraryTestSupport.h"

#include "foundation/dialogs/Prompter.h"

#include "Range/tree/RangeSerializeError.h"

#include <QIcon>
#include <QTest>

namespace {

// Turns a space-separated list of short words into Qt item flags, so that the expected values in
// the data table stay readable. An empty string yields no flags at all, which the root row of that
// table relies on, and a word outside the five known ones adds no bit.
Qt::ItemFlags flagsOf(const QString& names)
{
    Qt::ItemFlags flags = Qt::NoItemFlags;
    for (const QString& name : names.split(' ', Qt::SkipEmptyParts)) {
        // Assignment binds more weakly than the conditional chain, so the chain first picks one
        // flag and that flag is then added to the set: "select enable" ends as ItemIsSelectable |
        // ItemIsEnabled.
        flags |= name == "select"   ? Qt::ItemIsSelectable
                 : name == "enable" ? Qt::ItemIsEnabled
                 : name == "edit"   ? Qt::ItemIsEditable
                 : name == "drag"   ? Qt::ItemIsDragEnabled
                 : name == "drop"   ? Qt::ItemIsDropEnabled
                                    : Qt::NoItemFlags;
    }
    return flags;
}

// The cast is unchecked, so the node passed in has to be a range. A folder here would be undefined
// behaviour.
std::string textOf(Range::TreeNode* node)
{
    return TreeTest::textOf(static_cast<Range::TreeRangeNode*>(node)->GetRange());
}

} // namespace

// Each test that touches the model builds its own Library, so no edit carries over to the next
// one. Items are addressed by row paths: "1/0/1" is row 1 inside row 0 of the second top-level
// folder. Besides the resulting tree, most editing tests check library.changes as a running total,
// so a step added in the middle of a test shifts the counts expected after it.
class HandSelectionTreeModelTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultTreeHasTheTwoFoldersAndElevenRanges()
    {
        Library library;
        QCOMPARE(library.model.rowCount(), 2);
        QCOMPARE(library.model.rowCount(library.at("0")), 11);
        QCOMPARE(library.model.rowCount(library.at("1")), 0);
        // Names and combination counts are matched by row, so both lists have to follow the order
        // of the tree. Broadways, for example, covers ten suited and ten offsuit classes; one of
        // each makes 4 + 12 = 16 combinations, which gives 10 * 16 = 160.
        const QStringList names{
            "Broadways",          "Pocketpairs",           "Suited Connectors",      "Suited One-Gappers",
            "Suited Two-Gappers", "Off-suited Connectors", "Off-suited One-Gappers", "Off-suited Two-Gappers",
            "Any Connector",      "Any One-Gapper",        "Any Two-Gapper"};
        // Classes counted by hand: 4 combinations suited, 12 offsuit, 6 a pair.
        const int combinations[11] = {10 * 16, 13 * 6,  12 * 4,  11 * 4,  10 * 4, 12 * 12,
                                      11 * 12, 10 * 12, 12 * 16, 11 * 16, 10 * 16};
        for (int row = 0; row < 11; ++row) {
            const QModelIndex item = library.at(QString("0/%1").arg(row));
            QCOMPARE(item.data().toString(), names[row]);
            // The folder itself takes id 0, so the range in row 0 has id 1 and the one in row 10
            // has id 11.
            QCOMPARE(item.data(Qt::UserRole).value<Range::TreeNode*>()->GetId(), std::uint32_t(row + 1));
            const auto* range = static_cast<Range::TreeRangeNode*>(library.nodeAt(QString("0/%1").arg(row)));
            QVERIFY(!range->GetColor().usesColor);
            QVERIFY(!range->IsExclusive());
            QCOMPARE(int(range->GetRange().GetComboCount()), combinations[row]);
        }
        QCOMPARE(library.at("0").data().toString(), QString("Predefined Patterns"));
        QCOMPARE(library.at("1").data().toString(), QString("Custom Ranges"));
        // Ids run on across the top-level folders: 0 for the first folder, 1 to 11 for its ranges,
        // then 12 for the second.
        QCOMPARE(library.nodeAt("1")->GetId(), 12u);
        // Texts added checked: spans and "+" forms come out compressed as typed.
        QCOMPARE(QString::fromStdString(textOf(library.nodeAt("0/0"))),
                 QString("ATs+,KTs+,QTs+,JTs,ATo+,KTo+,QTo+,JTo"));
        // The two top-level folders differ only in accepting drops; neither can be renamed or
        // dragged.
        QCOMPARE(library.model.flags(library.at("0")), flagsOf("select enable"));
        QCOMPARE(library.model.flags(library.at("1")), flagsOf("select enable drop"));
    }

    void rolesOfFoldersAndRanges()
    {
        // The sample tree has eleven nodes. Row 0 holds the range Pairs and the folder Kept; row 1
        // holds folder A with the ranges A1 and A2, the range Solo with its groups Value and
        // Bluff, and the empty folder B. The other tests that pass buildSampleTree start from the
        // same layout.
        Library library(buildSampleTree);
        const QModelIndex pairs = library.at("0/0");
        QCOMPARE(pairs.data(Qt::ToolTipRole).toString(), QString("22+"));
        QCOMPARE(pairs.data(Qt::EditRole).toString(), QString("Pairs"));
        // Only the type of the decoration is checked here, not which icon a range or a folder
        // gets.
        QVERIFY(pairs.data(Qt::DecorationRole).canConvert<QIcon>());
        QVERIFY(!library.at("1").data(Qt::ToolTipRole).isValid());
        QVERIFY(library.at("1").data(Qt::DecorationRole).canConvert<QIcon>());
        QVERIFY(!pairs.data(Qt::ForegroundRole).isValid());
        QVERIFY(!pairs.data(Qt::FontRole).isValid());
        QVERIFY(!library.model.data(QModelIndex(), Qt::DisplayRole).isValid());

        const QVariant node = library.at("1/1").data(Qt::UserRole);
        // The variant has to carry the base pointer type under its namespace-qualified name, since
        // value<Range::TreeNode*>() looks for exactly that type. A pointer to the derived range
        // class stored in its place would not be found by that lookup.
        QCOMPARE(QString(node.typeName()), QString("Range::TreeNode*"));
        QCOMPARE(QMetaType::type("Range::TreeNode*"), node.userType());
        // The role hands out the tree's own node, not a copy. Solo is node 7 because the numbering
        // goes through each folder's content before the next sibling: 0 Predefined Patterns, 1
        // Pairs, 2 Kept, 3 Custom Ranges, 4 A, 5 A1, 6 A2, 7 Solo.
        QCOMPARE(node.value<Range::TreeNode*>(), library.tree.GetNode(7));

        // A range with groups shows no rows; its groups are no items.
        QCOMPARE(library.model.rowCount(library.at("1/1")), 0);
        // rowCount, hasChildren and index have to agree, or a view would draw an expander on Solo
        // that opens onto nothing.
        QVERIFY(!library.model.hasChildren(library.at("1/1")));
        QVERIFY(!library.model.index(0, 0, library.at("1/1")).isValid());
        QCOMPARE(library.model.parent(library.at("1/0/1")), library.at("1/0"));
        QCOMPARE(library.model.parent(library.at("1/2")), library.at("1"));
    }

    // Pairs of an item and its expected flags. In the predefined part a range can be dragged but
    // not renamed, while a folder there can be renamed but takes no drops. Below the user part
    // ranges and folders can both be renamed, and only folders take drops.
    void flagsFollowTheTopLevelRow_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("flags");
        // clang-format off
        QTest::addRow("root") << "" << "";
        QTest::addRow("predefined part") << "0" << "select enable";
        QTest::addRow("predefined range") << "0/0" << "select enable drag";
        QTest::addRow("folder in predefined part") << "0/1" << "select enable edit drag";
        QTest::addRow("user part") << "1" << "select enable drop";
        QTest::addRow("user folder") << "1/0" << "select enable edit drag drop";
        QTest::addRow("user range") << "1/0/0" << "select enable drag edit";
        QTest::addRow("user range with groups") << "1/1" << "select enable drag edit";
        // clang-format on
    }

    void flagsFollowTheTopLevelRow()
    {
        QFETCH(QString, path);
        QFETCH(QString, flags);
        Library library(buildSampleTree);
        QCOMPARE(library.model.flags(library.at(path)), flagsOf(flags));
        // The expected answer is read from the same flags column, so isEditableNode and the edit
        // flag cannot drift apart.
        QCOMPARE(library.model.isEditableNode(library.at(path)), flagsOf(flags).testFlag(Qt::ItemIsEditable));
        // Row 1 itself counts as part of the custom ranges, and the empty path of the root does
        // not.
        QCOMPARE(library.model.isInCustomRanges(library.at(path)), path.startsWith('1'));
    }

    void renamingTakesAnyTextAndAnnouncesIt()
    {
        Library library(buildSampleTree);
        QSignalSpy changed(&library.model, &QAbstractItemModel::dataChanged);
        // Renaming works through the edit role only, and the root has no name to set.
        QVERIFY(!library.model.setData(library.at("1/0"), "Shown", Qt::DisplayRole));
        QVERIFY(!library.model.setData(QModelIndex(), "Root", Qt::EditRole));
        // Neither count can be negative, so a sum of 0 shows that both signals stayed silent.
        QCOMPARE(changed.count() + library.changes.count(), 0);

        QVERIFY(library.model.setData(library.at("1/0"), QString(), Qt::EditRole));
        QCOMPARE(library.at("1/0").data().toString(), QString());
        QVERIFY(library.model.setData(library.at("1/1"), QString::fromUtf8("Ouvert \xE2\x82\xAC"), Qt::EditRole));
        QCOMPARE(library.at("1/1").data().toString(), QString::fromUtf8("Ouvert \xE2\x82\xAC"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed[0][0].value<QModelIndex>(), library.at("1/0"));
        // An empty role list tells views that any role may have changed, so they refresh the
        // tooltip and the icon along with the name.
        QCOMPARE(changed[0][2].value<QVector<int>>(), QVector<int>());
        QCOMPARE(library.changes.count(), 2);
    }

    void removeRowsTakesTheSamePositionAgain()
    {
        Library library(buildSampleTree);
        // A now holds A1, A2 and A3 in rows 0 to 2. Adding A3 was announced too, so the counter is
        // cleared before the removals are measured.
        library.model.addCategory(library.at("1/0"), "A3");
        library.changes.clear();
        // Rows 1 to 3 are asked for but row 3 does not exist, so the whole call is refused instead
        // of removing the two rows that do. A count of 0, a negative row and the top level are
        // refused as well, each without an announcement.
        QVERIFY(!library.model.removeRows(1, 3, library.at("1/0")));
        QVERIFY(!library.model.removeRows(0, 0, library.at("1/0")));
        QVERIFY(!library.model.removeRows(-1, 1, library.at("1/0")));
        QVERIFY(!library.model.removeRows(0, 1, QModelIndex()));
        QCOMPARE(library.changes.count(), 0);

        // After A1 leaves row 0, A2 slides into it and is removed from the same row, which leaves
        // A3. Counting the row upwards would take A1 and A3 instead. Both removals together are
        // announced once.
        QVERIFY(library.model.removeRows(0, 2, library.at("1/0")));
        QCOMPARE(library.model.rowCount(library.at("1/0")), 1);
        QCOMPARE(library.at("1/0/0").data().toString(), QString("A3"));
        QCOMPARE(library.changes.count(), 1);
        QVERIFY(isConsistent(library.tree));
    }

    void movesStepOneRowWithinTheParent()
    {
        Library library(buildSampleTree);
        library.model.moveNodeDown(library.at("1/0/0"));
        QCOMPARE(library.shape(), std::string("Predefined Patterns:folder{Pairs:sub:-:22+, Kept:folder}; "
                                              "Custom Ranges:folder{A:folder{A2:sub:-:KK, A1:sub:-:AA}, "
                                              "Solo:sub:-:QQ+,AKs{Value:overwrite:p0:KK+, Bluff:overwrite:p1:AKs}, "
                                              "B:folder}"));
        QCOMPARE(library.changes.count(), 1);
        // A1 sits in row 1 after the first move, so moving that row up restores the original
        // order.
        library.model.moveNodeUp(library.at("1/0/1"));
        QCOMPARE(library.at("1/0/0").data().toString(), QString("A1"));
        QCOMPARE(library.changes.count(), 2);

        // A folder with its content, down past a range.
        library.model.moveNodeDown(library.at("1/0"));
        QCOMPARE(library.at("1/1").data().toString(), QString("A"));
        QCOMPARE(library.at("1/1/1").data().toString(), QString("A2"));
        QCOMPARE(library.changes.count(), 3);

        // No step out of the parent, and none for top-level items.
        library.model.moveNodeUp(library.at("1/1"));
        // Moving A up from row 1 worked and is the fourth change. The five calls that follow have
        // to leave the count at 4.
        QCOMPARE(library.at("1/0").data().toString(), QString("A"));
        library.model.moveNodeUp(library.at("1/0"));
        library.model.moveNodeDown(library.at("1/2"));
        // Both top-level folders have a neighbour to swap with here, so it is their level and not
        // a missing row that stops them. Much of the model depends on row 1 being the custom part.
        library.model.moveNodeDown(library.at("0"));
        library.model.moveNodeUp(library.at("1"));
        library.model.moveNodeUp(QModelIndex());
        QCOMPARE(library.changes.count(), 4);
        QVERIFY(isConsistent(library.tree));
    }

    void foldersAreAddedToFoldersOnly()
    {
        Library library(buildSampleTree);
        library.model.addCategory(library.at("1/2"), "Inner");
        QCOMPARE(library.at("1/2/0").data().toString(), QString("Inner"));
        QCOMPARE(library.changes.count(), 1);
        library.model.addCategory(library.at("1/1"), "Under a range");
        library.model.addCategory(QModelIndex(), "Top");
        QCOMPARE(library.changes.count(), 1);
        // Eleven nodes plus the one folder that was accepted. Groups are counted as nodes although
        // the model shows no rows for them.
        QCOMPARE(library.tree.GetNodeCount(), 12u);
    }

    void removingANodeTakesItsSubtree()
    {
        Library library(buildSampleTree);
        library.model.removeTreeNode(library.at("1/1"));
        // Value and Bluff go with Solo, and B moves up from row 2 to row 1.
        QCOMPARE(library.shape(), std::string("Predefined Patterns:folder{Pairs:sub:-:22+, Kept:folder}; "
                                              "Custom Ranges:folder{A:folder{A1:sub:-:AA, A2:sub:-:KK}, B:folder}"));
        QCOMPARE(library.changes.count(), 1);
        library.model.removeTreeNode(QModelIndex());
        QCOMPARE(library.changes.count(), 1);
        QVERIFY(isConsistent(library.tree));
    }

    void overwritingARangeDropsItsGroups()
    {
        Library library(buildSampleTree);
        QSignalSpy changed(&library.model, &QAbstractItemModel::dataChanged);
        Range::HandRange selection;
        TreeTest::setText(selection, "JJ,AQo");
        library.model.overwriteTreeRange(selection, library.at("1/1"));
        // The selection replaces the text of the range and both groups disappear, while the name
        // Solo stays.
        QCOMPARE(TreeTest::describeShape(library.tree, *library.nodeAt("1/1")), std::string("Solo:sub:-:JJ,AQo"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(library.changes.count(), 1);
        QCOMPARE(library.at("1/1").data(Qt::ToolTipRole).toString(), QString("JJ,AQo"));
        QVERIFY(isConsistent(library.tree));
    }

    void overwritingFromANodeCopiesItsGroupsAndKeepsTheName()
    {
        // The source lives in a tree of its own, so the groups have to be copied across trees. Its
        // range is the first node there and has id 0, which is the parent id the group Top is
        // added under.
        Library library(buildSampleTree);
        Range::Tree player;
        Range::TreeRangeNode* full =
            player.AddRange(Range::topLevelParentId, "Full Range", false, RangeColor(), Range::appendPosition);
        TreeTest::setText(full->GetRange(), "TT+");
        TreeTest::setText(player.AddExclusiveRange(0, "Top", 1, true, RangeColor(), Range::appendPosition)->GetRange(),
                          "AA");
        QSignalSpy changed(&library.model, &QAbstractItemModel::dataChanged);
        library.model.overwriteTreeRangeFromNode(full, library.at("1/1"));
        // Solo's former groups are replaced, not merged with the new one, and the source's name
        // "Full Range" is not taken over.
        QCOMPARE(TreeTest::describeShape(library.tree, *library.nodeAt("1/1")),
                 std::string("Solo:sub:-:TT+{Top:block:p0:AA}"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(library.changes.count(), 1);
        QVERIFY(isConsistent(library.tree));
    }

    void newRangesAreNamedByTheUser()
    {
        Library library(buildSampleTree);
        Range::HandRange selection;
        TreeTest::setText(selection, "AKs,AKo");
        Prompter::Script script;
        // Answers are used up in order, so each has to be queued before the call that asks.
        script.answer(QString("Big Slick"));
        library.model.addTreeRange(selection, library.at("1/2"));
        QCOMPARE(QString::fromStdString(TreeTest::describeShape(library.tree, *library.nodeAt("1/2"))),
                 QString("B:folder{Big Slick:sub:-:AKs,AKo}"));
        QCOMPARE(library.changes.count(), 1);
        QCOMPARE(int(script.asked.size()), 1);
        QCOMPARE(script.asked[0].kind, Prompter::Question::Kind::Text);
        QCOMPARE(script.asked[0].title, QString("Name of Range"));
        QCOMPARE(script.asked[0].text, QString("What is the name of the new range?"));

        // Cancelled, or no name: nothing added, the attempt still announced; an empty name is refused with a message.
        script.answer(QVariant());
        library.model.addTreeRange(selection, library.at("1/2"));
        script.answer(QString(""));
        script.answer(QMessageBox::Ok);
        library.model.addTreeRange(selection, library.at("1/2"));
        QCOMPARE(library.model.rowCount(library.at("1/2")), 1);
        // One successful addition, one cancelled and one with an empty name make three
        // announcements, although only one row was added.
        QCOMPARE(library.changes.count(), 3);
        // The first two additions ask one question each. The empty name leads to a second, the
        // message, so the total is 1 + 1 + 2 = 4 and the message is at index 3.
        QCOMPARE(int(script.asked.size()), 4);
        QCOMPARE(script.asked[3].title, QString("Enter Name"));
        QCOMPARE(script.asked[3].text, QString("Please enter a name for the range."));

        // A range or no parent: nothing asked, nothing announced.
        library.model.addTreeRange(selection, library.at("1/1"));
        library.model.addTreeRange(selection, QModelIndex());
        QVERIFY(!library.model.addTreeRangeAt(selection, library.nodeAt("1/1"), library.at("1/1"), 0));
        QCOMPARE(library.changes.count(), 3);
        QVERIFY(script.allAnswered());
    }

    void copiesTakeTheSourceWithItsGroups()
    {
        Library library(buildSampleTree);
        Prompter::Script script;
        script.answer(QString("Solo again"));
        library.model.addTreeCopy(library.nodeAt("1/1"), library.at("1/0"));
        // The copy lands in row 2 of A, behind A1 and A2, and takes its name from the prompt
        // instead of from Solo.
        QCOMPARE(TreeTest::describeShape(library.tree, *library.nodeAt("1/0/2")),
                 std::string("Solo again:sub:-:QQ+,AKs{Value:overwrite:p0:KK+, Bluff:overwrite:p1:AKs}"));
        QCOMPARE(library.changes.count(), 1);

        script.answer(QString("Into a range"));
        QVERIFY(!library.model.addTreeCopyAt(library.nodeAt("1/0/0"), library.nodeAt("1/1"), library.at("1/1"), 0));
        // A folder cannot be the source of a copy, just as a range cannot be its target.
        QVERIFY(!library.model.addTreeCopyAt(library.nodeAt("1/0"), library.nodeAt("1/2"), library.at("1/2"), 0));
        // Drops the answer queued for the refused copies, so the test does not depend on whether
        // they got as far as asking for a name.
        script.answers.clear();
        QVERIFY(isConsistent(library.tree));
    }

    void restoringRecordsRebuildsTheTreeWithoutAnnouncingIt()
    {
        Library library(buildSampleTree);
        const std::string before = library.shape();
        // The records are taken before the removal and describe the whole tree, so they can
        // rebuild the top-level folder that is deleted next.
        const std::vector<Range::TreeNodeRecord> records = library.tree.CreateInternalMemento(Range::wholeTreeId);
        library.model.removeTreeNode(library.at("1"));
        library.changes.clear();

        library.model.restoreTreeFromRecords(records);
        QCOMPARE(library.shape(), before);
        QCOMPARE(library.changes.count(), 0);

        std::vector<Range::TreeNodeRecord> broken = records;
        // The sample tree has only eleven nodes, so a child with id 40 refers to nothing.
        broken[3].childIds.push_back(40);
        QVERIFY_EXCEPTION_THROWN(library.model.restoreTreeFromRecords(broken), Range::Exception::RangeSerializeError);
        // A failed restore has to leave the tree as it was; the records must be checked before the
        // current nodes are given up.
        QCOMPARE(library.shape(), before);

        // An empty record list stands for the default tree, not for an empty one.
        library.model.restoreTreeFromRecords({});
        QCOMPARE(library.model.rowCount(library.at("0")), 11);
        QCOMPARE(library.at("1").data().toString(), QString("Custom Ranges"));
        QCOMPARE(library.changes.count(), 0);
    }
};

// Because the class with Q_OBJECT is defined in a source file, the moc output has to be included
// after it, or its meta-object would be missing at link time.
QTEST_MAIN(HandSelectionTreeModelTest)
#include "HandSelectionTreeModelTest.moc"
