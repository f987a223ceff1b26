/*
 * Pulls a tab bar back to its first tab whenever it has scrolled away, through an event filter
 * that the bar owns. A resize, show or layout request queues a pass, which clicks the bar's back
 * arrow until the first tab is no longer cut off. The first change of current tab deletes the
 * filter, even one made by code, so the initial tab must be chosen before the filter is installed.
 */
#include "app/FirstTabInSight.h"

#include <QEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

class FirstTabInSight : public QObject
{
public:
    explicit FirstTabInSight(QTabBar& bar) : QObject(&bar), bar(bar)
    {
        bar.installEventFilter(this);
        connect(&bar, &QTabBar::currentChanged, this, &QObject::deleteLater);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The bar scrolls to its current tab in its own handling of these; scroll back once it has.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
            event->type() == QEvent::LayoutRequest)
            QTimer::singleShot(0, this, &FirstTabInSight::scrollToFirstTab);
        // False passes the event on, as the bar must still do its own layout.
        return false;
    }

private:
    // Through the bar's own scroll button, one tab a step.
    void scrollToFirstTab()
    {
        for (QToolButton* button : bar.findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (button->arrowType() != Qt::LeftArrow && button->arrowType() != Qt::UpArrow)
                continue;
            // One click per tab at most: with 5 tabs the loop ends after 5 clicks even if the bar
            // does not move.
            for (int step = 0; step < bar.count() && button->isVisible() && button->isEnabled() && scrolled(); ++step)
                button->click();
        }
    }

    bool scrolled() const
    {
        // The rectangle moves with the scrolling, so a first tab pushed 120 pixels out at the left
        // has left() == -120.
        const QRect first = bar.tabRect(0);
        return bar.shape() == QTabBar::RoundedWest || bar.shape() == QTabBar::RoundedEast ||
                       bar.shape() == QTabBar::TriangularWest || bar.shape() == QTabBar::TriangularEast
                   ? first.top() < 0
                   : first.left() < 0;
    }

    QTabBar& bar;
};

} // namespace

void keepFirstTabInSight(QTabWidget& tabs)
{
    new FirstTabInSight(*tabs.tabBar());
}
