// The exchange list and the talk coordinators' list written as PDFs at 300 dpi, as `ombry-cli
// render` does, on the large folder (goal: each under 200 ms). The local congregation is the first
// one; the exchange list is that of the congregation it exchanges with most.
#include "BenchFolder.h"
#include "reports/CoordinatorsReport.h"
#include "reports/ExchangeListReport.h"
#include "reports/qt/ReportPdf.h"
#include "store/Settings.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

BenchSession& session()
{
    BenchSession& s = loadedSession();
    if (s.doc.localCongregation() == 0) {
        GeneralSettings options = s.doc.options();
        options.localCongregation = s.doc.congs().front().id;
        s.doc.commitOptions(options);
    }
    return s;
}

// The congregation of the most weeks with a speaker from it or one of ours going there.
int busiestPartner(CObDoc& doc)
{
    std::map<int, int> weeks;
    const int first = doc.currentWeek() - 1;
    for (int w = first; w < first + exchange_list::kWeeks; ++w) {
        const HistoryRecord& r = doc.weeks().WeekRecord(w);
        std::map<int, bool> seen{{r.cong, true}};
        for (const std::uint16_t c : r.outCong)
            seen[c] = true;
        for (const auto& [cong, yes] : seen)
            weeks[cong] += yes;
    }
    weeks.erase(0);
    weeks.erase(doc.localCongregation());
    int best = 0, most = -1;
    for (const auto& [cong, count] : weeks)
        if (count > most)
            best = cong, most = count;
    return best;
}

void runPdf(benchmark::State& state, const ReportDrawing& draw)
{
    BenchSession& s = session();
    ReportFonts fonts;
    LoadFonts(s.settings.profile(), false, s.doc.languageCode(), fonts);
    const ReportContext context{s.doc, fonts, s.clock.today()};
    ReportPdf pdf;
    for (auto _ : state)
        pdf = reportPdf(context, draw, 300, largeFolder()).value_or(ReportPdf{});
    state.counters["pages"] = pdf.pages;
    state.counters["bytes"] = static_cast<double>(pdf.bytes.size());
}

void BM_ExchangeListPdfAt300Dpi(benchmark::State& state)
{
    const int partner = busiestPartner(session().doc);
    state.counters["weeks"] =
        static_cast<double>(exchange_list::exchangeSheet(session().doc, partner).weeks.size());
    runPdf(state, [partner](Surface& target, const ReportContext& context) {
        return DrawExchangeList(target, context, partner);
    });
}
BENCHMARK(BM_ExchangeListPdfAt300Dpi)->Unit(benchmark::kMillisecond);

// 2,000 congregations, each with its coordinator's record and contact record read.
void BM_CoordinatorsPdfAt300Dpi(benchmark::State& state)
{
    runPdf(state, DrawCoordinators);
}
BENCHMARK(BM_CoordinatorsPdfAt300Dpi)->Unit(benchmark::kMillisecond);

} // namespace
