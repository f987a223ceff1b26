// The program draws with its own style and palette whatever style the desktop chose: the program is started as a
// desktop's style override starts it (QT_STYLE_OVERRIDE), and each desktop style present on this system, set before
// the program's look as a platform theme sets it, gives way.
#include "foundation/look/ProgramLook.h"
#include "foundation/look/ProgramPalette.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>

#include <cstdlib>

class ProgramStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void desktopStyleOverrideGivesWay()
    {
        // Otherwise the case proves nothing.
        QCOMPARE(QApplication::style()->objectName(), QString("windows"));
        applyProgramLook(*qApp);
        QCOMPARE(QApplication::style()->objectName(), QString("fusion"));
        QVERIFY(QApplication::palette() == programPalette());
        QLabel label("Player 1");
        label.ensurePolished();
        QCOMPARE(label.style()->objectName(), QString("fusion"));
        QCOMPARE(label.palette().color(QPalette::WindowText), programPalette().color(QPalette::WindowText));
    }

    void desktopStylesGiveWay_data()
    {
        QTest::addColumn<QString>("desktop");
        // Those that paint their own colours come with packages of their own; a system without one checks the rest.
        for (const char* name : {"windows", "breeze", "kvantum", "kvantum-dark"})
            if (QStyleFactory::keys().contains(name, Qt::CaseInsensitive))
                QTest::addRow("%s", name) << QString(name);
    }

    void desktopStylesGiveWay()
    {
        QFETCH(QString, desktop);
        QApplication::setStyle(desktop);
        QCOMPARE(QApplication::style()->objectName(), desktop);
        applyProgramLook(*qApp);
        QCOMPARE(QApplication::style()->objectName(), QString("fusion"));
        QVERIFY(QApplication::palette() == programPalette());
        QVERIFY(QToolTip::palette() == programPalette());
    }
};

int main(int argc, char** argv)
{
    // As a desktop hands its style to every Qt program it starts.
    setenv("QT_STYLE_OVERRIDE", "windows", 1);
    QApplication application(argc, argv);
    ProgramStyleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ProgramStyleTest.moc"
