// Takes the input as a congregation exchange file and imports it into a small folder: reading, the
// plan, its texts and the apply with every brother chosen.
#include "exchange/CongImport.h"
#include "platform/Clock.h"
#include "platform/MemoryFiles.h"
#include "platform/Prompt.h"
#include "store/CObDoc.h"
#include "store/Profile.h"
#include "store/RecordBytes.h"
#include "store/TextField.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryFiles fs;
    MemoryFiles ini;
    SettingsFile settings(ini, "ombry.INI");
    FixedClock clock("250106");
    SilentPrompt prompt;
    CObDoc doc(fs, clock, prompt, settings);
    doc.OnNewDocument();
    CongRecord c = zeroRecord<CongRecord>();
    setText(c.name, "Kafou");
    const int kafou = doc.AddCong(c).value_or(0);
    BrotherRecord b = zeroRecord<BrotherRecord>();
    setText(b.first, "Jan");
    setText(b.surname, "Batis");
    b.congregation = static_cast<std::uint16_t>(kafou);
    doc.AddBrother(b, zeroRecord<BrotherExtRecord>());

    fs.put("in.c1d", std::string(reinterpret_cast<const char*>(data), size));
    const ExchangeRead read = readExchangeFile(fs, "in.c1d");
    CongImport plan(doc, read.file);
    const std::vector<bool> all(plan.lines().size(), true);
    plan.texts(all);
    plan.apply(all);
    return 0;
}
