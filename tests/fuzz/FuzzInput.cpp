/*
 * Gives the fuzz targets files on disk: a temporary folder is made on the first request and shared
 * by later ones, and each write replaces the named file whole.
 */
#include "FuzzInput.h"

#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

std::string scratchFolder()
{
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/vq-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    // Registered once the name exists, so that it is removed before the name is destroyed.
    static const bool removedAtExit = std::atexit([] { std::filesystem::remove_all(folder); }) == 0;
    (void)removedAtExit;
    return folder;
}

void writeScratchFile(const std::string& folder, const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = folder + "/" + name;
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0)
        std::abort();
    // A write may take fewer bytes than asked, so the rest is offered again. Size 0 skips the loop
    // and leaves an empty file.
    for (std::size_t written = 0; written < size;) {
        const ssize_t step = write(file, data + written, size - written);
        if (step <= 0)
            std::abort();
        written += std::size_t(step);
    }
    close(file);
}
