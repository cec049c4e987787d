// The folder at the limits of the record ids (ombry-cli generate --limits): the start-up load of
// the document, and the document with the main window shown, offscreen. Goals: the load under
// 100 ms, the peak memory of the process (the counter peak_MiB, from getrusage) under 160 MiB.
#include "BenchFolder.h"
#include "app/CMainFrame.h"
#include "store/Profile.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const std::string& limitsFolder()
{
    static const WrittenFolder folder("ombry-limits-", LargeFolderSize::limits());
    return folder.path;
}

struct Session : BenchSession
{
    Session() : BenchSession(limitsFolder()) {}
};

double peakMiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_LimitsLoad(benchmark::State& state)
{
    limitsFolder();
    for (auto _ : state) {
        Session s;
        benchmark::DoNotOptimize(s.doc.OnNewDocument());
    }
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_LimitsLoad)->Unit(benchmark::kMillisecond);

void BM_LimitsLoadAndMainWindow(benchmark::State& state)
{
    limitsFolder();
    for (auto _ : state) {
        Session s;
        s.doc.OnNewDocument();
        CMainFrame frame(s.doc, s.prompt);
        frame.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(&frame);
    }
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_LimitsLoadAndMainWindow)->Unit(benchmark::kMillisecond);

} // namespace
