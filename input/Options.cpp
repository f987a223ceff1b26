#include "input/Options.h"

#include <QSettings>

namespace Options {
bool flag(const QString& key, bool fallback)
{
    QSettings settings("Morvath", "Velmarquint");
    settings.beginGroup("optionmenu");
    return settings.value(key, fallback).toBool();
}

void setFlag(const QString& key, bool value)
{
    QSettings settings("Morvath", "Velmarquint");
    settings.beginGroup("optionmenu");
    settings.setValue(key, value);
}
} // namespace Options
