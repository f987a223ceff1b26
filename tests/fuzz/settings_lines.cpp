// The settings line reader: every line of a file, and every value it holds as the settings reader would decode it.

#include "FuzzInput.h"

#include "common/IniStreamValues.h"
#include "common/IniText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file = bytesOf(data, size);
    const IniText text = parseIni(file);
    for (const IniLine& line : text.lines) {
        iniStoredValue(line.value);
        iniByteArray(line.value);
    }
    unsafeIniValues(file);
    return 0;
}
