#pragma once
// `ombry-cli backup --to FOLDER [--maps]`: makes a backup set in FOLDER as the program's backup does
// (the oldest sets removed until three remain, the settings' backup keys written after it) and prints
// the set's path. A writer: it holds the folder's lock, so no one changes the data while it copies.
#include <iosfwd>
#include <string>

struct CommonOptions;

struct BackupOptions
{
    std::string to;    // the backup folder, created when missing
    bool maps = false; // the congregations' map pictures too
};

int runBackup(const CommonOptions& options, const BackupOptions& backup, std::ostream& out,
              std::ostream& err);
