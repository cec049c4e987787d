// The local brother's assignments, the call list and the outgoing list, each written as a PDF of
// all its pages at 300 dpi as `ombry-cli render` does, on the large folder (goal: under 200 ms each),
// and the view repainting a page of the longest of them.
#include "BenchFolder.h"
#include "ViewBench.h"
#include "reports/CallListReport.h"
#include "reports/LocalAssignmentsReport.h"
#include "reports/OutgoingListReport.h"
#include "reports/qt/ReportPdf.h"
#include "rules/ScheduleQueries.h"
#include "store/Settings.h"
#include "ui/reports/CReportPane.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// The large folder with the congregation of the first brother sent out from the current week on as
// the local one, and its local brother with the most weeks of duties, given more.
struct ListSession
{
    BenchSession s;
    ReportFonts fonts;
    int brother = 0;
    ListSession()
    {
        s.doc.OnNewDocument();
        LoadFonts(s.settings.profile(), false, s.doc.languageCode(), fonts);
        const HistoryRecord& r = s.doc.WeekRecord(s.doc.currentWeek() - 1);
        const auto sent = s.doc.FindBrother(r.outSpeaker[0]);
        GeneralSettings options = s.doc.options();
        options.localCongregation = sent ? s.doc.brothers()[*sent].congregation : 0;
        s.doc.commitOptions(options); // the local brothers follow
        int most = -1;
        for (const LocalBrotherEntry& l : s.doc.localBrothers())
            if (const int weeks = AssignedWeekCount(s.doc, l.id); weeks > most)
                most = weeks, brother = l.id;
        // The most he can have shown: chairman in 22 weeks, each with two talks elsewhere (kept in
        // memory only).
        for (int w = s.doc.currentWeek() - 1; w < s.doc.currentWeek() + 21; ++w) {
            HistoryRecord week = s.doc.WeekRecord(w);
            week.chairman = static_cast<std::uint16_t>(brother);
            for (int k = 4; k < kOutgoingSlots; ++k) {
                week.outSpeaker[k] = static_cast<std::uint16_t>(brother);
                week.outCong[k] = static_cast<std::uint16_t>(s.doc.congs()[k].id);
                week.outTalk[k] = static_cast<std::uint16_t>(k + 1);
            }
            s.doc.StoreWeek(w, week);
        }
    }
    ReportContext context() { return {s.doc, fonts, s.clock.today()}; }
};

ListSession& session()
{
    static ListSession* s = new ListSession;
    return *s;
}

void BM_LocalAssignmentsPdfAt300Dpi(benchmark::State& state)
{
    const int brother = session().brother;
    pdfOf(
        state,
        [brother](Surface& target, const ReportContext& context) {
            return DrawLocalAssignments(target, context, brother);
        },
        session().s);
    state.counters["weeks"] = static_cast<double>(local_assignments::weeks(session().s.doc, brother).size());
}
BENCHMARK(BM_LocalAssignmentsPdfAt300Dpi)->Unit(benchmark::kMillisecond);

void BM_CallList52WeeksPdfAt300Dpi(benchmark::State& state)
{
    const int first = session().s.doc.currentWeek() - 1;
    pdfOf(
        state,
        [first](Surface& target, const ReportContext& context) {
            return DrawCallList(target, context, first, 52);
        },
        session().s);
}
BENCHMARK(BM_CallList52WeeksPdfAt300Dpi)->Unit(benchmark::kMillisecond);

void BM_OutgoingListPdfAt300Dpi(benchmark::State& state)
{
    pdfOf(
        state,
        [](Surface& target, const ReportContext& context) { return DrawOutgoingList(target, context); },
        session().s);
    state.counters["entries"] = static_cast<double>(outgoing_list::entries(session().s.doc).size());
}
BENCHMARK(BM_OutgoingListPdfAt300Dpi)->Unit(benchmark::kMillisecond);

// The view repainting a scrolled window of the outgoing list, a page further each time (goal: under
// 8 ms).
void BM_ViewRepaintsAScrolledOutgoingListPage(benchmark::State& state)
{
    ListSession& s = session();
    CReportPane pane(s.s.doc);
    pane.resize(800, 1000);
    pane.showReport(ReportType::OutgoingList, [](Surface& target, const ReportContext& context) {
        return DrawOutgoingList(target, context);
    });
    repaintScrolledPages(state, pane, 11);
}
BENCHMARK(BM_ViewRepaintsAScrolledOutgoingListPage)->Unit(benchmark::kMillisecond);

} // namespace
