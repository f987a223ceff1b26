/*
 * Paints and runs a self-closing balloon around a word-wrapped label. The constructor starts the
 * timer and builds the label; setVisible then settles the height, and resizeEvent keeps the label
 * inside the margin. Timeout and click both end in close(), which deletes the object, so it must
 * be created with new and not used after closing.
 */
#include "foundation/HintTooltip.h"

#include "foundation/Options.h"
#include "foundation/look/PopupTranslucency.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>

HintTooltip::HintTooltip(const QString& text, QWidget* parent, int timeoutMilliseconds)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), text(text),
      topColor(238, 238, 238, 248), bottomColor(255, 255, 255, 248), margin(10), closeByClick(true)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);

    // The countdown begins at construction, not at showing, so time spent before the balloon
    // appears counts too. As a child, the timer goes with the balloon.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &HintTooltip::timeout);
    timer->start(timeoutMilliseconds);

    setGeometry(200, 200, 200, 100);
    setStyleSheet("#HintToolTip {background:transparent;}");

    label = new QLabel(text, this);
    label->setGeometry(margin, margin, width() - 2 * margin, height() - 2 * margin);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool HintTooltip::areHintTooltipsEnabled()
{
    return Options::flag("showHintTooltips", true);
}

void HintTooltip::setVisible(bool visible)
{
    if (visible) {
        // At width 200 and margin 10 the text wraps at 180 pixels; if it then needs 130 in height,
        // the balloon becomes 150 high.
        chooseTranslucency(*this);
        // The caller's height is a least one: the balloon grows until its wrapped text is whole.
        resize(width(), std::max(height(), label->heightForWidth(width() - 2 * margin) + 2 * margin));
    }
    QWidget::setVisible(visible);
}

void HintTooltip::timeout()
{
    close();
}

void HintTooltip::SetCloseByClick(bool closeByClick)
{
    this->closeByClick = closeByClick;
}

void HintTooltip::mousePressEvent(QMouseEvent*)
{
    if (closeByClick)
        close();
}

void HintTooltip::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    const int w = width();
    const int h = height();
    backgroundGradient = QLinearGradient(0, 0, w, h);
    backgroundGradient.setColorAt(0, topColor);
    backgroundGradient.setColorAt(1, bottomColor);

    QPainter painter(this);
    // The fill covers the whole balloon, its outline falls outside; the grey border sits on the outermost pixels.
    painter.setBrush(backgroundGradient);
    // The one-pixel outline lands on column and row -1 and on w and h, so only the gradient is
    // seen.
    painter.drawRect(-1, -1, w + 1, h + 1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, w - 1, h - 1);
}

void HintTooltip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    label->resize(width() - 2 * margin, height() - 2 * margin);
}

void HintTooltip::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
}
