// The schedule text export of 52 weeks, and the 52-week Program and the wish list of all 200 talks
// drawn on the recording surface at 600 dpi, on the large folder.
#include "BenchFolder.h"
#include "exchange/ScheduleTextExport.h"
#include "reports/ProgramReport.h"
#include "reports/RecordingSurface.h"
#include "reports/WishListReport.h"
#include "store/Settings.h"
#include "store/WishList.h"

#include <benchmark/benchmark.h>

namespace {

BenchSession& session()
{
    return loadedSession();
}

// The text of the file, then the file itself written through a whole-file save.
void BM_ScheduleText52Weeks(benchmark::State& state)
{
    CObDoc& doc = session().doc;
    for (auto _ : state)
        benchmark::DoNotOptimize(scheduleText(doc, doc.currentWeek() - 1, 52).size());
}
BENCHMARK(BM_ScheduleText52Weeks)->Unit(benchmark::kMillisecond);

void BM_ExportSchedule52Weeks(benchmark::State& state)
{
    CObDoc& doc = session().doc;
    for (auto _ : state)
        benchmark::DoNotOptimize(writeScheduleText(doc, doc.currentWeek() - 1, 52).written);
}
BENCHMARK(BM_ExportSchedule52Weeks)->Unit(benchmark::kMillisecond);

void BM_Program52WeeksAt600Dpi(benchmark::State& state)
{
    BenchSession& s = session();
    ReportFonts fonts;
    LoadFonts(s.settings.profile(), true, "HT", fonts);
    const ReportContext context{s.doc, fonts, {2025, 1, 6}, 96, 96, 600, 600};
    RecordingSurface target(600, 600);
    for (auto _ : state) {
        target.clear();
        benchmark::DoNotOptimize(DrawProgram(target, context, s.doc.currentWeek() - 1, 52));
    }
    state.counters["ops"] = static_cast<double>(target.ops().size());
}
BENCHMARK(BM_Program52WeeksAt600Dpi)->Unit(benchmark::kMillisecond);

// Every talk wanted: 5 pages, each line looking up when its talk was last heard.
void BM_WishList200TalksAt600Dpi(benchmark::State& state)
{
    BenchSession& s = session();
    ReportFonts fonts;
    LoadFonts(s.settings.profile(), true, "HT", fonts);
    const ReportContext context{s.doc, fonts, {2025, 1, 6}, 96, 96, 600, 600};
    WishRecord wishes{};
    for (int talk = 1; talk <= 200; ++talk)
        setTalkBit(wishes.wanted, talk, true);
    RecordingSurface target(600, 600);
    for (auto _ : state) {
        target.clear();
        benchmark::DoNotOptimize(DrawWishList(target, context, wishes));
    }
    state.counters["ops"] = static_cast<double>(target.ops().size());
}
BENCHMARK(BM_WishList200TalksAt600Dpi)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
