/*
 * Checks which rows the board hit list shows and which HTML text each label carries. Every
 * parameterised case gets a fresh schema, lets its setUp change folds, ticks, shares or names, and
 * compares the result of rows or labelText with a list or string written by hand. Folds decide
 * which entries are visible, the empty test can then drop rows and titles, and ticks, folds and
 * depth shape the label. The last test joins both halves by comparing the text inside the rows
 * with labelText.
 */
#include "tabs/boardevaluation/BoardHitRows.h"

#include "RuleSchema.h"
#include "support/TestName.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace RuleSchema;

namespace {

const float nan = std::numeric_limits<float>::quiet_NaN();
const float infinity = std::numeric_limits<float>::infinity();

// Rows as "#Title" and entry names, a sub-entry marked with ">".
std::vector<std::string> rowNames(HandGroupSchema& schema, const BoardHitRows::Options& options)
{
    std::vector<std::string> names;
    for (const auto& row : BoardHitRows::rows(schema, options)) {
        // Entries are named from the schema key instead of row.text, so a change in the label
        // markup does not disturb the row cases. A title uses its own text.
        if (row.isTitle())
            names.push_back("#" + row.text.toStdString());
        else
            names.push_back((row.subelement ? ">" : "") + key(schema, row.group, row.entry).name);
    }
    return names;
}

// These calls toggle, so they unfold only a schema whose rows are still folded, as make() returns
// it; running this twice would fold them again.
void unfoldAll(HandGroupSchema& schema)
{
    schema.toggleChildren(kMadeGroup, Pair);
    schema.toggleChildren(kMadeGroup, TopPair);
    schema.toggleChildren(kMadeGroup, TopKicker);
    schema.toggleChildren(kDrawsGroup, Flushdraw);
}

struct RowCase
{
    std::string description;
    // Runs on the fresh schema before the rows are read. A case without changes passes the no-op
    // below, because calling an empty std::function throws.
    std::function<void(HandGroupSchema&)> setUp;
    bool checkBoxes;
    bool removeEmpty;
    // Matters once removeEmpty is set; with it off, the cases keep every visible row under either
    // test.
    BoardHitRows::EmptyTest test;
    std::vector<std::string> expected;
};

// gtest finds this operator through argument-dependent lookup, so it has to stay in the namespace
// of RowCase. Without it a failure would print the case as raw bytes.
std::ostream& operator<<(std::ostream& out, const RowCase& c)
{
    return out << c.description;
}

class Rows : public testing::TestWithParam<RowCase>
{
};

TEST_P(Rows, ShowsTheseRows)
{
    const RowCase& c = GetParam();
    auto schema = make();
    c.setUp(*schema);
    // The braces fill Options by position, so this order must match the order of its members.
    EXPECT_EQ(rowNames(*schema, {c.checkBoxes, c.removeEmpty, c.test}), c.expected);
}

// The two tests treat titles differently: under Hits a folded row's hits still keep the title of
// its group, under Showdown only the visible rows count.
const auto kHits = BoardHitRows::EmptyTest::Hits;
const auto kShowdown = BoardHitRows::EmptyTest::Showdown;
const auto nothing = [](HandGroupSchema&) {};

// The descriptions become test names through testName, and gtest needs names to be unique within a
// suite, so no two cases may share one. A fresh schema has no hits: with removal on, only what
// setUp gives a share can remain, and the custom-sum group disappears even with check boxes on.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rows,
    testing::Values(RowCase{"option off: every group and every top row, also without hits",
                            nothing,
                            true,
                            false,
                            kHits,
                            {"#Custom Sum", "Custom Sum", "#Made", "Pair", "Twopair", "#Draws", "Flushdraw"}},
                    RowCase{"without check boxes the custom-sum group is left out",
                            nothing,
                            false,
                            false,
                            kHits,
                            {"#Made", "Pair", "Twopair", "#Draws", "Flushdraw"}},
                    RowCase{"unfolded rows follow their parents as sub-entries",
                            unfoldAll,
                            true,
                            false,
                            kHits,
                            {"#Custom Sum", "Custom Sum", "#Made", "Pair", ">Top Pair", ">Top Kicker", ">Weak Kicker",
                             ">Overpair", "Twopair", "#Draws", "Flushdraw", ">Nut Flushdraw"}},
                    RowCase{"folding a parent hides everything below it",
                            [](HandGroupSchema& s) {
                                // Unfolding everything first leaves Top Pair and Top Kicker
                                // unfolded when Pair is toggled back. They are hidden all the
                                // same, because a row shows only while each of its ancestors is
                                // unfolded; Nut Flushdraw hangs below another parent and stays.
                                unfoldAll(s);
                                s.toggleChildren(kMadeGroup, Pair);
                            },
                            true,
                            false,
                            kHits,
                            {"#Custom Sum", "Custom Sum", "#Made", "Pair", "Twopair", "#Draws", "Flushdraw",
                             ">Nut Flushdraw"}},
                    RowCase{"option on: rows and groups without hits are left out, titles included",
                            [](HandGroupSchema& s) { setHitShares(s, kMadeGroup, Pair, 0.5f, 0); },
                            true,
                            true,
                            kHits,
                            {"#Made", "Pair"}},
                    RowCase{"option on: player 2's hits alone keep a row",
                            [](HandGroupSchema& s) { setHitShares(s, kDrawsGroup, Flushdraw, 0, 0.25f); },
                            true,
                            true,
                            kHits,
                            {"#Draws", "Flushdraw"}},
                    RowCase{"option on: hits of a folded row keep its group's title",
                            [](HandGroupSchema& s) { setHitShares(s, kMadeGroup, Overpair, 1, 0); },
                            true,
                            true,
                            kHits,
                            {"#Made"}},
                    RowCase{"option on: a group whose only hit is not finite is left out",
                            [](HandGroupSchema& s) { setHitShares(s, kMadeGroup, Twopair, 0.5f, infinity); },
                            true,
                            true,
                            kHits,
                            {}},
                    RowCase{"option on: a share that is not a number keeps its row, not its group",
                            [](HandGroupSchema& s) {
                                // A NaN share does not make the row empty, so Pair stays in the
                                // list, but it cannot keep the title.
                                setHitShares(s, kMadeGroup, Pair, nan, 0);
                                // This finite hit is what keeps the Made group, and with it the
                                // Pair row above.
                                setHitShares(s, kMadeGroup, Twopair, 0.5f, 0);
                            },
                            true,
                            true,
                            kHits,
                            {"#Made", "Pair", "Twopair"}},
                    RowCase{"showdown, option on: rows without a showdown and their empty groups are left out",
                            [](HandGroupSchema& s) {
                                // Has to come before the assignment, so that Twopair is the one
                                // row left with a showdown.
                                clearShowdowns(s);
                                // A share of 0 is still a result, so the row stays; an empty row
                                // is one without a showdown, not one with a share of zero.
                                detail(s, kMadeGroup, Twopair).share1 = 0;
                            },
                            false,
                            true,
                            kShowdown,
                            {"#Made", "Twopair"}},
                    RowCase{"showdown, option on: the hit shares play no part",
                            [](HandGroupSchema& s) {
                                clearShowdowns(s);
                                // Neither row is given hit shares here, so under the Hits test
                                // both would be dropped.
                                detail(s, kMadeGroup, Pair).share1 = 0.75f;
                                detail(s, kDrawsGroup, Flushdraw).share1 = 0.25f;
                            },
                            false,
                            true,
                            kShowdown,
                            {"#Made", "Pair", "#Draws", "Flushdraw"}},
                    RowCase{"showdown, option on: a folded row's showdown does not keep its group",
                            [](HandGroupSchema& s) {
                                clearShowdowns(s);
                                // Nut Flushdraw is folded away below Flushdraw, which has no
                                // showdown itself. No visible row of the group has a result, so
                                // the title goes too.
                                detail(s, kDrawsGroup, NutFlushdraw).share1 = 0.5f;
                            },
                            false,
                            true,
                            kShowdown,
                            {}},
                    RowCase{"showdown, option off: every shown row, with or without a result",
                            clearShowdowns,
                            false,
                            false,
                            kShowdown,
                            {"#Made", "Pair", "Twopair", "#Draws", "Flushdraw"}}),
    [](const testing::TestParamInfo<RowCase>& info) { return testName(info.param.description); });

// Label texts, written out by hand: check box, arrow, indentation, corner and name.
const std::string nb = "&nbsp;";
// HTML collapses ordinary spaces, so the indentation is made of non-breaking ones.
std::string spaces(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += nb;
    return s;
}
// The labels are compared character by character, so these pieces must match the produced markup
// exactly, including the different tag endings of boxes and arrows.
const std::string unchecked = nb + "<img src=\":/handStrengthUnchecked.PNG\" />" + spaces(3);
const std::string checked = nb + "<img src=\":/handStrengthChecked.PNG\" />" + spaces(3);
const std::string mixed = nb + "<img src=\":/handStrengthMixedChecked.PNG\" />" + spaces(3);
// The picture names what a click will do: an unfolded row shows the close arrow, a folded one the
// open arrow.
const std::string closeArrow = "<img src=\":treeClose.PNG\">" + spaces(2);
const std::string openArrow = "<img src=\":treeOpen.PNG\">" + spaces(2);
const std::string corner = "<img src=\":/roundCorner.PNG\" />" + nb;

struct LabelCase
{
    std::string description;
    std::function<void(HandGroupSchema&)> setUp;
    int group;
    int entry;
    bool checkBoxes;
    std::string expected;
};

// Serves gtest's failure output in the same way as the operator for RowCase.
std::ostream& operator<<(std::ostream& out, const LabelCase& c)
{
    return out << c.description;
}

class Labels : public testing::TestWithParam<LabelCase>
{
};

TEST_P(Labels, ReadsAsWrittenByHand)
{
    const LabelCase& c = GetParam();
    auto schema = make();
    c.setUp(*schema);
    EXPECT_EQ(BoardHitRows::labelText(*schema, c.group, c.entry, c.checkBoxes).toStdString(), c.expected);
}

// Copies the rows into a vector, because the array behind an initializer_list is gone by the time
// the returned function runs. It ticks rows of the Made group only.
const auto tick = [](std::initializer_list<int> rows) {
    return [made = std::vector<int>(rows)](HandGroupSchema& s) {
        for (int m : made)
            s.addToCustomSum(key(s, kMadeGroup, m));
    };
};

// A row with children is indented by 5 spaces per level, a sub-entry without children by 5 more in
// place of the arrow: Top Kicker at depth 2 has 10, Weak Kicker at depth 3 has 5 * 3 + 5 = 20. The
// arrow stands before the indentation, so it keeps its x position at every depth, which suits the
// fixed arrow zones of labelClick. Names are escaped because the label is HTML; otherwise a "<" in
// a user's name could be read as a tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, Labels,
    testing::Values(LabelCase{"top row without children", nothing, kMadeGroup, Twopair, true, unchecked + "Twopair"},
                    LabelCase{"folded parent: the open arrow behind the box", nothing, kMadeGroup, Pair, true,
                              unchecked + openArrow + "Pair"},
                    LabelCase{"unfolded parent: the close arrow", unfoldAll, kMadeGroup, Pair, true,
                              unchecked + closeArrow + "Pair"},
                    LabelCase{"depth 1 with children: five spaces, the arrow ahead of them", unfoldAll, kMadeGroup,
                              TopPair, true, unchecked + closeArrow + spaces(5) + corner + "Top Pair"},
                    LabelCase{"depth 1 without children: ten spaces", unfoldAll, kMadeGroup, Overpair, true,
                              unchecked + spaces(10) + corner + "Overpair"},
                    LabelCase{"depth 2 with children: ten spaces and the arrow", unfoldAll, kMadeGroup, TopKicker, true,
                              unchecked + closeArrow + spaces(10) + corner + "Top Kicker"},
                    LabelCase{"depth 3 without children: twenty spaces", unfoldAll, kMadeGroup, WeakKicker, true,
                              unchecked + spaces(20) + corner + "Weak Kicker"},
                    LabelCase{"the custom-sum row: eight spaces, no box", nothing, kCustomSumGroup, 0, true,
                              spaces(8) + "Custom Sum"},
                    LabelCase{"a ticked row", tick({Twopair}), kMadeGroup, Twopair, true, checked + "Twopair"},
                    LabelCase{"some rows below ticked: mixed", tick({Overpair}), kMadeGroup, Pair, true,
                              mixed + openArrow + "Pair"},
                    LabelCase{"every row below ticked: checked", tick({Overpair, WeakKicker}), kMadeGroup, Pair, true,
                              checked + openArrow + "Pair"},
                    LabelCase{"ticking a parent ticks the rows below", tick({Pair}), kMadeGroup, TopPair, true,
                              checked + openArrow + spaces(5) + corner + "Top Pair"},
                    LabelCase{"without check boxes: three spaces", nothing, kMadeGroup, Twopair, false,
                              spaces(3) + "Twopair"},
                    LabelCase{"without check boxes: the arrow behind the three spaces", unfoldAll, kMadeGroup, TopPair,
                              false, spaces(3) + closeArrow + spaces(5) + corner + "Top Pair"},
                    LabelCase{"a user's name stays text",
                              [](HandGroupSchema& s) { detail(s, kMadeGroup, Twopair).key.name = "A<K & more"; },
                              kMadeGroup, Twopair, false, spaces(3) + "A&lt;K &amp; more"}),
    [](const testing::TestParamInfo<LabelCase>& info) { return testName(info.param.description); });

// The cases above call labelText directly; this one makes sure that rows() delivers the same text.
// Everything is unfolded first so that sub-entries at every depth are compared too.
TEST(Labels, RowsCarryTheirLabelTexts)
{
    auto schema = make();
    unfoldAll(*schema);
    // The check box flag must equal the one given to labelText below, since it changes the start
    // of each label. Removal is off because the fresh schema has no hits and would leave no rows
    // to compare.
    for (const auto& row : BoardHitRows::rows(*schema, {true, false, kHits})) {
        if (!row.isTitle()) {
            EXPECT_EQ(row.text, BoardHitRows::labelText(*schema, row.group, row.entry, true));
        }
    }
}

} // namespace
