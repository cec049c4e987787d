// The pickers' lists on the large folder (20,000 brothers, the whole week window in use), a filter
// change on an open picker, and the import of a talk title file.
#include "BenchFolder.h"
#include "exchange/TalkTitleFile.h"
#include "rules/CongPicker.h"
#include "rules/SpeakerPicker.h"
#include "rules/TalkPicker.h"
#include "store/TextField.h"

#include <benchmark/benchmark.h>

namespace {

// Times the picker rules without any window, then the parsing and storing of talk titles. The
// picker benchmarks share the document this function loads on its first call, before their timed
// loops. Fill benchmarks build a new picker in each pass, while filter benchmarks keep one picker
// and call fill() after each change. The title import stores into its document, so it makes one of
// its own over memory and leaves the shared one as it was.
CObDoc& largeDoc()
{
    // Held by a pointer that is not deleted, so the session lasts until the process ends and its
    // destructor does not run at exit.
    static BenchSession* session = [] {
        auto* s = new BenchSession;
        s->doc.OnNewDocument();
        return s;
    }();
    return session->doc;
}

int week(const CObDoc& doc)
{
    return doc.currentWeek() + 2;
}

// Opening and filling: the index is built each time, as each opening builds it.
void BM_TalkPickerFill(benchmark::State& state)
{
    CObDoc& doc = largeDoc();
    TalkPickRequest r;
    r.cong = doc.congs()[doc.congs().size() / 2].id; // the congregation filter scans every brother
    for (auto _ : state) {
        TalkPicker picker(doc, r);
        benchmark::DoNotOptimize(picker.fill().entries.size());
    }
}
BENCHMARK(BM_TalkPickerFill)->Unit(benchmark::kMillisecond);

void BM_SpeakerPickerFill(benchmark::State& state)
{
    CObDoc& doc = largeDoc();
    SpeakerPickRequest r;
    r.week = week(doc);
    for (auto _ : state) {
        SpeakerPicker picker(doc, r);
        benchmark::DoNotOptimize(picker.fill().lines.size());
    }
}
BENCHMARK(BM_SpeakerPickerFill)->Unit(benchmark::kMillisecond);

void BM_CongPickerFill(benchmark::State& state)
{
    CObDoc& doc = largeDoc();
    CongPickRequest r;
    r.week = week(doc);
    for (auto _ : state) {
        CongPicker picker(doc, r);
        benchmark::DoNotOptimize(picker.fill().size());
    }
}
BENCHMARK(BM_CongPickerFill)->Unit(benchmark::kMillisecond);

void BM_TalkPickerFilterChange(benchmark::State& state)
{
    CObDoc& doc = largeDoc();
    TalkPicker picker(doc, {});
    int entry = 0;
    for (auto _ : state) {
        // The new entry is kept for the next pass and wraps to 0 after the last one, so with more
        // than one filter each pass makes a real change.
        picker.setHistoryFilter(entry = (entry + 1) % TalkPicker::kHistoryFilters);
        benchmark::DoNotOptimize(picker.fill().entries.size());
    }
}
BENCHMARK(BM_TalkPickerFilterChange)->Unit(benchmark::kMicrosecond);

void BM_SpeakerPickerFilterChange(benchmark::State& state)
{
    CObDoc& doc = largeDoc();
    SpeakerPickRequest r;
    r.week = week(doc);
    SpeakerPicker picker(doc, r);
    int entry = 0;
    // Taken once, before the timing, as the divisor for the wrap, so the list must not be empty.
    // With 4 circuits the passes choose 1, 2, 3, 0.
    const int circuits = static_cast<int>(picker.circuits().size());
    for (auto _ : state) {
        picker.chooseCircuit(entry = (entry + 1) % circuits);
        benchmark::DoNotOptimize(picker.fill().lines.size());
    }
}
BENCHMARK(BM_SpeakerPickerFilterChange)->Unit(benchmark::kMillisecond);

// 256 lines read, counted and stored in a document over memory (talk.dat is written there).
void BM_TalkTitleImport(benchmark::State& state)
{
    MemoryFiles files, iniFiles;
    SettingsFile settings{iniFiles, "ombry.INI"};
    FixedClock clock{"250106"};
    SilentPrompt prompt;
    // Declared after everything it is built from, so it is destroyed first.
    CObDoc doc(files, clock, prompt, settings);
    doc.OnNewDocument();
    // Two versions of the file with the same talk numbers but different titles: for number 12, the
    // second has " - vè" after "Tit diskou 12" and the first does not.
    std::string texts[2];
    for (int v = 0; v < 2; ++v)
        for (const TalkRecord& t : doc.talks())
            texts[v] += getText(t.number) + "\tTit diskou " + getText(t.number) + (v ? " - v\xC3\xA8" : "") +
                        " ak yon tit ki long ase pou l sanble yon vre tit\n";
    int v = 0;
    for (auto _ : state) {
        // The index flips between 1 and 0, so each pass brings the titles the previous one did not
        // store. The count must come before store(), which would otherwise leave it nothing to
        // compare.
        const TalkTitleFile file = TalkTitleFile::parse(texts[v ^= 1], doc.talks());
        benchmark::DoNotOptimize(file.changeCount(doc.talks()));
        benchmark::DoNotOptimize(file.store(doc));
    }
}
BENCHMARK(BM_TalkTitleImport)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
