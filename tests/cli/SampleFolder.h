#pragma once
// The hand-made Program folder on disk for the CLI suites, and a snapshot of a folder's files that
// tells whether a command touched any of them.
#include "platform/Clock.h"
#include "platform/PosixFiles.h"
#include "platform/Prompt.h"
#include "reports/PageLayout.h"
#include "reports/RecordingSurface.h"
#include "store/CObDoc.h"
#include "store/Profile.h"
#include "store/Settings.h"
#include "support/ProgramSample.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>

// A document over a folder on disk as the program and the commands open it, with its settings
// file ombry.INI there, dated 6 January 2025; its changes are written as they are made.
struct FolderDoc
{
    explicit FolderDoc(const std::filesystem::path& dir) : files(dir.string()) {}
    PosixFiles files;
    SettingsFile settings{files, "ombry.INI"};
    FixedClock clock{"250106"};
    SilentPrompt prompt;
    CObDoc doc{files, clock, prompt, settings};
    bool opened = doc.OnNewDocument();
};

// The pages `draw` lays out at a PDF's 300 dpi over `dir` as `render` loads it: with the folder's
// fonts, on 6 January 2025.
inline int generatorPages(const std::filesystem::path& dir,
                          const std::function<int(Surface&, const ReportContext&)>& draw)
{
    FolderDoc folder(dir);
    ReportFonts fonts;
    LoadFonts(folder.settings.profile(), false, folder.doc.languageCode(), fonts);
    RecordingSurface target(300, 300);
    return draw(target, {folder.doc, fonts, {2025, 1, 6}});
}

// support/ProgramSample.h written into `folder` (created when missing).
inline ProgramSample writeSampleFolder(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    FolderDoc opened(folder);
    return buildProgramSample(opened.doc);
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
