// The contrast of two colours and the choice of black or white for a text, against figures worked out by hand from the
// web's formula: each channel c (0 to 1) becomes c / 12.92 up to 0.03928 and ((c + 0.055) / 1.055)^2.4 above, the
// luminance is 0.2126 R + 0.7152 G + 0.0722 B, and the contrast (L1 + 0.05) / (L2 + 0.05), the lighter one above.
#include "foundation/look/TextContrast.h"

#include <QTest>

#include <vector>

using Colours = std::vector<QColor>;
Q_DECLARE_METATYPE(Colours)

class TextContrastTest : public QObject
{
    Q_OBJECT

private slots:
    void contrastOfTwoColours_data()
    {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("contrast");
        // 1.05 / 0.05.
        QTest::addRow("black on white") << QColor("#000000") << QColor("#ffffff") << 21.0;
        QTest::addRow("white on black") << QColor("#ffffff") << QColor("#000000") << 21.0;
        QTest::addRow("the same grey") << QColor("#808080") << QColor("#808080") << 1.0;
        // Each a single channel: 1.05 / (0.2126 + 0.05), 1.05 / (0.0722 + 0.05); (0.7152 + 0.05) / 0.05 and
        // (0.2126 + 0.7152 + 0.05) / 0.05 on black.
        QTest::addRow("red on white") << QColor("#ff0000") << QColor("#ffffff") << 3.998;
        QTest::addRow("blue on white") << QColor("#0000ff") << QColor("#ffffff") << 8.592;
        QTest::addRow("green on black") << QColor("#00ff00") << QColor("#000000") << 15.304;
        QTest::addRow("yellow on black") << QColor("#ffff00") << QColor("#000000") << 19.556;
        // 119 / 255 = 0.46667, ((0.46667 + 0.055) / 1.055)^2.4 = 0.18447: 1.05 / 0.23447, just short of text's 4.5;
        // 118 gives 0.18116 and 4.542.
        QTest::addRow("#777777 on white") << QColor("#777777") << QColor("#ffffff") << 4.478;
        QTest::addRow("#767676 on white") << QColor("#767676") << QColor("#ffffff") << 4.542;
        // 10 / 255 = 0.039216 lies below 0.03928: 0.039216 / 12.92 = 0.0030353, so 1.05 / 0.0530353.
        QTest::addRow("near black on white") << QColor("#0a0a0a") << QColor("#ffffff") << 19.798;
    }

    void contrastOfTwoColours()
    {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, contrast);
        QVERIFY2(qAbs(contrastRatio(first, second) - contrast) < 0.001,
                 qPrintable(QString::number(contrastRatio(first, second))));
        QCOMPARE(contrastRatio(second, first), contrastRatio(first, second));
    }

    void blackOrWhiteOnColours_data()
    {
        QTest::addColumn<Colours>("backgrounds");
        QTest::addColumn<QColor>("text");
        // Dark red 0.0459: white 1.05 / 0.0959 = 10.9 against black's 1.9; yellow: black 19.6.
        QTest::addRow("dark red") << Colours{QColor(128, 0, 0)} << QColor(Qt::white);
        QTest::addRow("yellow") << Colours{QColor(255, 255, 0)} << QColor(Qt::black);
        // Mid grey 0.2158: black 5.3, white 3.95.
        QTest::addRow("mid grey") << Colours{QColor(128, 128, 128)} << QColor(Qt::black);
        // The palette's dark red pair, 0.148 and 0.105: black at best 3.96, white at worst 5.3.
        QTest::addRow("dark red gradient") << Colours{QColor(192, 62, 41), QColor(172, 42, 31)} << QColor(Qt::white);
        // A gradient from light to dark: the better of the worst, black's 1.0 on black against white's 1.0 on white.
        QTest::addRow("white to black") << Colours{QColor(Qt::white), QColor(Qt::black)} << QColor(Qt::black);
        // The grid's pair square: black at least 4.5 on its darker end, white under 3.5 on its lighter.
        QTest::addRow("pair square") << Colours{QColor(112, 112, 160), QColor(138, 138, 138)} << QColor(Qt::black);
    }

    void blackOrWhiteOnColours()
    {
        QFETCH(Colours, backgrounds);
        QFETCH(QColor, text);
        QCOMPARE(readableTextOn(backgrounds), text);
        if (backgrounds.size() == 1)
            QCOMPARE(readableTextOn(backgrounds.front()), text);
    }

    void translucentBackgroundIsJudgedAsSeen()
    {
        // Half black over white: (128 * 0 + 127 * 255 + 127) / 255 rounds to 127 in each channel, a mid grey.
        QCOMPARE(composedOver(QColor(0, 0, 0, 128), QColor(Qt::white)), QColor(127, 127, 127));
        QCOMPARE(readableTextOn(QColor(0, 0, 0, 128)), QColor(Qt::black));
        // Nearly transparent dark red over black is all but black.
        QCOMPARE(readableTextOn(QColor(128, 0, 0, 10), QColor(Qt::black)), QColor(Qt::white));
    }
};

QTEST_APPLESS_MAIN(TextContrastTest)
#include "TextContrastTest.moc"
