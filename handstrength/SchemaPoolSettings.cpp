#include "handstrength/SchemaPoolSettings.h"


#include <QSettings>

namespace schemapool {

QByteArray readStored(const QString& key)
{
    QSettings settings("Morvath", "Velmarquint");
    settings.beginGroup("HandSelection");
    return settings.value(key).toByteArray();
}

SettingsFileWrite writeStored(const QString& key, const QByteArray& bytes)
{
    return writeSettingsValues(storedFileName(), QStringLiteral("HandSelection"), {{key, bytes}});
}

QString storedFileName()
{
    return nativeSettingsFileName();
}

} // namespace schemapool
