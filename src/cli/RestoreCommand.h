#pragma once
// `ombry-cli restore --from SET [--force]`: copies a backup set (or a folder holding the backup's
// files) back into the data folder, after keeping the folder as it was in a safety set, whose path is
// the last line printed. A set whose files are not whole is refused unless --force. A writer: it
// holds the folder's lock.
#include <iosfwd>
#include <string>

struct CommonOptions;

struct RestoreOptions
{
    std::string from;
    bool force = false; // restore a set whose files are not whole
};

int runRestore(const CommonOptions& options, const RestoreOptions& restore, std::ostream& out,
               std::ostream& err);
