#include "tabs/EquityColors.h"

#include "evfe/widgets/EvColorSettings.h"
#include "foundation/look/TextContrast.h"

#include <QTest>

#include <cmath>
#include <utility>
#include <limits>

// Traffic-light colours worked out by hand from the formula: red 255 below one half, green 255 above it, the other
// channel falling linearly to 0 and truncated; the darker shade 48 less in each, floored at 0.
class EquityColorsTest : public QObject
{
    Q_OBJECT

private slots:
    // Texts on a traffic-light colour: the equity labels and the training guess. And the other
    // pairs of the style: a field marked for what it left out, the blue hints on white, the EV labels on their bands.
    void textsAreReadableOnTheirColours()
    {
        for (int percent = 0; percent <= 100; ++percent) {
            const QColor background = equityToColor(percent / 100.0f);
            const QColor text = readableTextOn(background);
            QVERIFY2(contrastRatio(text, background) >= leastTextContrast, qPrintable(QString("%1 %").arg(percent)));
            QVERIFY(equityStyleSheet(percent / 100.0f).contains("color:" + text.name()));
        }
        const std::pair<QColor, QColor> others[] = {{QColor("#000000"), QColor("#fff0f0")},
                                                    {QColor("#0000ff"), QColor("#ffffff")},
                                                    {QColor("#0000ff"), QColor(253, 253, 253)}};
        for (const auto& [text, background] : others)
            QVERIFY2(contrastRatio(text, background) >= leastTextContrast, qPrintable(text.name()));
        // The EV bands, each with the text colour the labels take on it; the dark red needs white.
        for (const QColor& band : EvColorSettings().colors)
            QVERIFY2(contrastRatio(readableTextOn(band), band) >= leastTextContrast, qPrintable(band.name()));
        QCOMPARE(readableTextOn(QColor(128, 0, 0)), QColor(Qt::white));
        // The measure itself, worked out by hand: black on white, and the grey guess on yellow that was unreadable.
        QCOMPARE(qRound(contrastRatio(Qt::black, Qt::white)), 21);
        QVERIFY(contrastRatio(QColor(190, 190, 190), QColor(255, 255, 0)) < 1.8);
    }

    void coloursOfEquities_data()
    {
        QTest::addColumn<float>("equity");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("darker");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float infinity = std::numeric_limits<float>::infinity();
        QTest::addRow("0") << 0.0f << QColor(255, 0, 0) << QColor(207, 0, 0);
        QTest::addRow("0.05") << 0.05f << QColor(255, 25, 0) << QColor(207, 0, 0);
        QTest::addRow("0.1") << 0.1f << QColor(255, 51, 0) << QColor(207, 3, 0);
        QTest::addRow("0.2") << 0.2f << QColor(255, 102, 0) << QColor(207, 54, 0);
        QTest::addRow("0.25") << 0.25f << QColor(255, 127, 0) << QColor(207, 79, 0);
        QTest::addRow("0.5") << 0.5f << QColor(255, 255, 0) << QColor(207, 207, 0);
        QTest::addRow("just above 0.5") << std::nextafter(0.5f, 1.0f) << QColor(254, 255, 0) << QColor(206, 207, 0);
        QTest::addRow("0.75") << 0.75f << QColor(127, 255, 0) << QColor(79, 207, 0);
        QTest::addRow("0.9") << 0.9f << QColor(51, 255, 0) << QColor(3, 207, 0);
        QTest::addRow("1") << 1.0f << QColor(0, 255, 0) << QColor(0, 207, 0);
        QTest::addRow("above 1") << 1.7f << QColor(0, 255, 0) << QColor(0, 207, 0);
        QTest::addRow("below 0") << -0.3f << QColor(255, 0, 0) << QColor(207, 0, 0);
        QTest::addRow("huge") << 1e30f << QColor(0, 255, 0) << QColor(0, 207, 0);
        QTest::addRow("infinity") << infinity << QColor(0, 255, 0) << QColor(0, 207, 0);
        QTest::addRow("minus infinity") << -infinity << QColor(255, 0, 0) << QColor(207, 0, 0);
        QTest::addRow("not a number") << nan << QColor(255, 0, 0) << QColor(207, 0, 0);
    }

    void coloursOfEquities()
    {
        QFETCH(float, equity);
        QFETCH(QColor, colour);
        QFETCH(QColor, darker);
        QCOMPARE(equityToColor(equity), colour);
        QCOMPARE(equityToColor(equity).alpha(), 255);
        QCOMPARE(equityToDarkerColor(equity), darker);
        QCOMPARE(equityToDarkerColor(equity).alpha(), 255);
    }
};

QTEST_GUILESS_MAIN(EquityColorsTest)
#include "EquityColorsTest.moc"
