#pragma once
// The saved-range library under test (the describing helpers of the range tree tests are shared, their GoogleTest
// checks are not used here): a tree, its model and Qt's model tester, which checks the model after every
// signal for as long as the library lives.

#include "input/library/HandSelectionTreeModel.h"

#include "Range/TreeTestSupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>

#include <functional>
#include <string>

struct Library
{
    // The default tree, or the tree that build makes (through the range model, before the model sees it).
    explicit Library(const std::function<void(Range::Tree&)>& build = {}) : built(build && (build(tree), true))
    {
        if (!built) {
            model.createDefaultTree();
        }
    }

    // The item at a path of rows such as "1/0/2"; the root for "".
    QModelIndex at(const QString& path) const
    {
        QModelIndex index;
        for (const QString& row : path.split('/', Qt::SkipEmptyParts)) {
            index = model.index(row.toInt(), 0, index);
        }
        return index;
    }
    Range::TreeNode* nodeAt(const QString& path) const { return at(path).data(Qt::UserRole).value<Range::TreeNode*>(); }
    std::string shape() const { return TreeTest::describeShape(tree); }

    Range::Tree tree;
    bool built;
    HandSelectionTreeModel model{nullptr, &tree};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QSignalSpy changes{&model, &HandSelectionTreeModel::changeOccured};
};

// Whether parents and children agree, ids are in range and every range holds its 169 classes (throws otherwise).
inline bool isConsistent(const Range::Tree& tree)
{
    Range::checkTreeNodeRecords(tree.CreateInternalMemento(Range::wholeTreeId));
    return true;
}

// "Predefined Patterns" with a folder "Kept" after its ranges; "Custom Ranges" with a folder "A" holding two ranges,
// a range "Solo" holding two groups, and an empty folder "B".
inline void buildSampleTree(Range::Tree& tree)
{
    tree.AddFolder(Range::topLevelParentId, "Predefined Patterns", Range::appendPosition);                   // 0
    tree.AddRange(0, "Pairs", false, RangeColor(), Range::appendPosition);                                   // 1
    tree.AddFolder(0, "Kept", Range::appendPosition);                                                        // 2
    tree.AddFolder(Range::topLevelParentId, "Custom Ranges", Range::appendPosition);                         // 3
    tree.AddFolder(3, "A", Range::appendPosition);                                                           // 4
    TreeTest::setText(tree.AddRange(4, "A1", false, RangeColor(), Range::appendPosition)->GetRange(), "AA"); // 5
    TreeTest::setText(tree.AddRange(4, "A2", false, RangeColor(), Range::appendPosition)->GetRange(), "KK"); // 6
    Range::TreeRangeNode* solo = tree.AddRange(3, "Solo", false, RangeColor(), Range::appendPosition);       // 7
    TreeTest::setText(solo->GetRange(), "QQ+,AKs");
    Range::TreeRangeNode* value = tree.AddExclusiveRange(7, "Value", 0, true, RangeColor(), Range::appendPosition);
    TreeTest::setText(value->GetRange(), "KK+");
    Range::TreeRangeNode* bluff = tree.AddExclusiveRange(7, "Bluff", 0, true, RangeColor(), Range::appendPosition);
    TreeTest::setText(bluff->GetRange(), "AKs");
    tree.AddFolder(3, "B", Range::appendPosition); // 10
    TreeTest::setText(static_cast<Range::TreeRangeNode*>(tree.GetNode(1))->GetRange(), "22+");
}
