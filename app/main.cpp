#include "app/Startup.h"
#include "foundation/look/DesktopScaling.h"
#include "foundation/look/ProgramLook.h"
#include "foundation/WheelNeedsFocus.h"
#include "foundation/layout/WindowGeometry.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    scaleWithDesktop();
    QApplication application(argc, argv);
    // Qt takes the C library's locale from the environment; numbers in files and texts must not follow it.
    std::setlocale(LC_NUMERIC, "C");
    applyProgramLook(application);
    application.installEventFilter(windowsOnScreenFilter(&application));
    application.installEventFilter(wheelNeedsFocusFilter(&application));
    return runStartup(StartupSteps::standard());
}
