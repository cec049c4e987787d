#include "cli/LoadedFolder.h"

#include "cli/CommandLine.h"
#include "cli/FolderLocking.h"
#include "platform/Clock.h"
#include "platform/FolderLock.h"
#include "store/CObDoc.h"
#include "store/StringIds.h"
#include "store/StringTable.h"

#include <filesystem>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// Every data file of a folder; the program creates the first three in a folder without them.
constexpr int kDataFiles[] = {str::kCongFile,     str::kSpeakerFile, str::kExtFile,     str::kCircuitFile,
                              str::kTalkFile,     str::kTopicFile,   str::kHistoryFile, str::kHospitalFile,
                              str::kBlackoutFile, str::kWishFile,    str::kSpecialFile};

fs::path settingsFolder(const CommonOptions& options)
{
    return fs::path(settingsPathOf(options)).parent_path();
}

std::string settingsName(const CommonOptions& options)
{
    return fs::path(settingsPathOf(options)).filename().string();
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
        err << "ombry-cli: no such data folder: " << options.data << "\n";
        return nullptr;
    }
    std::unique_ptr<FolderLock> lock;
    if (use == FolderUse::Write) {
        lock = lockForWriting(folder, err);
        if (!lock)
            return nullptr;
    } else {
        recoverWhenFree(folder, err);
    }
    std::unique_ptr<LoadedFolder> loaded(new LoadedFolder(options, folder, use, err));
    loaded->m_lock = std::move(lock);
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

LoadedFolder::LoadedFolder(const CommonOptions& options, const std::string& folder, FolderUse use,
                           std::ostream& err)
    : m_clock(clockOf(options)), m_iniFiles(settingsFolder(options).string()),
      m_settings(use == FolderUse::Read ? static_cast<Files&>(m_iniReading) : m_iniFiles,
                 settingsName(options)),
      m_folderFiles(folder), m_prompt(err)
{
    Files& files = use == FolderUse::Read ? static_cast<Files&>(m_folderReading) : m_folderFiles;
    m_doc = std::make_unique<CObDoc>(files, *m_clock, m_prompt, m_settings);
    if (use == FolderUse::Read)
        m_doc->setLoadMode(CObDoc::LoadMode::ReadOnly);
}

LoadedFolder::~LoadedFolder() = default;
