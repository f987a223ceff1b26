#pragma once

#include "Range/RangeColor.h"

#include <QIcon>
#include <QString>

#include <vector>

namespace Range {
class TreeNode;
}

// The entries of an action row's "Create Copy from Group" menu: the player's whole range and every group below it.
struct GroupCopyEntry
{
    QString text;      // "Full Range: ..." or "+" per depth, the name and the range
    QString rangeText; // the uncompressed range the entry copies
    RangeColor color;  // in use only for groups that show a colour
};

// The root and the ranges below it in pre-order. Compressed texts longer than 70 characters are cut and end in "...".
std::vector<GroupCopyEntry> groupCopyEntries(const Range::TreeNode& root);

// The 12 × 12 square an entry with a colour shows; a null icon when the colour is not in use.
QIcon groupCopyIcon(const RangeColor& color);
