// Rebuilding the week list of the local talks and outgoing speakers pages on the large folder: the
// 26 lines with their marks and the controls of the selected week, as every rebuild does.
#include "BenchFolder.h"
#include "rules/LocalTalkRules.h"
#include "rules/OutgoingRules.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LocalTalksPageRebuild(benchmark::State& state)
{
    BenchSession s;
    s.doc.OnNewDocument();
    const int first = s.doc.firstShownWeek() - 1;
    for (auto _ : state) {
        const PageLines page = localTalkLines(s.doc, first);
        const LocalTalkControls controls =
            localTalkControls(s.doc, first + 3, std::nullopt, page.starSeen, page.conflictSeen);
        benchmark::DoNotOptimize(page.lines.data());
        benchmark::DoNotOptimize(controls.conflict.visible);
    }
}
BENCHMARK(BM_LocalTalksPageRebuild)->Unit(benchmark::kMicrosecond);

void BM_OutgoingPageRebuild(benchmark::State& state)
{
    BenchSession s;
    s.doc.OnNewDocument();
    const int first = s.doc.firstShownWeek() - 1;
    for (auto _ : state) {
        const SlotList slots = outgoingSlotList(s.doc, first + 3, 1, false);
        const PageLines page = outgoingLines(s.doc, first, first + 3, slots.selectedEntry);
        const OutgoingControls controls = outgoingControls(s.doc, first + 3, slots.selectedEntry,
                                                           std::nullopt, page.starSeen, page.conflictSeen);
        benchmark::DoNotOptimize(page.lines.data());
        benchmark::DoNotOptimize(controls.conflict.visible);
    }
}
BENCHMARK(BM_OutgoingPageRebuild)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
