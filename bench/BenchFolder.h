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

inline const std::string& largeFolder()
{
    static const struct Folder
    {
        std::string path;
        Folder()
        {
            path = (std::filesystem::temp_directory_path() / ("ombry-bench-" + std::to_string(::getpid())))
                       .string();
            std::filesystem::create_directories(path);
            PosixFiles files(path);
            writeLargeFolder(files, LargeFolderSize{}, 2025);
        }
        ~Folder() { std::filesystem::remove_all(path); }
    } folder;
    return folder.path;
}

struct BenchSession
{
    PosixFiles files{largeFolder()};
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
