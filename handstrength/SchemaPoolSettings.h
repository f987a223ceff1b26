#pragma once

#include "common/SettingsFile.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The byte arrays of the schema pools in the settings group "HandSelection", which holds a check sum: a changed byte
// in it makes the file not read whole, so the user is told and the file is kept aside before it is written.
namespace schemapool {

// The stored value: empty when there is none, none when a value is there that does not read as a byte array.
std::optional<QByteArray> readStored(const QString& key);
// Writes the value that `merge` gives for the one stored now (as readStored gives it; none leaves the file alone),
// whole or not at all, as one step under the file's lock.
SettingsFileWrite writeStored(const QString& key,
                              const std::function<std::optional<QByteArray>(const std::optional<QByteArray>&)>& merge);
// The settings file they are stored in.
QString storedFileName();

} // namespace schemapool
