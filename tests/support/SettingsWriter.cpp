#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

// Stores what test programs store, the way they do, and prints the path of every file it wrote (one a line).
// No argument: no application object, as in GoogleTest programs. "--application": a QCoreApplication first, as
// in QtTest programs. "--gui": a QGuiApplication that draws text, so the font machinery may fill its cache too.
namespace {

bool wrote(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "not written: %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool writeSettings(QSettings::Format format, QSettings::Scope scope)
{
    QSettings settings(format, scope, "Morvath", "Velmarquint");
    settings.setValue("written", true);
    settings.sync();
    return settings.status() == QSettings::NoError && wrote(settings.fileName());
}

bool writeDataFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QFile file(folder + "/written.txt");
    return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write("written") > 0 && file.flush() &&
           wrote(file.fileName());
}

void drawText()
{
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawText(image.rect(), Qt::AlignCenter, "AKs 72o");
}

} // namespace

int main(int argc, char** argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    std::unique_ptr<QCoreApplication> application;
    if (mode == "--gui")
        application = std::make_unique<QGuiApplication>(argc, argv);
    else if (mode == "--application")
        application = std::make_unique<QCoreApplication>(argc, argv);

    bool ok = true;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            ok = writeSettings(format, scope) && ok;
    ok = writeDataFile() && ok;
    if (mode == "--gui")
        drawText();
    return ok ? 0 : 1;
}
