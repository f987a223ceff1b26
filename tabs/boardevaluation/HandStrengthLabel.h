#pragma once

#include <tallyforge/Tallyforge.h>

#include <QLabel>

#include <cstdint>

// The left cell of a board-hit row: the hand strength's rich-text label, which reports presses, every mouse move
// over it (rich text tracks the mouse) and the mouse leaving it.
class HandStrengthLabel : public QLabel
{
    Q_OBJECT

public:
    HandStrengthLabel(const QString& text, const HandStrengthKey& key, std::uint32_t entryIndex,
                      std::uint32_t groupIndex, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    const HandStrengthKey key;
    const std::uint32_t entryIndex;
    const std::uint32_t groupIndex;

signals:
    void clicked(QMouseEvent* ev);
    void hovered(QMouseEvent* event);
    void hoverLost(QEvent* event);

protected:
    void mousePressEvent(QMouseEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;
    void leaveEvent(QEvent* event) override;
};
