#pragma once
// Safe writes of data files over the Files seam. A whole-file save never leaves a
// truncated file: it writes a temporary file, syncs it and renames it over the old
// one. A record update writes one whole record in place. Qt-free; never shows a message.
#include "platform/Files.h"

#include <string>

struct WriteResult
{
    bool ok = false;
    std::string reason; // the failed step, for logs and tests
    // The file holds the new bytes all the same: only the folder sync after the rename failed, so
    // they may not outlive a crash of the system.
    bool replaced = false;
    explicit operator bool() const { return ok; }
};

// Replaces `name` with exactly `bytes`, or leaves the old file untouched (but for a failed folder
// sync: see `replaced`). A read-only file is refused; a link keeps pointing at the file it names,
// which gets the new bytes.
WriteResult saveWhole(Files& files, const std::string& name, const std::string& bytes);

// Writes `bytes` at `offset` of the existing file `name` and syncs it.
WriteResult writeRecordAt(Files& files, const std::string& name, std::uint64_t offset,
                          const std::string& bytes);

// Largest data file the program reads (bigger files are read up to this size).
constexpr std::uint64_t kMaxDataFileBytes = 256ull * 1024 * 1024;
