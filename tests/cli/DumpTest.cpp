// `ombry-cli dump` and `generate` in process, on real temporary folders.
#include "cli/Cli.h"
#include "cli/CommandLine.h"
#include "cli/LargeFolder.h"
#include "cli/TempFolder.h"
#include "platform/Codec.h"
#include "platform/MemoryFiles.h"
#include "platform/PosixFiles.h"
#include "store/MasterRecords.h"
#include "store/RecordBytes.h"
#include "store/TextField.h"
#include "support/CountedFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class DumpTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir = freshTempPath("dump");
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    int run(std::vector<std::string> argv)
    {
        out.str({});
        err.str({});
        return runCli(argv, out, err);
    }
    int dump() { return dump(dir); }
    int dump(const fs::path& folder)
    {
        return run({"dump", "--data", folder.string(), "--ini", (folder / "ombry.INI").string(), "--today",
                    "250106"});
    }
    // The text between two top-level keys of the dump.
    std::string section(const std::string& key, const std::string& nextKey)
    {
        const std::string s = out.str();
        const auto from = s.find("\"" + key + "\":");
        const auto to = s.find("\"" + nextKey + "\":", from);
        return from == std::string::npos || to == std::string::npos ? std::string()
                                                                    : s.substr(from, to - from);
    }
    static int count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    fs::path dir;
    std::ostringstream out, err;
};

TEST_F(DumpTest, FreshFolderPrintsTheStartUpState)
{
    writeOpenedFolder(dir); // its xtend.dat holds one empty record
    ASSERT_EQ(dump(), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::string json = out.str();
    ASSERT_FALSE(json.empty());
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.substr(json.size() - 2), "}\n");
    for (const char* key : {"today",
                            "currentWeek",
                            "historyBase",
                            "firstShownWeek",
                            "localCongregation",
                            "localDayOffsets",
                            "congregationSlots",
                            "brotherSlots",
                            "extCount",
                            "languageCode",
                            "congregations",
                            "brothers",
                            "localBrothers",
                            "circuits",
                            "volunteers",
                            "topics",
                            "talks",
                            "weeks",
                            "unavailable",
                            "wish",
                            "events",
                            "settings"})
        EXPECT_NE(json.find(std::string("\"") + key + "\":"), std::string::npos) << key;
    for (const char* value :
         {"\"today\":\"250106\"", "\"currentWeek\":1306", "\"historyBase\":832", "\"firstShownWeek\":1306",
          "\"localDayOffsets\":[6,6]", "\"congregationSlots\":1", "\"brotherSlots\":1", "\"extCount\":1",
          "\"languageCode\":\"HT\"", "\"congregations\":[]", "\"weeks\":[]"})
        EXPECT_NE(json.find(value), std::string::npos) << value;
    EXPECT_EQ(count(section("talks", "weeks"), "\"index\":"), 256);
    EXPECT_EQ(count(section("topics", "talks"), "\"id\":"), 10);
}

TEST_F(DumpTest, CongregationShowsWithItsSlotMapAndUtf8Name)
{
    auto c = zeroRecord<CongRecord>();
    setText(c.name, "Jakm\xE8l");
    setText(c.map, "kat.jpg");
    c.id = 1;
    // Days are stored from 1 and dumped as offsets from 0, so 3 comes out as 2. The other day
    // stays 0 and comes out as 6, as in a fresh folder, which gives [2,6].
    c.dayOdd = 3;
    // The blank record takes slot 0, so this congregation lands in slot 1, matching its id.
    write("cong.dat", bytesOf(zeroRecord<CongRecord>()) + bytesOf(c));
    // The local congregation comes from the settings file, not from cong.dat; without this entry
    // the offsets would not be those of the record above.
    write("ombry.INI", "[Congregation]\r\nNumber=1\r\n");
    ASSERT_EQ(dump(), 0) << err.str();
    const std::string congs = section("congregations", "brothers");
    EXPECT_NE(congs.find("\"id\":1,\"slot\":1,\"name\":\"Jakm\xC3\xA8l\""), std::string::npos) << congs;
    EXPECT_NE(congs.find("\"map\":\"kat.jpg\""), std::string::npos) << congs;
    EXPECT_NE(out.str().find("\"localCongregation\":1"), std::string::npos);
    EXPECT_NE(out.str().find("\"localDayOffsets\":[2,6]"), std::string::npos);
}

// Every byte a name can hold leaves as valid JSON that reads back as the same text: quotes,
// backslashes and control characters escaped, the upper half decoded from Windows-1252.
TEST_F(DumpTest, EveryByteOfANameReadsBackFromTheJson)
{
    // The file starts with the blank record of slot 0; the seven names follow in slots 1 to 7.
    std::string cong = bytesOf(zeroRecord<CongRecord>());
    std::set<std::string> names;
    // Byte 0 is left out because it ends a text field. The names start at bytes 1, 41, 81 and so
    // on up to 241, so the last one holds just the 15 bytes 241 to 255.
    for (int first = 1, id = 1; first < 256; first += 40, ++id) { // 40 bytes a name, 7 names
        auto c = zeroRecord<CongRecord>();
        std::string name;
        for (int b = first; b < std::min(first + 40, 256); ++b)
            name += static_cast<char>(b);
        setText(c.name, name);
        c.id = static_cast<std::uint16_t>(id);
        cong += bytesOf(c);
        // The expected text is read back from the record, so it is what the field really stored,
        // then decoded the way the dump should do it.
        names.insert(cp1252ToUtf8(getText(c.name)));
    }
    write("cong.dat", cong);
    ASSERT_EQ(dump(), 0) << err.str();
    std::set<std::string> dumped;
    // parse() throws on malformed JSON, so a byte that was not escaped properly fails the test
    // here.
    const auto json = nlohmann::json::parse(out.str());
    for (const auto& c : json["congregations"])
        dumped.insert(c["name"].get<std::string>());
    // Comparing sets leaves the order of the congregations out of it; no two names share a byte,
    // so none can merge with another.
    EXPECT_EQ(dumped, names);
}

// The whole dump of a small folder, byte for byte: keys, their order, types and values.
// The expected text lives in golden/small-folder.json; a mismatch writes the actual dump beside the
// test binary's working folder for a diff.
TEST_F(DumpTest, SmallFolderDumpsExactlyAsBefore)
{
    PosixFiles files(dir.string());
    ASSERT_TRUE(writeLargeFolder(files, LargeFolderSize{3, 5, 4, 3, 2}, 2025));
    auto c = zeroRecord<CongRecord>();
    // Quotes and a backslash need escaping in JSON. Byte E8 becomes two bytes in UTF-8 and 80, the
    // euro sign, becomes three.
    setText(c.name, "Ti \"Kay\" \\ L\xE8s \x80");
    setText(c.map, "kay.jpg");
    c.id = 4;
    c.circuit = 30002;
    std::ifstream congs(dir / "cong.dat", std::ios::binary);
    // The file is read in full before write() truncates it. The extra parentheses keep the
    // compiler from taking this line for a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(congs)), std::istreambuf_iterator<char>());
    write("cong.dat", bytes + bytesOf(c));
    write("ombry.INI", "[Congregation]\r\nNumber=2\r\n[Polis Tit]\r\nWot\xE8=-27\r\nFaceName=Arial\r\n");
    ASSERT_EQ(dump(), 0) << err.str();

    // Found through the path of this source file, so the source folder must still be in place when
    // the test runs.
    const fs::path golden = fs::path(__FILE__).parent_path() / "golden" / "small-folder.json";
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (out.str() != expected)
        std::ofstream("small-folder.actual.json", std::ios::binary) << out.str();
    EXPECT_EQ(out.str(), expected);
}

// Without --ini a command reads the program's own settings file, not one named after ombry-cli: the
// one in the config folder, or the program's portable copy beside both.
TEST_F(DumpTest, DefaultSettingsFileIsTheProgramsOwn)
{
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    EXPECT_EQ(defaultSettingsPath((dir / "ombry-cli").string()),
              (dir / "config" / "ombry" / "ombry.INI").string());
    write("ombry.INI", "[Congregation]\r\nNumber=2\r\n");
    EXPECT_EQ(defaultSettingsPath((dir / "ombry-cli").string()), (dir / "ombry.INI").string());
    if (old)
        ::setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

// generate creates a missing folder, as the program's start-up script does.
TEST_F(DumpTest, GenerateCreatesTheFolderAndItLoadsWholly)
{
    // Two levels are absent, so creating just the last one would not be enough.
    const fs::path folder = dir / "new" / "folder";
    ASSERT_EQ(run({"generate", "--data", folder.string(), "--year", "2025"}), 0) << err.str();
    EXPECT_EQ(out.str(), folder.string() + "\n");
    ASSERT_EQ(dump(folder), 0) << err.str();
    // The opening brace makes this count objects that begin with an id, so an "id" key further
    // inside an entry does not add to the 2000.
    EXPECT_EQ(count(section("congregations", "brothers"), "{\"id\":"), 2000);
    EXPECT_EQ(count(section("brothers", "localBrothers"), "{\"id\":"), 20000);
    EXPECT_NE(out.str().find("\"extCount\":20000"), std::string::npos);
}

// A write that fails at any step of any file of the sample folder stops it: generate says it could
// not, and every file it leaves is whole (as a full run writes it) or was never begun.
TEST_F(DumpTest, AFailedWriteOfTheSampleFolderLeavesOnlyWholeFiles)
{
    const LargeFolderSize small{3, 5, 4, 3, 2};
    MemoryFiles fullMemory;
    StepCount full;
    CountedFiles counted(fullMemory, full);
    ASSERT_TRUE(writeLargeFolder(counted, small, 2025));
    ASSERT_GT(full.steps, 10);
    for (int n = 1; n <= full.steps; ++n) {
        MemoryFiles memory;
        StepCount count;
        count.failAt = n;
        CountedFiles failing(memory, count);
        EXPECT_FALSE(writeLargeFolder(failing, small, 2025) && !count.failedFolderSync) << "step " << n;
        for (const std::string& name : memory.names()) {
            ASSERT_TRUE(fullMemory.exists(name)) << "step " << n << ": " << name;
            EXPECT_EQ(memory.get(name), fullMemory.get(name)) << "step " << n << ": " << name;
        }
    }
}

} // namespace
