/*
 * Turns a range tree into menu entries, each with a short text to show and the full range text to
 * copy. The tree walk decides the order, and a node's depth decides its prefix and whether it has
 * a colour; the icon is drawn separately from that colour.
 */
#include "evfe/widgets/GroupCopyEntries.h"

#include "input/grid/RangeGradient.h"

#include "Range/text/RangeTextReader.h"
#include "Range/tree/Tree.h"
#include "Range/tree/TreeRangeNode.h"

#include <QPainter>
#include <QPixmap>

namespace {
constexpr int shownCharacters = 70;
constexpr int iconSize = 12;

// The cut is for display alone: 80 characters become the first 70 plus "...", while the entry's
// rangeText stays whole.
QString shownRange(const Range::HandRange& range)
{
    const QString text = QString::fromStdString(HandRangeStringReader(&range).ToSortedString());
    return text.size() > shownCharacters ? text.left(shownCharacters) + "..." : text;
}
} // namespace

std::vector<GroupCopyEntry> groupCopyEntries(const Range::TreeNode& root)
{
    std::vector<GroupCopyEntry> entries;
    const Range::Tree& tree = root.GetTree();
    for (const auto& [id, depth] : tree.GetSubtreeWithDepths(&root)) {
        const Range::TreeNode* node = tree.GetNode(id);
        // This check is what makes the cast below valid; other nodes give no entry.
        if (!node->IsRange())
            continue;
        const auto& rangeNode = static_cast<const Range::TreeRangeNode&>(*node);
        GroupCopyEntry entry;
        entry.rangeText = QString::fromStdString(HandRangeStringReader(&rangeNode.GetRange()).ToString());
        if (depth == 0) {
            // Depth 0 is the root. It shows neither name nor colour, so its colour stays at the
            // default.
            entry.text = "Full Range: " + shownRange(rangeNode.GetRange());
        } else {
            // A group named "Sets" at depth 2 reads "++ Sets: " and then its range.
            entry.text = QString(static_cast<int>(depth), '+') + ' ' + QString::fromStdString(rangeNode.GetName()) +
                         ": " + shownRange(rangeNode.GetRange());
            entry.color = rangeNode.GetColor();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

QIcon groupCopyIcon(const RangeColor& color)
{
    if (!color.usesColor)
        return QIcon();
    QPixmap square(iconSize, iconSize);
    // A new pixmap has undefined contents, so it is cleared before a gradient that may be
    // translucent is drawn.
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Utils::UI::createRangeGradient(color, iconSize, iconSize));
    painter.drawRect(0, 0, iconSize, iconSize);
    // The painter must let go of the pixmap before the icon is made from it.
    painter.end();
    return QIcon(square);
}
