// The document's start-up load on the large folder, and its parts.
#include "BenchFolder.h"
#include "cli/DocumentJson.h"
#include "store/Settings.h"

#include <benchmark/benchmark.h>

namespace {

using Session = BenchSession;

// A new session is built, loaded and destroyed in each pass, and all of it is timed.
void BM_StartupLoad(benchmark::State& state)
{
    // Writes the folder now if no one has yet, so that the first pass does not pay for it.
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
    // From the second pass on, the table is already in the order the previous sort left.
    for (auto _ : state)
        s.doc.SortBrothers();
}
BENCHMARK(BM_SortBrothers)->Unit(benchmark::kMillisecond);

void BM_DumpJson(benchmark::State& state)
{
    Session s;
    s.doc.OnNewDocument();
    ReportFonts fonts;
    // Fonts are read once here, so the loop times only the building of the JSON text.
    LoadFonts(s.settings.profile(), false, s.doc.languageCode(), fonts);
    for (auto _ : state)
        benchmark::DoNotOptimize(documentJson(s.doc, fonts).size());
}
BENCHMARK(BM_DumpJson)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
