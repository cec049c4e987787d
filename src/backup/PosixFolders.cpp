/*
 * Carries out the folder operations on the real file system and reports failures through return
 * values, using the error_code forms of std::filesystem where it calls that library.
 */
#include "backup/PosixFolders.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

bool PosixFolders::isFolder(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::vector<std::string> PosixFolders::subfolders(const std::string& path)
{
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, and an error on the way ends the list
    // with the names found so far.
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError))
            out.push_back(it->path().filename().string());
    }
    return out;
}

bool PosixFolders::createPath(const std::string& path)
{
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that was there already, so the answer comes
    // from looking again.
    return isFolder(path);
}

bool PosixFolders::createNew(const std::string& path)
{
    // mkdir tests and creates in one step, so two callers cannot both make the same folder.
    return ::mkdir(path.c_str(), 0777) == 0;
}

std::optional<std::string> PosixFolders::removeFolder(const std::string& path)
{
    // rmdir refuses a folder that still holds anything; its files must be removed first.
    if (::rmdir(path.c_str()) == 0)
        return std::nullopt;
    return std::string(std::strerror(errno));
}

Files& PosixFolders::files(const std::string& path)
{
    const std::string key = withoutTrailingSlash(path);
    auto& slot = m_files[key];
    if (!slot)
        slot = std::make_unique<PosixFiles>(key);
    return *slot;
}
