/*
 * Pins down the arithmetic of the 13 by 13 hand grid with tables of worked cases. Class texts are
 * turned into cells and back, and pixels into cells; the later walk cases use the text conversion
 * to name their start and expected cells, so a fault there shows up in them as well. The remaining
 * suites check the folding of suit pair bits and the placing of the hover popup, both plain
 * functions of their arguments. The suites share no state and can run in any order.
 */
#include "input/grid/HandGridGeometry.h"

#include "support/TestName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using HandGrid::Cell;

std::vector<std::string> textsOf(const std::vector<Cell>& cells)
{
    std::vector<std::string> texts;
    for (const Cell& cell : cells)
        texts.push_back(HandGrid::classTextOfCell(cell));
    return texts;
}

struct ClassCellCase
{
    // Ranks run from A at 0 to 2 at 12. A suited class has its higher card as the row and a lower
    // one as the column, so T9s is row 4, column 5; an offsuit class is mirrored, so K9o is row 5,
    // column 1. Pairs lie on the diagonal.
    const char* text;
    int row;
    int column;
};

class ClassTextCell : public testing::TestWithParam<ClassCellCase>
{
};

TEST_P(ClassTextCell, BothWays)
{
    const ClassCellCase& c = GetParam();
    EXPECT_EQ(HandGrid::cellOfClassText(c.text), (Cell{c.row, c.column}));
    EXPECT_EQ(HandGrid::classTextOfCell(Cell{c.row, c.column}), c.text);
    // Ties the grid to the range code: the element made for a cell must print the same class text
    // that the grid gives it.
    EXPECT_EQ(HandGrid::elementOfCell(Cell{c.row, c.column}).ToString(true), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassTextCell,
                         testing::Values(ClassCellCase{"AA", 0, 0}, ClassCellCase{"AKs", 0, 1},
                                         ClassCellCase{"AKo", 1, 0}, ClassCellCase{"A2s", 0, 12},
                                         ClassCellCase{"A2o", 12, 0}, ClassCellCase{"T9s", 4, 5},
                                         ClassCellCase{"K9o", 5, 1}, ClassCellCase{"22", 12, 12},
                                         ClassCellCase{"32o", 12, 11}),
                         [](const auto& info) { return testName(info.param.text); });

// Covers all 13 · 13 = 169 cells, where the table above only samples corners, the diagonal and
// both triangles. The text is streamed into the failure message because the loop goes on after a
// mismatch.
TEST(ClassTextCell, EveryCellHoldsADifferentClass)
{
    std::set<std::string> texts;
    for (int row = 0; row < 13; ++row)
        for (int column = 0; column < 13; ++column) {
            const std::string text = HandGrid::classTextOfCell(Cell{row, column});
            EXPECT_EQ(HandGrid::cellOfClassText(text), (Cell{row, column})) << text;
            texts.insert(text);
        }
    EXPECT_EQ(texts.size(), 169u);
}

struct PixelCase
{
    int pixel;
    int index;
};

class CellAt : public testing::TestWithParam<PixelCase>
{
};

TEST_P(CellAt, ColumnAndRowFollowThePitch)
{
    const PixelCase& c = GetParam();
    // The fixed coordinate 100 lies inside the grid, so each check varies one axis only.
    EXPECT_EQ(HandGrid::cellAt(c.pixel, 100).column, c.index);
    EXPECT_EQ(HandGrid::cellAt(100, c.pixel).row, c.index);
}

// Cells are 33 pixels apart after a first line of one pixel: cell 0 takes pixels 1 to 33, cell 1
// takes 34 to 66, and cell 12 takes 397 to 429. A pixel outside gives index 0 on either side, so
// 430 does not stay at 12.
INSTANTIATE_TEST_SUITE_P(Cases, CellAt,
                         testing::Values(PixelCase{0, 0},   // left of the first square
                                         PixelCase{1, 0}, PixelCase{32, 0},
                                         PixelCase{33, 0},  // the gap right of a square is its cell's
                                         PixelCase{34, 1}, PixelCase{66, 1}, PixelCase{67, 2},
                                         PixelCase{397, 12}, PixelCase{428, 12}, PixelCase{429, 12},
                                         PixelCase{430, 0}, // past the last cell
                                         PixelCase{-5, 0}));

struct WalkCase
{
    const char* description;
    const char* start;
    bool shift;
    bool control;
    // The expected visits in order. The start cell is left out when a single modifier is held, and
    // an empty list means that nothing is visited.
    std::vector<std::string> cells;
};

class ModifierWalk : public testing::TestWithParam<WalkCase>
{
};

TEST_P(ModifierWalk, VisitsTheCellsInOrder)
{
    const WalkCase& c = GetParam();
    EXPECT_EQ(textsOf(HandGrid::modifierWalk(HandGrid::cellOfClassText(c.start), c.shift, c.control)), c.cells);
}

// Row A and column K taken in turn, one cell from each per step, 26 entries in all. AKs lies in
// both, as the row's second cell and the column's first, so it is visited twice; code that toggles
// the visited cells would undo its own change there.
const std::vector<std::string> rowAAndColumnK = {
    "AA",  "AKs", "AKs", "KK",  "AQs", "KQo", "AJs", "KJo", "ATs", "KTo", "A9s", "K9o", "A8s",
    "K8o", "A7s", "K7o", "A6s", "K6o", "A5s", "K5o", "A4s", "K4o", "A3s", "K3o", "A2s", "K2o"};

// Shift keeps the higher card and raises the lower one, stopping short of the pair: K9o gives KTo,
// KJo, KQo. Control raises both cards and so keeps their distance: T9s gives JTs up to AKs. From a
// pair, both go up the diagonal to AA.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModifierWalk,
    testing::Values(
        WalkCase{"shift on A5s to AKs", "A5s", true, false, {"A6s", "A7s", "A8s", "A9s", "ATs", "AJs", "AQs", "AKs"}},
        WalkCase{"shift on K9o to KQo", "K9o", true, false, {"KTo", "KJo", "KQo"}},
        WalkCase{"shift on AA alone", "AA", true, false, {}},
        WalkCase{"shift on a pair to all higher pairs", "TT", true, false, {"JJ", "QQ", "KK", "AA"}},
        WalkCase{"shift next to the pair", "AKs", true, false, {}},
        WalkCase{"control on T9s up the diagonal", "T9s", false, true, {"JTs", "QJs", "KQs", "AKs"}},
        WalkCase{"control on A2o alone", "A2o", false, true, {}},
        WalkCase{"control on a pair to all higher pairs", "QQ", false, true, {"KK", "AA"}},
        WalkCase{"shift and control on AKs row A and column K", "AKs", true, true, rowAAndColumnK},
        WalkCase{"no modifier", "T9s", false, false, {}}),
    [](const auto& info) { return testName(info.param.description); });


struct FoldCase
{
    const char* description;
    // A set of suit pairs, one bit for each: 4 · first suit + second suit, with d 0, h 1, s 2 and
    // c 3. Thus hd is bit 4 and its ordered twin dh is bit 1.
    unsigned pen;
    unsigned folded;
};

class FoldPairPen : public testing::TestWithParam<FoldCase>
{
};

// Folding adds the ordered twin and keeps the reversed bit. In 0xFFE8 the sd bit 8 is set but ds
// bit 2 is not, so bit 2 is added and gives 0xFFEC; hd is not set, so dh stays clear. 0xEEC0
// already has the twin of each reversed pair in it and does not change.
TEST_P(FoldPairPen, ReversedPairsCountInOrder)
{
    EXPECT_EQ(HandGrid::foldPairPen(GetParam().pen), GetParam().folded);
}

// Bits: dh 1, ds 2, dc 3, hd 4, hs 6, hc 7, sd 8, sh 9, sc 11, cd 12, ch 13, cs 14.
INSTANTIATE_TEST_SUITE_P(Cases, FoldPairPen,
                         testing::Values(FoldCase{"hd to dh", 1u << 4, (1u << 4) | (1u << 1)},
                                         FoldCase{"sd to ds", 1u << 8, (1u << 8) | (1u << 2)},
                                         FoldCase{"sh to hs", 1u << 9, (1u << 9) | (1u << 6)},
                                         FoldCase{"cd to dc", 1u << 12, (1u << 12) | (1u << 3)},
                                         FoldCase{"ch to hc", 1u << 13, (1u << 13) | (1u << 7)},
                                         FoldCase{"cs to sc", 1u << 14, (1u << 14) | (1u << 11)},
                                         FoldCase{"ordered pairs stay", 0x08CE, 0x08CE},
                                         FoldCase{"suited pairs stay", 0x8421, 0x8421},
                                         FoldCase{"fifty percent b", 0xEEC0, 0xEEC0},
                                         FoldCase{"seventy five percent", 0xFFE8, 0xFFEC},
                                         FoldCase{"nothing", 0, 0}),
                         [](const auto& info) { return testName(info.param.description); });

struct PopupCase
{
    const char* description;
    QPoint pointer;
    QPoint position;
    // Only the cases that need a low screen give their own size.
    QSize screen = QSize(1600, 1000);
};

class HoverPopupPosition : public testing::TestWithParam<PopupCase>
{
};

TEST_P(HoverPopupPosition, StaysOnTheScreen)
{
    const QSize popup(224, 182);
    EXPECT_EQ(HandGrid::hoverPopupPosition(GetParam().pointer, popup, GetParam().screen), GetParam().position);
}

// The popup stands 10 pixels off the pointer. At 1366 its right edge is 1376 + 224 = 1600, which
// still fits; at 1367 it flips to 1367 - 10 - 224 = 1133. Upwards it needs 182 + 10 = 192 pixels,
// so 192 gives 0 and 191 puts it below, at 201. Touching the screen's edge counts as fitting in
// both directions.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoverPopupPosition,
    testing::Values(PopupCase{"above right", QPoint(500, 500), QPoint(510, 308)},
                    PopupCase{"just fits at the right edge", QPoint(1366, 500), QPoint(1376, 308)},
                    PopupCase{"left at the right edge", QPoint(1367, 500), QPoint(1133, 308)},
                    PopupCase{"top edge exactly", QPoint(500, 192), QPoint(510, 0)},
                    PopupCase{"below at the top edge", QPoint(500, 191), QPoint(510, 201)},
                    // 182 above and 182 below do not fit on a screen 300 high: centred on the pointer's height
                    PopupCase{"centred when no room below either", QPoint(500, 150), QPoint(510, 54), QSize(800, 300)},
                    PopupCase{"below when it just fits", QPoint(500, 108), QPoint(510, 118), QSize(800, 300)},
                    PopupCase{"top right corner", QPoint(1590, 10), QPoint(1356, 20)}),
    [](const auto& info) { return testName(info.param.description); });

} // namespace
