// An update archive as the Updater downloaded it, checked whole before anything of it is written: the output folder
// is the archive's own, which holds nothing else.

#include "FuzzInput.h"

#include "updater/ArchiveCheck.h"
#include "updater/CUnzipper.h"
#include "updater/recovery/UpdateFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string folder = scratchFolder();
    writeScratchFile(folder, UpdateFiles::archive, data, size);
    CUnzipper archive(folder + "/" + UpdateFiles::archive);
    if (archive.GoToFirstEntry())
        checkArchive(archive);
    return 0;
}
