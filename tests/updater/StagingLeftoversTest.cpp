#include "updater/recovery/StagingLeftovers.h"

#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Only regular files with exactly the staging pattern go, at any depth; look-alikes, folders, links and whatever lies
// behind a link stay.
TEST(StagingLeftoversTest, RemovesOnlyItsOwnTemporaryFiles)
{
    struct Case
    {
        std::string name;
        bool removed;
    };
    const Case files[] = {
        {".vq-update-AbC123", true},   {"lib/.vq-update-zzzzz9", true},     {"a/b/c/.vq-update-000000", true},
        {".vq-update-ABCDE", false},   {".vq-update-ABCDEFG", false},       {".vq-update-ABC-12", false},
        {"x.vq-update-ABCDEF", false}, {".vq-update-ABCDEF_tmp", false},    {".vq-update-FOLDER/keep", false},
        {"Velmarquint", false},        {"outside/.vq-update-OUT123", false}};
    TempFolder root;
    const std::string folder = root / "install";
    // "outside/" lies beside the installation, reached from it only through a link.
    const auto pathOf = [&](const Case& file) {
        return fs::path(file.name.rfind("outside/", 0) == 0 ? root.path : folder) / file.name;
    };
    for (const Case& file : files) {
        fs::create_directories(pathOf(file).parent_path());
        writeFile(pathOf(file).string(), "content");
    }
    fs::create_directory_symlink(root / "outside", folder + "/linked");
    fs::create_symlink(root / "outside/.vq-update-OUT123", folder + "/.vq-update-LINK12");

    removeStagingLeftovers(folder);

    for (const Case& file : files)
        EXPECT_NE(fs::exists(pathOf(file)), file.removed) << file.name;
    EXPECT_TRUE(fs::is_symlink(folder + "/.vq-update-LINK12"));
    EXPECT_TRUE(fs::is_directory(folder + "/.vq-update-FOLDER"));
}

} // namespace
