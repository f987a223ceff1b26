#pragma once

#include <QCryptographicHash>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

// Every file, folder and link below `folder`, sorted, each with its kind, mode and a hash of its content (a link
// with its target), to show that a folder has not changed at all. Names in `skip` (top level) are left out.
inline std::string folderListing(const std::string& folder, const std::set<std::string>& skip = {})
{
    namespace fs = std::filesystem;
    std::set<std::string> lines;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = it->path().lexically_relative(folder).string();
        if (skip.count(relative)) {
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        const fs::file_status status = it->symlink_status();
        std::ostringstream line;
        line << relative << ' ' << std::oct << static_cast<unsigned>(status.permissions()) << ' ';
        if (fs::is_symlink(status)) {
            line << "link " << fs::read_symlink(it->path()).string();
        } else if (fs::is_directory(status)) {
            line << "folder";
        } else if (!fs::is_regular_file(status)) {
            line << "other"; // never opened: a FIFO would hold the reader
        } else {
            std::ifstream file(it->path(), std::ios::binary);
            const std::string content(std::istreambuf_iterator<char>(file), {});
            line << "file "
                 << QCryptographicHash::hash(QByteArray::fromStdString(content), QCryptographicHash::Sha256)
                        .toHex()
                        .toStdString();
        }
        lines.insert(line.str());
    }
    std::string listing;
    for (const std::string& line : lines)
        listing += line + "\n";
    return listing;
}
