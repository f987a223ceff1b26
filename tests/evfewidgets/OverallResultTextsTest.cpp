/*
 * Checks how result figures become text and label colours, and how often a hint is let through.
 * Numbers are turned into text first and the style is chosen from that text, so colour and shown
 * figure cannot disagree.
 */
#include "evfe/widgets/OverallResultTexts.h"

#include <QtTest>

#include <limits>

using namespace OverallResultTexts;

class OverallResultTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("ev");
        QTest::addColumn<QString>("foldEquity");
        // One value feeds both texts: the EV is rounded to two decimals, the fold equity is the
        // same number times 100. NaN and infinity have no figure and give "-" in both.
        QTest::newRow("plain") << 2.345f << "2.35"
                               << "234.50 %";
        QTest::newRow("negative") << -0.5f << "-0.50"
                                  << "-50.00 %";
        QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << "-"
                             << "-";
        QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << "-"
                                  << "-";
    }
    void texts()
    {
        QFETCH(float, value);
        QTEST(evText(value), "ev");
        QTEST(foldEquityText(value), "foldEquity");
    }

    // Default bands: below -20 dark red, 1 to 5 green; "-" is white. The colour is the shown value's.
    void evStyles()
    {
        const QString prefix = "QLabel {color: #000;\nborder: 1px solid #a0a0a0;";
        QCOMPARE(evStyle("-"), prefix + "background-color:rgb(255,255,255);}");
        // White on the dark red, where black would not read.
        QCOMPARE(evStyle("-25.00"), prefix + "background-color:rgba(128,0,0,255);color:#ffffff;}");
        QCOMPARE(evStyle("2.00"), prefix + "background-color:rgba(0,255,0,255);}");
    }

    void potHintOnFirstAndEveryHundredthChange()
    {
        // The count lives in the object, so a new one starts again with a hint on its first call.
        EveryHundredth changes;
        QList<int> shown;
        for (int call = 1; call <= 250; ++call)
            if (changes.next())
                shown << call;
        QCOMPARE(shown, QList<int>({1, 101, 201}));
    }
};

QTEST_MAIN(OverallResultTextsTest)
#include "OverallResultTextsTest.moc"
