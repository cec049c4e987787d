/*
 * Runs one backup from the command line: opens the data folder for writing, prepares the target
 * folder, calls backupToFolder and turns its outcome into text and an exit code. Only the new
 * set's path goes to `out`, so a script can read it from there; warnings and errors go to `err`.
 */
#include "cli/BackupCommand.h"

#include "backup/Backup.h"
#include "backup/PosixFolders.h"
#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"

#include <filesystem>
#include <ostream>

int runBackup(const CommonOptions& options, const BackupOptions& backup, std::ostream& out, std::ostream& err)
{
    const auto folder = LoadedFolder::open(options, FolderUse::Write, err);
    if (!folder)
        return 1;
    // Folders expects absolute paths. Normalising works on the text only: "/data/x/../sets"
    // becomes "/data/sets".
    const std::string to = std::filesystem::absolute(backup.to).lexically_normal().string();
    PosixFolders folders;
    if (!folders.createPath(to)) {
        err << "ombry-cli: the backup folder cannot be made: " << to << "\n";
        return 1;
    }
    const backup::Outcome o = backupToFolder(folder->doc(), folders, to, backup.maps, backup::localSetTime());
    // Warnings are printed whatever the status and leave the exit code alone: a backup that could
    // not remove an old set still returns 0 when it is done.
    for (const std::string& warning : o.warnings)
        err << "ombry-cli: an old set could not be removed: " << warning << "\n";
    switch (o.status) {
    case backup::Outcome::Done:
        out << o.path << "\n";
        return 0;
    case backup::Outcome::SetExists:
        err << "ombry-cli: the set of this minute exists already (or cannot be made) in " << to
            << "; try again in a minute\n";
        return 1;
    default:
        err << "ombry-cli: " << o.file << " could not be copied; no set was made\n";
        return 1;
    }
}
