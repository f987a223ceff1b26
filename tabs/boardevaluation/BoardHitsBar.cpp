/*
 * Shows a row's share as text and as a thin bar of matching length, at fixed coordinates. New
 * values are stored, the bar is sized and the texts are fetched from BoardHitsBarValues; a resize
 * repeats only the bar step, from the stored first share. The layout flag given at construction
 * decides which label pointers are set, so each use of a label has to test it first.
 */
#include "tabs/boardevaluation/BoardHitsBar.h"

#include "tabs/boardevaluation/BoardHitsBarValues.h"

#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>

BoardHitsBar::BoardHitsBar(const HandStrengthDetail& detail, std::uint32_t groupIndex_, std::uint32_t entryIndex_,
                           int labelWidth, bool threeLabels_, QWidget* parent)
    : QWidget(parent), key(detail.key), progressBar(new QProgressBar(this)), threeLabels(threeLabels_),
      groupIndex(groupIndex_), entryIndex(entryIndex_)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const int h = fontMetrics().height();
    int barX = 0;
    if (threeLabels) {
        shareLabel1 = new QLabel(this);
        shareLabel2 = new QLabel(this);
        shareLabel3 = new QLabel(this);
        shareLabel1->setGeometry(5, 3, labelWidth, h);
        shareLabel2->setGeometry(labelWidth + 5, 3, labelWidth, h);
        shareLabel3->setGeometry(2 * labelWidth + 5, 3, labelWidth, h);
        // With a labelWidth of 60 the labels start at 5, 65 and 125 and the bar at 200, 15 pixels
        // after the last label ends.
        barX = 3 * shareLabel1->width() + 20;
    } else {
        valueLabel = new QLabel(QStringLiteral("-"), this);
        valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valueLabel->setGeometry(5, 3, labelWidth, h);
        barX = valueLabel->width() + 20;
    }
    progressBar->setGeometry(barX, 3, 0, 10);
    progressBar->setMaximumHeight(10);
    progressBar->setFixedWidth(0);
    // The progress value stays at 100, so the bar is filled throughout; its widget width, 0 until
    // values arrive, expresses the share.
    progressBar->setValue(100);
    progressBar->setTextVisible(false);
}

QSize BoardHitsBar::sizeHint() const
{
    // Counted from the bar's left edge, which covers the labels: a bar at 80 asks for a width of
    // 180.
    return {progressBar->x() + 100, fontMetrics().height() + 6};
}

QSize BoardHitsBar::minimumSizeHint() const
{
    return {progressBar->x() + 10, fontMetrics().height() + 6};
}

void BoardHitsBar::setValues(std::uint32_t count_, float share1_, float share2_, float share3_)
{
    count = count_;
    share1 = share1_;
    share2 = share2_;
    share3 = share3_;
    UpdateBarSize();
    if (threeLabels) {
        // No result leaves the labels alone, a loading movie included; setText would replace the
        // movie.
        if (const auto texts = BoardHitsBarValues::threeLabelTexts(share1, share2, share3)) {
            shareLabel1->setText((*texts)[0]);
            shareLabel2->setText((*texts)[1]);
            shareLabel3->setText((*texts)[2]);
        }
    } else if (const auto text = BoardHitsBarValues::singleLabelText(count, share1, share2, share3)) {
        valueLabel->setText(*text);
    }
}

void BoardHitsBar::showLoading(QMovie* movie)
{
    // QLabel does not take ownership of a movie, so the caller keeps it alive while it plays.
    if (threeLabels) {
        shareLabel1->setMovie(movie);
        shareLabel2->setMovie(movie);
        shareLabel3->setMovie(movie);
    } else {
        valueLabel->setMovie(movie);
    }
    progressBar->setFixedWidth(0);
}

void BoardHitsBar::UpdateBarSize()
{
    progressBar->setFixedWidth(BoardHitsBarValues::barWidth(width(), progressBar->x(), share1));
}

void BoardHitsBar::resizeEvent(QResizeEvent* event)
{
    UpdateBarSize();
    event->accept();
}
