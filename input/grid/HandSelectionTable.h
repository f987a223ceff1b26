#pragma once
// The 13 × 13 grid of the 169 hand classes on which the user paints a range with the suit pen. It shows a bare range
// or the range of a tree node; in group mode a node's cells take the colours of the groups (sibling ranges) holding
// them. Every cell shows its class, the count of its selected combinations free of the blocked cards, and a
// background. Shift and Ctrl extend a click to runs of classes; resting on a cell opens the suit popup.
//
// Everything is drawn into one canvas set as the label's pixmap; a mouse change repaints only the cells it changed.
// A cell's texts are black or white, whichever reads on its square's colours. The canvas has the device pixels of the
// grid's screen, and the cells grow with the application font beyond their 32 pixels, never smaller.

#include "input/grid/SelectionStroke.h"

#include "Range/RangeColor.h"

#include "tallyforge/Tallyforge.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPixmap>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class QPainter;
class QTimer;
class SuitHover;

namespace HandGrid {
struct Cell;
struct CellDecision;
} // namespace HandGrid
namespace Range {
class HandRange;
class TreeRangeNode;
struct Element;
} // namespace Range

struct RangeColorHash
{
    std::size_t operator()(const RangeColor& color) const;
};

class HandSelectionTable : public QLabel
{
    Q_OBJECT

public:
    explicit HandSelectionTable(QWidget* parent = nullptr);

    // The grid never owns what it shows: the caller keeps it alive, and sets another before destroying it.
    void setRange(Range::HandRange* range);
    void setNode(Range::TreeRangeNode* node);
    void setGroupMode(bool groupMode);
    // Single-card masks: the board and dead cards, then the cards every combination of the opposing range holds.
    void setBlockedCards(const std::vector<BoardType>& blockedCards);
    // Repaints every cell, after the range was changed by other means than the grid.
    void redraw();
    // Paints every cell onto any painter, as onto the canvas: the check of text contrast sees the texts through it.
    Q_INVOKABLE void paintPixmap(QPainter* painter);
    // The distance from one cell to the next: 33 pixels, more for a larger font.
    int cellPitch() const { return m_pitch; }
    // Whether the right button unselects: "optionmenu"/"unselectCardWithRightButton", true by default.
    void readOptions();

signals:
    // Once per handled press or move, after all of its cells changed.
    void RangeChanged();
    // A saved range was dropped from the saved-range tree; the payload is the tree's business.
    void RangeDropped();
    // On every release: the end of a gesture.
    void mouseReleased();

public slots:
    void AssignPen(uint pen);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;

private slots:
    void onHoverTimeout();

private:
    void buildSquares();
    void setGridFont();
    // A new canvas and new squares when the screen's device pixels changed; whether they changed.
    bool followScreen();
    QPixmap squarePicture() const;
    int squareSide() const { return m_pitch - 1; }
    void paintClass(const Range::Element& element, QPainter& painter);
    // A cell's background and the colour of the texts on it.
    struct Square
    {
        QPixmap picture;
        QColor ink;
    };
    void drawCell(const std::string& classText, const Square* square, unsigned count, bool showCount, bool frame,
                  QPainter& painter) const;
    const Square& kindSquare(const Range::Element& element) const;
    const Square& groupSquare(const RangeColor& color);
    Square stripeSquare(const HandGrid::CellDecision& decision) const;
    RangeColor colorOf(std::uint32_t nodeId) const;
    void selectCell(HandGrid::Cell cell, QPainter& painter);
    void unselectCell(HandGrid::Cell cell, QPainter& painter);
    // The shared handling of a press or a move: selects or unselects the cell under the pointer and the cells the
    // modifiers add.
    void handleMouse(QMouseEvent* event);
    void hideHover();

    std::unordered_map<RangeColor, Square, RangeColorHash> m_groupSquares;
    Square m_selectedSquare;
    Square m_pairSquare;
    Square m_suitedSquare;
    Square m_offsuitSquare;
    Square m_groupModeSquare;
    Square m_takenSquare;
    QPixmap m_canvas;
    QFont m_gridFont;
    int m_pitch = 33;
    QLinearGradient m_frameGradient;
    unsigned m_pen = 0xFFFF;
    bool m_groupMode = false;
    QTimer* m_hoverTimer = nullptr;
    SuitHover* m_hover = nullptr;
    QPoint m_hoverPosition;
    SelectionStroke m_stroke;
    std::vector<BoardType> m_blockedCards;
    Range::HandRange* m_range = nullptr;
    Range::TreeRangeNode* m_node = nullptr;
};
