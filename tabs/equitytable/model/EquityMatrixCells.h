#pragma once
// Where and how the equity matrix draws a hand class: 13 x 13 cells of 27 pixels at a pitch of 28, with a 1-pixel
// line between and around them (13 x 28 + 1 = 365). Ranks count from the ace (0) to the deuce (12).

#include "tabs/equitytable/model/HandClassAggregation.h"

#include <QPoint>
#include <QString>

constexpr int equityMatrixSize = 365;
constexpr int equityMatrixCellSize = 27;
constexpr int equityMatrixPitch = 28;

// The top-left pixel of a class's cell: column by its first rank, row by its second. Suited classes, stored with the
// lower rank first, fall above the diagonal (AKs in row A, column K), offsuit classes below it.
QPoint cellOrigin(const DisplayedHand& hand);

// The class name in its cell: "AA", "AKs" or "AKo", whatever the kind says.
QString cellLabel(const DisplayedHand& hand);

// The equity in whole percent, "46%" for 0.456.
QString equityFigure(float equity);

// The point size of the figures' font: 7, unless "100%" at 7 points is wider than a cell; then 189 / width + 1,
// truncated.
int smallFontPointSize(int widthOfFullFigureAtSeven);
