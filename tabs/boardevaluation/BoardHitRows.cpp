/*
 * Flattens an evaluated schema into the list of rows a table will show. The groups are walked in
 * order, entries that are folded away or (on request) empty are skipped, and each kept group gets
 * a title row ahead of its entries. Group and entry numbers in a row stay the schema's own, so a
 * row leads back to its source even when rows before it were dropped. No state is kept between
 * calls: a fold or check box change appears only once the rows are worked out again.
 */
#include "tabs/boardevaluation/BoardHitRows.h"

#include "handstrength/HandGroupSchema.h"
#include "handstrength/HandStrengthBits.h"
#include "handstrength/HandStrengthCatalogue.h"

#include <cmath>

namespace BoardHitRows {

namespace {

// Also a search mark: insertArrow looks for these three spaces, alone or right behind a tag's
// closing bracket.
const QString kThreeSpaces = QStringLiteral("&nbsp;&nbsp;&nbsp;");
const QString kIndentStep = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
const QString kCustomSumPrefix = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
// The three check box texts must keep their ending, an image tag followed by exactly the three
// spaces, or insertArrow no longer finds the place behind the box.
const QString kChecked = QStringLiteral("&nbsp;<img src=\":/handStrengthChecked.PNG\" />&nbsp;&nbsp;&nbsp;");
const QString kMixed = QStringLiteral("&nbsp;<img src=\":/handStrengthMixedChecked.PNG\" />&nbsp;&nbsp;&nbsp;");
const QString kUnchecked = QStringLiteral("&nbsp;<img src=\":/handStrengthUnchecked.PNG\" />&nbsp;&nbsp;&nbsp;");

bool isCustomSumKey(const HandStrengthKey& key)
{
    return key.required == handstrength::kCustomSumMarker;
}

// A share that is not a number counts as a hit, as the library's results are read elsewhere.
bool hasHits(const HandGroupSchemaEntry& entry)
{
    // Both shares have to be finite here: 0.2 beside a NaN gives false.
    const float p1 = entry.percentage1();
    const float p2 = entry.percentage2();
    return (p1 != 0 || p2 != 0) && std::isfinite(p1) && std::isfinite(p2);
}

bool isEmptyRow(const HandStrengthGroup& group, std::size_t i, EmptyTest test)
{
    // Read under either test. Showdown drops a row only when this share is not finite, so a share
    // of 0 stays; Hits also drops it when both percentages are 0, while 0 and 0.3 keep it.
    const float share = group.evaluations.categories[i].share1;
    if (test == EmptyTest::Showdown)
        return !std::isfinite(share);
    const HandGroupSchemaEntry& entry = group.entries[i];
    return (entry.percentage1() == 0 && entry.percentage2() == 0) || !std::isfinite(share);
}

std::size_t rowCount(const HandStrengthGroup& group)
{
    // Entries and categories are read with the same index, so the shorter list sets the limit: 5
    // entries and 3 categories give 3 rows.
    return std::min(group.entries.size(), group.evaluations.categories.size());
}

QString checkBoxPrefix(const HandGroupSchema& schema, int group, int entry, const HandStrengthKey& key)
{
    if (isCustomSumKey(key))
        return kCustomSumPrefix;
    // The entry's own membership is tested before its descendants, so the mixed box appears only
    // for an entry outside the sum that has some, but not all, descendants in it.
    if (schema.isInCustomSum(key))
        return kChecked;
    if (schema.hasDescendantInCustomSum(group, entry))
        return schema.areAllDescendantsInCustomSum(group, entry) ? kChecked : kMixed;
    return kUnchecked;
}

} // namespace

QString insertArrow(const QString& text, bool childrenShown)
{
    const QString arrow = childrenShown ? QStringLiteral("<img src=\":treeClose.PNG\">&nbsp;&nbsp;")
                                        : QStringLiteral("<img src=\":treeOpen.PNG\">&nbsp;&nbsp;");
    const QString behindCheckBox = QLatin1Char('>') + kThreeSpaces;
    // Without a check box the label starts with the three spaces and the arrow lands at 18, three
    // times the six characters of one space entity. The corner image is followed by a single
    // space, so it cannot pass for a check box.
    int at = text.indexOf(behindCheckBox);
    if (at >= 0)
        at += behindCheckBox.size();
    else if ((at = text.indexOf(kThreeSpaces)) >= 0)
        at += kThreeSpaces.size();
    else
        at = 0;
    QString result = text;
    return result.insert(at, arrow);
}

QString labelText(const HandGroupSchema& schema, int group, int entry, bool checkBoxes)
{
    // Neither index is checked; rows passes only entries below rowCount.
    const HandStrengthGroup& g = schema.getGroups()[static_cast<std::size_t>(group)];
    const HandStrengthKey& key = g.evaluations.categories[static_cast<std::size_t>(entry)].key;
    // Names are the user's own: escaped, a "<" in one stays text.
    QString text = QString::fromStdString(getHandStrengthLabel(key)).toHtmlEscaped();
    // At depth 2 an entry without children gets 15 spaces before its corner image and one with
    // children 10, as the fold arrow added last pushes its text right.
    const int depth = g.getDepth(entry);
    const bool children = g.hasChildren(entry);
    if (depth > 0)
        text = kIndentStep.repeated(depth) + (children ? QString() : kIndentStep) +
               QStringLiteral("<img src=\":/roundCorner.PNG\" />&nbsp;") + text;
    // The prefix must be in place before insertArrow searches for it.
    text.prepend(checkBoxes ? checkBoxPrefix(schema, group, entry, key) : kThreeSpaces);
    if (children)
        text = insertArrow(text, g.areChildrenShown(entry));
    return text;
}

std::vector<Row> rows(const HandGroupSchema& schema, const Options& options)
{
    std::vector<Row> result;
    const auto& groups = schema.getGroups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const HandStrengthGroup& group = groups[g];
        if (!options.checkBoxes && HandGroupSchema::isCustomSumGroup(group))
            continue;
        const int groupIndex = static_cast<int>(g);
        // Gathered apart from the result because the title precedes them, yet whether the group
        // stays is known only afterwards. A title can stand alone when the hits lie in entries
        // that are not shown.
        std::vector<Row> entries;
        for (std::size_t i = 0; i < rowCount(group); ++i) {
            const int entry = static_cast<int>(i);
            if (!group.isShown(entry) || (options.removeEmpty && isEmptyRow(group, i, options.emptyTest)))
                continue;
            entries.push_back({groupIndex, entry, labelText(schema, groupIndex, entry, options.checkBoxes),
                               group.getDepth(entry) > 0});
        }
        if (options.removeEmpty) {
            // The hit tables keep a group when any of its entries hit, shown or folded; the win table keeps one
            // when it has a row to show.
            const bool keep = options.emptyTest == EmptyTest::Hits
                                  ? std::any_of(group.entries.begin(), group.entries.end(), hasHits)
                                  : !entries.empty();
            if (!keep)
                continue;
        }
        result.push_back({groupIndex, -1, QString::fromStdString(group.name), false});
        result.insert(result.end(), entries.begin(), entries.end());
    }
    return result;
}

} // namespace BoardHitRows
