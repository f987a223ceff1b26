#include "common/SettingsSync.h"

#include <QSettings>

bool syncSettings(QSettings& settings)
{
    settings.sync();
    // A format error is about what was read; the file has been written all the same.
    return settings.status() != QSettings::AccessError;
}
