#include "input/DesktopScaling.h"
#include "input/HandGridGeometry.h"
#include "input/HandSelectionTable.h"

#include "Range/HandRange.h"

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// The hand grid's lines are as wide as each other at every scale: one device pixel at 100 %, 125 %, 150 % and 175 %,
// two at 200 %. The scale is fixed when a process makes its application object, so each scale is measured by this
// program run again with "--measure", which prints the narrowest and widest line, and the fewest and most lines met
// by a scan across the grid.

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

int measure()
{
    Range::HandRange range;
    HandSelectionTable grid;
    grid.setRange(&range);
    grid.show();
    QApplication::processEvents();
    const QImage canvas = grid.pixmap(Qt::ReturnByValue).toImage();
    const qreal ratio = grid.devicePixelRatioF();
    const int pitch = (grid.width() - 1) / HandGrid::cellsPerSide;
    int narrowest = 1 << 20, widest = 0, fewest = 1 << 20, most = 0;
    for (int cell = 0; cell < HandGrid::cellsPerSide; ++cell) {
        // Just inside the squares of a row or column, clear of their texts.
        const int inside = int(std::floor((HandGrid::cellTopLeft({cell, cell}, pitch).x() + 1) * ratio));
        for (const std::vector<int>& scan :
             {runs(canvas, QPoint(0, inside), QPoint(1, 0)), runs(canvas, QPoint(inside, 0), QPoint(0, 1))}) {
            fewest = std::min(fewest, int(scan.size()));
            most = std::max(most, int(scan.size()));
            for (int width : scan) {
                narrowest = std::min(narrowest, width);
                widest = std::max(widest, width);
            }
        }
    }
    QTextStream(stdout) << narrowest << ' ' << widest << ' ' << fewest << ' ' << most << '\n';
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
        const QList<QByteArray> figures = process.readAllStandardOutput().simplified().split(' ');
        QCOMPARE(figures.size(), 4);
        // 14 lines across the grid, each `lineWidth` device pixels wide.
        QCOMPARE(figures[0].toInt(), lineWidth);
        QCOMPARE(figures[1].toInt(), lineWidth);
        QCOMPARE(figures[2].toInt(), HandGrid::cellsPerSide + 1);
        QCOMPARE(figures[3].toInt(), HandGrid::cellsPerSide + 1);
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
