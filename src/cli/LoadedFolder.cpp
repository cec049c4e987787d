/*
 * Turns the command line's paths into a loaded CObDoc together with the clock, settings, files and
 * prompt it works with. The constructor only connects these parts; open() checks the folder first
 * and runs the load afterwards, so a caller gets an object only when both succeeded.
 */
#include "cli/LoadedFolder.h"

#include "cli/CommandLine.h"
#include "platform/Clock.h"
#include "store/CObDoc.h"

#include <filesystem>
#include <ostream>

namespace fs = std::filesystem;

namespace {

fs::path settingsFolder(const CommonOptions& options)
{
    return fs::path(settingsPathOf(options)).parent_path();
}

std::string settingsName(const CommonOptions& options)
{
    return fs::path(settingsPathOf(options)).filename().string();
}

} // namespace

std::unique_ptr<LoadedFolder> LoadedFolder::open(const CommonOptions& options, std::ostream& err)
{
    const std::string folder = dataPathOf(options);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        err << "ombry-cli: no such data folder: " << options.data << "\n";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<LoadedFolder> loaded(new LoadedFolder(options, folder, err));
    if (!loaded->m_doc->OnNewDocument()) { // where the program would not start
        err << "ombry-cli: the data folder could not be loaded: " << folder << "\n";
        return nullptr;
    }
    return loaded;
}

// Members are built in the order the class declares them. The document comes last because it uses
// the others, and so it is also destroyed first.
LoadedFolder::LoadedFolder(const CommonOptions& options, const std::string& folder, std::ostream& err)
    : m_clock(clockOf(options)), m_iniFiles(settingsFolder(options).string()),
      m_settings(m_iniFiles, settingsName(options)), m_files(folder), m_prompt(err),
      m_doc(std::make_unique<CObDoc>(m_files, *m_clock, m_prompt, m_settings))
{
}

// Defined here because destroying the unique_ptr members needs the full types, which the header
// only declares.
LoadedFolder::~LoadedFolder() = default;
