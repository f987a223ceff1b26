#pragma once
// The 4 × 4 table of the 16 suit pairs of a two-card combination. In the range editor it is the suit pen: the user
// switches pairs on and off with the mouse or a preset, and every change is sent as a 16-bit mask (bit 4·first +
// second, suits d h s c) by suitsUpdated. In the suit popup it only displays cells set by setCell.

#include "input/grid/SelectionStroke.h"

#include <QLabel>
#include <QPixmap>

#include <array>
#include <string>

class QLinearGradient;
class QPainter;

class SuitSelectionTable : public QLabel
{
    Q_OBJECT

public:
    explicit SuitSelectionTable(QWidget* parent = nullptr);

    // Off, then the pairs of the text ("ddhhdh": dd, hh, dh) on; emits the pen twice, first 0 then the new mask.
    void selectSuitPairs(const std::string& suitPairs);
    // Display only (suits 1 … 4 for d h s c): paints the cell, over the gradient when selected with one; the pen's
    // flags are untouched and nothing is emitted.
    void setCell(int firstSuit, int secondSuit, bool selected, bool disabled, bool transparentImages,
                 const QLinearGradient* gradient);
    // Whether the right button unselects: "optionmenu"/"unselectCardWithRightButton", true by default.
    void readOptions();

    unsigned pen() const;

signals:
    void suitsUpdated(uint suitPen);

public slots:
    void selectAll();
    void selectNone();
    void selectAllHearts();
    void selectAllDiamonds();
    void selectAllClubs();
    void selectAllSpades();
    void select25Percent();
    void select50PercentA();
    void select50PercentB();
    void select75Percent();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void selectSingleSuit(char suit);
    void setPen(unsigned pen);
    void paintPenCells();
    void paintPenCell(QPainter& painter, int bit);
    // Applies a press or a move to the cell under the pointer.
    void handleMouse(QMouseEvent* event);

    QPixmap m_canvas;
    std::array<bool, 16> m_selected;
    SelectionStroke m_stroke;
};

// The image of suit 1 … 4 (d h s c), plain or transparent; std::runtime_error "Invalid suit." for any other number.
QPixmap suitImage(int suit, bool transparent);
