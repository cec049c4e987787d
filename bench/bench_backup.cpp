// A backup of the large folder (about 8 MB) into a backup folder that keeps three sets, and a restore
// of a set with its safety set first, on the real file system.
#include "BenchFolder.h"
#include "backup/Backup.h"
#include "backup/PosixFolders.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// A new minute for each set, so that no two runs collide.
backup::SetTime minute(int n)
{
    return {2025, 1 + (n / 1440) % 365, (n / 60) % 24, n % 60, 1, 1};
}

std::string setsFolder(const char* name)
{
    const std::string path = largeFolder() + "-" + name;
    std::filesystem::create_directories(path);
    return path;
}

void BM_BackupLargeFolder(benchmark::State& state)
{
    CObDoc& doc = loadedSession().doc;
    const std::string sets = setsFolder("sets");
    PosixFolders folders;
    int n = 0;
    for (auto _ : state)
        if (!backup::backupToFolder(doc, folders, sets, false, minute(n++)).ok())
            state.SkipWithError("the backup failed");
    std::filesystem::remove_all(sets);
}
BENCHMARK(BM_BackupLargeFolder)->Unit(benchmark::kMillisecond);

void BM_RestoreLargeFolderWithSafetySet(benchmark::State& state)
{
    CObDoc& doc = loadedSession().doc;
    const std::string sets = setsFolder("restore");
    PosixFolders folders;
    const backup::Outcome set = backup::backupToFolder(doc, folders, sets, false, minute(0));
    if (!set.ok()) {
        state.SkipWithError("no set to restore");
        return;
    }
    int n = 1;
    for (auto _ : state) {
        const backup::Outcome o = backup::restoreSet(doc, folders, set.path, sets, minute(n++));
        if (!o.ok())
            state.SkipWithError("the restore failed");
        state.PauseTiming();
        std::filesystem::remove_all(o.path); // the safety sets would fill the disk
        state.ResumeTiming();
    }
    std::filesystem::remove_all(sets);
}
BENCHMARK(BM_RestoreLargeFolderWithSafetySet)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
