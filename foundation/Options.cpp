/*
 * Reads and writes yes/no options under one shared settings group, so flag finds what setFlag
 * stored.
 */
#include "foundation/Options.h"

#include "foundation/dialogs/SettingsWriteWarning.h"

#include "common/ProgramSettings.h"

#include <QSettings>

namespace Options {
bool flag(const QString& key, bool fallback)
{
    const ProgramSettings settings;
    // The fallback counts only while the key is absent.
    return settings->value(QStringLiteral("optionmenu/") + key, fallback).toBool();
}

void setFlag(const QString& key, bool value, QWidget* parent)
{
    writeSettingsOrWarn(QStringLiteral("optionmenu"), {{key, value}}, parent);
}
} // namespace Options
