#pragma once
// A data folder loaded exactly as the program loads it at start-up, for the subcommands that read
// or change a folder. Messages of the load go to the error stream as single lines.
#include "cli/StreamPrompt.h"
#include "platform/PosixFiles.h"
#include "store/Profile.h"

#include <iosfwd>
#include <memory>

class CObDoc;
class Clock;
struct CommonOptions;

class LoadedFolder
{
  public:
    // The loaded folder, or nothing after one line on `err` (no such folder, or the load failed).
    static std::unique_ptr<LoadedFolder> open(const CommonOptions& options, std::ostream& err);
    ~LoadedFolder();

    CObDoc& doc() { return *m_doc; }
    SettingsFile& settings() { return m_settings; }
    const Clock& clock() const { return *m_clock; }

  private:
    LoadedFolder(const CommonOptions& options, const std::string& folder, std::ostream& err);

    std::unique_ptr<Clock> m_clock;
    PosixFiles m_iniFiles;
    SettingsFile m_settings;
    PosixFiles m_files;
    StreamPrompt m_prompt;
    std::unique_ptr<CObDoc> m_doc;
};
