/*
 * Draws a range cell by cell into one canvas and turns mouse strokes into changes of that range. A
 * full repaint and a stroke both end in paintClass, where decideCell picks the cell's form and
 * drawCell paints it, so a cell looks the same whichever way it was reached. The font decides the
 * pitch, and the canvas size, the prepared squares and the mapping from pointer to cell derive
 * from that. A handled stroke changes the range, repaints the touched cells, hands the canvas to
 * the label and then signals the change. The suit popup runs beside this on a single-shot timer.
 */
#include "input/grid/HandSelectionTable.h"

#include "foundation/look/DesktopScaling.h"
#include "input/grid/HandGridCellDecision.h"
#include "input/grid/HandGridGeometry.h"
#include "foundation/Options.h"
#include "input/grid/RangeGradient.h"
#include "input/grid/SuitHover.h"
#include "input/grid/SuitHoverCells.h"
#include "foundation/look/TextContrast.h"

#include "Range/HandRange.h"
#include "Range/tree/Tree.h"
#include "Range/tree/TreeRangeNode.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {
using HandGrid::Cell;
using HandGrid::CellForm;

constexpr int hoverDelayMs = 750;
const char* const treeRangeMimeType = "application/x-tree-range";

QColor fromColor(const RangeColor& color)
{
    return QColor(int(color.fromRed), int(color.fromGreen), int(color.fromBlue));
}

QColor toColor(const RangeColor& color)
{
    return QColor(int(color.toRed), int(color.toGreen), int(color.toBlue));
}

// The popup's cell gradient of a group: its two colours corner to corner; a group without colour gets the range
// gradient's white to grey rather than black.
QLinearGradient hoverGradient(const RangeColor& color)
{
    QLinearGradient gradient(0, 0, 50, 30);
    gradient.setColorAt(0, color.usesColor ? fromColor(color) : QColor(255, 255, 255));
    gradient.setColorAt(1, color.usesColor ? toColor(color) : QColor(228, 228, 228));
    return gradient;
}

// The result of Find is dereferenced unchecked, so the range must hold an element for the class of
// the cell asked for.
const Range::Element& elementOf(const Range::HandRange& range, Cell cell)
{
    const Range::Element key = HandGrid::elementOfCell(cell);
    return *range.Find(key.valueMask, key.suited);
}
} // namespace

std::size_t RangeColorHash::operator()(const RangeColor& color) const
{
    // Base 257 keeps components up to 255 apart: 0, 0, 1, 0, 0, 2 gives 257³ + 2 = 16974595.
    // usesColor is left out, so colours differing only in it hash alike and the map's equality
    // test has to part them.
    std::size_t hash = 0;
    for (std::uint32_t component :
         {color.fromRed, color.fromGreen, color.fromBlue, color.toRed, color.toGreen, color.toBlue})
        hash = hash * 257 + component;
    return hash;
}

HandSelectionTable::HandSelectionTable(QWidget* parent)
    : QLabel(parent), m_hoverTimer(new QTimer(this)), m_hover(new SuitHover(this))
{
    m_hoverTimer->setObjectName("hoverTimer");
    m_hoverTimer->setSingleShot(true);
    m_hoverTimer->setInterval(hoverDelayMs);
    // Without tracking, moves would arrive only while a button is held, and the hover timer would
    // never start.
    setMouseTracking(true);
    setAcceptDrops(true);
    // Must precede the size: it settles m_pitch, from which the canvas side, the frame gradient
    // and the squares follow.
    setGridFont();
    const int side = HandGrid::canvasSizeFor(m_pitch);
    m_frameGradient = QLinearGradient(0, 0, side, side);
    m_frameGradient.setColorAt(0, QColor(32, 32, 32));
    m_frameGradient.setColorAt(1, QColor(64, 64, 64));
    // The pixel-to-cell rules assume the widget is exactly the canvas: a larger label would fold clicks into column 0.
    setFixedSize(side, side);
    // Comes after setFixedSize because the canvas takes the widget's size. The canvas is still
    // null here, so this call creates it together with the squares.
    followScreen();
    redraw();
    readOptions();
    connect(m_hoverTimer, &QTimer::timeout, this, &HandSelectionTable::onHoverTimeout);
}

QPixmap HandSelectionTable::squarePicture() const
{
    return sharpCanvas(this, QSize(squareSide(), squareSide()));
}

// Returns true only if canvas and squares were replaced. The new canvas is blank, so the caller
// has to repaint every cell.
bool HandSelectionTable::followScreen()
{
    if (!m_canvas.isNull() && m_canvas.devicePixelRatioF() == devicePixelRatioF())
        return false;
    m_canvas = sharpCanvas(this, size());
    // The cached group squares were made for the old pixel ratio; groupSquare builds them again on
    // demand.
    m_groupSquares.clear();
    buildSquares();
    return true;
}

bool HandSelectionTable::event(QEvent* event)
{
    // Shown on, or moved to, a screen with other device pixels than drawn for: drawn again for its pixels.
    const bool screenMayDiffer = event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal;
    if (screenMayDiffer && followScreen())
        redraw();
    return QLabel::event(event);
}

void HandSelectionTable::buildSquares()
{
    const auto square = [this](QColor from, QColor to) {
        QPixmap picture = squarePicture();
        QLinearGradient gradient(0, 0, squareSide(), squareSide());
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        QPainter painter(&picture);
        painter.fillRect(QRect(0, 0, squareSide(), squareSide()), gradient);
        // Ended before the picture is copied into the Square, as a pixmap should not be copied
        // while a painter is active on it.
        painter.end();
        return Square{picture, readableTextOn({from, to})};
    };
    m_selectedSquare = square(QColor(255, 255, 188), QColor(255, 255, 255));
    // Light enough at its dark end for black texts.
    m_pairSquare = square(QColor(112, 112, 160), QColor(138, 138, 138));
    m_suitedSquare = square(QColor(89, 138, 89), QColor(138, 138, 138));
    m_offsuitSquare = square(QColor(138, 138, 89), QColor(138, 138, 138));
    m_groupModeSquare = square(QColor(119, 119, 138), QColor(138, 138, 138));
    m_takenSquare = square(QColor(192, 192, 192), QColor(164, 164, 164));
}

void HandSelectionTable::setGridFont()
{
    // The cells grow with the font rather than the font shrinking to them: a class text needs room either side and
    // its line in the upper 21 of 32 rows; a count up to 16 the corner's half width and its digits' height in the
    // lower 10 rows, so the two never touch.
    const QFont gridFont = cellTextFont(this, 7);
    const QFontMetrics metrics(gridFont, this);
    // The added 20 and 9 round the divisions up. A line height of 14 asks for (448 + 20) / 21 =
    // 22, whose upper part, 22 × 21 / 32, is again 14 rows; a capital height of 8 asks for (320 +
    // 9) / 10 = 32.
    const int leastSquare =
        std::max({metrics.horizontalAdvance(QStringLiteral("AKs")) + 6, (metrics.height() * 32 + 20) / 21,
                  2 * metrics.horizontalAdvance(QStringLiteral("16")), ((metrics.capHeight() + 2) * 32 + 9) / 10});
    // The pitch is the square plus one pixel for the line between cells, which squareSide() takes
    // off again.
    m_pitch = std::max(HandGrid::pitch, leastSquare + 1);
    setFont(gridFont);
    // Kept for the painters: one opened on a pixmap does not take over the widget's font.
    m_gridFont = gridFont;
}

void HandSelectionTable::readOptions()
{
    m_stroke.setRightButtonUnselects(Options::flag("unselectCardWithRightButton", true));
}

void HandSelectionTable::setRange(Range::HandRange* range)
{
    m_range = range;
    // A bare range has no groups, so a node set earlier must not go on colouring the cells.
    m_node = nullptr;
    redraw();
}

void HandSelectionTable::setNode(Range::TreeRangeNode* node)
{
    m_node = node;
    m_range = node ? &node->GetRange() : nullptr;
    redraw();
}

void HandSelectionTable::setGroupMode(bool groupMode)
{
    if (groupMode == m_groupMode)
        return;
    m_groupMode = groupMode;
    redraw();
}

void HandSelectionTable::setBlockedCards(const std::vector<BoardType>& blockedCards)
{
    // The comparison heeds order: the same cards in another order cause a full repaint, with the
    // same picture.
    if (blockedCards == m_blockedCards)
        return;
    m_blockedCards = blockedCards;
    redraw();
}

void HandSelectionTable::AssignPen(uint pen)
{
    m_pen = pen;
}

void HandSelectionTable::redraw()
{
    // With no range the label keeps the picture it had, and handleMouse and onHoverTimeout ignore
    // the pointer.
    if (!m_range)
        return;
    followScreen();
    m_canvas.fill(Qt::transparent);
    QPainter painter(&m_canvas);
    paintPixmap(&painter);
    painter.end();
    setPixmap(m_canvas);
    update();
}

void HandSelectionTable::paintPixmap(QPainter* painter)
{
    if (!m_range)
        return;
    painter->setFont(m_gridFont);
    // The order of the elements does not matter, since drawCell finds each cell's place from its
    // class text.
    for (const Range::Element& element : m_range->GetElements())
        paintClass(element, *painter);
}

void HandSelectionTable::paintClass(const Range::Element& element, QPainter& painter)
{
    const HandGrid::CellDecision decision = HandGrid::decideCell(element, m_node, m_groupMode, m_blockedCards);
    const std::string text = element.ToString(true);
    switch (decision.form) {
    case CellForm::Selected:
        drawCell(text, &m_selectedSquare, decision.count, true, true, painter);
        break;
    case CellForm::Unselected:
        drawCell(text, &kindSquare(element), decision.count, true, true, painter);
        break;
    case CellForm::GroupModeUnselected:
        drawCell(text, &m_groupModeSquare, decision.count, true, true, painter);
        break;
    case CellForm::Unavailable:
        drawCell(text, nullptr, 0, false, false, painter);
        break;
    case CellForm::Taken:
        drawCell(text, &m_takenSquare, 0, false, true, painter);
        break;
    case CellForm::GroupSquare:
        // The first group gives the colour, so decideCell must supply at least one with this form.
        drawCell(text, &groupSquare(colorOf(decision.groups.front().id)), decision.count, true, true, painter);
        break;
    case CellForm::Stripes: {
        // Built anew for each paint rather than cached, because the stripe heights depend on this
        // cell's own groups and total.
        const Square stripes = stripeSquare(decision);
        drawCell(text, &stripes, decision.count, true, true, painter);
        break;
    }
    }
}

void HandSelectionTable::drawCell(const std::string& classText, const Square* square, unsigned count, bool showCount,
                                  bool frame, QPainter& painter) const
{
    // Square and lines on whole device pixels, so that every line is as wide as the others at any scale.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRect device = HandGrid::deviceSquare(HandGrid::cellOfClassText(classText), m_pitch, ratio);
    const int line = HandGrid::deviceLineWidth(ratio);
    painter.save();
    // From here to restore() coordinates are device pixels: the scale cancels the painter's ratio.
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio), true);
    // A cell repainted without a square must not draw its text over the old one.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Needs the Source mode, since blending a transparent colour over the old cell would leave it
    // unchanged.
    painter.fillRect(device, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (frame) {
        // The gradient spans the whole canvas, not the cell, so a cell repainted alone gets lines
        // that match its neighbours'. Its end is scaled because the coordinates are device pixels
        // here.
        QLinearGradient gradient = m_frameGradient;
        gradient.setFinalStop(m_frameGradient.finalStop() * ratio);
        painter.fillRect(device.adjusted(-line, -line, line, line), gradient);
    }
    if (square)
        painter.drawPixmap(device, square->picture);
    painter.restore();

    const QPointF topLeft = QPointF(device.topLeft()) / ratio;
    // Back in logical pixels. For a larger side of 40 the class text gets 26 rows and the count a
    // box of 20 × 13 at (20, 26).
    const int side = squareSide();
    // The class text takes the upper 21 of 32 rows, the count the lower right corner: 16 × 10 at (16, 21).
    const int textHeight = side * 21 / 32;
    // Without a square the label's own background shows.
    painter.setPen(square ? square->ink : palette().color(QPalette::WindowText));
    painter.drawText(QRectF(topLeft, QSizeF(side, textHeight)), Qt::AlignCenter, QString::fromStdString(classText));
    if (showCount)
        painter.drawText(
            QRectF(topLeft + QPointF(side / 2, textHeight), QSizeF(side - side / 2, side - textHeight - 1)),
            Qt::AlignCenter, QString::number(count));
}

const HandSelectionTable::Square& HandSelectionTable::kindSquare(const Range::Element& element) const
{
    if (element.IsPair())
        return m_pairSquare;
    return element.suited ? m_suitedSquare : m_offsuitSquare;
}

const HandSelectionTable::Square& HandSelectionTable::groupSquare(const RangeColor& color)
{
    // Keyed by colour, not by group: groups of one colour share a square, and a recoloured group
    // simply finds or makes another. References into the map stay valid when it grows, so callers
    // may hold the result until followScreen clears it.
    auto cached = m_groupSquares.find(color);
    if (cached == m_groupSquares.end()) {
        QPixmap square = squarePicture();
        QPainter painter(&square);
        painter.fillRect(QRect(0, 0, squareSide(), squareSide()),
                         Utils::UI::createRangeGradient(color, squareSide(), squareSide()));
        painter.end();
        cached =
            m_groupSquares.emplace(color, Square{square, readableTextOn(Utils::UI::rangeGradientColors(color))}).first;
    }
    return cached->second;
}

HandSelectionTable::Square HandSelectionTable::stripeSquare(const HandGrid::CellDecision& decision) const
{
    const int side = squareSide();
    QPixmap square = squarePicture();
    QPainter painter(&square);
    // The ends are lower edges counted from the top. With ends 8 and 32 the first group fills rows
    // 0 to 7 and the second rows 8 to 31.
    const std::vector<int> ends = HandGrid::stripeEnds(decision.groups, decision.total, side);
    std::vector<QColor> colors;
    int top = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const RangeColor color = colorOf(decision.groups[i].id);
        // The gradient is laid over the full square, so each stripe shows the slice at its own
        // height.
        painter.fillRect(QRect(0, top, side, ends[i] - top), Utils::UI::createRangeGradient(color, side, side));
        const std::vector<QColor> stripe = Utils::UI::rangeGradientColors(color);
        colors.insert(colors.end(), stripe.begin(), stripe.end());
        top = ends[i];
    }
    painter.end();
    return {square, readableTextOn(colors)};
}

RangeColor HandSelectionTable::colorOf(std::uint32_t nodeId) const
{
    // Needs a node to be set, and the cast is unchecked: the id must name a range node of that
    // node's tree.
    return static_cast<const Range::TreeRangeNode*>(m_node->GetTree().GetNode(nodeId))->GetColor();
}

void HandSelectionTable::selectCell(Cell cell, QPainter& painter)
{
    // A copy, so that the range itself changes only through SetHand.
    Range::Element element = elementOf(*m_range, cell);
    const unsigned pen = element.IsPair() ? HandGrid::foldPairPen(m_pen) : m_pen;
    // The pen replaces the former selection instead of adding to it, limited to the pairs the
    // class can have: possible pairs 0x8421 under a pen of 0x00FF leave 0x0021.
    element.suitSelection.selectedSuitPairs = element.suitSelection.possibleSuitPairs & pen;
    paintClass(m_range->SetHand(element, false), painter);
}

void HandSelectionTable::unselectCell(Cell cell, QPainter& painter)
{
    const Range::Element key = HandGrid::elementOfCell(cell);
    // Repaints only when ClearHand reports true, and looks the element up again to paint its state
    // after the change.
    if (m_range->ClearHand(key.valueMask, key.suited))
        paintClass(*m_range->Find(key.valueMask, key.suited), painter);
}

void HandSelectionTable::handleMouse(QMouseEvent* event)
{
    const QPoint position = event->pos();
    const Qt::MouseButtons buttons = event->buttons();
    // While a button is held, moves keep arriving from outside the widget; those must not reach
    // cellAt.
    if (!m_range || buttons == Qt::NoButton || !rect().contains(position))
        return;
    const Cell cell = HandGrid::cellAt(position.x(), position.y(), m_pitch);
    // The stroke gets a callback telling whether the cell under the pointer has any selection, and
    // a false result ends the event without change or signal.
    if (!m_stroke.follow(buttons, [&] { return elementOf(*m_range, cell).suitSelection.selectedSuitPairs != 0; }))
        return;

    std::vector<Cell> cells{cell};
    const std::vector<Cell> extension =
        HandGrid::modifierWalk(cell, event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier);
    cells.insert(cells.end(), extension.begin(), extension.end());
    // One painter and one pixmap update for all cells of the event.
    QPainter painter(&m_canvas);
    painter.setFont(m_gridFont);
    for (const Cell& changed : cells) {
        if (m_stroke.selects())
            selectCell(changed, painter);
        else
            unselectCell(changed, painter);
    }
    // Must end before the signal: a slot may call redraw, which opens its own painter on the
    // canvas, and a pixmap takes only one at a time.
    painter.end();
    setPixmap(m_canvas);
    emit RangeChanged();
}

void HandSelectionTable::mousePressEvent(QMouseEvent* event)
{
    // Runs before pressed(), so the stroke's follow() sees this press ahead of that call.
    handleMouse(event);
    m_stroke.pressed();
    m_hoverTimer->stop();
    m_hover->hide();
    event->accept();
}

void HandSelectionTable::mouseReleaseEvent(QMouseEvent* event)
{
    m_stroke.released();
    emit mouseReleased();
    event->accept();
}

void HandSelectionTable::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->pos();
    if (position.x() > 0 && position.x() < width() && position.y() > 0 && position.y() < height()) {
        m_hover->hide();
        if (event->buttons() == Qt::NoButton) {
            m_hoverPosition = position;
            // Restarting on every move without a button means the popup opens only after 750 ms of
            // rest.
            m_hoverTimer->start(hoverDelayMs);
        }
    } else {
        hideHover();
    }
    handleMouse(event);
    event->accept();
}

void HandSelectionTable::leaveEvent(QEvent* event)
{
    hideHover();
    QLabel::leaveEvent(event);
}

void HandSelectionTable::hideHover()
{
    m_hoverTimer->stop();
    m_hover->hide();
}

void HandSelectionTable::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(treeRangeMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void HandSelectionTable::dropEvent(QDropEvent* event)
{
    emit RangeDropped();
    // Reported as a copy, so that a drag source which removes moved items keeps its own.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void HandSelectionTable::onHoverTimeout()
{
    // The timer can fire after the pointer has gone, so its presence is checked again.
    if (!m_range || !underMouse() || m_hover->isVisible())
        return;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    m_hover->move(HandGrid::hoverPopupPosition(mapToGlobal(m_hoverPosition), m_hover->size(), screen));

    const Range::Element element =
        elementOf(*m_range, HandGrid::cellAt(m_hoverPosition.x(), m_hoverPosition.y(), m_pitch));
    const bool groupForm = m_groupMode && m_node;
    const SuitHoverCells cells = suitHoverCells(element, m_node, groupForm, m_blockedCards);
    if (groupForm)
        m_hover->addGroupName(QString());
    for (int first = 1; first <= 4; ++first) {
        for (int second = 1; second <= 4; ++second) {
            // Suits count from 1 for the popup but from 0 in the array: first 2 and second 3 read
            // cells[6].
            const SuitHoverCell& cell = cells[4 * (first - 1) + (second - 1)];
            if (cell.group) {
                const QLinearGradient gradient = hoverGradient(cell.group->GetColor());
                m_hover->setCell(first, second, true, false, true, &gradient);
                // Called once for each cell with a named group, so a group holding several cells
                // passes its name several times.
                if (!cell.group->GetName().empty())
                    m_hover->addGroupName(QString::fromStdString(cell.group->GetName()));
            } else {
                m_hover->setCell(first, second, cell.selected, cell.disabled, false, nullptr);
            }
        }
    }
    if (!groupForm)
        m_hover->addGroupName(QString());
    m_hover->show();
}
