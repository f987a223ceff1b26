#include "platform/pending_delete.h"
#include "updater/Updater.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const Updater::Options options = Updater::Options::standard();
    // pkexec does not keep the working directory: the installation folder is this executable's own.
    QDir::setCurrent(options.installationFolder);
    platform::processPendingDeletes(QFile::encodeName(options.installationFolder).toStdString());
    Updater updater(options);
    updater.show();
    return application.exec();
}
