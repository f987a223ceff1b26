#pragma once
// The older QDataStream form of the saved-range library, read only: files whose first non-blank character is not
// "<", and the settings key "HandSelectionTreeWithGroups".
//
// The stream is a run of QByteArray blocks to its end, one per top-level folder. A block holds the folder's name
// (QString) and two ignored bools, then entries to its end:
//   QString kind ("item" for a range, anything else for a folder), qint32 parent (0 for the block's folder, k for
//   the block's k-th entry), QString name; a folder goes on with two ignored bools; a range with its expanded text
//   (QString), qint32 group count m and m group records: QString name, QString text, qint32 parent group (-1 for the
//   range itself, else the number from 0 of another record of the same range).
//
// The readers add to a tree and throw Range::Exception::RangeSerializeError on data they cannot read (cut short,
// counts the data cannot hold, a parent that is not an earlier folder of the block, nesting beyond
// Range::maxTreeDepth); the tree is then left half-filled, so callers read into a spare tree.

#include "Range/tree/Tree.h"

#include <QDataStream>

// Every block of the stream at top level.
void readLegacyTree(QDataStream& in, Range::Tree& tree);
// One block: its folder under parent (at top level for null), then its entries.
void readLegacyFolder(QDataStream& block, Range::Tree& tree, Range::TreeNode* parent);
// A range's text and groups. Groups are created breadth first from the range down, each an exclusive range in
// overwrite mode with the first palette colour free in its family, or without colour when none is free; records
// that cannot be reached from the range are skipped.
void readLegacyRange(QDataStream& block, Range::TreeRangeNode& range);
