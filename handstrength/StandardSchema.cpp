/*
 * Builds the built-in schema's groups from tables of rows, each holding a depth, required flag
 * bits and excluded flag bits. The group functions list their rows in tree order, partly through
 * helpers that return whole blocks of rows, and groupFromRows turns order and depth into parent
 * links. Row order is therefore part of the data: moving a row can give it, or the rows after it,
 * another parent.
 */
#include "handstrength/StandardSchema.h"

#include "handstrength/HandStrengthBits.h"

#include <initializer_list>

using handstrength::flagBits;

const char* const kStandardSchemaName = "Standard";

namespace {

// One row: its depth in the group's tree, its key and, rarely, its own name. A row's parent is the last row
// one level up.
struct Row
{
    int depth;
    std::uint64_t required;
    std::uint64_t excluded = 0;
    const char* name = "";
};

const std::uint64_t kFlushDrawGrades = flagBits({31, 32, 33, 34, 35});
const std::uint64_t kKickers = flagBits({18, 19, 20});

// "Using ... Holecards" with its five nut grades and the rest, for a flush or backdoor flush draw.
std::vector<Row> flushDrawRows(std::uint64_t base)
{
    // These rows start at depth 1, so the caller must add the depth-0 row for the same base just
    // before them.
    std::vector<Row> rows;
    for (int holeCardBit : {54, 21}) {
        const std::uint64_t using_ = base | flagBits({holeCardBit});
        rows.push_back({1, using_});
        for (int grade = 31; grade <= 35; ++grade)
            rows.push_back({2, using_ | flagBits({grade})});
        // Requires the same bits as its parent row but excludes the five grades, so it takes what
        // the grade rows above leave over.
        rows.push_back({2, using_, kFlushDrawGrades});
    }
    return rows;
}

std::vector<Row> kickerRows(std::uint64_t base)
{
    // All four rows are at depth 2 and need their depth-1 parent directly before them. The last
    // one is the rest: the base without any of the three kicker bits.
    return {{2, base | flagBits({18})},
            {2, base | flagBits({19})},
            {2, base | flagBits({20})},
            {2, base, kKickers}};
}

HandStrengthGroup groupFromRows(const char* name, const std::vector<Row>& rows, std::uint64_t commonExcluded = 0)
{
    HandStrengthGroup group;
    group.name = name;
    std::vector<HandStrengthKey> parents;
    for (const Row& row : rows) {
        // The common exclusions go into the key before it is kept as a parent, so a child's
        // parentKey equals the key its parent was stored under.
        const HandStrengthKey key(row.required, row.excluded | commonExcluded, row.name);
        // Cuts the path back to the ancestors of this row. After rows of depth 0, 1 and 2 the path
        // is A, B, C; a next row of depth 1 shortens it to A, takes A as parent and is then
        // pushed, giving A, D. A row that skipped a level would get the zero key as its parent.
        parents.resize(static_cast<std::size_t>(row.depth), HandStrengthKey(0, 0));
        HandStrengthDetailDefinition definition;
        definition.key = key;
        definition.parentKey = parents.empty() ? HandStrengthKey(0, 0) : parents.back();
        group.addEntry(definition);
        group.evaluations.categories.emplace_back(key);
        parents.push_back(key);
    }
    return group;
}

void append(std::vector<Row>& rows, const std::vector<Row>& more) { rows.insert(rows.end(), more.begin(), more.end()); }

HandStrengthGroup madeHands()
{
    std::vector<Row> r = {{0, flagBits({0})}, {0, flagBits({1})}, {0, flagBits({2})}, {0, flagBits({3})}};
    for (int grade = 9; grade <= 14; ++grade)
        r.push_back({1, flagBits({3, grade})});
    // Excludes exactly the bits 9 to 14 that the loop above gives rows of their own; a change to
    // the loop's range must be repeated here.
    r.push_back({1, flagBits({3}), flagBits({9, 10, 11, 12, 13, 14})});
    r.push_back({0, flagBits({4})});
    r.push_back({0, flagBits({5})});
    r.push_back({1, flagBits({5, 16})});
    r.push_back({1, flagBits({5, 17})});
    append(r, kickerRows(flagBits({5, 17})));
    r.push_back({0, flagBits({6})});
    r.push_back({1, flagBits({6, 22})});
    r.push_back({2, flagBits({6, 15, 22})});
    r.push_back({2, flagBits({6, 22, 23})});
    r.push_back({2, flagBits({6, 22, 24})});
    r.push_back({1, flagBits({6, 16})});
    for (int grade : {9, 10, 11})
        r.push_back({2, flagBits({6, grade, 16})});
    r.push_back({2, flagBits({6, 16}), flagBits({9, 10, 11})});
    r.push_back({1, flagBits({6, 17})});
    for (int grade : {9, 10, 11})
        r.push_back({2, flagBits({6, grade, 17})});
    r.push_back({1, flagBits({6, 14})});
    r.push_back({0, flagBits({7})});
    r.push_back({1, flagBits({7, 15})});
    const int pocketPairBetween[] = {51, 52, 53};
    for (int i = 0; i < 3; ++i) {
        const std::uint64_t grade = flagBits({7, 9 + i});
        // For i = 1 this adds {7, 10}, then its four kicker rows, then {7, 52}. The kicker rows
        // must come before the {7, 52} row, or they would become its children.
        r.push_back({1, grade});
        append(r, kickerRows(grade));
        r.push_back({1, flagBits({7, pocketPairBetween[i]})});
    }
    // The excluded bits are those of all the other depth-1 rows under {7}, including the {7, 14}
    // row that follows.
    r.push_back({1, flagBits({7}), flagBits({9, 10, 11, 14, 15, 51, 52, 53})});
    r.push_back({1, flagBits({7, 14})});
    r.push_back({0, flagBits({8})});
    return groupFromRows("Made Hands", r);
}

HandStrengthGroup draws()
{
    // The plain {26} row stands last because the flush draw rows appended next take it as their
    // parent.
    std::vector<Row> r = {{0, flagBits({26, 27})}, {0, flagBits({26, 28})}, {0, flagBits({26})}};
    append(r, flushDrawRows(flagBits({26})));
    for (int straightDraw : {27, 28}) {
        r.push_back({0, flagBits({straightDraw})});
        r.push_back({1, flagBits({straightDraw, 56})});
        r.push_back({1, flagBits({straightDraw, 55})});
    }
    r.push_back({0, flagBits({46})});
    r.push_back({1, flagBits({46, 49})});
    r.push_back({1, flagBits({46}), flagBits({49})});
    r.push_back({0, flagBits({29})});
    append(r, flushDrawRows(flagBits({29})));
    r.push_back({0, flagBits({30})});
    for (int holeCardBit : {56, 55}) {
        r.push_back({1, flagBits({30, holeCardBit})});
        for (int shape = 36; shape <= 39; ++shape)
            r.push_back({2, flagBits({30, shape, holeCardBit})});
    }
    // The mask is added to every row's own exclusions, so the {46} row that excludes 49 ends up
    // excluding both.
    return groupFromRows("Draws (excluding made hands)", r, handstrength::kMadeWithHoleCards);
}

HandStrengthGroup combodraws()
{
    // Splits a parent in two: {7, 26} gets one child that requires bit 31 and one that excludes
    // it, so the children don't overlap and together cover the parent.
    const std::uint64_t nut = flagBits({31});
    std::vector<Row> r;
    for (int made : {7, 6}) {
        r.push_back({0, flagBits({made, 26})});
        r.push_back({1, flagBits({made, 26, 31})});
        r.push_back({1, flagBits({made, 26}), nut});
        r.push_back({0, flagBits({made, 27})});
        r.push_back({0, flagBits({made, 28})});
    }
    r.push_back({0, flagBits({26, 46})});
    r.push_back({1, flagBits({26, 31, 46})});
    r.push_back({1, flagBits({26, 46}), nut});
    r.push_back({0, flagBits({27, 46})});
    r.push_back({0, flagBits({28, 46})});
    r.push_back({0, flagBits({29, 30, 46})});
    // The 0 fills the excluded mask so that the text lands in the name field.
    r.push_back({1, flagBits({29, 30, 31, 46}), 0, "With Flushdraw to Nuts"});
    r.push_back({1, flagBits({29, 30, 46}), nut});
    return groupFromRows("Combodraws", r);
}

} // namespace

std::vector<HandStrengthGroup> buildStandardSchemaGroups()
{
    return {groupFromRows(handstrength::kCustomSumGroupName, {{0, handstrength::kCustomSumMarker}}), madeHands(), draws(), combodraws()};
}
