#include "app/UpdaterLaunch.h"

#include "common/WebHost.h"
#include "foundation/dialogs/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace {
const char* const updaterFileName = "VelmarquintUpdater";
// Where Debian's policykit puts it; never looked up through PATH.
const char* const pkexecPath = "/usr/bin/pkexec";

// The box's text: what happened, then where the update can be had instead.
void reportUpdaterNotStarted(const QString& title, const QString& what)
{
    const QString downloadPage = webAddress(webHost(), "/Velmarquint").toString();
    QStringList text{what};
    if (!downloadPage.isEmpty())
        text << downloadPage;
    text << "We apologize for the inconvenience!";
    Prompter::critical(nullptr, title, text.join(' '));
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

void startUpdater(const QString& installationFolder, const ProcessLauncher& launch, const QString& folderProblem)
{
    // Never a folder found otherwise: the working folder may hold any program of that name.
    if (installationFolder.isEmpty() || !QDir::isAbsolutePath(installationFolder)) {
        reportUpdaterNotStarted(
            "VelmarquintUpdater not started",
            "VelmarquintUpdater could not be started: the program's own folder could not be found (" +
                (folderProblem.isEmpty() ? QString("no folder was given") : folderProblem) +
                "). Please start Velmarquint again or install the update manually by downloading "
                "the latest version at");
        return;
    }
    const ProcessStart start =
        updaterStart(installationFolder, access(QFile::encodeName(installationFolder).constData(), W_OK) == 0);
    const QFileInfo updater(start.arguments.isEmpty() ? start.program : start.arguments.front());
    if (!updater.isFile() || !updater.isExecutable() || !launch(start))
        reportUpdaterNotStarted("VelmarquintUpdater not found",
                                "VelmarquintUpdater could not be found. Please make sure that no files have been "
                                "deleted or install the update manually by downloading the latest version at");
}
