#pragma once

#include <QByteArray>
#include <QString>

// The byte arrays of the schema pools in the settings group "HandSelection".
namespace schemapool {

QByteArray readStored(const QString& key);
void writeStored(const QString& key, const QByteArray& bytes);

} // namespace schemapool
