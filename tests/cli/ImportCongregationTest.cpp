// `ombry-cli import-congregation` in process, on real temporary folders.
#include "cli/Cli.h"
#include "cli/CommandLine.h"
#include "cli/TempFolder.h"
#include "exchange/ExchangeRecord.h"
#include "platform/Clock.h"
#include "platform/PosixFiles.h"
#include "platform/Prompt.h"
#include "store/CObDoc.h"
#include "store/Profile.h"
#include "store/RecordBytes.h"
#include "store/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using Lines = std::pair<std::string, std::string>;

// The tests build small exchange files, import them into a folder under dir and compare the
// printed lines, the JSON line after them and the bytes of the data files. file() writes the
// input, import() runs the command with the shared options and outParts() splits its output in
// two. Most scenarios run the dry run first and the real import after it on the same file, so the
// order matters: each import changes what the next one finds, and congregation ids follow the
// order of adding.
class ImportCongregationTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir = freshTempPath("import");
        fs::create_directories(dir / "data");
        writeOpenedFolder(dir / "data");
        // The ini file is named beside the data folder, not in it. A test that opens the document
        // itself must use the same two places.
        options.data = (dir / "data").string();
        options.ini = (dir / "ombry.INI").string();
        options.today = "250106";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string file(const std::string& name, std::initializer_list<const char*> brothers,
                     const char* cong = "Kafou")
    {
        auto h = zeroRecord<ExchangeHeader>();
        setText(h.name, cong);
        // An exchange file is one header record followed by one record per brother, without
        // separators. Fields not set here stay zero, and the shared surname leaves the first name
        // as the difference between brothers.
        std::string bytes = bytesOf(h);
        for (const char* first : brothers) {
            auto b = zeroRecord<ExchangeBrother>();
            setText(b.first, first);
            setText(b.surname, "Jozef");
            bytes += bytesOf(b);
        }
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
    int import(const std::string& path, bool dryRun = false, std::vector<std::string> extra = {})
    {
        out.str({});
        err.str({});
        std::vector<std::string> args{"import-congregation", path,      "--data",     options.data, "--ini",
                                      options.ini,           "--today", options.today};
        if (dryRun)
            args.push_back("--dry-run");
        args.insert(args.end(), extra.begin(), extra.end());
        return runCli(args, out, err);
    }
    // The human lines and the JSON line after them.
    std::pair<std::string, std::string> outParts() const
    {
        const std::string text = out.str();
        // The search starts before the final newline and so finds the one that ends the line above
        // the JSON. For "a\n{j}\n", 6 characters long, it starts at 4, finds 1 and splits into
        // "a\n" and "{j}\n". With a single line nothing is found, and the first part is empty.
        const std::size_t last = text.rfind('\n', text.size() - 2);
        return {text.substr(0, last + 1), text.substr(last + 1)};
    }
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
    CommonOptions options;
    std::ostringstream out, err;
};

TEST_F(ImportCongregationTest, ImportsThenUpdatesAndDetaches)
{
    const std::string both = file("both.c1d", {"Jan", "Pyer"});
    // The dry run reports the congregation id as null because a new congregation has no id until
    // it is stored; the real import below gets 1.
    ASSERT_EQ(import(both, true), 0);
    EXPECT_EQ(outParts(),
              Lines("congregation Kafou (new)\nnew Jan Jozef\nnew Pyer Jozef\n"
                    "2 brothers would be imported (2 new, 0 updated), 0 detached; nothing stored\n",
                    R"({"congregation":null,"congregationAdded":true,"added":2,"updated":0,)"
                    R"("leftOut":0,"detached":0,"dryRun":true})"
                    "\n"));
    // The file may be absent or hold 256 bytes, its size with no congregation in it; anything
    // larger would mean the dry run stored one.
    EXPECT_FALSE(fs::exists(dir / "data" / "cong.dat") && read(dir / "data" / "cong.dat").size() > 256);

    ASSERT_EQ(import(both), 0) << err.str();
    EXPECT_EQ(outParts(), Lines("congregation Kafou (new)\nnew Jan Jozef\nnew Pyer Jozef\n"
                                "2 brothers imported (2 new, 0 updated), 0 detached\n",
                                R"({"congregation":1,"congregationAdded":true,"added":2,"updated":0,)"
                                R"("leftOut":0,"detached":0,"dryRun":false})"
                                "\n"));
    // Kept so that the dry run of the second file can be shown to leave the brothers untouched.
    const std::string speakers = read(dir / "data" / "speaker.dat");

    // This list leaves out Pyer, who belongs to Kafou since the first import, so he is detached
    // while Jan is updated.
    const std::string one = file("one.c1d", {"Jan"});
    ASSERT_EQ(import(one, true), 0);
    EXPECT_EQ(outParts(),
              Lines("congregation Kafou (updated)\nupdated Jan Jozef\ndetached Pyer Jozef\n"
                    "1 brothers would be imported (0 new, 1 updated), 1 detached; nothing stored\n",
                    R"({"congregation":1,"congregationAdded":false,"added":0,"updated":1,)"
                    R"("leftOut":0,"detached":1,"dryRun":true})"
                    "\n"));
    EXPECT_EQ(read(dir / "data" / "speaker.dat"), speakers);
    ASSERT_EQ(import(one), 0);
    EXPECT_EQ(outParts(), Lines("congregation Kafou (updated)\nupdated Jan Jozef\ndetached Pyer Jozef\n"
                                "1 brothers imported (0 new, 1 updated), 1 detached\n",
                                R"({"congregation":1,"congregationAdded":false,"added":0,"updated":1,)"
                                R"("leftOut":0,"detached":1,"dryRun":false})"
                                "\n"));
    EXPECT_EQ(err.str(), "");
}

// The dry run goes through the plan the import follows: a line that finds a brother of another
// congregation and lines that find a brother an earlier line takes are told alike by both.
TEST_F(ImportCongregationTest, DryRunTellsWhatTheImportThenDoes)
{
    // Jan now belongs to Okap, so Kafou's first Jan line finds him there and takes him over
    // instead of adding a second Jan.
    ASSERT_EQ(import(file("okap.c1d", {"Jan"}, "Okap")), 0) << err.str();
    const std::string kafou = file("kafou.c1d", {"Jan", "Jan", "Pyer", "Pyer"});
    ASSERT_EQ(import(kafou, true), 0) << err.str();
    // outParts() returns copies, so the planned text outlives the next import, which clears the
    // stream.
    const auto [planned, plannedJson] = outParts();
    ASSERT_EQ(import(kafou), 0) << err.str();
    const auto [done, doneJson] = outParts();
    // Of four lines, the first Jan is an update and the first Pyer is new. The second of each is
    // left out, even though Pyer did not exist before this file. Jan's move from Okap is not
    // counted as detached.
    EXPECT_EQ(done, "congregation Kafou (new)\nupdated Jan Jozef\nnew Pyer Jozef\n"
                    "left out Jan Jozef (an earlier line takes the same brother)\n"
                    "left out Pyer Jozef (an earlier line takes the same brother)\n"
                    "2 brothers imported (1 new, 1 updated), 0 detached, 2 left out\n");
    // Cuts off the closing summary together with the newline before it. The remainder of the text
    // therefore starts with a newline, as the expected string below does.
    const auto body = [](const std::string& text) {
        return text.substr(0, text.rfind('\n', text.size() - 2));
    };
    EXPECT_EQ(body(planned), body(done));
    EXPECT_EQ(planned.substr(body(planned).size()),
              "\n2 brothers would be imported (1 new, 1 updated), 0 detached, 2 left out; nothing stored\n");
    // Jan moved from Okap counts as updated.
    EXPECT_EQ(plannedJson, R"({"congregation":null,"congregationAdded":true,"added":1,"updated":1,)"
                           R"("leftOut":2,"detached":0,"dryRun":true})"
                           "\n");
    // Okap took id 1, so Kafou is stored as 2.
    EXPECT_EQ(doneJson, R"({"congregation":2,"congregationAdded":true,"added":1,"updated":1,)"
                        R"("leftOut":2,"detached":0,"dryRun":false})"
                        "\n");
    EXPECT_EQ(err.str(), "");
}

// --name is the name edited in the dialog: another congregation is added or updated, while the
// brothers the file's own congregation no longer lists are still detached from it.
TEST_F(ImportCongregationTest, NameStandsForTheEditedName)
{
    ASSERT_EQ(import(file("both.c1d", {"Jan", "Pyer"})), 0) << err.str();
    const std::string one = file("one.c1d", {"Jan"});
    // The name is given in UTF-8. Nothing is stored under it yet, so the id is null, and Jan
    // counts as updated because he exists already in Kafou.
    ASSERT_EQ(import(one, true, {"--name", "Kafou L\xC3\xA8s"}), 0) << err.str();
    EXPECT_EQ(outParts().second, R"({"congregation":null,"congregationAdded":true,"added":0,"updated":1,)"
                                 R"("leftOut":0,"detached":1,"dryRun":true})"
                                 "\n");
    ASSERT_EQ(import(one, false, {"--name", "Kafou L\xC3\xA8s"}), 0) << err.str();
    const std::string added = "congregation Kafou L\xC3\xA8s (new)\nupdated Jan Jozef\ndetached Pyer Jozef\n";
    // Compared up to the length of the expected lines; the summary that follows is left to the
    // JSON check.
    EXPECT_EQ(outParts().first.substr(0, added.size()), added);
    EXPECT_EQ(outParts().second, R"({"congregation":2,"congregationAdded":true,"added":0,"updated":1,)"
                                 R"("leftOut":0,"detached":1,"dryRun":false})"
                                 "\n");
    // The same command once more: the edited name now exists, so it is found under id 2 and no
    // longer counts as added.
    ASSERT_EQ(import(one, true, {"--name", "Kafou L\xC3\xA8s"}), 0) << err.str();
    // 44 is the length of the expected beginning. The counts after it are not compared.
    EXPECT_EQ(outParts().second.substr(0, 44), R"({"congregation":2,"congregationAdded":false,)");
}

TEST_F(ImportCongregationTest, CircuitStandsForTheCircuitButtonsChoice)
{
    int circuit = 0;
    {
        // The circuit is added through the document itself. The document is declared after the
        // objects it is given, so it is destroyed before them, and the block ends before the
        // command opens the folder.
        PosixFiles files(options.data), iniFiles(dir.string());
        SettingsFile settings(iniFiles, "ombry.INI");
        FixedClock clock("250106");
        SilentPrompt prompt;
        CObDoc doc(files, clock, prompt, settings);
        ASSERT_TRUE(doc.OnNewDocument());
        CircuitRecord r{};
        setText(r.name, "Sid 3");
        circuit = doc.AddCircuit(r);
        ASSERT_NE(circuit, 0);
    }
    const std::string kafou = file("kafou.c1d", {"Jan"});
    const std::string cong = read(dir / "data" / "cong.dat");
    // One circuit was added to an empty folder, so the next id belongs to none. The number is well
    // formed, which makes this a failure with 1 and not a usage error.
    EXPECT_EQ(import(kafou, false, {"--circuit", std::to_string(circuit + 1)}), 1);
    EXPECT_EQ(out.str(), ""); // no JSON either
    EXPECT_EQ(err.str(),
              "ombry-cli: no circuit " + std::to_string(circuit + 1) + " in " + options.data + "\n");
    // The unknown circuit has to be noticed before anything is written; the congregation file
    // keeps its bytes.
    EXPECT_EQ(read(dir / "data" / "cong.dat"), cong);

    ASSERT_EQ(import(kafou, false, {"--circuit", std::to_string(circuit)}), 0) << err.str();
    // The stored circuit is read back with `dump`, into streams of its own.
    std::ostringstream dumped, dumpErr;
    ASSERT_EQ(
        runCli({"dump", "--data", options.data, "--ini", options.ini, "--today", "250106"}, dumped, dumpErr),
        0);
    // The comma after the id closes the number, so circuit 1 does not match a stored 10.
    EXPECT_NE(dumped.str().find(R"("name":"Kafou","circuit":)" + std::to_string(circuit) + ","),
              std::string::npos)
        << dumped.str();
}

TEST_F(ImportCongregationTest, UnreadableFileAndUsageErrors)
{
    EXPECT_EQ(import((dir / "missing.c1d").string()), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(),
              "ombry-cli: Pa kapab li dosye kongregasyon an: " + (dir / "missing.c1d").string() + "\n");

    std::ostringstream cliOut, cliErr;
    EXPECT_EQ(runCli({"import-congregation"}, cliOut, cliErr), 2);
    EXPECT_NE(cliErr.str().find("file is required"), std::string::npos) << cliErr.str();
    // The path and options are complete here, which shows that the error above came from the
    // missing file argument. --dry-run keeps the folder empty for the size check at the end.
    EXPECT_EQ(runCli({"import-congregation", file("k.c1d", {"Jan"}), "--data", options.data, "--ini",
                      options.ini, "--today", "250106", "--dry-run"},
                     cliOut, cliErr),
              0);

    // A name the dialog's edit could not hold, and circuit ids that are none.
    const std::pair<std::vector<std::string>, const char*> usage[] = {
        {{"--name", std::string(50, 'K')}, "at most 49 characters"},
        {{"--name", "Kafou \xE2\x98\x83"}, "Windows-1252"},
        {{"--name", "Ka\tfou"}, "control character"},
        {{"--name", "   "}, "blank"},
        {{"--circuit", "0"}, "--circuit"},
        {{"--circuit", "x"}, "--circuit"},
    };
    const std::string k = file("k.c1d", {"Jan"});
    // The exchange file is readable in every round, so the extra options alone cause the exit code
    // 2. stdout stays empty, without even a JSON line.
    for (const auto& [extra, says] : usage) {
        SCOPED_TRACE(says);
        EXPECT_EQ(import(k, false, extra), 2);
        EXPECT_EQ(out.str(), "");
        const std::string e = err.str();
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        EXPECT_NE(e.find(says), std::string::npos) << e;
        EXPECT_NE(e.find("(see ombry-cli import-congregation --help)"), std::string::npos) << e;
    }
    // The size of a congregation file without entries, so neither the dry run nor the refused
    // calls added Kafou.
    EXPECT_EQ(read(dir / "data" / "cong.dat").size(), 256u); // nothing imported
}

} // namespace
