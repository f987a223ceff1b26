#include "screenshots/Scene.h"

#include "support/HttpStub.h"
#include "updater/Updater.h"

#include <QApplication>
#include <QProgressBar>
#include <QTemporaryDir>

// The Updater part-way through its download: a host of its own that never finishes keeps it there, in a folder of
// its own that goes with the window.
VQ_SCENE(updater)
{
    auto* folder = new QTemporaryDir;
    auto* host = new HttpStub;
    host->response.stall = true;
    Updater::Options options;
    options.installationFolder = folder->path();
    options.host = host->url();
    options.transferTimeoutMs = 600000;
    options.pause = [](std::chrono::milliseconds) {};
    options.startProgram = [](const QString&, const QString&) { return true; };
    // As the Updater starts: without the main program's style sheet, which only the main program sets.
    const QString styleSheet = qApp->styleSheet();
    qApp->setStyleSheet(QString());
    auto* updater = new Updater(options);
    host->setParent(updater);
    QObject::connect(updater, &QObject::destroyed, [folder, styleSheet] {
        delete folder;
        qApp->setStyleSheet(styleSheet);
    });
    updater->findChild<QProgressBar*>("progressBar")->setValue(37);
    return updater;
}
