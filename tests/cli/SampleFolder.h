#pragma once
// The hand-made Program folder on disk for the CLI suites, and a snapshot of a folder's files that
// tells whether a command touched any of them.
#include "cli/StreamPrompt.h"
#include "platform/Clock.h"
#include "platform/PosixFiles.h"
#include "store/CObDoc.h"
#include "store/Profile.h"
#include "support/ProgramSample.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>

// support/ProgramSample.h written into `folder` (created when missing) with its settings file
// ombry.INI there, dated 6 January 2025.
inline ProgramSample writeSampleFolder(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    PosixFiles files(folder.string());
    SettingsFile settings(files, "ombry.INI");
    FixedClock clock("250106");
    std::ostringstream messages;
    StreamPrompt prompt(messages);
    CObDoc doc(files, clock, prompt, settings);
    doc.OnNewDocument();
    return buildProgramSample(doc);
}

// What tells a file's version apart: its bytes, its inode and its modification time.
struct FileVersion
{
    std::string bytes;
    ino_t inode = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileVersion&) const = default;
};
using FolderSnapshot = std::map<std::string, FileVersion>;

inline FolderSnapshot snapshotOf(const std::filesystem::path& dir)
{
    FolderSnapshot s;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        struct stat st
        {
        };
        ::stat(entry.path().c_str(), &st);
        std::ifstream in(entry.path(), std::ios::binary);
        s[entry.path().filename().string()] = {{std::istreambuf_iterator<char>(in), {}},
                                               st.st_ino,
                                               st.st_mtim.tv_sec * 1000000000ll + st.st_mtim.tv_nsec};
    }
    return s;
}
