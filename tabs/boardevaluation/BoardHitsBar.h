#pragma once

#include <tallyforge/Tallyforge.h>

#include <QWidget>

#include <cstdint>

class QLabel;
class QMovie;
class QProgressBar;

// The right cell of a board-hit row: a share with an optional count (single-label layout) or the win, split and
// loss shares (three-label layout), then a bar as long as the first share. It keeps the last values given so a
// resize can redraw the bar.
class BoardHitsBar : public QWidget
{
    Q_OBJECT

public:
    BoardHitsBar(const HandStrengthDetail& detail, std::uint32_t groupIndex, std::uint32_t entryIndex, int labelWidth,
                 bool threeLabels, QWidget* parent = nullptr);

    // count: BoardHitsBarValues::kNoCount for none; a share of -1 is not given.
    void setValues(std::uint32_t count, float share1, float share2, float share3);
    void showLoading(QMovie* movie);

    const HandStrengthKey& getKey() const { return key; }
    std::uint32_t getGroupIndex() const { return groupIndex; }
    std::uint32_t getEntryIndex() const { return entryIndex; }
    QProgressBar* getProgressBar() const { return progressBar; }

    // Room for the labels and a bar; the labels sit at fixed places, not in a layout.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void UpdateBarSize();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    HandStrengthKey key;
    QProgressBar* progressBar;
    QLabel* valueLabel = nullptr;
    bool threeLabels;
    QLabel* shareLabel1 = nullptr;
    QLabel* shareLabel2 = nullptr;
    QLabel* shareLabel3 = nullptr;
    std::uint32_t groupIndex;
    std::uint32_t entryIndex;
    std::uint32_t count = 0;
    float share1 = -1;
    float share2 = -1;
    float share3 = -1;
};
