#pragma once

#include "app/UpdaterLaunch.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

// The splash screen after it has closed, kept until the shut-down, with its result code.
struct SplashRun
{
    std::unique_ptr<QDialog> window;
    int resultCode = 0;
};

// The steps of the start that tests replace.
struct StartupSteps
{
    QString installationFolder; // the program's own folder: leftovers to delete, the Updater; empty when not found
    QString installationFolderProblem; // why it was not found
    std::function<bool()> installCrashReporter;
    std::function<void()> uninstallCrashReporter;
    std::function<SplashRun()> runSplashScreen;
    ProcessLauncher launchProcess; // starts the Updater

    // The program's own steps.
    static StartupSteps standard();
};

// The program from the application object on: finishes or undoes an interrupted update and removes its leftovers
// (where its folder is known), starts the blocking check, installs the crash reporter, runs the splash screen and then
// either starts the Updater (exit code 0; where its folder is not known, a box says why instead) or shows the release
// notes once and the main window until it is closed (the event loop's exit code). -1 when the crash reporter cannot be
// installed. Everything it creates is gone when it returns, in the shut-down order.
int runStartup(const StartupSteps& steps);
