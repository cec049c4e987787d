// The import of a congregation exchange file on the large folder: building the plan the dialog
// shows for 200 brothers, and applying it (200 brothers already there, then 200 and 500 new ones
// with their contact data) in one record batch.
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
    setText(b.phone2, "509-3737-1212");
    setText(b.email, "frere@example.ht");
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

// Brothers no one has, each with his contact data: slots and contact records found in the batch's
// copies, the table sorted once, each file written once.
void BM_ImportApplyNew(benchmark::State& state)
{
    CObDoc& doc = session().doc;
    const auto count = static_cast<std::size_t>(state.range(0));
    static int serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        doc.ReloadAll(); // the tables' room for additions follows the files, which grow each time
        ExchangeFile file = existingFile(doc);
        file.brothers.resize(count);
        ++serial;
        for (std::size_t i = 0; i < count; ++i)
            file.brothers[i] = exBrother("Nouvo" + std::to_string(serial), "Fr" + std::to_string(i), 0);
        CongImport plan(doc, file);
        state.ResumeTiming();
        if (plan.apply(all(plan)).status != ImportResult::Stored)
            state.SkipWithError("the import was refused");
    }
}
BENCHMARK(BM_ImportApplyNew)->Arg(kBrothers)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
