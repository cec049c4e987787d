// The document's start-up load on the large folder, and its parts.
#include "cli/DocumentJson.h"
#include "cli/LargeFolder.h"
#include "platform/Clock.h"
#include "platform/MemoryFiles.h"
#include "platform/PosixFiles.h"
#include "platform/Prompt.h"
#include "store/CObDoc.h"
#include "store/Profile.h"
#include "store/Settings.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// The large folder, written once into a temporary folder and removed at exit.
const std::string& largeFolder()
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

struct Session
{
    PosixFiles files{largeFolder()};
    MemoryFiles iniFiles;
    SettingsFile settings{iniFiles, "ombry.INI"};
    FixedClock clock{"250106"};
    SilentPrompt prompt;
    CObDoc doc{files, clock, prompt, settings};
};

void BM_StartupLoad(benchmark::State& state)
{
    largeFolder();
    for (auto _ : state) {
        Session s;
        s.doc.OnNewDocument();
        benchmark::DoNotOptimize(s.doc.brothers().data());
    }
}
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond);

void BM_SortBrothers(benchmark::State& state)
{
    Session s;
    s.doc.OnNewDocument();
    for (auto _ : state)
        s.doc.SortBrothers();
}
BENCHMARK(BM_SortBrothers)->Unit(benchmark::kMillisecond);

void BM_DumpJson(benchmark::State& state)
{
    Session s;
    s.doc.OnNewDocument();
    ReportFonts fonts;
    LoadFonts(s.settings.profile(), false, s.doc.languageCode(), fonts);
    for (auto _ : state)
        benchmark::DoNotOptimize(documentJson(s.doc, fonts).size());
}
BENCHMARK(BM_DumpJson)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
