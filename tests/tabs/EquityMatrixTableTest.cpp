#include "tabs/EquityColors.h"
#include "tabs/equitytable/EquityMatrixTable.h"
#include "tabs/equitytable/model/EquityMatrixCells.h"

#include "support/WindowFit.h"

#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include <cstdlib>
#include <limits>

namespace {

DisplayedHand entry(char first, char second, const char* kind, float equity)
{
    DisplayedHand hand;
    hand.first = first;
    hand.second = second;
    hand.kind = kind;
    hand.equity = equity;
    return hand;
}

QImage imageOf(const EquityMatrixTable& matrix)
{
    return matrix.pixmap(Qt::ReturnByValue).toImage();
}

bool near(const QColor& actual, const QColor& expected, int tolerance = 3)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QColor mix(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// The side of the matrix's cells, as its image shows them: 13 cells with a line between and around them.
int cellOf(const QImage& image)
{
    return (image.width() - 1) / 13 - 1;
}

// Whether the lower third of a cell, where the figure goes, holds any pixel far darker than its gradient.
bool hasFigure(const QImage& image, const QPoint& origin)
{
    const int cell = cellOf(image);
    for (int y = origin.y() + cell * 2 / 3 + 1; y < origin.y() + cell; ++y)
        for (int x = origin.x(); x < origin.x() + cell; ++x)
            if (qGray(image.pixel(x, y)) < 60)
                return true;
    return false;
}

} // namespace

// The matrix as pixels: a cell's gradient runs from the equity's colour at its top-left corner to the darker shade
// at its bottom-right; blank cells are light grey and show no figure; cells as large as the names need.
class EquityMatrixTableTest : public QObject
{
    Q_OBJECT

private slots:
    void startsWithEveryCellBlank()
    {
        EquityMatrixTable matrix;
        const QImage image = imageOf(matrix);
        const int cell = cellOf(image);
        QVERIFY(cell >= 27);
        QCOMPARE(image.size(), QSize(equityMatrixSizeFor(cell), equityMatrixSizeFor(cell)));
        QCOMPARE(matrix.minimumSize(), image.size());
        for (int row = 0; row < 13; ++row) {
            for (int column = 0; column < 13; ++column) {
                const QPoint origin((cell + 1) * column + 1, (cell + 1) * row + 1);
                QVERIFY2(near(image.pixelColor(origin), QColor(239, 239, 239)), qPrintable(QString::number(row)));
                QVERIFY(!hasFigure(image, origin));
            }
        }
        // The lines between the cells are the dark background.
        QVERIFY(qGray(image.pixel(0, 0)) < 70);
        QVERIFY(qGray(image.pixel(cell + 1, 100)) < 70);
    }

    // Every class name has its room in its cell, from a small font to a large one.
    void cellsHoldTheWidestNameAtEveryFont_data() { addFontRows(); }

    void cellsHoldTheWidestNameAtEveryFont()
    {
        QFETCH(int, points);
        const ApplicationFont font(points);
        EquityMatrixTable matrix;
        const int cell = cellOf(imageOf(matrix));
        const QFontMetrics metrics(matrix.font());
        for (const QString& name : matrix.property("paintedTexts").toStringList())
            QVERIFY2(metrics.horizontalAdvance(name) + 2 <= cell, qPrintable(name));
        QCOMPARE(matrix.property("paintedTexts").toStringList().size(), 169);
        QCOMPARE(matrix.property("paintedTextRoom").toInt(), cell - 2);
        QVERIFY(cell < 27 + points * 3); // grown no more than the font asks
    }

    void cellColoursFollowTheEquity_data()
    {
        QTest::addColumn<float>("equity");
        QTest::addRow("lost") << 0.0f;
        QTest::addRow("even") << 0.5f;
        QTest::addRow("won") << 1.0f;
        QTest::addRow("between") << 0.456f;
    }

    void cellColoursFollowTheEquity()
    {
        QFETCH(float, equity);
        EquityMatrixTable matrix;
        matrix.SetRange({entry('Q', 'Q', "P", equity)});
        const QImage image = imageOf(matrix);
        const int cell = cellOf(image);
        const QPoint origin = cellOrigin(entry('Q', 'Q', "P", equity), cell);
        QCOMPARE(origin, QPoint(2 * cell + 3, 2 * cell + 3));
        QVERIFY(near(image.pixelColor(origin), equityToColor(equity)));
        // Halfway along the diagonal, at the bottom-left corner: between the colour and its darker shade.
        QVERIFY(near(image.pixelColor(origin + QPoint(0, cell - 1)),
                     mix(equityToColor(equity), equityToDarkerColor(equity))));
        QVERIFY(hasFigure(image, origin));
    }

    void suitedClassesAboveAndOffsuitBelowTheDiagonal()
    {
        EquityMatrixTable matrix;
        matrix.SetRange({entry('K', 'A', "S", 1.0f)});
        QImage image = imageOf(matrix);
        const int second = cellOf(image) + 2; // the first pixel of the second row or column
        QVERIFY(near(image.pixelColor(second, 1), QColor(0, 255, 0)));     // row A, column K: AKs
        QVERIFY(near(image.pixelColor(1, second), QColor(239, 239, 239))); // row K, column A: AKo

        matrix.SetRange({entry('A', 'K', "O", 0.0f)});
        image = imageOf(matrix);
        QVERIFY(near(image.pixelColor(1, second), QColor(255, 0, 0)));
        // Every new range blanks the classes that dropped out.
        QVERIFY(near(image.pixelColor(second, 1), QColor(239, 239, 239)));
        QVERIFY(!hasFigure(image, QPoint(second, 1)));
    }

    void classWithoutValueStaysBlank()
    {
        EquityMatrixTable matrix;
        matrix.SetRange({entry('A', 'A', "P", std::numeric_limits<float>::quiet_NaN())});
        const QImage image = imageOf(matrix);
        QVERIFY(near(image.pixelColor(1, 1), QColor(239, 239, 239)));
        QVERIFY(!hasFigure(image, QPoint(1, 1)));
    }
};

QTEST_MAIN(EquityMatrixTableTest)
#include "EquityMatrixTableTest.moc"
