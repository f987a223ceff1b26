#include "Scene.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstdio>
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

bool render(const std::string& name, const QString& folder)
{
    std::unique_ptr<QWidget> widget(scenes().at(name)());
    if (!widget) {
        std::fprintf(stderr, "scene %s built nothing\n", name.c_str());
        return false;
    }
    if (!widget->isVisible())
        widget->show();
    // Let layouts settle, timers of zero length fire and animations show a frame.
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
    QPixmap picture;
    if (widget->property("grabScreen").toBool())
        picture = QGuiApplication::primaryScreen()->grabWindow(0);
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
}

bool registerScene(const char* name, std::function<QWidget*()> build)
{
    scenes()[name] = std::move(build);
    return true;
}

// vq_screenshots --list | vq_screenshots FOLDER [SCENE...]: renders the named scenes (all without names) into FOLDER.
int main(int argc, char** argv)
{
    // Scenes may store settings: keep them away from the user's own.
    QTemporaryDir settingsFolder;
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, settingsFolder.path());

    QApplication application(argc, argv);
    QFile styleSheet(":/style.qss");
    if (styleSheet.open(QIODevice::ReadOnly))
        application.setStyleSheet(QString::fromUtf8(styleSheet.readAll()));

    const QStringList arguments = application.arguments().mid(1);
    if (arguments.value(0) == "--list") {
        for (const auto& scene : scenes())
            std::printf("%s\n", scene.first.c_str());
        return 0;
    }
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: vq_screenshots --list | vq_screenshots FOLDER [SCENE...]\n");
        return 2;
    }
    QDir().mkpath(arguments[0]);
    bool ok = true;
    if (arguments.size() == 1) {
        for (const auto& scene : scenes())
            ok = render(scene.first, arguments[0]) && ok;
    } else {
        for (const QString& name : arguments.mid(1)) {
            if (!scenes().count(name.toStdString())) {
                std::fprintf(stderr, "no scene %s\n", qPrintable(name));
                ok = false;
                continue;
            }
            ok = render(name.toStdString(), arguments[0]) && ok;
        }
    }
    return ok ? 0 : 1;
}
