#pragma once
// Where and how the equity matrix draws a hand class: 13 x 13 cells of 27 pixels at a pitch of 28, with a 1-pixel
// line between and around them (13 x 28 + 1 = 365); larger cells where the fonts need them, never smaller fonts.
// Ranks count from the ace (0) to the deuce (12).

#include "tabs/equitytable/model/HandClassAggregation.h"

#include <QPoint>
#include <QString>

constexpr int equityMatrixSize = 365;
constexpr int equityMatrixCellSize = 27;

// The side of a cell: 27 pixels, or more where the widest class name or the widest figure ("100%") with a pixel
// either side, or the name's line above the figure's, needs it.
int equityMatrixCellFor(int widestName, int nameHeight, int figureHeight, int widestFigure = 0);

// The side of the whole matrix with cells of the side given.
constexpr int equityMatrixSizeFor(int cell)
{
    return 13 * (cell + 1) + 1;
}

// The top-left pixel of a class's cell: column by its first rank, row by its second. Suited classes, stored with the
// lower rank first, fall above the diagonal (AKs in row A, column K), offsuit classes below it.
QPoint cellOrigin(const DisplayedHand& hand, int cell = equityMatrixCellSize);

// The class name in its cell: "AA", "AKs" or "AKo", whatever the kind says.
QString cellLabel(const DisplayedHand& hand);

// The equity in whole percent, "46%" for 0.456.
QString equityFigure(float equity);
