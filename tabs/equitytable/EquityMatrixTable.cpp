#include "tabs/equitytable/EquityMatrixTable.h"

#include "foundation/look/DesktopScaling.h"
#include "input/grid/HandGridGeometry.h"
#include "tabs/EquityColors.h"
#include "tabs/equitytable/GradientText.h"
#include "tabs/equitytable/model/EquityMatrixCells.h"

#include "Range/PlayingCard.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

QLinearGradient cellGradient(const QRect& cell, float equity)
{
    QLinearGradient gradient(cell.topLeft(), cell.topLeft() + QPoint(cell.width(), cell.height()));
    if (std::isfinite(equity)) {
        gradient.setColorAt(0, equityToColor(equity));
        gradient.setColorAt(1, equityToDarkerColor(equity));
    } else {
        gradient.setColorAt(0, QColor(239, 239, 239));
        gradient.setColorAt(1, QColor(223, 223, 223));
    }
    return gradient;
}

DisplayedHand blankCell(int firstIndex, int secondIndex)
{
    DisplayedHand hand;
    hand.first = cardValueToChar(firstIndex);
    hand.second = cardValueToChar(secondIndex);
    hand.equity = std::numeric_limits<float>::quiet_NaN();
    return hand;
}

} // namespace

EquityMatrixTable::EquityMatrixTable(QWidget* parent) : QLabel(parent), smallFont(cellTextFont(this, 7))
{
    const QFontMetrics figures(smallFont, this);
    const int figureHeight = std::max(9, figures.ascent() + 1);
    QStringList labels;
    for (int i = 0; i < 13; ++i)
        for (int j = 0; j < 13; ++j)
            labels << cellLabel(blankCell(i, j));
    // Cells grow with the fonts, so neither the names nor the figures are ever drawn smaller than they were set.
    // Widths as drawn, rounded up: whole-pixel widths may round a text drawn at 150 % down by most of a pixel, the
    // one pixel either side it has.
    const QFontMetrics metrics(font(), this);
    const QFontMetricsF exact(font(), this);
    const auto drawnWidth = [](const QFontMetricsF& metrics, const QString& text) {
        return int(std::ceil(metrics.horizontalAdvance(text)));
    };
    int widestName = 0;
    for (const QString& label : labels)
        widestName = std::max({widestName, metrics.horizontalAdvance(label), drawnWidth(exact, label)});
    cell = equityMatrixCellFor(widestName, metrics.height(), figureHeight,
                               std::max(figures.horizontalAdvance(QStringLiteral("100%")),
                                        drawnWidth(QFontMetricsF(smallFont, this), QStringLiteral("100%"))));
    // The cell of 27 keeps its strips of 18 and 9 pixels; a larger one gives the figure what its font needs.
    nameRoom = cell - figureHeight;
    setProperty("paintedTexts", labels);
    setProperty("paintedTextRoom", cell - 2);

    const int side = equityMatrixSizeFor(cell);
    setMinimumSize(side, side);
    background = QLinearGradient(0, 0, side, side);
    background.setColorAt(0, QColor(32, 32, 32));
    background.setColorAt(1, QColor(64, 64, 64));
    paintBlankImage();
    image = blankImage;
    setPixmap(image);
}

void EquityMatrixTable::paintBlankImage()
{
    blankImage = sharpCanvas(this, minimumSize());
    QPainter painter(&blankImage);
    paintBlankCells(painter);
}

EquityMatrixTable::~EquityMatrixTable() = default;

void EquityMatrixTable::SetRange(DisplayedHands newHands)
{
    // Shown on another screen than the one it was made for: the blank cells again, in the device pixels of this one.
    if (blankImage.devicePixelRatioF() != devicePixelRatioF())
        paintBlankImage();
    // The label shows a copy of the image; painting all cells first and showing the image once spares a copy of
    // the whole image per cell.
    image = blankImage;
    QPainter painter(&image);
    hands = std::move(newHands);
    for (const DisplayedHand& hand : hands)
        paintHand(painter, hand);
    painter.end();
    setPixmap(image);
}

void EquityMatrixTable::paintPixmap(QPainter* painter)
{
    paintBlankCells(*painter);
    for (const DisplayedHand& hand : hands)
        paintHand(*painter, hand);
}

void EquityMatrixTable::paintBlankCells(QPainter& painter)
{
    for (int i = 0; i < 13; ++i) {
        for (int j = i; j < 13; ++j) {
            paintHand(painter, blankCell(i, j));
            if (i != j)
                paintHand(painter, blankCell(j, i));
        }
    }
}

void EquityMatrixTable::paintHand(QPainter& painter, const DisplayedHand& hand)
{
    const QPoint origin = cellOrigin(hand, cell);
    const QRect square(origin, QSize(cell, cell));
    // Cell and lines on whole device pixels, as the hand grid draws them: every line one device pixel at 150 %, so
    // none takes a part of a cell's room.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const HandGrid::Cell gridCell{(origin.y() - 1) / (cell + 1), (origin.x() - 1) / (cell + 1)};
    const QRect device = HandGrid::deviceSquare(gridCell, cell + 1, ratio);
    const int line = HandGrid::deviceLineWidth(ratio);
    painter.save();
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio), true);
    QLinearGradient lines = background;
    lines.setFinalStop(background.finalStop() * ratio);
    painter.fillRect(device.adjusted(-line, -line, line, line), lines);
    painter.fillRect(device, cellGradient(device, hand.equity));
    painter.restore();

    const QLinearGradient gradient = cellGradient(square, hand.equity);
    painter.setFont(font());
    drawGradientText(painter, QRect(origin, QSize(cell, nameRoom)), cellLabel(hand), gradient);
    if (std::isfinite(hand.equity)) {
        painter.setFont(smallFont);
        drawGradientText(painter, QRect(origin + QPoint(0, nameRoom), QSize(cell, cell - nameRoom - 1)),
                         equityFigure(hand.equity), gradient);
    }
}
