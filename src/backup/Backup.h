#pragma once
// Making a backup set and restoring one. Every copy is a whole-file save (temporary file, sync,
// rename) whose size is compared with the source's; a restore first copies the folder as it is into
// a safety set and then runs as one operation under the rollback journal, after which every table
// and the settings are read again. Qt-free; the only message shown is the document's write failure.
#include "backup/BackupSet.h"

#include <string>
#include <vector>

class CObDoc;
class Files;
class Folders;

namespace backup {

struct Outcome
{
    enum Status
    {
        Done,
        SetExists,     // this minute's set is there already, or its folder cannot be made
        CopyFailed,    // `file` could not be copied (the half-made set is gone)
        NotWritable,   // the removable media takes no file
        TooLarge,      // more than the removable media holds
        NoBackup,      // the folder holds no backup
        SafetyFailed,  // the safety set could not be made: nothing was restored
        RestoreFailed, // a file could not be restored: the folder is as it was
    } status = Done;
    std::string path;                  // the set made (backup) or the safety set (restore)
    std::string file;                  // the file a copy failed on
    std::vector<std::string> warnings; // old sets that could not be removed, with the reason
    bool ok() const { return status == Done; }
};

// Makes a new set in `folder` after removing the oldest sets until three remain; on success writes
// the backup folder and the removable-media flag to the settings.
Outcome backupToFolder(CObDoc& doc, Folders& folders, const std::string& folder, bool withMaps,
                       const SetTime& now);
// Copies the set onto the removable media at `media`, over what is there.
Outcome backupToMedia(CObDoc& doc, Folders& folders, const std::string& media, bool withMaps);

// Restores the set in `setPath` (a set folder or the removable media). The folder as it is goes
// first into a safety set, named like any set ("_2", "_3" … after the name when that minute's is
// there), beside the set restored when it can be made there, else in `backupFolder`. Run checkSet
// first: this restores what the set holds, whole or not.
Outcome restoreSet(CObDoc& doc, Folders& folders, const std::string& setPath, const std::string& backupFolder,
                   const SetTime& now);

// The settings' backup folder ("Chemen"; the data folder when missing or not a folder) and the
// removable-media folder and flag.
std::string backupFolderOf(CObDoc& doc, Folders& folders);
std::string mediaFolderOf(CObDoc& doc);
bool mediaChosen(CObDoc& doc);

} // namespace backup
