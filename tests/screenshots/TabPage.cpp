#include "TabPage.h"

#include "app/Velmarquint.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTabWidget>
#include <QTest>

QSize tabPageSize()
{
    static QSize size;
    if (size.isValid())
        return size;
    Velmarquint window;
    window.show();
    const QWidget* page = window.findChild<QTabWidget*>("tabWidget")->currentWidget();
    // A window manager frames and maximises the window some time after it shows, and the application's filter fits
    // it to the screen once framed: the page's size counts once it stays. Without one no frame comes.
    if (QGuiApplication::platformName().startsWith("xcb"))
        static_cast<void>(QTest::qWaitFor([&window] { return window.frameGeometry() != window.geometry(); }, 2000));
    QDeadlineTimer deadline(5000);
    QSize seen;
    int unchanged = 0;
    do {
        QTest::qWait(50);
        unchanged = page->size() == seen ? unchanged + 1 : 0;
        seen = page->size();
    } while (unchanged < 4 && !deadline.hasExpired());
    size = seen;
    return size;
}

void sizeAsTabPage(QWidget& tab)
{
    tab.resize(tabPageSize());
}
