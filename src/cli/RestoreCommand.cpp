/*
 * Restores a backup set into the data folder in two stages. The set is examined first, while the
 * data folder is still unopened, so a bad path or a damaged set costs nothing. Then the folder is
 * opened for writing, restoreSet does the work, and its outcome becomes a message and an exit
 * code, 0 only for Done.
 */
#include "cli/RestoreCommand.h"

#include "backup/Backup.h"
#include "backup/PosixFolders.h"
#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"

#include <filesystem>
#include <ostream>

int runRestore(const CommonOptions& options, const RestoreOptions& restore, std::ostream& out,
               std::ostream& err)
{
    const std::string from = std::filesystem::absolute(restore.from).lexically_normal().string();
    PosixFolders folders;
    // Refused before the folder is touched: nothing to restore from.
    if (!folders.isFolder(from) || !backup::holdsBackup(folders.files(from))) {
        err << "ombry-cli: " << from << " holds no backup (speaker.dat, cong.dat and talk.dat)\n";
        return 1;
    }
    const std::vector<backup::SetProblem> problems = backup::checkSet(folders.files(from));
    // --force lifts only this test; a folder without a backup has been refused above whatever the
    // options say.
    if (!problems.empty() && !restore.force) {
        err << "ombry-cli: the set is not whole: " << backup::describe(problems)
            << "; --force restores it anyway\n";
        return 1;
    }
    const auto folder = LoadedFolder::open(options, FolderUse::Write, err);
    if (!folder)
        return 1;
    CObDoc& doc = folder->doc();
    const backup::Outcome o =
        restoreSet(doc, folders, from, backup::backupFolderOf(doc, folders), backup::localSetTime());
    switch (o.status) {
    case backup::Outcome::Done:
        out << "restored " << from << "\n" << o.path << "\n";
        return 0;
    case backup::Outcome::SafetyFailed:
        err << "ombry-cli: the safety set could not be made (" << o.file << "); nothing was restored\n";
        return 1;
    // The set was tested before the folder was opened, but restoreSet gives its own verdict, which
    // is reported too.
    case backup::Outcome::NoBackup:
        err << "ombry-cli: " << from << " holds no backup\n";
        return 1;
    default:
        return 1; // the document has reported the file that could not be written, and put all back
    }
}
