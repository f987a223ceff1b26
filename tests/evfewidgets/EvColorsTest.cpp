#include "evfe/widgets/EvColors.h"

#include <QSettings>
#include <QtTest>

#include <limits>

class EvColorsTest : public QObject
{
    Q_OBJECT

private slots:
    // A fresh settings file: removing the group alone would leave the record of the summed groups naming it.
    void init() { QFile::remove(QSettings("Morvath", "Velmarquint").fileName()); }

    void defaultBands_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QColor>("color");
        QTest::newRow("below border 1") << -25.0f << QColor(128, 0, 0);
        QTest::newRow("on border 1") << -20.0f << QColor(255, 0, 0);
        QTest::newRow("just below border 2") << -10.01f << QColor(255, 0, 0);
        QTest::newRow("on border 3") << -5.0f << QColor(255, 255, 255);
        QTest::newRow("on border 4") << -1.0f << QColor(192, 255, 0);
        QTest::newRow("inside band 5") << 0.5f << QColor(192, 255, 0);
        QTest::newRow("on border 5") << 1.0f << QColor(0, 255, 0);
        QTest::newRow("on border 6") << 5.0f << QColor(0, 192, 0);
        QTest::newRow("far above") << 100.0f << QColor(0, 192, 0);
        QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << QColor(0, 192, 0);
    }
    void defaultBands()
    {
        QFETCH(float, value);
        QFETCH(QColor, color);
        QCOMPARE(evColorFor(value), color);
    }

    void colorTextListsRgba() { QCOMPARE(evColorText(-25.0f), QString("128,0,0,255")); }

    void codingOffIsTransparent()
    {
        QSettings("Morvath", "Velmarquint").setValue("EV_Colors/colorCoding", false);
        for (float value : {-100.0f, 0.0f, 100.0f})
            QCOMPARE(evColorText(value), QString("0,0,0,0"));
    }

    // Written as the dialog writes three borders, read back through the settings file.
    void threeBordersEndAtTheFirstNaN()
    {
        {
            QSettings settings("Morvath", "Velmarquint");
            settings.beginGroup("EV_Colors");
            settings.setValue("border1", -5.0);
            settings.setValue("border2", 0.0);
            settings.setValue("border3", 5.0);
            for (const char* key : {"border4", "border5", "border6"})
                settings.setValue(key, std::numeric_limits<float>::quiet_NaN());
            settings.setValue("color3", QColor(1, 2, 3));
            settings.setValue("color4", QColor(9, 9, 9));
            settings.setValue("color7", QColor(4, 5, 6));
            settings.endGroup();
            settings.sync();
        }
        QCOMPARE(evColorFor(-6.0f), QColor(128, 0, 0));
        QCOMPARE(evColorFor(4.9f), QColor(1, 2, 3));
        QCOMPARE(evColorFor(5.0f), QColor(4, 5, 6));
        QCOMPARE(evColorFor(50.0f), QColor(4, 5, 6));
    }

    // A field shows its band over its own white and the text that reads there: a band without colour, or coding off,
    // leaves the plain white field with its black text.
    void fieldColors_data()
    {
        QTest::addColumn<bool>("coding");
        QTest::addColumn<QColor>("band");
        QTest::addColumn<QString>("style");
        QTest::newRow("coding off") << false << QColor(128, 0, 0) << "background-color:rgba(255,255,255,255);";
        QTest::newRow("a band without colour")
            << true << QColor(0, 0, 0, 0) << "background-color:rgba(255,255,255,255);";
        QTest::newRow("a dark band") << true << QColor(128, 0, 0)
                                     << "background-color:rgba(128,0,0,255);color:#ffffff;";
        QTest::newRow("a light band") << true << QColor(192, 255, 0) << "background-color:rgba(192,255,0,255);";
        // Half of black over white is a mid grey, on which black still reads better than white.
        QTest::newRow("half of black") << true << QColor(0, 0, 0, 128) << "background-color:rgba(127,127,127,255);";
        QTest::newRow("most of black") << true << QColor(0, 0, 0, 200)
                                       << "background-color:rgba(55,55,55,255);color:#ffffff;";
    }
    void fieldColors()
    {
        QFETCH(bool, coding);
        QFETCH(QColor, band);
        QFETCH(QString, style);
        QSettings settings("Morvath", "Velmarquint");
        settings.setValue("EV_Colors/colorCoding", coding);
        settings.setValue("EV_Colors/color1", band);
        // The program reads what is on the disk, never this object's unwritten changes.
        settings.sync();
        QCOMPARE(evFieldColors(-25.0f), style);
    }

    void newSettingsTakeEffectAtTheNextCall()
    {
        QCOMPARE(evColorFor(-25.0f), QColor(128, 0, 0));
        QSettings("Morvath", "Velmarquint").setValue("EV_Colors/color1", QColor(10, 20, 30, 40));
        QCOMPARE(evColorText(-25.0f), QString("10,20,30,40"));
    }
};

QTEST_MAIN(EvColorsTest)
#include "EvColorsTest.moc"
