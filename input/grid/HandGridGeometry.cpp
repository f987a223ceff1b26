/*
 * Converts between pixels, grid cells and hand class text, and works out which cells a modified
 * click reaches and where the popup opens. The functions keep no state and depend only on their
 * arguments. Hit testing works in logical pixels, while the device functions place lines and
 * squares on whole physical pixels; both start from the same pitch. Row and column order decides
 * the class throughout, so the text, element and walk functions must agree on which side of the
 * diagonal is suited.
 */
#include "input/grid/HandGridGeometry.h"

#include "Range/PlayingCard.h"
#include "Range/SuitSelection.h"

#include <algorithm>

namespace HandGrid {
namespace {
int indexAt(int pixel, int cellPitch)
{
    // Pixel 0 wraps to a huge unsigned value and so folds to index 0 below. On a pitch of 33,
    // pixels 1 to 33 give index 0, 34 gives 1, and 430 gives 13, which folds to 0 as well.
    const unsigned index = (static_cast<unsigned>(pixel) - 1u) / unsigned(cellPitch);
    return index > unsigned(cellsPerSide - 1) ? 0 : int(index);
}

bool isPair(Cell cell)
{
    return cell.row == cell.column;
}

int deviceLineStart(int line, int cellPitch, qreal ratio)
{
    return qRound(line * cellPitch * ratio);
}
} // namespace

int deviceLineWidth(qreal ratio)
{
    return std::max(1, int(ratio));
}

QRect deviceSquare(Cell cell, int cellPitch, qreal ratio)
{
    const int left = deviceLineStart(cell.column, cellPitch, ratio) + deviceLineWidth(ratio);
    const int top = deviceLineStart(cell.row, cellPitch, ratio) + deviceLineWidth(ratio);
    // A QRect made from two points includes both, hence the - 1 to stop before the next line. At
    // ratio 1.25 the first square covers 1 to 40 and the second 42 to 82, so widths may differ by
    // a pixel while the lines do not.
    return QRect(QPoint(left, top), QPoint(deviceLineStart(cell.column + 1, cellPitch, ratio) - 1,
                                           deviceLineStart(cell.row + 1, cellPitch, ratio) - 1));
}

Cell cellOfClassText(const std::string& classText)
{
    // at() throws std::out_of_range for text shorter than two characters. The suffix is optional:
    // "AK" lands on the offsuit cell.
    Cell cell{cardValueFromChar(classText.at(1)), cardValueFromChar(classText.at(0))};
    if (classText.size() > 2 && classText[2] == 's')
        std::swap(cell.row, cell.column);
    return cell;
}

std::string classTextOfCell(Cell cell)
{
    if (cell.row == cell.column)
        return std::string(2, cardValueToChar(cell.row));
    if (cell.column > cell.row)
        return {cardValueToChar(cell.row), cardValueToChar(cell.column), 's'};
    return {cardValueToChar(cell.column), cardValueToChar(cell.row), 'o'};
}

Range::Element elementOfCell(Cell cell)
{
    const unsigned suitClass = cell.row == cell.column  ? Range::suitClassPair
                               : cell.column > cell.row ? Range::suitClassSuited
                                                        : Range::suitClassOffsuit;
    return Range::Element(cardValueToChar(cell.column), cardValueToChar(cell.row), suitClass);
}

Cell cellAt(int x, int y, int cellPitch)
{
    return Cell{indexAt(y, cellPitch), indexAt(x, cellPitch)};
}

std::vector<Cell> modifierWalk(Cell start, bool shift, bool control)
{
    // Walked by cell rather than by pixel: from the gap pixel right of column 0 a pixel step of 33 lands on pixel 0,
    // which counts as column 0 again, and the walk would leave the diagonal.
    std::vector<Cell> cells;
    if (shift && control) {
        for (int k = 0; k < cellsPerSide; ++k) {
            cells.push_back(Cell{start.row, k});
            cells.push_back(Cell{k, start.column});
        }
    } else if (shift) {
        // Straight steps stop before the pair; from a pair the step is diagonal and runs through all higher pairs.
        const bool diagonal = isPair(start);
        // One coordinate stays fixed off the diagonal: from AJs (row 0, column 3) the column falls
        // through AQs and AKs and stops at the pair AA.
        const int columnStep = diagonal || start.column > start.row ? -1 : 0;
        const int rowStep = diagonal || start.column < start.row ? -1 : 0;
        for (Cell cell{start.row + rowStep, start.column + columnStep}; cell.row >= 0 && cell.column >= 0;
             cell.row += rowStep, cell.column += columnStep) {
            if (!diagonal && isPair(cell))
                break;
            cells.push_back(cell);
        }
    } else if (control) {
        for (Cell cell{start.row - 1, start.column - 1}; cell.row >= 0 && cell.column >= 0; --cell.row, --cell.column)
            cells.push_back(cell);
    }
    return cells;
}

unsigned foldPairPen(unsigned pen)
{
    unsigned folded = pen;
    // Bit 4 * first + second stands for an ordered suit pair. Bit 4 (h, d) also sets bit 1 (d, h);
    // the reversed bit itself stays set.
    for (unsigned first = 1; first < 4; ++first)
        for (unsigned second = 0; second < first; ++second)
            if (pen & (1u << (4 * first + second)))
                folded |= 1u << (4 * second + first);
    return folded;
}

QPoint hoverPopupPosition(QPoint pointer, QSize popup, QSize screen)
{
    const int w = popup.width();
    const int h = popup.height();
    int x = pointer.x() + 10;
    int y = pointer.y() - h - 10;
    if (x + w > screen.width())
        x = pointer.x() - w - 10;
    // y + 2 * h + 20 is where the bottom edge would be if the popup opened below. With the pointer
    // at 100 and a height of 300, y is -210 and that edge 410, so a screen 1080 high has room and
    // y becomes 110.
    if (y < 0)
        y = y + 2 * h + 20 > screen.height() ? pointer.y() - h / 2 - 5 : pointer.y() + 10;
    return QPoint(x, y);
}
} // namespace HandGrid
