#pragma once
// A data folder loaded exactly as the program loads it at start-up, for the subcommands that read
// or change a folder. Messages of the load go to the error stream as single lines.
#include "cli/StreamPrompt.h"
#include "platform/PosixFiles.h"
#include "platform/ReadOnlyFiles.h"
#include "store/Profile.h"

#include <iosfwd>
#include <memory>

class CObDoc;
class Clock;
class FolderLock;
struct CommonOptions;

// What a command does with the folder. A reading command loads it over files that refuse every
// write, so it never creates or changes a data or settings file, and a folder without data is an
// error for it; a writing command holds the folder's lock while it lives and loads the folder as the
// program does.
enum class FolderUse
{
    Read,
    Write
};

class LoadedFolder
{
  public:
    // The loaded folder, or nothing after one line on `err` (no such folder, no data to read, the
    // folder open in the program, or the load failed).
    static std::unique_ptr<LoadedFolder> open(const CommonOptions& options, FolderUse use, std::ostream& err);
    ~LoadedFolder();

    CObDoc& doc() { return *m_doc; }
    SettingsFile& settings() { return m_settings; }
    const Clock& clock() const { return *m_clock; }
    // The data folder for the files an export writes into it (never a data file).
    Files& exportFiles() { return m_folderFiles; }
    // True after one line on `err` when `path` names a data file of the folder, its lock, its journal
    // or the settings file: an export never writes over one of them.
    bool refusesOutput(const std::string& path, std::ostream& err) const;

  private:
    LoadedFolder(const CommonOptions& options, const std::string& folder, FolderUse use, std::ostream& err);

    std::unique_ptr<FolderLock> m_lock; // a writer's, released after everything else
    std::unique_ptr<Clock> m_clock;
    std::string m_folder, m_settingsPath;
    PosixFiles m_iniFiles;
    ReadOnlyFiles m_iniReading{m_iniFiles};
    SettingsFile m_settings;
    PosixFiles m_folderFiles;
    ReadOnlyFiles m_folderReading{m_folderFiles};
    StreamPrompt m_prompt;
    std::unique_ptr<CObDoc> m_doc;
};
