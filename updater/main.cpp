#include "foundation/look/DesktopScaling.h"
#include "foundation/look/ProgramLook.h"
#include "updater/Updater.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    scaleWithDesktop();
    QApplication application(argc, argv);
    applyProgramLook(application);
    const Updater::Options options = Updater::Options::standard();
    // pkexec does not keep the working directory: the installation folder is this executable's own.
    QDir::setCurrent(options.installationFolder);
    // It takes its lock and recovers what an earlier run left before anything else.
    Updater updater(options);
    updater.show();
    return application.exec();
}
