#include "tabs/equitytable/model/EquityMatrixCells.h"

#include <gtest/gtest.h>

namespace {

DisplayedHand entry(char first, char second)
{
    DisplayedHand hand;
    hand.first = first;
    hand.second = second;
    return hand;
}

TEST(EquityMatrixCells, suitedAboveAndOffsuitBelowTheDiagonal)
{
    // AKs, stored (K, A): row A, column K.
    EXPECT_EQ(cellOrigin(entry('K', 'A')), QPoint(29, 1));
    EXPECT_EQ(cellLabel(entry('K', 'A')), "AKs");
    // AKo, stored (A, K): row K, column A.
    EXPECT_EQ(cellOrigin(entry('A', 'K')), QPoint(1, 29));
    EXPECT_EQ(cellLabel(entry('A', 'K')), "AKo");
    EXPECT_EQ(cellOrigin(entry('A', 'A')), QPoint(1, 1));
    EXPECT_EQ(cellLabel(entry('A', 'A')), "AA");
    EXPECT_EQ(cellOrigin(entry('2', '2')), QPoint(337, 337));
    EXPECT_EQ(cellLabel(entry('2', '2')), "22");
    EXPECT_EQ(cellLabel(entry('2', '7')), "72s");
    EXPECT_EQ(cellLabel(entry('7', '2')), "72o");
    EXPECT_EQ(337 + equityMatrixCellSize + 1, equityMatrixSize);
}

TEST(EquityMatrixCells, cellsGrowWithTheNamesFont)
{
    EXPECT_EQ(equityMatrixCellFor(22, 15, 9), 27);  // a small font keeps the cell of 27
    EXPECT_EQ(equityMatrixCellFor(25, 18, 9), 27);  // the name with a pixel either side, exactly
    EXPECT_EQ(equityMatrixCellFor(37, 20, 13), 39); // "AKo" at 144 dpi
    EXPECT_EQ(equityMatrixCellFor(24, 22, 14), 36); // a tall font: the name's line above the figure's
    EXPECT_EQ(equityMatrixSizeFor(27), 365);
    EXPECT_EQ(equityMatrixSizeFor(39), 521);
    // AKo in row K, column A at the pitch of a 39-pixel cell.
    EXPECT_EQ(cellOrigin(entry('A', 'K'), 39), QPoint(1, 41));
    EXPECT_EQ(cellOrigin(entry('2', '2'), 39), QPoint(481, 481));
}

TEST(EquityMatrixCells, figureInWholePercent)
{
    EXPECT_EQ(equityFigure(0.456f), "46%");
    EXPECT_EQ(equityFigure(0), "0%");
    EXPECT_EQ(equityFigure(0.5f), "50%");
    EXPECT_EQ(equityFigure(1), "100%");
}

TEST(EquityMatrixCells, cellsGrowForTheWidestFigureRatherThanItsFontShrinking)
{
    EXPECT_EQ(equityMatrixCellFor(22, 15, 9, 25), 27);  // "100%" with a pixel either side, exactly
    EXPECT_EQ(equityMatrixCellFor(22, 15, 9, 36), 38);  // a figure font of 7.2 points at 144 dpi
    EXPECT_EQ(equityMatrixCellFor(37, 20, 13, 48), 50); // the figure wider than the name
    EXPECT_EQ(equityMatrixCellFor(44, 20, 13, 30), 46); // the name wider than the figure
}

} // namespace
