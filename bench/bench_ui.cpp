// The windows on the large folder, offscreen: start-up, the brothers list, type-ahead,
// the schedule sheet, the availability dialog, the history views and the history editor.
#include "BenchFolder.h"
#include "app/CMainFrame.h"
#include "ui/brothers/CBrotherListDlg.h"
#include "ui/history/CHistoryEditDlg.h"
#include "ui/history/CLocalTalkHistoryDlg.h"
#include "ui/history/CSpeakerHistoryDlg.h"
#include "ui/schedule/CAvailabilityDlg.h"
#include "ui/schedule/CTabSchedule.h"
#include "ui/widgets/CTypeAheadListBox.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Measures how long the windows take to open, fill and refresh on the large folder. The options
// commit here switches on the two optional page kinds, so the schedule sheet is timed at its
// fullest. Apart from the start-up case, which builds a session of its own each turn, the
// benchmarks share one loaded document through session() and do their set-up before the timed
// loop. What stands inside the loop is the cost reported, including the destruction of a dialog
// declared there.
struct Session : BenchSession
{
    Session()
    {
        doc.OnNewDocument();
        GeneralSettings o = doc.options();
        o.hospitality = o.readers = 1; // every page of the sheet
        doc.commitOptions(o);
    }
};

// The document is loaded at the first call and kept until the process ends. Callers fetch it
// before their loop, so the load does not count in their times. A change one benchmark made to the
// document would be seen by those that run after it.
Session& session()
{
    static Session s;
    return s;
}

void BM_DocumentAndMainFrame(benchmark::State& state)
{
    // Asked for ahead of the loop, so that whatever the first call has to prepare is not timed.
    largeFolder();
    for (auto _ : state) {
        // A fresh session each turn puts the load, the options commit, the frame's construction
        // and the destruction of both into the measured time.
        Session s;
        CMainFrame frame(s.doc, s.prompt);
        benchmark::DoNotOptimize(&frame);
    }
}
BENCHMARK(BM_DocumentAndMainFrame)->Unit(benchmark::kMillisecond);

void BM_BrothersListFill(benchmark::State& state)
{
    Session& s = session();
    CBrotherListDlg dialog(s.doc, s.prompt, CBrotherListDlg::Edit);
    for (auto _ : state)
        dialog.refill();
}
BENCHMARK(BM_BrothersListFill)->Unit(benchmark::kMillisecond);

// The list made from nothing, as when the dialog opens; the refill above keeps unchanged rows.
void BM_BrothersListOpen(benchmark::State& state)
{
    Session& s = session();
    for (auto _ : state) {
        CBrotherListDlg dialog(s.doc, s.prompt, CBrotherListDlg::Edit);
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_BrothersListOpen)->Unit(benchmark::kMillisecond);

void BM_TypeAhead(benchmark::State& state)
{
    Session& s = session();
    CBrotherListDlg dialog(s.doc, s.prompt, CBrotherListDlg::Edit);
    // Found by object name and type; findChild gives null when the dialog has no such list.
    auto* list = dialog.findChild<CTypeAheadListBox*>("223");
    const char* keys = "lpjd";
    int k = 0;
    for (auto _ : state) {
        // Qt numbers its letter keys in sequence from Key_A, so 'l' gives Key_A + 11, which is
        // Key_L. The turns type l, p, j, d and then l again, as k % 4 wraps.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (keys[k % 4] - 'a'), Qt::NoModifier,
                        QString(QChar(keys[k % 4])));
        // sendEvent delivers the key before it returns, so the list's search falls within the
        // turn; a posted event would wait for an event loop that does not run here.
        QApplication::sendEvent(list, &press);
        ++k;
    }
}
BENCHMARK(BM_TypeAhead)->Unit(benchmark::kMicrosecond);

void BM_ScheduleSheetAllPages(benchmark::State& state)
{
    Session& s = session();
    for (auto _ : state) {
        CTabSchedule sheet(s.doc, s.prompt);
        for (int p = 0; p < sheet.pageCount(); ++p)
            sheet.showPage(p);
        benchmark::DoNotOptimize(sheet.createdPages().size());
    }
}
BENCHMARK(BM_ScheduleSheetAllPages)->Unit(benchmark::kMillisecond);

void BM_RefreshBroadcast(benchmark::State& state)
{
    Session& s = session();
    CTabSchedule sheet(s.doc, s.prompt);
    // Each page is shown once before timing, so the loop measures the refresh alone and not a
    // page's first showing.
    for (int p = 0; p < sheet.pageCount(); ++p)
        sheet.showPage(p);
    for (auto _ : state)
        sheet.broadcastRefresh();
}
BENCHMARK(BM_RefreshBroadcast)->Unit(benchmark::kMillisecond);

void BM_AvailabilityDialogOpen(benchmark::State& state)
{
    Session& s = session();
    // Needs a folder with at least one brother, since front() of an empty list is undefined.
    const int brother = s.doc.brothers().front().id;
    for (auto _ : state) {
        CAvailabilityDlg dialog(s.doc, s.prompt, brother, false, false);
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_AvailabilityDialogOpen)->Unit(benchmark::kMillisecond);

void BM_TalkHistoryOpen(benchmark::State& state)
{
    Session& s = session();
    for (auto _ : state) {
        CLocalTalkHistoryDlg dialog(s.doc, s.prompt, CLocalTalkHistoryDlg::Local);
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_TalkHistoryOpen)->Unit(benchmark::kMillisecond);

void BM_OutgoingHistoryOpen(benchmark::State& state)
{
    Session& s = session();
    for (auto _ : state) {
        CLocalTalkHistoryDlg dialog(s.doc, s.prompt, CLocalTalkHistoryDlg::Outgoing);
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_OutgoingHistoryOpen)->Unit(benchmark::kMillisecond);

void BM_SpeakerHistoryOpen(benchmark::State& state)
{
    Session& s = session();
    for (auto _ : state) {
        CSpeakerHistoryDlg dialog(s.doc, s.prompt);
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_SpeakerHistoryOpen)->Unit(benchmark::kMillisecond);

// The meeting history editor shown with its week list and the selected week (goal: under 8 ms).
void BM_HistoryEditorOpen(benchmark::State& state)
{
    Session& s = session();
    for (auto _ : state) {
        CHistoryEditDlg dialog(s.doc, s.prompt);
        // show() returns at once, where exec() would wait for an answer and stall the loop.
        dialog.show();
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_HistoryEditorOpen)->Unit(benchmark::kMillisecond);

} // namespace
