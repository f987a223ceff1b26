/*
 * Turns on Qt's high-DPI scaling and pixmaps and passes fractional scale factors through
 * unrounded.
 */
#include "input/DesktopScaling.h"

#include <QGuiApplication>

void scaleWithDesktop()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}
