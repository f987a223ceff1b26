// Windows open within the screen: the wanted size where it fits, else the largest that fits, never below the least.
#include "foundation/layout/WindowGeometry.h"

#include "foundation/layout/WholeContentScrollArea.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

Q_DECLARE_METATYPE(QMargins)

class WindowGeometryTest : public QObject
{
    Q_OBJECT

private slots:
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
        QCOMPARE(::sizeWithin(wanted, available, least.isValid() ? least : QSize(0, 0)), opened);
    }

    // The client rectangle that puts the whole frame, title bar included, on the screen: frames as openbox draws them
    // (known), as guessed before the window manager has framed the window (unknown), and none.
    void clientWithin_data()
    {
        QTest::addColumn<QRect>("client");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QRect>("placed");
        const QMargins openbox(1, 26, 1, 5);
        const QMargins guessed(4, 31, 4, 4);
        const QRect large(0, 0, 1920, 1080);
        const QRect panelAbove(0, 24, 1366, 744);
        QTest::addRow("fits, left alone")
            << QRect(300, 200, 800, 600) << openbox << large << QSize() << QRect(300, 200, 800, 600);
        QTest::addRow("client at y 0, frame known: title bar comes down")
            << QRect(92, 0, 1733, 1049) << openbox << large << QSize() << QRect(92, 26, 1733, 1049);
        QTest::addRow("saved at y 0, frame unknown: room for the guessed title bar")
            << QRect(92, 0, 1733, 1049) << guessed << large << QSize() << QRect(92, 31, 1733, 1045);
        QTest::addRow("saved at y 0 below a panel")
            << QRect(0, 0, 1000, 600) << openbox << panelAbove << QSize() << QRect(1, 50, 1000, 600);
        QTest::addRow("larger than the screen, frame known")
            << QRect(0, 0, 2000, 1200) << openbox << large << QSize(874, 450) << QRect(1, 26, 1918, 1049);
        QTest::addRow("larger than the screen, frame unknown")
            << QRect(0, 0, 1432, 1036) << guessed << panelAbove << QSize() << QRect(4, 55, 1358, 709);
        QTest::addRow("least larger than the screen: frame at the top left")
            << QRect(50, 50, 800, 600) << openbox << QRect(0, 0, 900, 650) << QSize(1000, 700)
            << QRect(1, 26, 1000, 700);
        QTest::addRow("past the bottom right")
            << QRect(1800, 1000, 400, 300) << openbox << large << QSize() << QRect(1519, 775, 400, 300);
        QTest::addRow("no window manager, no frame")
            << QRect(100, -10, 500, 400) << QMargins() << large << QSize() << QRect(100, 0, 500, 400);
    }

    void clientWithin()
    {
        QFETCH(QRect, client);
        QFETCH(QMargins, frame);
        QFETCH(QRect, available);
        QFETCH(QSize, least);
        QFETCH(QRect, placed);
        const QRect result = ::clientWithin(client, frame, available, least.isValid() ? least : QSize(0, 0));
        QCOMPARE(result, placed);
        if (least.isValid() && (least.width() > available.width() || least.height() > available.height()))
            return;
        QVERIFY2(available.contains(result.marginsAdded(frame)), "frame off the screen");
    }

    void windowPlacedByHandComesBackOnTheScreen()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget window;
        window.move(available.right() - 10, available.bottom() - 10);
        resizeWithinScreen(window, available.size() * 2);
        const QMargins frame = frameMarginsOf(window);
        QVERIFY(frame.left() > 0 && frame.top() > frame.bottom());  // room for a title bar before the first show
        QCOMPARE(window.width() + frame.left() + frame.right(), available.width());
        QVERIFY(window.height() + frame.top() + frame.bottom() <= available.height());
        QCOMPARE(window.x(), available.left());
        QVERIFY(window.y() >= available.top());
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
        QCOMPARE(window.size(), available.size() - (window.frameGeometry().size() - window.geometry().size()));

        window.setGeometry(QRect(available.bottomRight() - QPoint(10, 10), QSize(10, 10)));
        keepWithinScreen(window);
        QCOMPARE(window.size(), QSize(300, 200));
        QVERIFY2(available.contains(window.frameGeometry()), "frame off the screen");
    }

    // A dialog whose lists ask for more height than the screen has: the lists give up room, down to their floor, and
    // the dialog opens as high as the screen; a screen that holds it changes nothing.
    void scrollingViewsYieldToALowScreen_data()
    {
        QTest::addColumn<int>("listHeight");
        QTest::addColumn<bool>("yields");
        const int available = QGuiApplication::primaryScreen()->availableGeometry().height();
        QTest::addRow("higher than the screen") << available << true;
        QTest::addRow("within the screen") << available / 4 << false;
    }

    void scrollingViewsYieldToALowScreen()
    {
        QFETCH(int, listHeight);
        QFETCH(bool, yields);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* first = new QListWidget(&dialog);
        auto* second = new QListWidget(&dialog);
        for (QListWidget* list : {first, second}) {
            list->setMinimumHeight(listHeight);
            layout->addWidget(list);
        }
        constexpr int floor = 60;
        yieldHeightToScreen(dialog, {first, second}, floor);
        const QMargins frame = frameMarginsOf(dialog);
        if (!yields) {
            QCOMPARE(first->minimumHeight(), listHeight);
            return;
        }
        QVERIFY(first->minimumHeight() >= floor && first->minimumHeight() < listHeight);
        QCOMPARE(second->minimumHeight(), first->minimumHeight());
        QCOMPARE(dialog.minimumHeight() + frame.top() + frame.bottom(), available.height());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.height() + frame.top() + frame.bottom() <= available.height());
    }

    // A window whose content asks for more than the screen holds keeps to the screen and its content scrolls, whole;
    // one that fits keeps the least size its form and its content ask; either follows the content as it grows.
    void leastSizeKeepsToTheScreen_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<bool>("scrolls");
        const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
        QTest::addRow("larger than the screen") << available + QSize(300, 200) << true;
        QTest::addRow("wider than the screen") << QSize(available.width() + 300, 100) << true;
        QTest::addRow("within the screen") << available / 3 << false;
    }

    void leastSizeKeepsToTheScreen()
    {
        QFETCH(QSize, content);
        QFETCH(bool, scrolls);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* inside = new QWidget;
        auto* insideLayout = new QVBoxLayout(inside);
        auto* part = new QWidget(inside);
        part->setMinimumSize(content);
        insideLayout->addWidget(part);
        auto* area = new WholeContentScrollArea(inside, &window);
        layout->addWidget(area);
        const QSize formLeast(120, 90);
        fitLeastSizeToScreen(window, formLeast);
        const auto room = [&window, &available] {
            const QMargins frame = frameMarginsOf(window);  // guessed before the window shows
            return available.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        };
        const QSize whole = inside->minimumSizeHint();
        QCOMPARE(window.minimumSize(), whole.expandedTo(formLeast).boundedTo(room()));

        resizeWithinScreen(window, window.sizeHint());  // the size it opens with, as the program gives it
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(window.width() <= room().width() && window.height() <= room().height(), "larger than the screen");
        QVERIFY2(inside->width() >= whole.width() && inside->height() >= whole.height(), "content squeezed");
        QCOMPARE(area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0, scrolls);

        // The content grows: the window's least size follows, within the screen.
        part->setMinimumSize(content + QSize(40, 30));
        QTRY_COMPARE(window.minimumSize(), inside->minimumSizeHint().expandedTo(formLeast).boundedTo(room()));
    }
};

QTEST_MAIN(WindowGeometryTest)
#include "WindowGeometryTest.moc"
