/*
 * Calls write() again from where the last call stopped until no bytes are left; EINTR is retried,
 * zero written counts as failure.
 */
#include "updater/recovery/PosixFiles.h"

#include <cerrno>
#include <unistd.h>

bool writeAll(int file, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = write(file, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}
