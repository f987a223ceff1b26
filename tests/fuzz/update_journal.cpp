// The Updater's journal as the next start finds it in the installation folder: both copies, the input split at its
// first NUL byte (none: the journal alone), and the marker of begun renames where the input starts with a NUL.

#include "FuzzInput.h"

#include "updater/recovery/UpdateFiles.h"
#include "updater/recovery/UpdateJournal.h"

#include <algorithm>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string folder = scratchFolder();
    const std::uint8_t* end = data + size;
    const std::uint8_t* split = std::find(data, end, 0);
    writeScratchFile(folder, UpdateFiles::journal, data, std::size_t(split - data));
    const std::string copy = folder + "/" + UpdateFiles::journalCopy;
    const std::string marker = folder + "/" + UpdateFiles::renamesBegun;
    unlink(copy.c_str());
    unlink(marker.c_str());
    if (split != end)
        writeScratchFile(folder, UpdateFiles::journalCopy, split + 1, std::size_t(end - split - 1));
    if (split == data && size > 0)
        writeScratchFile(folder, UpdateFiles::renamesBegun, data, 0);
    UpdateJournal::read(folder);
    return 0;
}
