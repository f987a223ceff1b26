#include "app/UpdaterLaunch.h"

#include "common/WebHost.h"
#include "input/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace {
const char* const updaterFileName = "VelmarquintUpdater";
// Where Debian's policykit puts it; never looked up through PATH.
const char* const pkexecPath = "/usr/bin/pkexec";

void reportUpdaterNotStarted()
{
    const QString downloadPage = webAddress(webHost(), "/Velmarquint").toString();
    QStringList text{"VelmarquintUpdater could not be found. Please make sure that no files have been deleted or "
                     "install the update manually by downloading the latest version at"};
    if (!downloadPage.isEmpty())
        text << downloadPage;
    text << "We apologize for the inconvenience!";
    Prompter::critical(nullptr, "VelmarquintUpdater not found", text.join(' '));
}
} // namespace

bool startDetached(const ProcessStart& start)
{
    return QProcess::startDetached(start.program, start.arguments, start.workingDirectory);
}

ProcessStart updaterStart(const QString& installationFolder, bool folderWritable)
{
    // pkexec finds the Updater's action only by the canonical path the action names.
    const QString canonical = QFileInfo(installationFolder).canonicalFilePath();
    const QString folder = canonical.isEmpty() ? QDir(installationFolder).absolutePath() : canonical;
    const QString updater = QDir(folder).filePath(updaterFileName);
    if (folderWritable)
        return {updater, {}, folder};
    return {pkexecPath, {updater}, folder};
}

void startUpdater(const QString& installationFolder, const ProcessLauncher& launch)
{
    const ProcessStart start =
        updaterStart(installationFolder, access(QFile::encodeName(installationFolder).constData(), W_OK) == 0);
    const QFileInfo updater(start.arguments.isEmpty() ? start.program : start.arguments.front());
    if (!updater.isFile() || !updater.isExecutable() || !launch(start))
        reportUpdaterNotStarted();
}
