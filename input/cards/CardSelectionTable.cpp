/*
 * Draws the deck as a grid of 13 values by 4 suits on one canvas and turns mouse strokes into
 * selecting and unselecting. Two sets hold the selected and the blocked cards; a change redraws
 * just the card concerned and hands the canvas to the label again. Press and move events both go
 * through applyStroke to selectCard or unselectCard, which report the new count. The stroke flags
 * live on between events, so that a drag continues what the press began.
 */
#include "input/cards/CardSelectionTable.h"

#include "foundation/look/DesktopScaling.h"
#include "input/cards/Card.h"

#include <QMouseEvent>
#include <QPainter>

#include <stdexcept>

namespace {
constexpr int cellWidth = 22;
constexpr int cellHeight = 29;
constexpr int faceWidth = 18;
constexpr int faceHeight = 25;
const QSize canvasSize(13 * cellWidth + 1, 4 * cellHeight + 1);

// Value 1 of suit 3 lies in row 1, so its corner is (23, 30).
QPoint faceCorner(const PlayingCard& card)
{
    return {card.GetValueIndex() * cellWidth + 1, CardSelectionTable::suitToRow(card.GetSuitIndex()) * cellHeight + 1};
}
} // namespace

CardSelectionTable::CardSelectionTable(QWidget* parent)
    : QLabel(parent), canvas(sharpCanvas(this, canvasSize)), cardSheet(Card::loadCardSheet())
{
    for (int row = 0; row < 4; ++row)
        for (int value = 0; value < 13; ++value)
            drawCard(PlayingCard(value, rowToSuit(row)), Look::Normal);
    setPixmap(canvas);
    setMinimumSize(canvasSize);
}

CardSelectionTable::~CardSelectionTable() = default;

// Suit index 0 is refused although spriteRow accepts it: its row 4 would lie below the grid.
int CardSelectionTable::suitToRow(int suitIndex)
{
    // The picker's rows are the card sheet's rows of the four suits.
    if (suitIndex < 1 || suitIndex > 4)
        throw std::runtime_error("Non-suitable suit.");
    return Card::spriteRow(suitIndex);
}

int CardSelectionTable::rowToSuit(int row)
{
    // Must remain the inverse of suitToRow, or a click would hit another card than the one drawn
    // there.
    static const int suits[] = {2, 3, 4, 1};
    if (row < 0 || row > 3)
        throw std::runtime_error("Invalid row number in Card Table.");
    return suits[row];
}

// Position (45, 31) gives column 44 / 22 = 2 and row 30 / 29 = 1, hence value 2 of suit 3.
PlayingCard CardSelectionTable::cardAt(int x, int y)
{
    // Unsigned, so the border pixel at 0 wraps far beyond the grid and folds to the first cell with the rest.
    unsigned column = (unsigned(x) - 1u) / unsigned(cellWidth);
    unsigned row = (unsigned(y) - 1u) / unsigned(cellHeight);
    if (column >= 13)
        column = 0;
    if (row >= 4)
        row = 0;
    return PlayingCard(int(column), rowToSuit(int(row)));
}

// Changes only the canvas; the label shows the new look after the next setPixmap.
void CardSelectionTable::drawCard(const PlayingCard& card, Look look)
{
    const QPoint corner = faceCorner(card);
    const QRectF source = Card::faceOnSheet(cardSheet, card.GetValueIndex(), suitToRow(card.GetSuitIndex()));
    QPainter painter(&canvas);
    // Each look starts from a clear face area, so a card drawn again shows only its new look.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(corner, QSize(faceWidth, faceHeight)), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (look == Look::Blocked)
        painter.setOpacity(0.4);
    painter.drawPixmap(corner, cardSheet, source);
    if (look == Look::Selected) {
        // Multiplying darkens white to 162 and leaves black as it is, so the face stays readable.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.fillRect(QRect(corner, QSize(16, 23)), QColor(162, 162, 162));
    }
}

void CardSelectionTable::selectCard(const PlayingCard& card)
{
    if (blockedCards.count(card))
        return;
    // At the limit the card is not taken, yet the unchanged count is still reported below.
    if (selectedCards.size() != selectionLimit) {
        selectedCards.insert(card);
        drawCard(card, Look::Selected);
        setPixmap(canvas);
    }
    emit SelectionChanged(unsigned(selectedCards.size()));
}

void CardSelectionTable::selectCardByText(const QString& text)
{
    selectCard(PlayingCard(text.toStdString()));
}

// Taken by value: SelectRandomCards passes the set's own first element, which erase destroys
// before the card is drawn again.
void CardSelectionTable::unselectCard(PlayingCard card)
{
    if (selectedCards.erase(card)) {
        drawCard(card, Look::Normal);
        setPixmap(canvas);
    }
    emit SelectionChanged(unsigned(selectedCards.size()));
}

void CardSelectionTable::blockCard(const QString& text)
{
    const PlayingCard card(text.toStdString());
    blockedCards.insert(card);
    drawCard(card, Look::Blocked);
    setPixmap(canvas);
}

void CardSelectionTable::SelectRandomCards()
{
    while (!selectedCards.empty())
        unselectCard(*selectedCards.begin());
    // With a limit of 3 and 50 blocked cards only 2 are wanted; without this cap the loop below
    // would never end. A draw that is blocked or already selected leaves the size unchanged and is
    // simply repeated.
    const std::size_t wanted = std::min<std::size_t>(selectionLimit, 52 - blockedCards.size());
    while (selectedCards.size() != wanted)
        selectCard(PlayingCard::Random());
}

void CardSelectionTable::mousePressEvent(QMouseEvent* event)
{
    applyStroke(event);
    // Cleared after the stroke is applied, so the press settles the direction and later moves keep
    // it.
    strokeStarting = false;
}

void CardSelectionTable::mouseMoveEvent(QMouseEvent* event)
{
    applyStroke(event);
}

void CardSelectionTable::mouseReleaseEvent(QMouseEvent* event)
{
    strokeStarting = true;
    QLabel::mouseReleaseEvent(event);
}

void CardSelectionTable::applyStroke(QMouseEvent* event)
{
    event->accept();
    // While a button is held, moves outside the widget still arrive, and cardAt would fold some of
    // them onto cells of the grid.
    const QPoint position = event->pos();
    if (position.x() < 0 || position.y() < 0 || position.x() >= width() || position.y() >= height())
        return;
    const PlayingCard card = cardAt(position.x(), position.y());
    if (unselectWithRightButton) {
        strokeSelects = event->buttons() & Qt::LeftButton;
    } else {
        if (event->buttons() & Qt::RightButton)
            return;
        // A press on a selected card starts an unselecting stroke: dragging on over unselected
        // cards leaves those as they are.
        if (strokeStarting)
            strokeSelects = !selectedCards.count(card);
    }
    if (strokeSelects)
        selectCard(card);
    else
        unselectCard(card);
}
