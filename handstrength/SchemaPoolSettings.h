#pragma once

#include "common/SettingsFile.h"

#include <QByteArray>
#include <QString>

// The byte arrays of the schema pools in the settings group "HandSelection".
namespace schemapool {

QByteArray readStored(const QString& key);
// Written whole or not at all (writeSettingsValues).
SettingsFileWrite writeStored(const QString& key, const QByteArray& bytes);
// The settings file they are stored in.
QString storedFileName();

} // namespace schemapool
