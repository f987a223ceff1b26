// The Updater's journal as the next start finds it in the installation folder.

#include "FuzzInput.h"

#include "updater/recovery/UpdateFiles.h"
#include "updater/recovery/UpdateJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string folder = scratchFolder();
    writeScratchFile(folder, UpdateFiles::journal, data, size);
    UpdateJournal::read(folder);
    return 0;
}
