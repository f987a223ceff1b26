#include "app/Startup.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Qt takes the C library's locale from the environment; numbers in files and texts must not follow it.
    std::setlocale(LC_NUMERIC, "C");
    return runStartup(StartupSteps::standard());
}
