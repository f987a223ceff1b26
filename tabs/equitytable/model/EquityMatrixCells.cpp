/*
 * Sizes, places and labels the matrix's cells; position and name follow from a class's two rank
 * characters alone.
 */
#include "tabs/equitytable/model/EquityMatrixCells.h"

#include "Range/PlayingCard.h"

#include <algorithm>

int equityMatrixCellFor(int widestName, int nameHeight, int figureHeight, int widestFigure)
{
    return std::max({equityMatrixCellSize, widestName + 2, widestFigure + 2, nameHeight + figureHeight});
}

QPoint cellOrigin(const DisplayedHand& hand, int cell)
{
    // AKs is stored as K, A: with cells of 27, x = 28 * 1 + 1 = 29 and y = 28 * 0 + 1 = 1.
    return {(cell + 1) * cardValueFromChar(hand.first) + 1, (cell + 1) * cardValueFromChar(hand.second) + 1};
}

QString cellLabel(const DisplayedHand& hand)
{
    const QString first(QChar::fromLatin1(hand.first));
    const QString second(QChar::fromLatin1(hand.second));
    if (hand.first == hand.second)
        return first + second;
    // A higher number is a lower rank, so K before A means suited, and the name turns them round.
    if (cardValueFromChar(hand.first) >= cardValueFromChar(hand.second))
        return second + first + QLatin1Char('s');
    return first + second + QLatin1Char('o');
}

QString equityFigure(float equity)
{
    return QString::number(static_cast<double>(equity * 100.0f), 'f', 0) + QLatin1Char('%');
}
