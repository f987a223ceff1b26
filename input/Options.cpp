/*
 * Reads and stores single flags; a key that was never stored yields `fallback`, and setFlag passes
 * `parent` on for the write warning.
 */
#include "input/Options.h"

#include "input/SettingsWriteWarning.h"

#include <QSettings>

namespace Options {
bool flag(const QString& key, bool fallback)
{
    QSettings settings("Morvath", "Velmarquint");
    settings.beginGroup("optionmenu");
    return settings.value(key, fallback).toBool();
}

void setFlag(const QString& key, bool value, QWidget* parent)
{
    writeSettingsOrWarn(QStringLiteral("optionmenu"), {{key, value}}, parent);
}
} // namespace Options
