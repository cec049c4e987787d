#pragma once
// The seam through which every data-file access goes. Names are bare file names
// inside one data folder; the implementation decides where that folder is.
// Qt-free. Whole-file saves and record updates are built on these steps in DataFile.h.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What tells one version of a file from another without reading it: a file replaced, appended to or
// written in place by another process has another stamp.
struct FileStamp
{
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t identity = 0; // the inode (or a counter of versions, in memory)
    bool operator==(const FileStamp&) const = default;
};

// The name of a temporary file of a whole-file save of `name`: ".NAME.XXXXXXXX.tmp" with eight hex
// digits; only names of this pattern are ever removed as left-overs of an interrupted save.
std::string tempFileName(const std::string& name, std::uint32_t unique);
bool isTempFileName(const std::string& name);
// The folder part of a path ("/a/b" of "/a/b/c.txt"); empty for a bare name.
std::string folderOf(const std::string& path);

class Files
{
  public:
    using Handle = int;
    static constexpr Handle kNoHandle = -1;

    virtual ~Files() = default;

    virtual bool exists(const std::string& name) = 0;
    // Length in bytes; 0 for a missing file.
    virtual std::uint64_t size(const std::string& name) = 0;
    // The whole file, or nothing when it cannot be read. At most maxBytes are read.
    virtual std::optional<std::string> read(const std::string& name, std::uint64_t maxBytes) = 0;
    // The file as `read` gives it, handed to `take` in pieces of `piece` bytes (the last one may be
    // shorter) through one opening of it, so that a large file is never held whole; false, and no
    // piece, when it cannot be read. This form reads it whole and cuts it up.
    virtual bool readPieces(const std::string& name, std::uint64_t maxBytes, std::size_t piece,
                            const std::function<void(const std::string&)>& take);
    // Up to `length` bytes from `offset` (fewer at the end of the file), or nothing when it cannot be read.
    virtual std::optional<std::string> readAt(const std::string& name, std::uint64_t offset,
                                              std::size_t length) = 0;

    // True when `name` exists but the user protected it against writing (a missing file is not).
    virtual bool readOnly(const std::string& name) = 0;
    // Steps of a whole-file save: a fresh temporary file beside the file `name` stands for (through
    // symbolic links), with its mode and group. rename(tempName, name) then replaces that file.
    virtual Handle createTemp(const std::string& name, std::string& tempName) = 0;
    // Steps of a record update: an existing file opened for writing in place.
    virtual Handle openForUpdate(const std::string& name) = 0;
    virtual bool writeAt(Handle h, std::uint64_t offset, const std::string& bytes) = 0;
    virtual bool sync(Handle h) = 0;
    virtual bool close(Handle h) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // Makes the folder entry of `name` durable after a rename (the folder of the file it names).
    virtual bool syncFolder(const std::string& name) = 0;
    virtual bool remove(const std::string& name) = 0;
    // Cuts the file to `length` bytes (undoes a record appended by a write that failed).
    virtual bool truncate(const std::string& name, std::uint64_t length) = 0;

    // The stamp of the file now; nothing for a missing file.
    virtual std::optional<FileStamp> stamp(const std::string& name) = 0;
    // The bare names of the regular files of the folder.
    virtual std::vector<std::string> list() = 0;

    // The path shown to the user in messages.
    virtual std::string fullPath(const std::string& name) = 0;
};
