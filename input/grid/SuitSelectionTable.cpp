/*
 * Keeps sixteen on/off flags and a canvas with their picture. Presets replace all flags through
 * setPen, which repaints every cell and emits the mask; the mouse changes one cell at a time
 * through handleMouse, and the event handlers emit. Each painting ends by handing the canvas to
 * the label, without which nothing new would show. setCell draws on the same canvas but leaves the
 * flags alone, so a later change of the pen paints over its cells.
 */
#include "input/grid/SuitSelectionTable.h"

#include "foundation/look/DesktopScaling.h"
#include "foundation/Options.h"
#include "input/grid/SuitPen.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <stdexcept>

namespace {
// The cells fill only the left 206 pixels; the width beyond them holds no cell.
constexpr int canvasWidth = 406;
constexpr int canvasHeight = 126;
// The second suit's image stands this far right of the first.
constexpr int secondImageOffset = 25;

// Bit 6 is column 1, row 2, so its cell starts at (52, 64).
QRect cellRect(int bit)
{
    return QRect(SuitPen::columnPitch * (bit / 4), SuitPen::rowPitch * (bit % 4), SuitPen::cellWidth,
                 SuitPen::cellHeight);
}

void drawSuitImages(QPainter& painter, int bit, bool transparent)
{
    const QPoint topLeft = cellRect(bit).topLeft();
    painter.drawPixmap(topLeft, suitImage(bit / 4 + 1, transparent));
    painter.drawPixmap(topLeft + QPoint(secondImageOffset, 0), suitImage(bit % 4 + 1, transparent));
}

void clearCell(QPainter& painter, int bit)
{
    // In the default SourceOver mode a transparent fill changes nothing; Source writes the
    // transparency itself. The default is put back for the images drawn next.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(cellRect(bit), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}
} // namespace

QPixmap suitImage(int suit, bool transparent)
{
    static const char* const plain[] = {":/diamond.PNG", ":/heart.PNG", ":/spade.PNG", ":/club.PNG"};
    static const char* const faint[] = {":/transparentDiamond.png", ":/transparentHeart.png", ":/transparentSpade.png",
                                        ":/transparentClub.png"};
    // Has to come before the arrays are indexed with suit - 1.
    if (suit < 1 || suit > 4)
        throw std::runtime_error("Invalid suit.");
    // QPixmap keeps loaded files in its cache, so every later call is a lookup.
    return sharpImage(QString::fromLatin1(transparent ? faint[suit - 1] : plain[suit - 1]));
}

SuitSelectionTable::SuitSelectionTable(QWidget* parent)
    : QLabel(parent), m_canvas(sharpCanvas(this, QSize(canvasWidth, canvasHeight)))
{
    // The array has no defined values until it is filled, and the cells are painted from it.
    // Painting directly instead of through setPen emits no signal.
    m_selected.fill(true);
    paintPenCells();
    readOptions();
}

void SuitSelectionTable::readOptions()
{
    m_stroke.setRightButtonUnselects(Options::flag("unselectCardWithRightButton", true));
}

// The inverse of setPen: with only dd (bit 0) and hh (bit 5) on, the mask is 0x21.
unsigned SuitSelectionTable::pen() const
{
    unsigned pen = 0;
    for (int bit = 0; bit < 16; ++bit)
        if (m_selected[bit])
            pen |= 1u << bit;
    return pen;
}

void SuitSelectionTable::selectAll()
{
    setPen(SuitPen::allPairs);
}

void SuitSelectionTable::selectNone()
{
    setPen(0);
}

void SuitSelectionTable::selectAllHearts()
{
    selectSingleSuit('h');
}

void SuitSelectionTable::selectAllDiamonds()
{
    selectSingleSuit('d');
}

void SuitSelectionTable::selectAllClubs()
{
    selectSingleSuit('c');
}

void SuitSelectionTable::selectAllSpades()
{
    selectSingleSuit('s');
}

// Four of the 16 pairs: dd, dh, ds and hd.
void SuitSelectionTable::select25Percent()
{
    selectSuitPairs("dddhdshd");
}

// Eight pairs, the seven with a diamond and hh.
void SuitSelectionTable::select50PercentA()
{
    selectSuitPairs("ddhhdhdsdchdsdcd");
}

// The other eight pairs, so variants A and B together cover all 16 without overlap.
void SuitSelectionTable::select50PercentB()
{
    selectSuitPairs("sscchshcscshchcs");
}

// The twelve pairs that select25Percent leaves out.
void SuitSelectionTable::select75Percent()
{
    selectSuitPairs("hhssccdchcschssdcdshchcs");
}

void SuitSelectionTable::selectSingleSuit(char suit)
{
    setPen(SuitPen::pairsWithSuit(SuitPen::suitIndex(suit)));
}

void SuitSelectionTable::selectSuitPairs(const std::string& suitPairs)
{
    setPen(0);
    unsigned pen = 0;
    // Comparing i + 1 keeps an empty text from wrapping the unsigned size around. A single letter
    // left at the end is ignored, and below a pair with an unknown letter is skipped.
    for (std::size_t i = 0; i + 1 < suitPairs.size(); i += 2) {
        const int first = SuitPen::suitIndex(suitPairs[i]);
        const int second = SuitPen::suitIndex(suitPairs[i + 1]);
        if (first >= 0 && second >= 0)
            pen |= 1u << SuitPen::bit(first, second);
    }
    setPen(pen);
}

// The flags change before the cells are painted from them and before the signal, so a slot that
// calls pen() gets the new mask. The argument is emitted as given and must have no bits above 15
// to agree with pen().
void SuitSelectionTable::setPen(unsigned pen)
{
    for (int bit = 0; bit < 16; ++bit)
        m_selected[bit] = pen & (1u << bit);
    paintPenCells();
    emit suitsUpdated(pen);
}

void SuitSelectionTable::paintPenCells()
{
    QPainter painter(&m_canvas);
    for (int bit = 0; bit < 16; ++bit)
        paintPenCell(painter, bit);
    painter.end();
    setPixmap(m_canvas);
}

void SuitSelectionTable::paintPenCell(QPainter& painter, int bit)
{
    // Cleared in both states: images drawn again over themselves would darken their soft edges.
    clearCell(painter, bit);
    painter.setOpacity(m_selected[bit] ? 1.0 : 0.4);
    drawSuitImages(painter, bit, false);
}

void SuitSelectionTable::setCell(int firstSuit, int secondSuit, bool selected, bool disabled, bool transparentImages,
                                 const QLinearGradient* gradient)
{
    // Suits count from 1 here and from 0 in SuitPen: (2, 3) is bit(1, 2) = 6.
    const int bit = SuitPen::bit(firstSuit - 1, secondSuit - 1);
    // Checked before painting, so a wrong suit leaves the canvas as it was.
    suitImage(firstSuit, transparentImages);
    suitImage(secondSuit, transparentImages);
    QPainter painter(&m_canvas);
    clearCell(painter, bit);
    // Disabled outranks selected, and the gradient is drawn only for a selected, enabled cell.
    if (disabled) {
        painter.setOpacity(0.05);
    } else if (!selected) {
        painter.setOpacity(0.4);
    } else if (gradient) {
        const QRect cell = cellRect(bit);
        // A copy is moved, as the caller's gradient is const; it then runs from this cell's
        // top-left corner to its bottom-right one.
        QLinearGradient moved(*gradient);
        moved.setStart(cell.topLeft());
        moved.setFinalStop(cell.topLeft() + QPoint(SuitPen::cellWidth, SuitPen::cellHeight));
        painter.fillRect(cell, moved);
    }
    drawSuitImages(painter, bit, transparentImages);
    painter.end();
    setPixmap(m_canvas);
}

void SuitSelectionTable::handleMouse(QMouseEvent* event)
{
    const QPoint position = event->pos();
    // While a button is held, Qt also sends moves from outside the widget, so the position is
    // tested first.
    const int bit = rect().contains(position) ? SuitPen::pairAt(position.x(), position.y()) : -1;
    if (bit < 0)
        return;
    // The held buttons, not the one that caused the event, because a move event has no causing
    // button.
    const Qt::MouseButtons buttons = event->buttons();
    if (!m_stroke.follow(buttons, [&] { return m_selected[bit]; }))
        return;
    m_selected[bit] = m_stroke.selects();

    QPainter painter(&m_canvas);
    paintPenCell(painter, bit);
    painter.end();
    setPixmap(m_canvas);
}

void SuitSelectionTable::mousePressEvent(QMouseEvent* event)
{
    handleMouse(event);
    // Only after handleMouse: the stroke has to see the press as its start to ask for the cell's
    // state.
    m_stroke.pressed();
    emit suitsUpdated(pen());
    event->accept();
}

void SuitSelectionTable::mouseMoveEvent(QMouseEvent* event)
{
    handleMouse(event);
    // Sent on each move, also when the pointer is in a gap and the pen is unchanged.
    emit suitsUpdated(pen());
    event->accept();
}

void SuitSelectionTable::mouseReleaseEvent(QMouseEvent* event)
{
    m_stroke.released();
    event->accept();
}
