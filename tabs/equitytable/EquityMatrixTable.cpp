#include "tabs/equitytable/EquityMatrixTable.h"

#include "tabs/EquityColors.h"
#include "tabs/equitytable/model/EquityMatrixCells.h"

#include "Range/PlayingCard.h"

#include <QFontMetrics>
#include <QPainter>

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

EquityMatrixTable::EquityMatrixTable(QWidget* parent)
    : QLabel(parent), background(0, 0, equityMatrixSize, equityMatrixSize), smallFont(font())
{
    background.setColorAt(0, QColor(32, 32, 32));
    background.setColorAt(1, QColor(64, 64, 64));
    smallFont.setPointSize(7);
    smallFont.setPointSize(smallFontPointSize(QFontMetrics(smallFont).horizontalAdvance(QStringLiteral("100%"))));

    blankImage = QPixmap(equityMatrixSize, equityMatrixSize);
    QPainter painter(&blankImage);
    paintBlankCells(painter);
    painter.end();
    image = blankImage;
    setPixmap(image);
}

EquityMatrixTable::~EquityMatrixTable() = default;

void EquityMatrixTable::SetRange(DisplayedHands newHands)
{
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
    const QPoint origin = cellOrigin(hand);
    const QRect cell(origin, QSize(equityMatrixCellSize, equityMatrixCellSize));
    painter.fillRect(QRect(origin - QPoint(1, 1), QSize(equityMatrixCellSize + 2, equityMatrixCellSize + 2)),
                     background);
    painter.fillRect(cell, cellGradient(cell, hand.equity));

    const QFont labelFont = painter.font();
    painter.drawText(QRect(origin, QSize(equityMatrixCellSize, 18)), Qt::AlignCenter, cellLabel(hand));
    if (std::isfinite(hand.equity)) {
        painter.setFont(smallFont);
        painter.drawText(QRect(origin + QPoint(0, 18), origin + QPoint(26, 26)), Qt::AlignCenter,
                         equityFigure(hand.equity));
        painter.setFont(labelFont);
    }
}
