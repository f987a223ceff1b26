#include "handstrength/SchemaPoolSettings.h"

#include "common/SettingsSync.h"

#include <QSettings>

namespace schemapool {

QByteArray readStored(const QString& key)
{
    QSettings settings("Morvath", "Velmarquint");
    settings.beginGroup("HandSelection");
    return settings.value(key).toByteArray();
}

bool writeStored(const QString& key, const QByteArray& bytes)
{
    QSettings settings("Morvath", "Velmarquint");
    settings.beginGroup("HandSelection");
    settings.setValue(key, bytes);
    settings.endGroup();
    return syncSettings(settings);
}

QString storedFileName()
{
    return QSettings("Morvath", "Velmarquint").fileName();
}

} // namespace schemapool
