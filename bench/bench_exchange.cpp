// The congregation exchange file on the large folder: the bytes of one congregation (the local one
// and another), and the file written through a whole-file save.
#include "BenchFolder.h"
#include "exchange/CongExport.h"

#include <benchmark/benchmark.h>

namespace {

// The large folder with its first congregation as the local one.
BenchSession& session()
{
    static BenchSession& s = []() -> BenchSession& {
        BenchSession& loaded = loadedSession();
        loaded.doc.WriteLocalCongregation(loaded.doc.congs().front().id);
        return loaded;
    }();
    return s;
}

int otherCong()
{
    return session().doc.congs()[session().doc.congs().size() / 2].id;
}

void BM_LocalCongExportBytes(benchmark::State& state)
{
    CObDoc& doc = session().doc;
    for (auto _ : state)
        benchmark::DoNotOptimize(congExportBytes(doc, doc.localCongregation()).size());
}
BENCHMARK(BM_LocalCongExportBytes)->Unit(benchmark::kMillisecond);

void BM_OtherCongExportBytes(benchmark::State& state)
{
    CObDoc& doc = session().doc;
    const int id = otherCong();
    for (auto _ : state)
        benchmark::DoNotOptimize(congExportBytes(doc, id).size());
}
BENCHMARK(BM_OtherCongExportBytes)->Unit(benchmark::kMillisecond);

void BM_WriteCongExport(benchmark::State& state)
{
    CObDoc& doc = session().doc;
    const int id = otherCong();
    const std::string name = exchangeFileOnDisk(doc.CongNameById(id, false));
    for (auto _ : state)
        benchmark::DoNotOptimize(writeCongExport(doc, doc.files(), name, id).written);
}
BENCHMARK(BM_WriteCongExport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
