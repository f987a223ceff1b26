#include "handstrength/SchemaPoolSettings.h"

#include "common/IniText.h"

#include <QFile>

namespace schemapool {

namespace {

const QString group = QStringLiteral("HandSelection");

std::optional<QByteArray> storedIn(const IniText& text, const QString& key)
{
    const IniLine* line = text.find(group, key);
    return line ? iniByteArray(line->value) : QByteArray();
}

} // namespace

std::optional<QByteArray> readStored(const QString& key)
{
    QFile file(storedFileName());
    return storedIn(parseIni(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()), key);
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
