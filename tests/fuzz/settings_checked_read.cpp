// The whole checked read of a settings file: the lines QSettings must not decode left out, then every value of what
// remains read through QSettings, as the program reads its settings.

#include "FuzzInput.h"

#include "common/IniStreamValues.h"
#include "common/IniText.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray checked = withoutUnsafeIniValues(bytesOf(data, size));
    withoutSkippedLines(checked);
    // A new name each time: QSettings keeps what it read of a file while its time and size look unchanged.
    static unsigned long count = 0;
    const std::string name = "checked-" + std::to_string(++count) + ".conf";
    const std::string folder = scratchFolder();
    writeScratchFile(folder, name, reinterpret_cast<const std::uint8_t*>(checked.constData()),
                     std::size_t(checked.size()));
    {
        const QSettings settings(QString::fromStdString(folder + "/" + name), QSettings::IniFormat);
        for (const QString& key : settings.allKeys())
            settings.value(key);
    }
    unlink((folder + "/" + name).c_str());
    return 0;
}
