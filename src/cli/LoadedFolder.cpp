/*
 * Opens a data folder for a command and hands back an object that owns the lock, the clock, the
 * file access and the loaded document. open() settles the lock or the recovery first, then
 * constructs the members, and only then loads the document, so the load sees a folder already put
 * right. Reading and writing differ in the Files objects given to the document and the settings. A
 * failure at any step returns null, and whatever was built by then is released.
 */
#include "cli/LoadedFolder.h"

#include "cli/CommandLine.h"
#include "cli/FolderLocking.h"
#include "platform/Clock.h"
#include "platform/FolderLock.h"
#include "store/CObDoc.h"
#include "store/Journal.h"
#include "store/Profile.h"
#include "store/StringIds.h"
#include "store/StringTable.h"

#include <filesystem>
#include <ostream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every data file of a folder; the program creates the first three in a folder without them.
constexpr int kDataFiles[] = {str::kCongFile,     str::kSpeakerFile, str::kExtFile,     str::kCircuitFile,
                              str::kTalkFile,     str::kTopicFile,   str::kHistoryFile, str::kHospitalFile,
                              str::kBlackoutFile, str::kWishFile,    str::kSpecialFile};

// The settings path is split in two, because SettingsFile takes a Files object for the folder and
// the file's name separately.
fs::path settingsFolder(const CommonOptions& options)
{
    return fs::path(settingsPathOf(options)).parent_path();
}

std::string settingsName(const CommonOptions& options)
{
    return fs::path(settingsPathOf(options)).filename().string();
}

// The same file: the same path once links are followed, or an existing file under another name.
bool sameFile(const fs::path& a, const fs::path& b)
{
    // weakly_canonical also accepts a path whose last part does not exist yet, so a journal that
    // is absent now is still recognised by its path. equivalent then catches hard links, and gives
    // false when a file is missing.
    std::error_code ea, eb;
    const fs::path ca = fs::weakly_canonical(a, ea), cb = fs::weakly_canonical(b, eb);
    if (!ea && !eb && ca == cb)
        return true;
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

bool holdsData(Files& files)
{
    for (const int id : kDataFiles)
        if (files.exists(LoadString(id)))
            return true;
    return false;
}

} // namespace

std::unique_ptr<LoadedFolder> LoadedFolder::open(const CommonOptions& options, FolderUse use,
                                                 std::ostream& err)
{
    const std::string folder = dataPathOf(options);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        reportNoFolder(options, err);
        return nullptr;
    }
    std::unique_ptr<FolderLock> lock;
    if (use == FolderUse::Write) {
        lock = lockForWriting(folder, err);
        if (!lock)
            return nullptr;
        if (options.ini.empty()) // the program's own file, which a writer may save
            createSettingsFolder(settingsPathOf(options));
    } else {
        recoverWhenFree(folder, err);
    }
    // The constructor is private, out of reach of make_unique.
    std::unique_ptr<LoadedFolder> loaded(new LoadedFolder(options, folder, use, err));
    // From here the object owns the lock, so each failing return below also releases it.
    loaded->m_lock = std::move(lock);
    // Only a reader is refused here: for a writer an empty folder is a valid start. One data file
    // of any kind is enough.
    if (use == FolderUse::Read && !holdsData(loaded->m_folderReading)) {
        err << "ombry-cli: no Ombry data in " << folder << "\n";
        return nullptr;
    }
    if (!loaded->m_doc->OnNewDocument()) { // where the program would not start
        err << "ombry-cli: the data folder could not be loaded: " << folder << "\n";
        return nullptr;
    }
    return loaded;
}

// The members are built in the order the header declares them, so the file objects exist before
// m_settings and m_doc are given references to them. The cast to Files& gives both branches of the
// choice a common type.
LoadedFolder::LoadedFolder(const CommonOptions& options, const std::string& folder, FolderUse use,
                           std::ostream& err)
    : m_clock(clockOf(options)), m_folder(folder), m_settingsPath(settingsPathOf(options)),
      m_iniFiles(settingsFolder(options).string()),
      m_settings(use == FolderUse::Read ? static_cast<Files&>(m_iniReading) : m_iniFiles,
                 settingsName(options)),
      m_folderFiles(folder), m_prompt(err)
{
    Files& files = use == FolderUse::Read ? static_cast<Files&>(m_folderReading) : m_folderFiles;
    m_doc = std::make_unique<CObDoc>(files, *m_clock, m_prompt, m_settings);
    // Has to be set before open() calls OnNewDocument, which does the loading.
    if (use == FolderUse::Read)
        m_doc->setLoadMode(CObDoc::LoadMode::ReadOnly);
}

// Defined here because the header only declares FolderLock, Clock and CObDoc, and unique_ptr needs
// the full types to delete them.
LoadedFolder::~LoadedFolder() = default;

bool LoadedFolder::refusesOutput(const std::string& path, std::ostream& err) const
{
    std::vector<fs::path> own{m_settingsPath, fs::path(m_folder) / kLockFileName,
                              fs::path(m_folder) / kJournalName};
    for (const int id : kDataFiles)
        own.push_back(fs::path(m_folder) / LoadString(id));
    for (const fs::path& file : own) {
        // A relative path is taken from the current directory, not from the data folder. The first
        // match ends the search, so `err` gets one line at most.
        if (sameFile(fs::absolute(path), file)) {
            err << "ombry-cli: " << path << " is a file of the data folder; an export never writes over it\n";
            return true;
        }
    }
    return false;
}
