#include "input/Options.h"

#include "common/SettingsFile.h"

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
    writeSettingsValues(nativeSettingsFileName(), QStringLiteral("optionmenu"), {{key, value}});
}
} // namespace Options
