#pragma once
// The folders a backup reaches besides the data folder: the backup folder, its sets and the
// removable-media folder. Paths are absolute, with '/' between parts and no trailing '/'. The files
// of a folder are reached through the Files seam like the data folder's. Qt-free.
#include "platform/Files.h"

#include <optional>
#include <string>
#include <vector>

class Folders
{
  public:
    virtual ~Folders() = default;

    virtual bool isFolder(const std::string& path) = 0;
    // The bare names of the folders directly inside `path`.
    virtual std::vector<std::string> subfolders(const std::string& path) = 0;
    // Creates `path` with every missing parent; true when it is a folder afterwards.
    virtual bool createPath(const std::string& path) = 0;
    // Creates the one new folder `path`; false when it exists already or cannot be made.
    virtual bool createNew(const std::string& path) = 0;
    // Removes the empty folder `path`: nothing when done, else the system's reason.
    virtual std::optional<std::string> removeFolder(const std::string& path) = 0;
    // The files of folder `path`, kept by this object for its whole life.
    virtual Files& files(const std::string& path) = 0;
};

// `folder` + "/" + `name`; a root folder gets no second '/'.
std::string joinPath(const std::string& folder, const std::string& name);
// The path without trailing '/' (except the root itself).
std::string withoutTrailingSlash(std::string path);
// The parent folder and the last part of a path.
std::string parentOf(const std::string& path);
std::string lastPartOf(const std::string& path);
