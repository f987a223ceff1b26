#include "handstrength/SchemaPoolSettings.h"

#include <QSettings>

namespace schemapool {

QByteArray readStored(const QString& key)
{
    QSettings settings("Morvath", "Velmarquint");
    settings.beginGroup("HandSelection");
    return settings.value(key).toByteArray();
}

void writeStored(const QString& key, const QByteArray& bytes)
{
    QSettings settings("Morvath", "Velmarquint");
    settings.beginGroup("HandSelection");
    settings.setValue(key, bytes);
    settings.endGroup();
}

} // namespace schemapool
