#include "foundation/look/DesktopScaling.h"
#include "input/grid/HandSelectionTable.h"
#include "foundation/look/ProgramLook.h"
#include "input/grid/SuitSelectionTable.h"
#include "input/cards/BoardCardsWidget.h"
#include "tabs/equitytable/EquityMatrixTable.h"

#include "Range/HandRange.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMainWindow>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextStream>
#include <QToolBar>
#include <QWindow>

#include <cmath>
#include <cstring>

// At 150 % and 200 % the hand grid, the equity matrix, the suit table, the icons and the check boxes take at least
// 1.35 and 1.8 times the device pixels they take at 96 dpi, whether the desktop scales through Qt's scale factor, the
// fonts' dots per inch or a screen of that many dots per inch; their canvases and icons are drawn in those device
// pixels, not stretched; and the small icon buttons beside the card fields stay apart.
//
// The scale is fixed when a process makes its application object, so each scale is measured by this program run
// again with "--measure", which prints one line per measure: its name, device width and device height.

namespace {

// The device pixels of `logical` drawn on `widget`'s screen.
QSize devicePixels(const QWidget& widget, QSize logical)
{
    return QSize(int(std::lround(logical.width() * widget.devicePixelRatioF())),
                 int(std::lround(logical.height() * widget.devicePixelRatioF())));
}

void print(QTextStream& out, const char* name, QSize size)
{
    out << name << ' ' << size.width() << ' ' << size.height() << '\n';
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(10);
    }
}

int measure(QApplication& application)
{
    // As the program looks: its style and its style sheet, whose images draw the check boxes.
    applyProgramLook(application);
    QFile styleSheet(QStringLiteral(":/style.qss"));
    if (!styleSheet.open(QIODevice::ReadOnly))
        return 1;
    application.setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
    QTextStream out(stdout);
    Range::HandRange range;
    HandSelectionTable grid;
    grid.setRange(&range);
    grid.show();
    settle();
    print(out, "grid", devicePixels(grid, grid.size()));
    // The canvas as drawn, so a grid stretched from fewer pixels would show.
    print(out, "gridCanvas", grid.pixmap(Qt::ReturnByValue).size());

    EquityMatrixTable matrix;
    matrix.show();
    settle();
    print(out, "matrixCanvas", matrix.pixmap(Qt::ReturnByValue).size());

    SuitSelectionTable suits;
    suits.show();
    settle();
    print(out, "suitsCanvas", suits.pixmap(Qt::ReturnByValue).size());

    QMainWindow window;
    QToolBar* toolBar = window.addToolBar(QStringLiteral("File"));
    const QIcon icon(QStringLiteral(":/actionNew.png"));
    toolBar->addAction(icon, QStringLiteral("New"));
    auto* box = new QCheckBox(QStringLiteral("Calculate Equity Permanently"));
    window.setCentralWidget(box);
    window.show();
    settle();
    print(out, "toolBarIcon", devicePixels(*toolBar, toolBar->iconSize()));
    print(out, "toolBarIconImage", icon.pixmap(window.windowHandle(), toolBar->iconSize()).size());
    QStyleOptionButton option;
    option.initFrom(box);
    print(out, "checkBox",
          devicePixels(*box, box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).size()));

    BoardCardsWidget board(nullptr);
    board.show();
    settle();
    const QList<QPushButton*> buttons = board.findChildren<QPushButton*>();
    int overlaps = 0;
    for (const QPushButton* first : buttons)
        for (const QPushButton* second : buttons)
            if (first < second && first->isVisible() && second->isVisible() &&
                first->geometry().intersects(second->geometry()) && first->parentWidget() == second->parentWidget())
                ++overlaps;
    const QPushButton* select = board.findChild<QPushButton*>(QStringLiteral("selectFlopCardsButton"));
    print(out, "cardButtonIcon", devicePixels(*select, select->iconSize()));
    print(out, "cardButtonOverlaps", QSize(overlaps, overlaps));
    return 0;
}

// One scale of the desktop: how it is set and what each measure must grow to against 96 dpi.
struct Desktop
{
    QStringList environment;
    QString screenDpi; // a real screen of this many dots per inch under a virtual X server, or none
};

QMap<QString, QSize> measured(const Desktop& desktop)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    environment.remove(QStringLiteral("QT_FONT_DPI"));
    environment.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    environment.remove(QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR"));
    for (const QString& setting : desktop.environment)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    QString program = QCoreApplication::applicationFilePath();
    QStringList arguments{QStringLiteral("--measure")};
    if (!desktop.screenDpi.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        arguments.prepend(program);
        arguments.prepend(QStringLiteral("-screen 0 3840x2160x24 -dpi ") + desktop.screenDpi);
        arguments.prepend(QStringLiteral("-s"));
        arguments.prepend(QStringLiteral("-a"));
        program = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    QMap<QString, QSize> sizes;
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("%s", process.readAllStandardError().constData());
        return sizes;
    }
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() == 3)
            sizes.insert(QString::fromLatin1(words[0]), QSize(words[1].toInt(), words[2].toInt()));
    }
    return sizes;
}

} // namespace

class DesktopScalingTest : public QObject
{
    Q_OBJECT

private slots:
    void growsWithTheDesktop_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("screenDpi");
        QTest::addColumn<QStringList>("baseEnvironment");
        QTest::addColumn<QString>("baseScreenDpi");
        QTest::addColumn<double>("least");

        // Offscreen screens have 100 dpi of their own: the fonts' 96 dpi makes them the desktop at 100 %.
        const QStringList at96{"QT_FONT_DPI=96"};
        QTest::addRow("150 %% by Qt's scale factor")
            << QStringList{"QT_FONT_DPI=96", "QT_SCALE_FACTOR=1.5"} << "" << at96 << "" << 1.35;
        QTest::addRow("200 %% by Qt's scale factor")
            << QStringList{"QT_FONT_DPI=96", "QT_SCALE_FACTOR=2"} << "" << at96 << "" << 1.8;
        QTest::addRow("150 %% by fonts at 144 dpi") << QStringList{"QT_FONT_DPI=144"} << "" << at96 << "" << 1.35;
        QTest::addRow("200 %% by fonts at 192 dpi") << QStringList{"QT_FONT_DPI=192"} << "" << at96 << "" << 1.8;
        QTest::addRow("150 %% on a screen of 144 dpi") << QStringList() << "144" << QStringList() << "96" << 1.35;
        QTest::addRow("200 %% on a screen of 192 dpi") << QStringList() << "192" << QStringList() << "96" << 1.8;
    }

    void growsWithTheDesktop()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, screenDpi);
        QFETCH(QStringList, baseEnvironment);
        QFETCH(QString, baseScreenDpi);
        QFETCH(double, least);
        if (!screenDpi.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
            QFAIL("xvfb-run is not installed; scripts/setup.sh installs it");

        const QMap<QString, QSize> base = measured({baseEnvironment, baseScreenDpi});
        const QMap<QString, QSize> scaled = measured({environment, screenDpi});
        QVERIFY(!base.isEmpty() && !scaled.isEmpty());
        QCOMPARE(scaled.keys(), base.keys());
        for (const QString& name : base.keys()) {
            if (name == QLatin1String("cardButtonOverlaps")) {
                QCOMPARE(base[name].width(), 0);
                QCOMPARE(scaled[name].width(), 0);
                continue;
            }
            const double wide = double(scaled[name].width()) / base[name].width();
            const double high = double(scaled[name].height()) / base[name].height();
            QVERIFY2(wide >= least && high >= least,
                     qPrintable(QString("%1: %2 x %3 device pixels at 96 dpi, %4 x %5 here")
                                    .arg(name)
                                    .arg(base[name].width())
                                    .arg(base[name].height())
                                    .arg(scaled[name].width())
                                    .arg(scaled[name].height())));
        }
    }
};

int main(int argc, char** argv)
{
    scaleWithDesktop();
    QApplication application(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--measure") == 0)
        return measure(application);
    DesktopScalingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DesktopScalingTest.moc"
