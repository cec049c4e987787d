#include "backup/Backup.h"

#include "backup/Folders.h"
#include "platform/Files.h"
#include "platform/Prompt.h"
#include "store/CObDoc.h"
#include "store/DataFile.h"
#include "store/Profile.h"
#include "store/RecordBytes.h"
#include "store/StringIds.h"
#include "store/StringTable.h"

namespace backup {

namespace {

// Map pictures and data files alike are read whole up to the data files' bound.
constexpr std::uint64_t kMaxCopyBytes = kMaxDataFileBytes;
// Safety sets of one minute get "_2" up to this number after the name.
constexpr int kMaxSameMinute = 99;

enum class Copy
{
    Copied,
    Missing,
    Failed
};

// A whole-file save of `fromName` as `toName`, checked against the source's size.
Copy copyFile(Files& from, const std::string& fromName, Files& to, const std::string& toName)
{
    if (!from.exists(fromName))
        return Copy::Missing;
    const std::uint64_t size = from.size(fromName);
    const auto bytes = from.read(fromName, kMaxCopyBytes);
    if (!bytes || bytes->size() != size || !saveWhole(to, toName, *bytes))
        return Copy::Failed;
    return to.size(toName) == size ? Copy::Copied : Copy::Failed;
}

// One file a set is made of: where it comes from and its name in the set.
struct Source
{
    Files* files;
    std::string name;
    std::string setName;
};

std::vector<Source> sourcesOf(CObDoc& doc, const std::vector<std::string>& pictures)
{
    std::vector<Source> out;
    SettingsFile& settings = doc.settingsFile();
    for (const SetFile& f : setFiles())
        out.push_back(f.stringId == 0 ? Source{&settings.files(), settings.name(), f.name}
                                      : Source{&doc.files(), f.name, f.name});
    for (const std::string& p : pictures)
        out.push_back({&doc.files(), p, p});
    return out;
}

// Copies every source into `set`; the name of the file that failed, or nothing. A folder that has
// never had its talk titles changed has no talk.dat; the set gets the titles the program shows, so
// that it holds a backup that can be restored.
std::optional<std::string> writeSet(CObDoc& doc, const std::vector<Source>& sources, Files& set)
{
    for (const Source& s : sources)
        if (copyFile(*s.files, s.name, set, s.setName) == Copy::Failed)
            return s.setName;
    const std::string talks = LoadString(str::kTalkFile);
    if (!set.exists(talks)) {
        const std::string bytes = bytesOfAll(doc.talks());
        if (!saveWhole(set, talks, bytes) || set.size(talks) != bytes.size())
            return talks;
    }
    return std::nullopt;
}

std::vector<std::string> picturesOf(Files& folder)
{
    std::vector<std::string> out;
    for (const std::string& name : folder.list())
        if (isMapPicture(name))
            out.push_back(name);
    return out;
}

// Removes the files a set is known to hold, then the folder: nothing, or the system's reason.
std::optional<std::string> removeSet(Folders& folders, const std::string& path,
                                     const std::string& languageCode)
{
    Files& set = folders.files(path);
    for (const std::string& name : cleanupNames(languageCode))
        if (set.exists(name))
            set.remove(name);
    for (const std::string& name : set.list())
        if (isMapPicture(name) || isTempFileName(name)) // a copy a crash cut short, too
            set.remove(name);
    return folders.removeFolder(path);
}

// A new folder named after `now` in `folder`: "_2", "_3" … after the name when `numbered` and that
// minute's set is there. Nothing when it cannot be made.
std::optional<std::string> newSetFolder(Folders& folders, const std::string& folder, const SetTime& now,
                                        bool numbered)
{
    const std::string base = joinPath(folder, setFolderName(now));
    for (int n = 1; n <= (numbered ? kMaxSameMinute : 1); ++n) {
        const std::string path = n == 1 ? base : base + "_" + std::to_string(n);
        if (folders.isFolder(path))
            continue;
        return folders.createNew(path) ? std::optional<std::string>(path) : std::nullopt;
    }
    return std::nullopt;
}

void saveBackupSettings(CObDoc& doc, const std::string* folder, bool media)
{
    SettingsFile& settings = doc.settingsFile();
    const std::string section = LoadString(str::kBackupSection);
    if (folder)
        settings.profile().setString(section, LoadString(str::kBackupFolderKey), *folder + "/");
    settings.profile().setInt(section, LoadString(str::kFloppyKey), media ? 1 : 0);
    if (!settings.save())
        doc.prompt().ask(str::kWriteFailed, FormatString(str::kWriteFailed, settings.path()), Prompt::Ok);
}

Outcome failed(Outcome::Status status, std::string file = {})
{
    Outcome o;
    o.status = status;
    o.file = std::move(file);
    return o;
}

// The restore itself, one operation: the data files, the set's pictures (journaled with them), and
// last the settings file, which lives outside the data folder.
bool copyBack(CObDoc& doc, Files& set, std::string& failedFile)
{
    Files& data = doc.files();
    const std::vector<std::string> pictures = picturesOf(set);
    return doc.runOperation(
        SaveOp::Restore,
        [&] {
            std::vector<std::string> names;
            for (const SetFile& f : setFiles())
                if (f.stringId != 0)
                    names.push_back(f.name);
            names.insert(names.end(), pictures.begin(), pictures.end());
            for (const std::string& name : names) {
                if (copyFile(set, name, data, name) == Copy::Failed) {
                    failedFile = name;
                    doc.reportWriteFailure(name);
                    return false;
                }
            }
            SettingsFile& settings = doc.settingsFile();
            if (copyFile(set, LoadString(str::kIniName), settings.files(), settings.name()) == Copy::Failed) {
                failedFile = LoadString(str::kIniName);
                doc.prompt().ask(str::kWriteFailed, FormatString(str::kWriteFailed, settings.path()),
                                 Prompt::Ok);
                return false;
            }
            return true;
        },
        CObDoc::OnFailure::Reload, pictures);
}

} // namespace

Outcome backupToFolder(CObDoc& doc, Folders& folders, const std::string& folderPath, bool withMaps,
                       const SetTime& now)
{
    const std::string folder = withoutTrailingSlash(folderPath);
    Outcome outcome;
    // Only folders named as sets are cleaned up: another folder whose name begins with "Omb" is
    // listed for a restore but never emptied.
    std::vector<std::string> sets = listSets(folders, folder);
    std::erase_if(sets, [](const std::string& name) { return !isSetFolderName(name); });
    for (std::size_t i = 0; sets.size() - i > kSetsKept; ++i)
        if (const auto reason = removeSet(folders, joinPath(folder, sets[i]), doc.languageCode()))
            outcome.warnings.push_back(joinPath(folder, sets[i]) + ": " + *reason);
    const auto path = newSetFolder(folders, folder, now, false);
    if (!path)
        return failed(Outcome::SetExists);
    const auto failedFile =
        writeSet(doc, sourcesOf(doc, withMaps ? congregationMaps(doc) : std::vector<std::string>{}),
                 folders.files(*path));
    if (failedFile) {
        removeSet(folders, *path, doc.languageCode());
        Outcome o = failed(Outcome::CopyFailed, *failedFile);
        o.warnings = outcome.warnings;
        return o;
    }
    saveBackupSettings(doc, &folder, false);
    outcome.path = *path;
    return outcome;
}

Outcome backupToMedia(CObDoc& doc, Folders& folders, const std::string& media, bool withMaps)
{
    if (!fitsFloppy(spaceNeeded(doc, withMaps)))
        return failed(Outcome::TooLarge);
    if (!folders.isFolder(media))
        return failed(Outcome::NotWritable);
    Files& target = folders.files(media);
    if (!saveWhole(target, kProbeFile, {}) || !target.remove(kProbeFile))
        return failed(Outcome::NotWritable);
    if (const auto failedFile = writeSet(
            doc, sourcesOf(doc, withMaps ? congregationMaps(doc) : std::vector<std::string>{}), target))
        return failed(Outcome::CopyFailed, *failedFile);
    saveBackupSettings(doc, nullptr, true);
    Outcome o;
    o.path = withoutTrailingSlash(media);
    return o;
}

Outcome restoreSet(CObDoc& doc, Folders& folders, const std::string& setPath, const std::string& backupFolder,
                   const SetTime& now)
{
    const std::string path = withoutTrailingSlash(setPath);
    if (!folders.isFolder(path) || !holdsBackup(folders.files(path)))
        return failed(Outcome::NoBackup);
    // The safety set stands beside the set restored, so that it is in the same list; a folder
    // there that cannot be made sends it to the backup folder.
    std::optional<std::string> safety;
    if (isSetFolderName(lastPartOf(path)))
        safety = newSetFolder(folders, parentOf(path), now, true);
    if (!safety)
        safety = newSetFolder(folders, withoutTrailingSlash(backupFolder), now, true);
    if (!safety)
        return failed(Outcome::SafetyFailed, withoutTrailingSlash(backupFolder));
    if (const auto failedFile =
            writeSet(doc, sourcesOf(doc, picturesOf(doc.files())), folders.files(*safety))) {
        removeSet(folders, *safety, doc.languageCode());
        return failed(Outcome::SafetyFailed, *failedFile);
    }
    Outcome outcome;
    outcome.path = *safety;
    std::string failedFile;
    if (!copyBack(doc, folders.files(path), failedFile)) {
        outcome.status = Outcome::RestoreFailed;
        outcome.file = failedFile;
        return outcome;
    }
    doc.ReloadAll();
    return outcome;
}

std::string backupFolderOf(CObDoc& doc, Folders& folders)
{
    const std::string saved = doc.settingsFile().profile().getString(LoadString(str::kBackupSection),
                                                                     LoadString(str::kBackupFolderKey), "");
    if (!saved.empty() && saved.front() == '/' && folders.isFolder(saved))
        return withoutTrailingSlash(saved);
    return withoutTrailingSlash(doc.files().fullPath(""));
}

std::string mediaFolderOf(CObDoc& doc)
{
    const std::string path = doc.settingsFile().profile().getString(LoadString(str::kBackupSection),
                                                                    kFloppyPathKey, kDefaultFloppyPath);
    return withoutTrailingSlash(path.empty() ? std::string(kDefaultFloppyPath) : path);
}

bool mediaChosen(CObDoc& doc)
{
    return doc.settingsFile().profile().getInt(LoadString(str::kBackupSection), LoadString(str::kFloppyKey),
                                               0) != 0;
}

} // namespace backup
