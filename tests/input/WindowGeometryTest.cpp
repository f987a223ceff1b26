// Windows open within the screen: the wanted size where it fits, else the largest that fits, never below the least.
#include "input/WindowGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

// The size rule is checked with plain numbers, the placing with real windows. Those take their
// positions and sizes from the primary screen, so the tests are not tied to one resolution.
class WindowGeometryTest : public QObject
{
    Q_OBJECT

private slots:
    // Width and height are settled separately: cut to the available size, then raised to the
    // least. In the last row 1432 is cut to 800 and raised to 874, while 1036 is cut to 600, which
    // is above 450 and stays.
    void sizeWithin_data()
    {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QSize>("opened");
        QTest::addRow("fits") << QSize(1432, 1036) << QSize(1920, 1050) << QSize(874, 450) << QSize(1432, 1036);
        QTest::addRow("too high") << QSize(1432, 1036) << QSize(1920, 1000) << QSize(874, 450) << QSize(1432, 1000);
        QTest::addRow("too wide and high") << QSize(1426, 876) << QSize(1366, 738) << QSize() << QSize(1366, 738);
        QTest::addRow("least wider than the screen")
            << QSize(1432, 1036) << QSize(800, 600) << QSize(874, 450) << QSize(874, 600);
    }

    void sizeWithin()
    {
        QFETCH(QSize, wanted);
        QFETCH(QSize, available);
        QFETCH(QSize, least);
        QFETCH(QSize, opened);
        // The leading :: is needed because this slot has the same name and would hide the function
        // under test. An invalid least size stands for no lower limit and is passed as 0 by 0.
        QCOMPARE(::sizeWithin(wanted, available, least.isValid() ? least : QSize(0, 0)), opened);
    }

    void windowPlacedByHandComesBackOnTheScreen()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget window;
        // Only a 10 pixel corner would be visible here, and the size asked for next is twice the
        // screen, so both place and size must be corrected.
        window.move(available.right() - 10, available.bottom() - 10);
        resizeWithinScreen(window, available.size() * 2);
        const QMargins frame = frameMarginsOf(window);
        QVERIFY(frame.left() > 0 && frame.top() > frame.bottom());  // room for a title bar before the first show
        QCOMPARE(window.width() + frame.left() + frame.right(), available.width());
        QVERIFY(window.height() + frame.top() + frame.bottom() <= available.height());
        QCOMPARE(window.x(), available.left());
        QVERIFY(window.y() >= available.top());
        // QRect::bottom() is the last row inside the rectangle, so the edge just past the window
        // may be one more.
        QVERIFY(window.y() + window.height() <= available.bottom() + 1);
    }

    // A shown window that grew past the screen or was moved off it comes back whole, never below its least size.
    void shownWindowIsKeptOnTheScreen()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget window;
        window.setMinimumSize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setGeometry(QRect(available.topLeft() + QPoint(50, 40), available.size() + QSize(100, 100)));
        keepWithinScreen(window);
        QVERIFY2(available.contains(window.frameGeometry()), "frame off the screen");
        // The frame's share is subtracted, which is nothing where no window manager adds a frame.
        QCOMPARE(window.size(), available.size() - (window.frameGeometry().size() - window.geometry().size()));

        // The minimum size turns the 10 by 10 asked for into 300 by 200, which reaches past the
        // corner. The window has to be moved back, not shrunk.
        window.setGeometry(QRect(available.bottomRight() - QPoint(10, 10), QSize(10, 10)));
        keepWithinScreen(window);
        QCOMPARE(window.size(), QSize(300, 200));
        QVERIFY2(available.contains(window.frameGeometry()), "frame off the screen");
    }
};

QTEST_MAIN(WindowGeometryTest)
#include "WindowGeometryTest.moc"
