#pragma once
// Folders held in memory, for tests: each folder's files are MemoryFiles, so any step of a copy
// into one can be made to fail.
#include "backup/Folders.h"
#include "platform/MemoryFiles.h"

#include <map>
#include <set>

class MemoryFolders : public Folders
{
  public:
    // A folder and its parents.
    void add(const std::string& path);
    // The folder's files as MemoryFiles (the folder is added when missing).
    MemoryFiles& memory(const std::string& path);
    // A folder whose removal fails with `reason`.
    void refuseRemoval(const std::string& path, std::string reason) { m_refused[path] = std::move(reason); }
    // The files of folder `path`, once it is made, fail at `step` (a copy into it fails).
    void failCopiesInto(const std::string& path, MemoryFiles::Step step) { m_failing[path] = step; }

    bool isFolder(const std::string& path) override;
    std::vector<std::string> subfolders(const std::string& path) override;
    bool createPath(const std::string& path) override;
    bool createNew(const std::string& path) override;
    std::optional<std::string> removeFolder(const std::string& path) override;
    Files& files(const std::string& path) override { return memory(path); }

  private:
    std::set<std::string> m_folders;
    std::map<std::string, MemoryFiles> m_files;
    std::map<std::string, std::string> m_refused;
    std::map<std::string, MemoryFiles::Step> m_failing;
};
