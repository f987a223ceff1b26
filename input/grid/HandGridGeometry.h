#pragma once
// The hand grid's arithmetic: where each hand class lies, which cell a pixel hits, the cells a Shift or Ctrl click
// extends to, how the pen folds onto pairs, and where the suit popup opens.
//
// Values are indexed A 0 … 2 12. The cell in row r and column c is the pair of value r when r = c, the suited class of
// values r and c above the diagonal ("AKs": row 0, column 1) and the offsuit class of values c and r below it ("AKo":
// row 1, column 0). Cells are 32-pixel squares from pixel 1 on a 33-pixel pitch; the gap pixel right of or below a
// square belongs to that square's cell. A grid grown for a larger font keeps the one-pixel gaps on a larger pitch.

#include "Range/Element.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <string>
#include <vector>

namespace HandGrid {
constexpr int cellsPerSide = 13;
constexpr int pitch = 33;
constexpr int squareSize = 32;
// The canvas, and the grid widget, are exactly this wide and high: the pixel rules below assume it.
constexpr int canvasSize = 430;

// The canvas's side on a pitch.
constexpr int canvasSizeFor(int cellPitch)
{
    return cellsPerSide * cellPitch + 1;
}

struct Cell
{
    int row = 0;
    int column = 0;
    bool operator==(const Cell& other) const { return row == other.row && column == other.column; }
    bool operator!=(const Cell& other) const { return !(*this == other); }
};

// Top-left pixel of the cell's square.
inline QPoint cellTopLeft(Cell cell, int cellPitch = pitch)
{
    return QPoint(1 + cellPitch * cell.column, 1 + cellPitch * cell.row);
}

// On a canvas of `ratio` device pixels a pixel the lines fall on whole device pixels: line k (k = 0 … 13) starts at
// device pixel round(k × pitch × ratio) and is max(1, ⌊ratio⌋) device pixels wide. One pixel drawn as 1.25 or 1.5
// device pixels would give lines of one and two device pixels by turns.
int deviceLineWidth(qreal ratio);
// The cell's square in device pixels: all between its line and the next.
QRect deviceSquare(Cell cell, int cellPitch, qreal ratio);

// "AA", "AKs", "AKo" (higher value first) ↔ its cell: the first value gives the column, the second the row, and a
// suited class swaps the two.
Cell cellOfClassText(const std::string& classText);
std::string classTextOfCell(Cell cell);
// The class of the cell, nothing selected.
Range::Element elementOfCell(Cell cell);

// The cell under a pixel, in unsigned arithmetic: pixel 0 and anything past the last cell count as index 0.
Cell cellAt(int x, int y, int cellPitch = pitch);

// The cells a modified click extends to beyond the clicked one, in the order they are changed. Shift and Ctrl: the
// cell of row r and then of column c for each k = 0 … 12 (the clicked cell twice). Shift: toward the diagonal, every
// class of the same higher value with a higher second value up to but without the pair, or all higher pairs from a
// pair. Ctrl: diagonally up and to the left. No modifier: nothing.
std::vector<Cell> modifierWalk(Cell start, bool shift, bool control);

// A pair's suit pairs are unordered: every set bit of a reversed pair (second suit before the first in the order
// d, h, s, c) also sets the pair in order (hd → dh, sd → ds, sh → hs, cd → dc, ch → hc, cs → sc).
unsigned foldPairPen(unsigned pen);

// Where the suit popup of size `popup` opens for the pointer at global position `pointer`: above and to the right,
// flipped left at the screen's right edge, and below (or centred on the pointer when there is no room below either)
// when it would leave the top.
QPoint hoverPopupPosition(QPoint pointer, QSize popup, QSize screen);
} // namespace HandGrid
