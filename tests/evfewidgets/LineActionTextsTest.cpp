/*
 * Checks the texts shown with a line action: the word for its size, and its EV with the style of
 * the label. evText turns the number into text first, and evLabelStyle takes that text instead of
 * the number, so the colour agrees with the figure shown. The colours depend on stored settings,
 * so the tests start without a settings file and expect the default bands.
 */
#include "evfe/widgets/LineActionTexts.h"

#include <QSettings>
#include <QtTest>

#include <limits>

using namespace LineActionTexts;

class LineActionTextsTest : public QObject
{
    Q_OBJECT

private slots:
    // A fresh settings file: removing the group alone would leave the record of the summed groups naming it.
    void init() { QFile::remove(QSettings("Morvath", "Velmarquint").fileName()); }

    void sizeWords_data()
    {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("word");
        QTest::newRow("bet") << "bet"
                             << "Betsize";
        // From the raise on, the size is the total raised to, hence the added word that a bet
        // lacks.
        QTest::newRow("raise") << "raise"
                               << "Raisesize To";
        QTest::newRow("3-bet") << "3-bet"
                               << "3-Betsize To";
        QTest::newRow("7-bet") << "7-bet"
                               << "7-Betsize To";
        // A verb without a size gives an empty word, and so does one that differs in case.
        QTest::newRow("call") << "call"
                              << "";
        QTest::newRow("case matters") << "Raise"
                                      << "";
    }
    void sizeWords()
    {
        QFETCH(QString, verb);
        QFETCH(QString, word);
        QCOMPARE(sizeWord(verb), word);
    }

    void evTexts_data()
    {
        QTest::addColumn<float>("ev");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("background");
        // The column holds what follows valueLabelStylePrefix, closing brace included. 2.5 lies in
        // the band from 1 to 5.
        QTest::newRow("short") << 2.5f << "2.5"
                               << "background-color:rgba(0,255,0,255);}";
        // Six significant digits are kept, so 12.345678 is rounded to 12.3457 and 1234567 needs an
        // exponent.
        QTest::newRow("six digits") << 12.345678f << "12.3457"
                                    << "background-color:rgba(0,192,0,255);}";
        QTest::newRow("large") << 1234567.0f << "1.23457e+06"
                               << "background-color:rgba(0,192,0,255);}";
        // 0.9999999 shows as 1 and takes the band from 1 on, not the band of the value itself.
        QTest::newRow("coloured as shown") << 0.9999999f << "1"
                                           << "background-color:rgba(0,255,0,255);}";
        // Infinite and undefined values show a dash on white. evColorFor would give NaN the top
        // band's green, so the dash must not be coloured through the number.
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << "-"
                                  << "background-color:rgb(255, 255, 255);}";
        QTest::newRow("undefined") << std::numeric_limits<float>::quiet_NaN() << "-"
                                   << "background-color:rgb(255, 255, 255);}";
    }
    void evTexts()
    {
        QFETCH(float, ev);
        QFETCH(QString, text);
        QFETCH(QString, background);
        QCOMPARE(evText(ev), text);
        QCOMPARE(evLabelStyle(evText(ev)), QString(valueLabelStylePrefix) + background);
    }
};

QTEST_MAIN(LineActionTextsTest)
#include "LineActionTextsTest.moc"
