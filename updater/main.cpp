#include "platform/pending_delete.h"
#include "updater/StagingLeftovers.h"
#include "updater/Updater.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const Updater::Options options = Updater::Options::standard();
    // pkexec does not keep the working directory: the installation folder is this executable's own.
    QDir::setCurrent(options.installationFolder);
    const std::string folder = QFile::encodeName(options.installationFolder).toStdString();
    removeStagingLeftovers(folder);
    platform::processPendingDeletes(folder);
    Updater updater(options);
    updater.show();
    return application.exec();
}
