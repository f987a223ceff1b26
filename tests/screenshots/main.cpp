#include "ContrastCheck.h"
#include "FitExceptions.h"
#include "Scene.h"
#include "support/DesktopPalettes.h"
#include "support/DesktopStyles.h"
#include "support/ScreenFit.h"
#include "support/TextFit.h"

#include "common/ProgramSettings.h"
#include "foundation/look/DesktopScaling.h"
#include "foundation/look/ProgramLook.h"
#include "foundation/WheelNeedsFocus.h"
#include "foundation/layout/WindowGeometry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace
{
std::map<std::string, std::function<QWidget*()>>& scenes()
{
    static std::map<std::string, std::function<QWidget*()>> all;
    return all;
}

std::unique_ptr<QWidget> show(const std::string& name)
{
    std::unique_ptr<QWidget> widget(scenes().at(name)());
    if (!widget) {
        std::fprintf(stderr, "scene %s built nothing\n", name.c_str());
        return widget;
    }
    if (!widget->isVisible())
        widget->show();
    // Let layouts settle, timers of zero length fire and animations show a frame.
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
    return widget;
}

bool render(const std::string& name, const QString& folder)
{
    const std::unique_ptr<QWidget> widget = show(name);
    if (!widget)
        return false;
    QPixmap picture;
    if (widget->property("grabScreen").toBool()) {
        // The scene's window and the popups it opened, on the screen's own pixels.
        QRect shown;
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                shown |= window->frameGeometry();
        shown = shown.adjusted(-8, -8, 8, 8) & QGuiApplication::primaryScreen()->geometry();
        picture = QGuiApplication::primaryScreen()->grabWindow(0, shown.x(), shown.y(), shown.width(), shown.height());
    }
    if (picture.isNull())  // also where the platform cannot grab the screen (offscreen)
        picture = widget->grab();
    const QString path = QDir(folder).filePath(QString::fromStdString(name) + ".png");
    if (!picture.save(path, "PNG")) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Under a window manager the frames, title bars included, come some time after the windows show, and the windows are
// fitted to the screen once framed: the check looks at the windows only then (a frame that does not hold its window
// is one Qt read while it was being made). Without one, no frame comes.
void waitForFrames()
{
    const auto unframed = [] {
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = window->windowType();
            if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog) &&
                !(window->frameGeometry() != window->geometry() &&
                  window->frameGeometry().contains(window->geometry())))
                return true;
        }
        return false;
    };
    if (!QGuiApplication::platformName().startsWith("xcb"))
        return;
    for (int looks = 0; looks < 40 && unframed(); ++looks)
        QTest::qWait(50);
    // The fitting once framed looks every 50 ms.
    QTest::qWait(200);
}

// A window's misfits on the screen once they stop changing: the window manager and the fitting move a window some time
// after it is framed, later still on a loaded machine, so only a misfit that stays counts.
QStringList settledScreenMisfits(const QWidget& window)
{
    QStringList misfits = screenMisfits(window);
    for (int looks = 0; looks < 50 && !misfits.isEmpty(); ++looks) {
        QTest::qWait(100);
        misfits = screenMisfits(window);
    }
    return misfits;
}

// Prints the scene's misfits (those the exceptions know as "known") and counts the others; with onScreen also its
// windows that leave the screen or hide a confirming button.
int checkFit(const std::string& name, const FitExceptions& exceptions, bool onScreen)
{
    const std::unique_ptr<QWidget> widget = show(name);
    if (!widget)
        return 1;
    const QString scene = QString::fromStdString(name);
    int failures = 0;
    if (onScreen)
        waitForFrames();
    // The scene's window and every popup it opened.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (const Misfit& misfit : misfitsIn(*window)) {
            const bool known = exceptions.excuses(scene, misfit.widget);
            failures += known ? 0 : 1;
            std::printf("%s%s %s \"%s\": %s\n", known ? "known: " : "", qPrintable(scene), qPrintable(misfit.widget),
                        qPrintable(QString(misfit.fit.text).replace('\n', ' ')), qPrintable(misfit.fit.room()));
        }
        if (onScreen)
            for (const QString& misfit : settledScreenMisfits(*window)) {
                ++failures;
                std::printf("%s %s\n", qPrintable(scene), qPrintable(misfit));
            }
    }
    return failures;
}

void usage()
{
    std::fprintf(stderr, "usage: vq_screenshots --list\n"
                         "       vq_screenshots [--maximized] [--point-size N] FOLDER [SCENE...]\n"
                         "       vq_screenshots --check-fit [--on-screen] [--maximized] [--point-size N] "
                         "[--exceptions FILE] [SCENE...]\n"
                         "       vq_screenshots --check-contrast [SCENE...]\n"
                         "--desktop-style kvantum-dark|breeze first: the desktop's style the program starts under\n"
                         "--palette light|dark|unreadable next: the desktop's palette the program starts under\n");
}
}

bool registerScene(const char* name, std::function<QWidget*()> build)
{
    scenes()[name] = std::move(build);
    return true;
}

// Renders the named scenes (all without names) into FOLDER, or checks that their texts fit (exit 1 where one does
// not), with --on-screen also that their windows lie on the screen, or that their texts stand out from what lies
// behind them; --maximized opens the main window maximised, --point-size sets the application font's size first,
// --desktop-style the desktop's style and --palette the desktop's palette.
int main(int argc, char** argv)
{
    // Scenes may store settings: keep them away from the user's own, in a folder the program's settings alone use, so
    // that Qt still reads the desktop's configuration (its style and theme, qt5ct's) as the program meets it.
    QTemporaryDir settingsFolder;
    keepSettingsIn(settingsFolder.path());
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, settingsFolder.path());
    // A desktop's style, as the desktop hands it to the programs it starts: before the application exists.
    QTemporaryDir desktopConfig;
    QString desktopStyle;
    if (argc > 2 && std::string(argv[1]) == "--desktop-style") {
        desktopStyle = QString::fromLocal8Bit(argv[2]);
        if (!prepareDesktopStyle(desktopStyle, desktopConfig)) {
            usage();
            return 2;
        }
    }

    scaleWithDesktop();
    QApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    if (!desktopStyle.isEmpty()) {
        // Without the style a check under it would prove nothing.
        const QString problem = desktopStyleProblem(desktopStyle);
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(problem));
            return 2;
        }
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    // A desktop's palette, as a platform theme hands it over, before the program's own, as at the program's start.
    if (arguments.value(0) == "--palette") {
        bool known = false;
        applyDesktopPalette(desktopPalette(arguments.value(1), &known));
        if (!known) {
            usage();
            return 2;
        }
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    // As both programs start; the main window sets the style sheet itself, the other scenes show under it as they
    // show in the main program.
    applyProgramLook(application);
    application.installEventFilter(windowsOnScreenFilter(&application));
    application.installEventFilter(wheelNeedsFocusFilter(&application));
    QFile styleSheet(":/style.qss");
    if (styleSheet.open(QIODevice::ReadOnly))
        application.setStyleSheet(QString::fromUtf8(styleSheet.readAll()));

    const bool contrast = arguments.value(0) == "--check-contrast";
    if (contrast)
        arguments.removeFirst();
    if (arguments.value(0) == "--list") {
        for (const auto& scene : scenes())
            std::printf("%s\n", scene.first.c_str());
        return 0;
    }
    const bool checking = contrast || arguments.value(0) == "--check-fit";
    if (checking && !contrast)
        arguments.removeFirst();
    const bool onScreen = checking && arguments.value(0) == "--on-screen";
    if (onScreen)
        arguments.removeFirst();
    FitExceptions exceptions;
    // As a player's last session may have left it: the main window opens maximised.
    if (arguments.value(0) == "--maximized") {
        arguments.removeFirst();
        QSettings("Morvath", "Velmarquint").setValue("mainwindow/maximized", true);
    }
    while (arguments.value(0) == "--point-size" || arguments.value(0) == "--exceptions") {
        const QString option = arguments.takeFirst();
        const QString value = arguments.isEmpty() ? QString() : arguments.takeFirst();
        if (option == "--point-size") {
            QFont font = QApplication::font();
            font.setPointSize(value.toInt());
            if (font.pointSize() <= 0) {
                usage();
                return 2;
            }
            QApplication::setFont(font);
        } else {
            QString error;
            exceptions = FitExceptions::read(value, &error);
            if (!error.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 2;
            }
        }
    }
    if (!checking && arguments.isEmpty()) {
        usage();
        return 2;
    }
    const QString folder = checking ? QString() : arguments.takeFirst();
    if (!checking)
        QDir().mkpath(folder);

    std::vector<std::string> names;
    for (const QString& name : arguments)
        names.push_back(name.toStdString());
    if (names.empty())
        for (const auto& scene : scenes())
            names.push_back(scene.first);

    bool ok = true;
    int failures = 0;
    for (const std::string& name : names) {
        if (!scenes().count(name)) {
            std::fprintf(stderr, "no scene %s\n", name.c_str());
            ok = false;
        } else if (contrast) {
            const std::unique_ptr<QWidget> widget = show(name);
            failures += widget ? checkContrast(QString::fromStdString(name)) : 1;
        } else if (checking) {
            failures += checkFit(name, exceptions, onScreen);
        } else {
            ok = render(name, folder) && ok;
        }
    }
    if (contrast)
        std::printf("%d text(s) without contrast\n", failures);
    else if (checking)
        std::printf("%d misfit(s) at %d pt\n", failures, QApplication::font().pointSize());
    return ok && failures == 0 ? 0 : 1;
}
