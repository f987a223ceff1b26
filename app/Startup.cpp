#include "app/Startup.h"

#include "app/BlockingCheck.h"
#include "app/CrashReporter.h"
#include "app/ReleaseNoteDialog.h"
#include "app/SplashScreen.h"
#include "app/Velmarquint.h"
#include "common/WebHost.h"
#include "foundation/dialogs/Prompter.h"
#include "platform/executable_folder.h"
#include "updater/recovery/InstallRecovery.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QTimer>

StartupSteps StartupSteps::standard()
{
    StartupSteps steps;
    // The link to its own file, as the Updater finds its folder: Qt's application folder is empty once an update
    // renamed a new program over this one's file during its start.
    const platform::ExecutableFolder own = platform::findExecutableFolder();
    steps.installationFolder = QFile::decodeName(own.path.c_str());
    steps.installationFolderProblem = QString::fromStdString(own.problem);
    steps.installCrashReporter = [] { return ::installCrashReporter(); };
    steps.uninstallCrashReporter = &::uninstallCrashReporter;
    steps.runSplashScreen = [] {
        auto splash = std::make_unique<SplashScreen>();
        Prompter::exec(*splash);
        const int resultCode = splash->resultCode();
        return SplashRun{std::move(splash), resultCode};
    };
    steps.launchProcess = &startDetached;
    return steps;
}

int runStartup(const StartupSteps& steps)
{
    // An update killed part-way is finished or undone by whichever program starts first; where the file system
    // takes no links, the Updater itself may be the file renamed aside and missing.
    if (!steps.installationFolder.isEmpty()) {
        const std::string folder = QFile::encodeName(steps.installationFolder).toStdString();
        const StartRecovery recovery = recoverInstallation(folder);
        if (!recovery.logFailure.empty())
            Prompter::warning(nullptr, logFailureTitle, QString::fromStdString(logFailureText(recovery.logFailure)));
        // The program still starts: what it runs may be whole, and the box says how to mend the rest.
        if (recovery.needsRepair)
            Prompter::warning(nullptr, repairTitle,
                              QString::fromStdString(
                                  repairText(folder, webAddress(webHost(), "/Velmarquint").toString().toStdString())));
    }
    int exitCode = 0;
    {
        QTimer blockingTimer;
        QObject::connect(&blockingTimer, &QTimer::timeout, &checkBlockingProcess);
        blockingTimer.start(2000);

        if (!steps.installCrashReporter()) {
            Prompter::critical(nullptr, "CrashRptr could not be initialized.", "CrashRptr could not be initialized.");
            exitCode = -1;
        } else {
            QApplication::setWindowIcon(QIcon(":/velmarquint-Logo-Small.png"));
            SplashRun splash = steps.runSplashScreen();
            QCoreApplication::processEvents();
            std::unique_ptr<Velmarquint> mainWindow;
            if (splash.resultCode == SplashScreen::InstallUpdate) {
                startUpdater(steps.installationFolder, steps.launchProcess, steps.installationFolderProblem);
            } else {
                showReleaseNotesOnce();
                mainWindow = std::make_unique<Velmarquint>();
                mainWindow->show();
                exitCode = QApplication::exec();
                steps.uninstallCrashReporter();
            }
            mainWindow.reset();
            splash.window.reset();
        }
    }
    destroyBlockedWindow();
    return exitCode;
}
