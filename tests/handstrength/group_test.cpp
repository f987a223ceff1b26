/*
 * Checks the tree of hand strength rows in a group and the schema data that holds such groups.
 * Rows lie in one flat list and point to their parent by index, so a parent has to be added before
 * its children. On the small tree from pairTree the tests fold and unfold rows, compute shares
 * from hit counts and repair bad parent indices. The schema tests cover renaming a group and which
 * fields count when two schemas are compared.
 */
#include "handstrength/HandStrengthBits.h"
#include "handstrength/HandStrengthGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

using handstrength::flagBits;

namespace {

HandStrengthKey key(std::initializer_list<int> bits) { return HandStrengthKey(flagBits(bits), 0); }

// Sets the child and parent keys alone; addEntry later turns the parent key into the index of a
// row already in the group.
HandStrengthDetailDefinition under(const HandStrengthKey& child, const HandStrengthKey& parent)
{
    HandStrengthDetailDefinition definition;
    definition.key = child;
    definition.parentKey = parent;
    return definition;
}

// Pair > Top Pair > Top Kicker, and Pair > Overpair.
HandStrengthGroup pairTree()
{
    HandStrengthGroup group;
    // A parent key with both masks zero makes the row top level; the name in that key plays no
    // part.
    group.addEntry(under(key({7}), HandStrengthKey(0, 0, "ignored name")));
    group.addEntry(under(key({7, 9}), key({7})));
    group.addEntry(under(key({7, 9, 18}), key({7, 9})));
    group.addEntry(under(key({7, 15}), key({7})));
    return group;
}

TEST(Group, AddEntryBuildsTheTree)
{
    const HandStrengthGroup group = pairTree();
    ASSERT_EQ(group.entries.size(), 4u);
    EXPECT_EQ(group.entries[0].parentIndex, -1);
    EXPECT_TRUE(group.entries[0].shown);
    EXPECT_EQ(group.entries[2].parentIndex, 1);
    // Top-level rows start shown and deeper ones hidden, so a new tree appears folded.
    EXPECT_FALSE(group.entries[2].shown);
    EXPECT_EQ(group.getDepth(0), 0);
    EXPECT_EQ(group.getDepth(2), 2);
    EXPECT_TRUE(group.hasChildren(1));
    EXPECT_FALSE(group.hasChildren(3));
    EXPECT_FALSE(group.areChildrenShown(3));

    HandStrengthGroup copy = group;
    // No row has the key {6}, so addEntry throws a std::string, and the row count must still be 4
    // afterwards.
    EXPECT_THROW(copy.addEntry(under(key({5}), key({6}))), std::string);
    EXPECT_EQ(copy.entries.size(), 4u);

    // With two rows of the parent key, the first one is the parent.
    copy.addEntry(under(key({7}), key({7})));
    copy.addEntry(under(key({7, 10}), key({7})));
    EXPECT_EQ(copy.entries.back().parentIndex, 0);
}

TEST(Group, FoldingHidesTheSubtreeAndUnfoldingShowsOnlyChildren)
{
    HandStrengthGroup group = pairTree();
    // Row 0 is unfolded first and then its child row 1, which brings row 2 at depth 2 into view
    // before the fold is tried.
    group.toggleChildren(0);
    group.toggleChildren(1);
    EXPECT_TRUE(group.isShown(1));
    EXPECT_TRUE(group.isShown(2));
    group.toggleChildren(0);
    EXPECT_FALSE(group.isShown(1));
    EXPECT_FALSE(group.isShown(2));
    EXPECT_FALSE(group.isShown(3));
    // The unfolded state of row 1 is not remembered over the fold: row 2 stays hidden although it
    // was shown before.
    group.toggleChildren(0);
    EXPECT_TRUE(group.isShown(1));
    EXPECT_FALSE(group.isShown(2));
    EXPECT_TRUE(group.areChildrenShown(0));
}

TEST(Group, SharesAreRelativeToTheParentOrTheTotal)
{
    HandStrengthGroup group = pairTree();
    DetailHandEvaluations result;
    result.total = 400;
    for (const auto& entry : group.entries)
        result.categories.emplace_back(entry.key);
    result.categories[0].hits1 = 200;
    result.categories[1].hits1 = 50;
    result.categories[2].hits1 = 0;
    result.categories[3].hits1 = 10;
    result.categories[3].hits2 = 5;
    for (const auto& d : result.categories)
        group.setHits(d.key, d.hits1, d.hits2);

    // With false a child is divided by its parent and a top-level row by the total: row 0 gives
    // 200 / 400 = 0.5 and row 1 gives 50 / 200 = 0.25.
    group.updateShares(result, false);
    EXPECT_FLOAT_EQ(group.entries[0].share1, 0.5f);
    EXPECT_FLOAT_EQ(group.entries[1].share1, 0.25f);
    EXPECT_EQ(group.entries[2].share1, 0.0f);
    // The parent has no hands of player 2: no share, never infinity.
    EXPECT_EQ(group.entries[3].share2, 0.0f);

    // With true the total is the divisor for nested rows too, so row 1 now gives 50 / 400 = 0.125.
    group.updateShares(result, true);
    EXPECT_FLOAT_EQ(group.entries[1].share1, 50.0f / 400.0f);

    // With a total of 0 each share must come out as 0, where a plain division would give infinity
    // or NaN.
    result.total = 0;
    for (auto& d : result.categories)
        d.hits1 = d.hits2 = 0;
    group.updateShares(result, true);
    for (const auto& entry : group.entries)
        EXPECT_EQ(entry.share1, 0.0f);
}

TEST(Group, StoredRowsWithBadParentsBecomeTopLevel)
{
    HandStrengthGroup group = pairTree();
    // A usable parent index is -1 or lower than the row's own index. The three rows break this in
    // different ways: a row that is its own parent, a parent that comes later, and an index beyond
    // the four rows.
    group.entries[1].parentIndex = 1; // itself
    group.entries[2].parentIndex = 3; // a later row
    group.entries[3].parentIndex = 99;
    // Even unrepaired, the depth walk ends.
    EXPECT_EQ(group.getDepth(1), 0);
    EXPECT_EQ(group.getDepth(2), 0);
    // The repair turns each bad index into -1 and leaves row 0, which was already top level, as it
    // is.
    group.repairParentIndices();
    EXPECT_EQ(group.entries[1].parentIndex, -1);
    EXPECT_EQ(group.entries[2].parentIndex, -1);
    EXPECT_EQ(group.entries[3].parentIndex, -1);
    EXPECT_EQ(group.entries[0].parentIndex, -1);
}

TEST(SchemaData, RenamesTheFirstGroupOfThatName)
{
    HandGroupSchemaData data{"Mine", {pairTree(), pairTree()}};
    data.groups[0].name = "A";
    data.groups[1].name = "A";
    data.renameGroup("A", "B");
    EXPECT_EQ(data.groups[0].name, "B");
    EXPECT_EQ(data.groups[1].name, "A");
    // A name that no group has changes nothing, and the call does not fail.
    data.renameGroup("missing", "C");
    EXPECT_EQ(data.groups[1].name, "A");
}

// What the stored form keeps decides equality; a table of one change each.
TEST(SchemaData, EqualWhenTheStoredFormIsEqual)
{
    const HandGroupSchemaData original{"Mine", {pairTree()}};
    HandGroupSchemaData evaluated = original;
    // Hits, shares and evaluation totals are results computed from the schema, so they must not
    // make two schemas differ.
    evaluated.groups[0].setHits(key({7}), 5, 6);
    evaluated.groups[0].entries[1].share1 = 0.5f;
    evaluated.groups[0].evaluations.total = 12;
    EXPECT_EQ(evaluated, original);

    // Each change is applied to a fresh copy of the original, so a failure points to one field,
    // named by the text beside it. The key name counts in this comparison, although the equality
    // of HandStrengthKey itself looks at the masks alone.
    const std::vector<std::pair<const char*, std::function<void(HandGroupSchemaData&)>>> changes = {
        {"schema name", [](HandGroupSchemaData& d) { d.name = "Other"; }},
        {"group name", [](HandGroupSchemaData& d) { d.groups[0].name = "G"; }},
        {"key mask", [](HandGroupSchemaData& d) { d.groups[0].entries[2].key.excluded = 1; }},
        {"key name", [](HandGroupSchemaData& d) { d.groups[0].entries[2].key.name = "Mine"; }},
        {"parent", [](HandGroupSchemaData& d) { d.groups[0].entries[3].parentIndex = 1; }},
        {"shown flag", [](HandGroupSchemaData& d) { d.groups[0].entries[3].shown = true; }},
        {"row removed", [](HandGroupSchemaData& d) { d.groups[0].entries.pop_back(); }},
        {"group added", [](HandGroupSchemaData& d) { d.groups.push_back(HandStrengthGroup()); }},
    };
    for (const auto& change : changes) {
        HandGroupSchemaData changed = original;
        change.second(changed);
        EXPECT_NE(changed, original) << change.first;
    }
}

} // namespace
