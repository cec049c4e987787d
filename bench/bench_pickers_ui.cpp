// The three pickers on the large folder, offscreen: opening with their first fill, and the refill
// after a filter change.
#include "BenchFolder.h"
#include "store/CObDoc.h"
#include "ui/schedule/CCongPickDlg.h"
#include "ui/schedule/CSpeakerPickDlg.h"
#include "ui/schedule/CTalkPickDlg.h"

#include <QComboBox>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Holds a document of its own over the large folder instead of sharing loadedSession(). The base
// class builds the files, settings, clock and prompt first, so the constructor body can load the
// document straight away.
struct Session : BenchSession
{
    Session() { doc.OnNewDocument(); }
    // The other benchmarks take firstShownWeek() - 1 as the index of the first line, so this is
    // the fourth one: if firstShownWeek() is 10, the lines start at index 9 and this gives 12.
    int week() const { return doc.firstShownWeek() + 2; } // a week index of the window
};

Session& session()
{
    // Built on the first call and then shared by all the benchmarks here. Each calls session()
    // before its loop, so the load is never timed.
    static Session s;
    return s;
}

TalkPickRequest wantedTalks(const CObDoc& doc)
{
    TalkPickRequest r;
    r.title = "Semen";
    r.wantedOnly = true;
    // The size is that of the destination, so the wish list's `wanted` must hold at least as many
    // bytes as `talkSet`.
    std::memcpy(r.talkSet, doc.wishList().wanted, sizeof r.talkSet);
    return r;
}

void BM_TalkPickerOpen(benchmark::State& state)
{
    Session& s = session();
    TalkPickRequest r = wantedTalks(s.doc);
    r.cong = s.doc.congs().front().id; // the talks its brothers can give
    for (auto _ : state) {
        // The dialog lives for one iteration, so its destruction is timed along with its opening.
        CTalkPickDlg dialog(s.doc, s.prompt, r);
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_TalkPickerOpen)->Unit(benchmark::kMillisecond);

void BM_TalkPickerHistoryFilter(benchmark::State& state)
{
    Session& s = session();
    TalkPickRequest all;
    all.title = "Semen"; // every talk, before the filter
    CTalkPickDlg dialog(s.doc, s.prompt, all);
    int entry = 0;
    // The increment comes first, so the entries run 1, 2, ... 7, 0 and each iteration chooses a
    // different one from the last.
    for (auto _ : state)
        dialog.chooseHistoryFilter(++entry % 8);
}
BENCHMARK(BM_TalkPickerHistoryFilter)->Unit(benchmark::kMillisecond);

SpeakerPickRequest anySpeaker(const Session& s)
{
    SpeakerPickRequest r;
    r.title = "Semen";
    r.week = s.week();
    return r;
}

void BM_SpeakerPickerOpen(benchmark::State& state)
{
    Session& s = session();
    const SpeakerPickRequest r = anySpeaker(s); // every brother of every congregation
    for (auto _ : state) {
        CSpeakerPickDlg dialog(s.doc, s.prompt, r);
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_SpeakerPickerOpen)->Unit(benchmark::kMillisecond);

void BM_SpeakerPickerCircuitChange(benchmark::State& state)
{
    Session& s = session();
    CSpeakerPickDlg dialog(s.doc, s.prompt, anySpeaker(s));
    // The combo box is found by its object name, and its count is the divisor below, so it must
    // exist and have entries. With 5 entries the choices run 1, 2, 3, 4, 0.
    const int circuits = dialog.findChild<QComboBox*>("1038")->count();
    int entry = 0;
    for (auto _ : state)
        dialog.chooseCircuit(++entry % circuits);
}
BENCHMARK(BM_SpeakerPickerCircuitChange)->Unit(benchmark::kMillisecond);

// The worst refill: back to every circuit, all the brothers again.
void BM_SpeakerPickerBackToAllCircuits(benchmark::State& state)
{
    Session& s = session();
    CSpeakerPickDlg dialog(s.doc, s.prompt, anySpeaker(s));
    for (auto _ : state) {
        // Moving to entry 1 is kept out of the timing; it makes the timed choice of entry 0 a real
        // change every time.
        state.PauseTiming();
        dialog.chooseCircuit(1);
        state.ResumeTiming();
        dialog.chooseCircuit(0);
    }
}
BENCHMARK(BM_SpeakerPickerBackToAllCircuits)->Unit(benchmark::kMillisecond);

CongPickRequest anyCong(const Session& s, int talk)
{
    CongPickRequest r;
    r.title = "Semen";
    r.week = s.week();
    r.talk = talk;
    return r;
}

void BM_CongPickerOpen(benchmark::State& state)
{
    Session& s = session();
    const CongPickRequest r = anyCong(s, 12);
    for (auto _ : state) {
        CCongPickDlg dialog(s.doc, s.prompt, r);
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_CongPickerOpen)->Unit(benchmark::kMillisecond);

void BM_CongPickerCircuitChange(benchmark::State& state)
{
    Session& s = session();
    CCongPickDlg dialog(s.doc, s.prompt, anyCong(s, 0));
    // Read once before the loop, so the cycle relies on the number of circuits staying the same
    // while the dialog is open.
    const int circuits = dialog.findChild<QComboBox*>("1038")->count();
    int entry = 0;
    for (auto _ : state)
        dialog.chooseCircuit(++entry % circuits);
}
BENCHMARK(BM_CongPickerCircuitChange)->Unit(benchmark::kMillisecond);

} // namespace
