// The import of a congregation exchange file of 200 brothers on the large folder: building the plan
// the dialog shows, and applying it (brothers already there, then new ones) through the record writes.
#include "BenchFolder.h"
#include "exchange/CongImport.h"
#include "store/RecordBytes.h"
#include "store/TextField.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kBrothers = 200;

BenchSession& session()
{
    return loadedSession();
}

ExchangeBrother exBrother(const std::string& first, const std::string& surname, int week)
{
    auto b = zeroRecord<ExchangeBrother>();
    setText(b.first, first);
    setText(b.surname, surname);
    setText(b.phone, "509-2222");
    setTalkBit(b.talks, 7, true);
    b.unavailable[0] = static_cast<std::uint16_t>(week);
    return b;
}

// 200 brothers of the folder (every 100th), under the name of its tenth congregation.
ExchangeFile existingFile(CObDoc& doc)
{
    ExchangeFile f;
    f.hasHeader = true;
    f.header = zeroRecord<ExchangeHeader>();
    setText(f.header.name, doc.CongName(10, false));
    for (int i = 0; i < kBrothers; ++i) {
        const BrotherEntry& e = doc.brothers()[std::size_t(i) * 100 % doc.brothers().size()];
        f.brothers.push_back(exBrother(getText(e.first), getText(e.surname), doc.currentWeek() + 4));
    }
    return f;
}

std::vector<bool> all(const CongImport& plan)
{
    return std::vector<bool>(plan.lines().size(), true);
}

void BM_ImportPlan200(benchmark::State& state)
{
    CObDoc& doc = session().doc;
    const ExchangeFile file = existingFile(doc);
    for (auto _ : state) {
        CongImport plan(doc, file);
        benchmark::DoNotOptimize(plan.texts(all(plan)).chosen.size());
    }
}
BENCHMARK(BM_ImportPlan200)->Unit(benchmark::kMillisecond);

// The same file again and again: every brother is found and rewritten.
void BM_ImportApply200Existing(benchmark::State& state)
{
    CObDoc& doc = session().doc;
    const ExchangeFile file = existingFile(doc);
    for (auto _ : state) {
        CongImport plan(doc, file);
        if (plan.apply(all(plan)).status != ImportResult::Stored)
            state.SkipWithError("the import was refused");
    }
}
BENCHMARK(BM_ImportApply200Existing)->Unit(benchmark::kMillisecond);

// 200 brothers no one has, each added with his slot and the table sorted again.
void BM_ImportApply200New(benchmark::State& state)
{
    CObDoc& doc = session().doc;
    static int serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        doc.ReloadAll(); // the tables' room for additions follows the files, which grow by 200 each time
        ExchangeFile file = existingFile(doc);
        ++serial;
        for (int i = 0; i < kBrothers; ++i)
            file.brothers[i] = exBrother("Nouvo" + std::to_string(serial), "Fr" + std::to_string(i), 0);
        CongImport plan(doc, file);
        state.ResumeTiming();
        if (plan.apply(all(plan)).status != ImportResult::Stored)
            state.SkipWithError("the import was refused");
    }
}
BENCHMARK(BM_ImportApply200New)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
