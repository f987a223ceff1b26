// The range editor's and the main window's saved layouts come back only where they fit: a splitter state saved at
// another scale (the tree column below at 175 %, three panes beside at 150 %), on a wider screen or by an older form
// gives the default panes, each at least its least width; a saved size larger than the screen is cut to it, a corner
// off every screen is passed over.
//
// A scale is fixed when a process makes its application object: the editor is opened at each scale by this program
// run again ("--open-editor SCALE"), on a virtual X server of the screen's size, sharing the parent's settings. It
// closes the editor (which saves its layout) and prints one line a pane: its name, its width and its least width.
// "--picture FILE" also saves a picture of the editor, to look at by hand.

#include "RangeEditorTestSupport.h"

#include "common/ProgramSettings.h"
#include "foundation/look/DesktopScaling.h"
#include "foundation/look/ProgramLook.h"
#include "foundation/layout/SavedLayoutRestore.h"

#include "Range/HandRange.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QTest>

#include <cstring>

using namespace RangeEditorTest;

namespace {

const char* const panes[] = {"leftPart", "centerPart", "rightPart"};

void settle()
{
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(10);
    }
}

// Opens the editor as the program does, fills the screen with it where asked (a maximised window's size; no window
// manager maximises here), prints its panes and closes it.
int openEditor(bool fillScreen, const QString& picture)
{
    Range::HandRange range;
    HandSelectionDialog editor(nullptr, &range, "", nullptr, true, true);
    editor.show();
    settle();
    if (fillScreen) {
        editor.setGeometry(editor.screen()->availableGeometry());
        settle();
    }
    QTextStream out(stdout);
    for (const char* name : panes) {
        const auto* pane = child<QWidget>(editor, name);
        out << name << ' ' << pane->width() << ' ' << pane->minimumSizeHint().width() << '\n';
    }
    if (!picture.isEmpty())
        editor.grab().save(picture); // to look at by hand
    const int beside = child<QSplitter>(editor, "splitter")->count();
    out << "beside " << beside << ' ' << beside << '\n';
    editor.reject();
    return 0;
}

struct Pane
{
    int width = 0;
    int least = 0;
};

QMap<QString, Pane> openedEditor(const QString& scale, const QString& screen, bool fillScreen)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* setting : {"QT_SCALE_FACTOR", "QT_FONT_DPI", "QT_SCREEN_SCALE_FACTORS"})
        environment.remove(QString::fromLatin1(setting));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    process.setProcessEnvironment(environment);
    QStringList arguments{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 %1x24").arg(screen),
                          QCoreApplication::applicationFilePath(), QStringLiteral("--open-editor")};
    if (fillScreen)
        arguments << QStringLiteral("--fill-screen");
    process.start(QStandardPaths::findExecutable(QStringLiteral("xvfb-run")), arguments);
    QMap<QString, Pane> shown;
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning("%s", process.readAllStandardError().constData());
        return shown;
    }
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() == 3)
            shown.insert(QString::fromLatin1(words[0]), Pane{words[1].toInt(), words[2].toInt()});
    }
    return shown;
}

void storeEditorLayout(const QVariant& splitterState, const QVariant& position = {}, const QVariant& size = {})
{
    ProgramSettings settings;
    settings->beginGroup(QStringLiteral("handselectiondialog"));
    settings->setValue(QStringLiteral("splitterState"), splitterState);
    if (position.isValid())
        settings->setValue(QStringLiteral("pos"), position);
    if (size.isValid())
        settings->setValue(QStringLiteral("size"), size);
}

QVariant splitterState(const QList<int>& sizes)
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_0);
    out << qint32(0xff) << qint32(1) << sizes << true << qint32(6) << true << qint32(Qt::Horizontal) << true;
    return state;
}

} // namespace

class SavedLayoutRestoreTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearSettings(); }

    // Used at 175 % on 1920x1080, where the tree column goes below, then opened at 150 % on a screen where the three
    // panes stand beside one another, and on a smaller one, fresh and maximised: every pane at least as wide as it
    // needs, none a strip.
    void editorSavedAtAnotherScale_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("fillScreen");
        QTest::addColumn<int>("beside");
        QTest::addRow("2880x1620") << "2880x1620" << false << 3;
        QTest::addRow("2880x1620 maximised") << "2880x1620" << true << 3;
        QTest::addRow("1366x768") << "1366x768" << false << 1;
        QTest::addRow("1366x768 maximised") << "1366x768" << true << 1;
    }

    void editorSavedAtAnotherScale()
    {
        QFETCH(QString, screen);
        QFETCH(bool, fillScreen);
        QFETCH(int, beside);
        if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
            QFAIL("xvfb-run is not installed; scripts/setup.sh installs it");
        QCOMPARE(openedEditor(QStringLiteral("1.75"), QStringLiteral("1920x1080"), true).value("beside").width, 2);
        const QMap<QString, Pane> shown = openedEditor(QStringLiteral("1.5"), screen, fillScreen);
        QCOMPARE(shown.value("beside").width, beside);
        for (const char* name : panes) {
            const Pane pane = shown.value(name);
            QVERIFY2(pane.least > 0 && pane.width >= pane.least,
                     qPrintable(QStringLiteral("%1 %2 px, needs %3").arg(name).arg(pane.width).arg(pane.least)));
        }
    }

    // States that do not fit the splitter as the editor arranges it here give the default panes; the editor's own
    // state comes back as saved.
    void splitterStates_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("taken");
        QTest::addRow("one pane more, of another form") << "one more" << false;
        QTest::addRow("a pane collapsed") << "collapsed" << false;
        QTest::addRow("saved at a smaller scale") << "half" << false;
        QTest::addRow("saved on a wider screen") << "wide" << false;
        QTest::addRow("not a state") << "bytes" << false;
        QTest::addRow("a text") << "text" << false;
        QTest::addRow("its own") << "own" << true;
    }

    void splitterStates()
    {
        QFETCH(QString, saved);
        QFETCH(bool, taken);
        Range::HandRange range;
        QList<int> defaults;
        QList<int> moved;
        QVariant state;
        {
            HandSelectionDialog editor(nullptr, &range, "", nullptr, true, true);
            editor.show();
            settle();
            auto* splitter = child<QSplitter>(editor, "splitter");
            defaults = splitter->sizes();
            QList<int> least;
            for (int pane = 0; pane < splitter->count(); ++pane)
                least << splitter->widget(pane)->minimumSizeHint().width();
            moved = defaults;
            if (moved.size() > 1) { // a pane dragged wider
                moved[0] += 7;
                moved[1] -= 7;
            }
            splitter->setSizes(moved);
            settle();
            moved = splitter->sizes();
            const QHash<QString, QVariant> states{
                {QStringLiteral("own"), QVariant(splitter->saveState())},
                {QStringLiteral("one more"), splitterState(least + QList<int>{300})},
                {QStringLiteral("collapsed"), splitterState(least.mid(1) + QList<int>{0})},
                {QStringLiteral("half"), splitterState([&least] {
                     QList<int> half;
                     for (int width : least)
                         half << width / 2;
                     return half;
                 }())},
                {QStringLiteral("wide"), splitterState(QVector<int>(least.size(), 3000).toList())},
                {QStringLiteral("bytes"), QVariant(QByteArray("geometry"))},
                {QStringLiteral("text"), QVariant(QStringLiteral("300,400,300"))}};
            state = states.value(saved);
            editor.reject();
        }
        storeEditorLayout(state);
        HandSelectionDialog editor(nullptr, &range, "", nullptr, true, true);
        editor.show();
        settle();
        QCOMPARE(child<QSplitter>(editor, "splitter")->sizes(), taken ? moved : defaults);
    }

    // A size larger than the screen is cut to it; a corner off every screen leaves the place to the window manager.
    void windowPlace()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget window;
        restoreWindowPlace(window, QPoint(screen.right() + 200, 40), screen.size() * 2, QStringLiteral("false"));
        QVERIFY(!window.testAttribute(Qt::WA_Moved));
        QVERIFY(window.width() <= available.width() && window.height() <= available.height());
        restoreWindowPlace(window, QPoint(20, 30), QSize(300, 200), QStringLiteral("true"));
        QCOMPARE(window.pos(), QPoint(20, 30));
        QCOMPARE(window.size(), QSize(300, 200));
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        QWidget other;
        restoreWindowPlace(other, QStringLiteral("20,30"), QStringLiteral("300x200"), QVariant());
        QVERIFY(!other.testAttribute(Qt::WA_Moved) && !other.testAttribute(Qt::WA_Resized));
    }
};

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--open-editor") == 0) {
        scaleWithDesktop();
        QApplication application(argc, argv);
        applyProgramLook(application);
        const QStringList options = application.arguments().mid(2);
        const int picture = options.indexOf(QStringLiteral("--picture"));
        return openEditor(options.contains(QStringLiteral("--fill-screen")),
                          picture < 0 ? QString() : options.value(picture + 1));
    }
    QApplication application(argc, argv);
    SavedLayoutRestoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SavedLayoutRestoreTest.moc"
