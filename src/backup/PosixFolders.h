/*
 * Passes each folder question on to the system and remembers only the file objects it has handed
 * out.
 */
#pragma once
// Folders of the real file system (std::filesystem), their files as PosixFiles.
#include "backup/Folders.h"
#include "platform/PosixFiles.h"

#include <map>
#include <memory>

class PosixFolders : public Folders
{
  public:
    bool isFolder(const std::string& path) override;
    std::vector<std::string> subfolders(const std::string& path) override;
    bool createPath(const std::string& path) override;
    bool createNew(const std::string& path) override;
    std::optional<std::string> removeFolder(const std::string& path) override;
    Files& files(const std::string& path) override;

  private:
    // Keyed by the path without trailing slash. Entries stay even after removeFolder, and the
    // pointers keep each object in place as the map grows, so references from files() last as long
    // as this object.
    std::map<std::string, std::unique_ptr<PosixFiles>> m_files;
};
