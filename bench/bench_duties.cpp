// The local duties and the summary on the large folder: an automatic choice over a 26-week run
// (goal < 5 ms) and the 20 weeks of the summary grid (part of its < 8 ms paint goal).
#include "BenchFolder.h"
#include "rules/DutyRules.h"
#include "rules/SummaryRules.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// The congregation with the most brothers becomes the local one, so the choice has the most candidates.
void chooseLargestLocal(CObDoc& doc)
{
    std::vector<int> count(doc.congs().size() + 2, 0);
    for (const BrotherEntry& b : doc.brothers())
        if (b.congregation < count.size())
            ++count[b.congregation];
    GeneralSettings o = doc.options();
    o.localCongregation = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
    doc.commitOptions(o);
}

void BM_ChooseChairmenOver26Weeks(benchmark::State& state)
{
    BenchSession s;
    s.doc.OnNewDocument();
    chooseLargestLocal(s.doc);
    const int first = s.doc.firstShownWeek() - 1;
    for (auto _ : state) {
        for (int w = first; w < first + 26; ++w)
            setHolder(s.doc, Duty::Chairman, w, 0);
        const std::vector<int> changed = chooseRun(s.doc, Duty::Chairman, first + 25);
        benchmark::DoNotOptimize(changed.data());
    }
    state.counters["local brothers"] = static_cast<double>(s.doc.localBrothers().size());
}
BENCHMARK(BM_ChooseChairmenOver26Weeks)->Unit(benchmark::kMicrosecond);

void BM_SummaryStates(benchmark::State& state)
{
    BenchSession s;
    s.doc.OnNewDocument();
    for (auto _ : state) {
        const std::vector<int> states = summaryStates(s.doc, s.doc.firstShownWeek());
        benchmark::DoNotOptimize(states.data());
    }
}
BENCHMARK(BM_SummaryStates)->Unit(benchmark::kMicrosecond);

// What a paint computes: the 20 rows' states, dates, texts and colours and the legend.
void BM_SummaryRows(benchmark::State& state)
{
    BenchSession s;
    s.doc.OnNewDocument();
    GeneralSettings o = s.doc.options();
    o.hospitality = o.readers = 1;
    s.doc.commitOptions(o);
    const int first = s.doc.firstShownWeek() - 1;
    for (auto _ : state) {
        std::vector<int> states;
        for (int i = 0; i < kSummaryRows; ++i) {
            const SummaryRow row = summaryRow(s.doc, first + i, false);
            states.push_back(row.state);
            benchmark::DoNotOptimize(row.columns.data());
        }
        benchmark::DoNotOptimize(legendShown(states));
    }
}
BENCHMARK(BM_SummaryRows)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
