#pragma once
// The large folder of the benchmarks, written once into a temporary folder and removed at exit,
// and a document loaded from it as at start-up on 6 January 2025.
#include "cli/LargeFolder.h"
#include "platform/Clock.h"
#include "platform/MemoryFiles.h"
#include "platform/PosixFiles.h"
#include "platform/Prompt.h"
#include "store/CObDoc.h"
#include "store/Profile.h"

#include <filesystem>
#include <string>
#include <unistd.h>

// A folder of `size` written under the temporary folder (its name begins with `tag`) and removed
// at exit.
struct WrittenFolder
{
    std::string path;
    WrittenFolder(const char* tag, const LargeFolderSize& size)
        : path((std::filesystem::temp_directory_path() / (tag + std::to_string(::getpid()))).string())
    {
        std::filesystem::create_directories(path);
        PosixFiles files(path);
        writeLargeFolder(files, size, 2025);
    }
    ~WrittenFolder() { std::filesystem::remove_all(path); }
};

inline const std::string& largeFolder()
{
    static const WrittenFolder folder("ombry-bench-", LargeFolderSize{});
    return folder.path;
}

// A document over `folder` (the large one unless said) with its settings in memory, not yet loaded.
struct BenchSession
{
    explicit BenchSession(const std::string& folder = largeFolder()) : files(folder) {}
    PosixFiles files;
    MemoryFiles iniFiles;
    SettingsFile settings{iniFiles, "ombry.INI"};
    FixedClock clock{"250106"};
    SilentPrompt prompt;
    CObDoc doc{files, clock, prompt, settings};
};

// One session over the large folder, loaded as at start-up once and kept for the whole run.
inline BenchSession& loadedSession()
{
    static BenchSession* s = [] {
        auto* created = new BenchSession;
        created->doc.OnNewDocument();
        return created;
    }();
    return *s;
}
