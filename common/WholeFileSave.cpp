#include "common/WholeFileSave.h"

#include "common/UserFile.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace {
// QSaveFile reports a write that fails as "Unknown error", and one that fails while its buffer is flushed at commit
// not at all: it then swaps in the cut file. Each step is therefore checked here, and errno read right after it.
QString reason(int code, const QSaveFile& file)
{
    return code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : file.errorString();
}
} // namespace

QString saveWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write, QIODevice::OpenMode mode)
{
    // The file is swapped in by a rename, which would put a file in the place of a device or a FIFO.
    const QString refused = userFileRefusal(path);
    if (!refused.isEmpty())
        return refused;
    QSaveFile file(path);
    errno = 0;
    if (!file.open(mode))
        return reason(errno, file);
    errno = 0;
    if (!write(file) || !file.flush()) {
        const QString why = reason(errno, file);
        file.cancelWriting();
        return why;
    }
    errno = 0;
    if (!file.commit())
        return reason(errno, file);
    return QString();
}
