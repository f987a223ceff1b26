#pragma once

#include "support/TextFit.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

// The texts of the shown window `root` that do not fit their room (see textFits), and visible siblings that
// overlap; empty when all fit.
inline QStringList textMisfits(const QWidget& root)
{
    QStringList misfits;
    for (const Misfit& misfit : misfitsIn(root))
        misfits << QString("%1 \"%2\": %3").arg(misfit.widget, misfit.fit.text, misfit.fit.room());
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&root) || widget->isWindow() || !widget->parentWidget())
            continue;
        for (const QObject* other : widget->parentWidget()->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(other);
            if (!sibling || sibling == widget || !sibling->isVisibleTo(&root) || sibling->isWindow())
                continue;
            if (widget < sibling && widget->geometry().intersects(sibling->geometry()))
                misfits << QString("%1 overlaps %2").arg(widget->objectName(), sibling->objectName());
        }
    }
    return misfits;
}

// The rows of a test's data table, "points": from a small desktop font to a large one.
inline void addFontRows()
{
    QTest::addColumn<int>("points");
    for (int points : {9, 11, 13})
        QTest::addRow("%d pt", points) << points;
}

// The application's font at `points` while the object lives.
class ApplicationFont
{
public:
    explicit ApplicationFont(int points) : before(QApplication::font())
    {
        QApplication::setFont(QFont("Sans Serif", points));
    }
    ~ApplicationFont() { QApplication::setFont(before); }
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

private:
    QFont before;
};

// Shows the window and lists what of it does not fit (see textMisfits).
inline QStringList shownMisfits(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {"the window was not shown"};
    return textMisfits(window);
}
