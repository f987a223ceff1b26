#pragma once

#include <QByteArray>
#include <QString>

// The byte arrays of the schema pools in the settings group "HandSelection".
namespace schemapool {

QByteArray readStored(const QString& key);
// False when the settings file could not be written.
bool writeStored(const QString& key, const QByteArray& bytes);
// The settings file they are stored in.
QString storedFileName();

} // namespace schemapool
