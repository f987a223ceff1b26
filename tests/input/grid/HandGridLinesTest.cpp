#include "foundation/look/DesktopScaling.h"
#include "input/grid/HandGridGeometry.h"
#include "input/grid/HandSelectionTable.h"
#include "tabs/equitytable/EquityMatrixTable.h"

#include "Range/HandRange.h"

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

// The lines of the hand grid and of the equity matrix are as wide as each other at every scale: one device pixel at
// 100 %, 125 %, 150 % and 175 %, two at 200 %. The scale is fixed when a process makes its application object, so each
// scale is measured by this program run again with "--measure", which prints the narrowest and widest line, and the
// fewest and most lines met by a scan across the grid.

namespace {

// Frame lines are dark grey (32 to 64); the empty grid's squares and their borders are far lighter.
bool isLine(QRgb pixel)
{
    return qAlpha(pixel) > 0 && qGray(pixel) < 80;
}

// The widths of the runs of line pixels along one scan.
std::vector<int> runs(const QImage& image, QPoint start, QPoint step)
{
    std::vector<int> widths;
    int width = 0;
    for (QPoint at = start; image.rect().contains(at); at += step) {
        if (isLine(image.pixel(at))) {
            ++width;
        } else if (width > 0) {
            widths.push_back(width);
            width = 0;
        }
    }
    if (width > 0)
        widths.push_back(width);
    return widths;
}

// Prints the narrowest and widest line and the fewest and most lines of scans across the canvas: `across(k)` is a
// row of device pixels inside the squares of row k, clear of their texts, `down(k)` such a column in column k.
void printLines(const QImage& canvas, const std::function<int(int)>& across, const std::function<int(int)>& down)
{
    int narrowest = 1 << 20, widest = 0, fewest = 1 << 20, most = 0;
    for (int cell = 0; cell < HandGrid::cellsPerSide; ++cell) {
        for (const std::vector<int>& scan :
             {runs(canvas, QPoint(0, across(cell)), QPoint(1, 0)), runs(canvas, QPoint(down(cell), 0), QPoint(0, 1))}) {
            fewest = std::min(fewest, int(scan.size()));
            most = std::max(most, int(scan.size()));
            for (int width : scan) {
                narrowest = std::min(narrowest, width);
                widest = std::max(widest, width);
            }
        }
    }
    QTextStream(stdout) << narrowest << ' ' << widest << ' ' << fewest << ' ' << most << '\n';
}

int measure()
{
    Range::HandRange range;
    HandSelectionTable grid;
    grid.setRange(&range);
    grid.show();
    QApplication::processEvents();
    const qreal ratio = grid.devicePixelRatioF();
    const int pitch = (grid.width() - 1) / HandGrid::cellsPerSide;
    // One pixel inside the squares' top left: the class text is centred, the count at the bottom right.
    const auto inside = [&](int cell) {
        return int(std::floor((HandGrid::cellTopLeft({cell, cell}, pitch).x() + 1) * ratio));
    };
    printLines(grid.pixmap(Qt::ReturnByValue).toImage(), inside, inside);

    // The matrix's blank cells: their names at the top, centred; the first device column of a square and its last
    // device row are clear of them.
    EquityMatrixTable matrix;
    matrix.show();
    QApplication::processEvents();
    const int matrixPitch = (matrix.minimumWidth() - 1) / HandGrid::cellsPerSide;
    const auto square = [&](int cell) { return HandGrid::deviceSquare({cell, cell}, matrixPitch, ratio); };
    printLines(
        matrix.pixmap(Qt::ReturnByValue).toImage(), [&](int cell) { return square(cell).bottom(); },
        [&](int cell) { return square(cell).left(); });
    return 0;
}

} // namespace

class HandGridLinesTest : public QObject
{
    Q_OBJECT

private slots:
    void linesAreWholeDevicePixels_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<int>("lineWidth");
        QTest::addRow("100 %%") << "1" << 1;
        QTest::addRow("125 %%") << "1.25" << 1;
        QTest::addRow("150 %%") << "1.5" << 1;
        QTest::addRow("175 %%") << "1.75" << 1;
        QTest::addRow("200 %%") << "2" << 2;
    }

    void linesAreWholeDevicePixels()
    {
        QFETCH(QString, scale);
        QFETCH(int, lineWidth);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure")});
        QVERIFY2(process.waitForFinished(60000) && process.exitCode() == 0, process.readAllStandardError().constData());
        // The hand grid, then the equity matrix: 14 lines across each, each `lineWidth` device pixels wide.
        const QList<QByteArray> figures = process.readAllStandardOutput().simplified().split(' ');
        QCOMPARE(figures.size(), 8);
        for (int grid : {0, 4}) {
            QCOMPARE(figures[grid].toInt(), lineWidth);
            QCOMPARE(figures[grid + 1].toInt(), lineWidth);
            QCOMPARE(figures[grid + 2].toInt(), HandGrid::cellsPerSide + 1);
            QCOMPARE(figures[grid + 3].toInt(), HandGrid::cellsPerSide + 1);
        }
    }
};

int main(int argc, char** argv)
{
    scaleWithDesktop();
    QApplication application(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--measure") == 0)
        return measure();
    HandGridLinesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HandGridLinesTest.moc"
