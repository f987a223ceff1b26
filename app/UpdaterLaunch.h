#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A program to start detached, never waited for.
struct ProcessStart
{
    QString program; // an absolute path
    QStringList arguments;
    QString workingDirectory;

    bool operator==(const ProcessStart& other) const
    {
        return program == other.program && arguments == other.arguments && workingDirectory == other.workingDirectory;
    }
};

using ProcessLauncher = std::function<bool(const ProcessStart&)>;

// Starts the program detached; false when it could not be started.
bool startDetached(const ProcessStart& start);

// How the Updater in `installationFolder` is started: by its canonical path (links resolved), in that folder; directly
// when the user may write the folder, else through pkexec, which asks for the rights to write it.
ProcessStart updaterStart(const QString& installationFolder, bool folderWritable);

// Starts "VelmarquintUpdater" from the program's own folder (never from PATH or the current directory) and returns at
// once. When that folder is not known (empty, `folderProblem` saying why), or the Updater is missing or cannot be
// started, a critical box says so.
void startUpdater(const QString& installationFolder, const ProcessLauncher& launch = startDetached,
                  const QString& folderProblem = QString());
