/*
 * Reads and writes single byte-array values in one group of the settings file. Both directions go
 * through storedIn, so a merge sees the stored value in the same form as a reader does.
 */
#include "handstrength/SchemaPoolSettings.h"

#include "common/IniText.h"
#include "common/UserFile.h"

namespace schemapool {

namespace {

const QString group = QStringLiteral("HandSelection");

std::optional<QByteArray> storedIn(const IniText& text, const QString& key)
{
    // A missing key gives an empty array, but a value that iniByteArray rejects gives nullopt, so
    // callers can tell the two apart.
    const IniLine* line = text.find(group, key);
    return line ? iniByteArray(line->value) : QByteArray();
}

} // namespace

std::optional<QByteArray> readStored(const QString& key)
{
    // A file that is not read (no regular file, too large) holds nothing here, and is never written.
    return storedIn(parseIni(readUserFile(storedFileName(), settingsSizeLimit).bytes), key);
}

SettingsFileWrite writeStored(const QString& key,
                              const std::function<std::optional<QByteArray>(const std::optional<QByteArray>&)>& merge)
{
    return changeSettingsValues(
        storedFileName(), group,
        [&](const IniText& now) -> std::optional<SettingsValues> {
            const std::optional<QByteArray> bytes = merge(storedIn(now, key));
            if (!bytes)
                return std::nullopt;
            return SettingsValues{{key, *bytes}};
        },
        QDate::currentDate(), IniSum::Checked);
}

QString storedFileName()
{
    return nativeSettingsFileName();
}

} // namespace schemapool
