/*
 * Tests that checkFolder finds nothing in a whole folder, names a damaged file and record, and
 * leaves the files as they were. A test starts from the small folder in memory, edits the bytes of
 * its files and only then opens the document, because the check takes both the files and the
 * opened document. Where findings are compared, it is as the text findingLine makes of them, so
 * the wording and the record numbers are tested too.
 */
#include "store/FolderCheck.h"

#include "support/SmallFolder.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

class FolderCheckTest : public DocFixture
{
  protected:
    // The document is not opened here, so a test can still change the files before lines() opens
    // it.
    void SetUp() override { putSmallFolder(files, iniFiles); }
    std::vector<std::string> lines()
    {
        open();
        std::vector<std::string> out;
        for (const FolderFinding& f : checkFolder(files, *doc))
            out.push_back(findingLine(f));
        return out;
    }
};

// Replaces the record at `offset` of `name` (appending when it is past the end).
template <class R> void putAt(MemoryFiles& files, const std::string& name, std::size_t offset, const R& r)
{
    // The file is edited as a copy and put back whole. A short file first grows with zero bytes:
    // speaker.dat has 5 records, 1280 bytes, so offset 5 * 256 lengthens it to 1536 and fills slot
    // 5.
    std::string bytes = files.get(name);
    if (bytes.size() < offset + sizeof(R))
        bytes.resize(offset + sizeof(R), '\0');
    bytes.replace(offset, sizeof(R), bytesOf(r));
    files.put(name, bytes);
}

// Namesakes in one congregation are no finding: a father and his son have the same name.
TEST_F(FolderCheckTest, AWholeFolderHasNoFindings)
{
    std::string brothers = files.get("speaker.dat");
    // Id 5 lands in slot 5, so the shared name is the only thing the check could object to.
    brothers += bytesOf(brotherRecord("An", "Abel", 1, 5));
    files.put("speaker.dat", brothers);
    EXPECT_EQ(lines(), std::vector<std::string>{});
}

// One damage at a time, and the line that names it.
TEST_F(FolderCheckTest, EachDamageIsOneLineNamingFileAndRecord)
{
    struct Case
    {
        const char* what;
        std::function<void(MemoryFiles&)> damage;
        const char* line;
    };
    const Case cases[] = {
        {"a cut record", [](MemoryFiles& f) { f.put("speaker.dat", f.get("speaker.dat") + "abc"); },
         "speaker.dat: length 1283 is not a whole number of 256-byte records"},
        {"an id in another slot",
         [](MemoryFiles& f) { putAt(f, "speaker.dat", 5 * 256, brotherRecord("Lik", "Nwel", 1, 9)); },
         "speaker.dat:5: id 9 in slot 5"},
        {"a name twice", [](MemoryFiles& f) { putAt(f, "cong.dat", 3 * 256, congRecord(" okay", 3)); },
         "cong.dat:3: the same name also in slot 1"},
        {"a circuit name twice",
         [](MemoryFiles& f) {
             // The trailing space must not hide the match with record 0.
             f.put("circuit.dat", f.get("circuit.dat") + bytesOf(namedRecord<CircuitRecord>("SID 3 ", 2)));
         },
         "circuit.dat:1: the same name also in record 0"},
        {"a contact record of another brother",
         [](MemoryFiles& f) { f.put("xtend.dat", bytesOf(extRecord(3, "509"))); },
         "speaker.dat:2: contact record 1 belongs to brother 3"},
        {"a week naming no one",
         [](MemoryFiles& f) {
             HistoryRecord w = weekOf(1306);
             w.chairman = 9;
             w.outTalk[2] = 300;
             putAt(f, "history.dat", 0, w);
         },
         "history.dat:0: week 1306: the chairman 9 does not exist"},
        {"a week out of order", [](MemoryFiles& f) { putAt(f, "history.dat", 2 * 64, weekOf(1308)); },
         "history.dat:2: week 1308 after week 1310"},
        {"unavailable weeks of no one",
         [](MemoryFiles& f) {
             f.put("blackout.dat", bytesOf(BlackoutRecord{9, 1307, {}}));
         },
         "blackout.dat:0: brother 9 does not exist"},
        {"events out of order",
         [](MemoryFiles& f) {
             SpecialEventRecord e = zeroRecord<SpecialEventRecord>();
             e.weekIndex = 1320;
             putAt(f, "special.dat", 0, e);
             e.weekIndex = 1312;
             // The second event lies directly behind the first, so week index 1312 follows 1320.
             putAt(f, "special.dat", sizeof e, e);
         },
         "special.dat:1: the event of week index 1312 comes after week index 1320"},
        {"a talk file of the wrong size",
         [](MemoryFiles& f) { f.put("talk.dat", std::string(154 * 3, '\0')); },
         "talk.dat: holds 3 records instead of 256"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts afresh: the last document is dropped and all files removed, as
        // putSmallFolder need not overwrite a file that an earlier damage added.
        doc.reset();
        for (const std::string& name : files.names())
            files.remove(name);
        putSmallFolder(files, iniFiles);
        c.damage(files);
        const std::vector<std::string> found = lines();
        // One damage may cause further findings, so the expected line only has to be among them.
        EXPECT_NE(std::find(found.begin(), found.end(), c.line), found.end())
            << ::testing::PrintToString(found);
    }
}

// The check reads and never writes.
TEST_F(FolderCheckTest, ChangesNothing)
{
    files.put("speaker.dat", files.get("speaker.dat") + "abc");
    // Opened before the first snapshot, so that only the check itself can account for a
    // difference.
    open();
    const auto contents = [&] {
        std::map<std::string, std::string> out;
        for (const std::string& name : files.names())
            out[name] = files.get(name);
        return out;
    };
    const auto before = contents();
    EXPECT_FALSE(checkFolder(files, *doc).empty());
    EXPECT_EQ(contents(), before);
}

} // namespace
