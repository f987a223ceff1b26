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

TEST(EquityMatrixCells, smallFontShrinksOnlyWhenTheFigureIsWiderThanACell)
{
    EXPECT_EQ(smallFontPointSize(20), 7);
    EXPECT_EQ(smallFontPointSize(27), 7);
    EXPECT_EQ(smallFontPointSize(28), 7); // 189 / 28 + 1 = 7.75
    EXPECT_EQ(smallFontPointSize(36), 6); // 6.25
    EXPECT_EQ(smallFontPointSize(40), 5); // 5.725
    EXPECT_EQ(smallFontPointSize(36, 39), 7);
    EXPECT_EQ(smallFontPointSize(45, 39), 7); // 7 * 39 / 45 + 1 = 7.07
    EXPECT_EQ(smallFontPointSize(60, 39), 5); // 5.55
}

} // namespace
