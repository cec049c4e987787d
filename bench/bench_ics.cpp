// The iCalendar export of 52 weeks on the large folder: the text, and the file written through a
// whole-file save.
#include "BenchFolder.h"
#include "exchange/IcsExport.h"

#include <benchmark/benchmark.h>

namespace {

BenchSession& session()
{
    return loadedSession();
}

void BM_IcsText52Weeks(benchmark::State& state)
{
    CObDoc& doc = session().doc;
    for (auto _ : state)
        benchmark::DoNotOptimize(icsText(doc, {doc.currentWeek() - 1, 52, 0}).size());
}
BENCHMARK(BM_IcsText52Weeks)->Unit(benchmark::kMillisecond);

void BM_ExportIcs52Weeks(benchmark::State& state)
{
    CObDoc& doc = session().doc;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            writeIcs(doc, doc.files(), kIcsFile, {doc.currentWeek() - 1, 52, 0}).written);
}
BENCHMARK(BM_ExportIcs52Weeks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
