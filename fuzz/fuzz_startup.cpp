// Turns the input into the files of a data folder, puts it right as the holder of its lock does (a
// rollback journal and temporary files among them), and runs the start-up load on it.
// Input: chunks of [file number][length, 2 bytes little-endian][bytes].
#include "platform/Clock.h"
#include "platform/MemoryFiles.h"
#include "platform/Prompt.h"
#include "store/CObDoc.h"
#include "store/Journal.h"
#include "store/Profile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const char* const kNames[] = {"cong.dat",     "speaker.dat",  "xtend.dat",    "circuit.dat",
                              "talk.dat",     "topic.dat",    "history.dat",  "blackout.dat",
                              "wishlist.dat", "special.dat",  "hospital.dat", "extend.dat",
                              "Kong.dat",     "Orat\xE8.dat", kJournalName,   ".cong.dat.0000abcd.tmp"};
constexpr std::size_t kNameCount = sizeof kNames / sizeof kNames[0];

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryFiles fs;
    std::size_t at = 0;
    while (at + 3 <= size) {
        const std::size_t file = data[at] % kNameCount;
        const std::size_t length = data[at + 1] | (std::size_t(data[at + 2]) << 8);
        at += 3;
        const std::size_t take = length < size - at ? length : size - at;
        fs.put(kNames[file], std::string(reinterpret_cast<const char*>(data + at), take));
        at += take;
    }
    recoverFolder(fs);
    MemoryFiles ini;
    SettingsFile settings(ini, "ombry.INI");
    FixedClock clock("250106");
    SilentPrompt prompt;
    CObDoc doc(fs, clock, prompt, settings);
    doc.OnNewDocument();
    // A few operations over whatever was loaded.
    for (std::size_t i = 0; i < doc.brothers().size() && i < 4; ++i)
        doc.RemarksOf(static_cast<int>(i));
    doc.SaveHistory();
    doc.SaveEvents();
    if (!doc.brothers().empty())
        doc.DeleteBrother(doc.brothers().front().id); // an operation through the journal
    doc.ReloadAll();
    return 0;
}
