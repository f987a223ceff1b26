#include "foundation/look/TextContrast.h"
#include "tabs/EquityColors.h"
#include "tabs/equitytable/GradientText.h"
#include "tabs/equitytable/EquityMatrixTable.h"
#include "tabs/equitytable/model/EquityMatrixCells.h"

#include "support/WindowFit.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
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

// Whether the lower third of a cell, where the figure goes, holds any pixel far darker or far lighter than its
// gradient (the figures are black or white).
bool hasFigure(const QImage& image, const QPoint& origin, bool white = false)
{
    const int cell = cellOf(image);
    for (int y = origin.y() + cell * 2 / 3 + 1; y < origin.y() + cell; ++y)
        for (int x = origin.x(); x < origin.x() + cell; ++x)
            if (white ? qGray(image.pixel(x, y)) > 200 : qGray(image.pixel(x, y)) < 60)
                return true;
    return false;
}

// A cell of the side given, filled as the matrix fills a cell of this equity.
QLinearGradient cellGradient(int cell, float equity)
{
    QLinearGradient gradient(0, 0, cell, cell);
    gradient.setColorAt(0, equityToColor(equity));
    gradient.setColorAt(1, equityToDarkerColor(equity));
    return gradient;
}

// The text drawn on the gradient in the room, against what is painted under it: every pixel the text changes is
// measured against the same pixel with the gradient and its shade alone. The lowest contrast found, 21 if none.
double lowestContrastOfText(const QFont& font, const QRect& room, const QString& text, const QLinearGradient& gradient,
                            int cell, int* textPixels)
{
    QImage under(cell, cell, QImage::Format_RGB32);
    QPainter painter(&under);
    painter.fillRect(under.rect(), gradient);
    const GradientText how = gradientTextFor(QFontMetrics(font), room, text, gradient);
    painter.fillRect(how.box, how.shade);
    painter.end();

    QImage drawn(cell, cell, QImage::Format_RGB32);
    painter.begin(&drawn);
    painter.fillRect(drawn.rect(), gradient);
    painter.setFont(font);
    drawGradientText(painter, room, text, gradient);
    painter.end();

    double lowest = 21.0;
    *textPixels = 0;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            if (drawn.pixel(x, y) == under.pixel(x, y))
                continue;
            ++*textPixels;
            lowest = std::min(lowest, contrastRatio(how.colour, under.pixelColor(x, y)));
        }
    }
    return lowest;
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
        QVERIFY(hasFigure(image, origin) || hasFigure(image, origin, true));
    }

    // Every name and figure against what is painted under it, over the whole gradient in small steps, in the
    // smallest cell and the largest, with the figures' small font and the names' fonts: at least 4.5:1.
    void textsAreReadableOverTheWholeGradient_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("points");
        QTest::addRow("cell 27, 9 pt names") << 27 << 9;
        QTest::addRow("cell 38, 13 pt names") << 38 << 13;
    }

    void textsAreReadableOverTheWholeGradient()
    {
        QFETCH(int, cell);
        QFETCH(int, points);
        const QFont names("Sans Serif", points);
        const QFont figures("Sans Serif", 7);
        const int figureHeight = std::max(9, QFontMetrics(figures).ascent() + 1);
        const QRect nameRoom(0, 0, cell, cell - figureHeight);
        const QRect figureRoom(0, cell - figureHeight, cell - 1, figureHeight - 1);
        for (int step = 0; step <= 400; ++step) {
            const float equity = step / 400.0f;
            const QLinearGradient gradient = cellGradient(cell, equity);
            const std::pair<QFont, std::pair<QRect, QString>> texts[] = {
                {names, {nameRoom, "AKo"}}, {names, {nameRoom, "T9s"}}, {figures, {figureRoom, equityFigure(equity)}}};
            for (const auto& [font, text] : texts) {
                int textPixels = 0;
                const double lowest = lowestContrastOfText(font, text.first, text.second, gradient, cell, &textPixels);
                const QString where = QString("%1 at %2 %").arg(text.second).arg(equity * 100.0);
                QVERIFY2(textPixels > 10, qPrintable(where));
                QVERIFY2(lowest >= leastTextContrast, qPrintable(where + ": " + QString::number(lowest)));
            }
        }
        // Where black alone reads on the whole gradient, nothing is shaded: yellow and green.
        for (float equity : {0.5f, 1.0f})
            QCOMPARE(
                gradientTextFor(QFontMetrics(figures), figureRoom, "50%", cellGradient(cell, equity)).shade.alpha(), 0);
    }

    // The matrix draws its figures so: white on the dark orange of a hand with little equity.
    void figureOnDarkOrangeIsWhite()
    {
        EquityMatrixTable matrix;
        matrix.SetRange({entry('Q', 'Q', "P", 0.15f)});
        const QImage image = imageOf(matrix);
        const QPoint origin = cellOrigin(entry('Q', 'Q', "P", 0.15f), cellOf(image));
        QVERIFY(hasFigure(image, origin, true));
        QVERIFY(!hasFigure(image, origin, false));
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
