/*
 * Fits a window's size, frame included, into its screen's available area and then corrects its
 * position if it was placed explicitly.
 */
#include "input/WindowGeometry.h"

#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

QSize sizeWithin(const QSize& wanted, const QSize& available, const QSize& least)
{
    // The least size is applied last and wins: wanted 1200, available 1000 and least 1100 give
    // 1100.
    return wanted.boundedTo(available).expandedTo(least);
}

void resizeWithinScreen(QWidget& window, const QSize& wanted)
{
    const QScreen* screen = window.screen();
    if (!screen) {
        window.resize(wanted);
        return;
    }
    const QRect available = screen->availableGeometry();
    // Before the first show the frame is not known yet: room for a title bar as the style draws it.
    const QSize frame = window.isVisible()
                            ? window.frameGeometry().size() - window.geometry().size()
                            : QSize(0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window));
    window.resize(sizeWithin(wanted, available.size() - frame, window.minimumSize()));
    if (window.testAttribute(Qt::WA_Moved)) {
        const QSize outer = window.size() + frame;
        // QRect::right() is left + width - 1, hence the + 1. The inner max keeps clamp's bounds in
        // order when the window is wider than the screen, which pins it to the left edge.
        const int x =
            std::clamp(window.x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width()));
        const int y =
            std::clamp(window.y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height()));
        window.move(x, y);
    }
}
