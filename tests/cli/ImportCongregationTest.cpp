// `ombry-cli import-congregation` in process, on real temporary folders.
#include "cli/Cli.h"
#include "cli/CommandLine.h"
#include "cli/ImportCongregationCommand.h"
#include "cli/TempFolder.h"
#include "exchange/ExchangeRecord.h"
#include "store/RecordBytes.h"
#include "store/TextField.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class ImportCongregationTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir = freshTempPath("import");
        fs::create_directories(dir / "data");
        writeOpenedFolder(dir / "data");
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
        std::string bytes = bytesOf(h);
        for (const char* first : brothers) {
            auto b = zeroRecord<ExchangeBrother>();
            setText(b.first, first);
            setText(b.surname, "Jozef");
            bytes += bytesOf(b);
        }
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
    int import(const std::string& path, bool dryRun = false)
    {
        out.str({});
        err.str({});
        return runImportCongregation(options, {path, dryRun}, out, err);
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
    ASSERT_EQ(import(both, true), 0);
    EXPECT_EQ(out.str(), "congregation Kafou (new)\nnew Jan Jozef\nnew Pyer Jozef\n"
                         "2 brothers would be imported (2 new, 0 updated), 0 detached; nothing stored\n");
    EXPECT_FALSE(fs::exists(dir / "data" / "cong.dat") && read(dir / "data" / "cong.dat").size() > 256);

    ASSERT_EQ(import(both), 0) << err.str();
    EXPECT_EQ(out.str(), "congregation Kafou (new)\nnew Jan Jozef\nnew Pyer Jozef\n"
                         "2 brothers imported (2 new, 0 updated), 0 detached\n");
    const std::string speakers = read(dir / "data" / "speaker.dat");

    const std::string one = file("one.c1d", {"Jan"});
    ASSERT_EQ(import(one, true), 0);
    EXPECT_EQ(out.str(), "congregation Kafou (updated)\nupdated Jan Jozef\ndetached Pyer Jozef\n"
                         "1 brothers would be imported (0 new, 1 updated), 1 detached; nothing stored\n");
    EXPECT_EQ(read(dir / "data" / "speaker.dat"), speakers);
    ASSERT_EQ(import(one), 0);
    EXPECT_EQ(out.str(), "congregation Kafou (updated)\nupdated Jan Jozef\ndetached Pyer Jozef\n"
                         "1 brothers imported (0 new, 1 updated), 1 detached\n");
    EXPECT_EQ(err.str(), "");
}

// The dry run goes through the plan the import follows: a line that finds a brother of another
// congregation and lines that find a brother an earlier line takes are told alike by both.
TEST_F(ImportCongregationTest, DryRunTellsWhatTheImportThenDoes)
{
    ASSERT_EQ(import(file("okap.c1d", {"Jan"}, "Okap")), 0) << err.str();
    const std::string kafou = file("kafou.c1d", {"Jan", "Jan", "Pyer", "Pyer"});
    ASSERT_EQ(import(kafou, true), 0) << err.str();
    const std::string planned = out.str();
    ASSERT_EQ(import(kafou), 0) << err.str();
    const std::string done = out.str();
    EXPECT_EQ(done, "congregation Kafou (new)\nupdated Jan Jozef\nnew Pyer Jozef\n"
                    "left out Jan Jozef (an earlier line takes the same brother)\n"
                    "left out Pyer Jozef (an earlier line takes the same brother)\n"
                    "2 brothers imported (1 new, 1 updated), 0 detached, 2 left out\n");
    const auto body = [](const std::string& text) {
        return text.substr(0, text.rfind('\n', text.size() - 2));
    };
    EXPECT_EQ(body(planned), body(done));
    EXPECT_EQ(planned.substr(body(planned).size()),
              "\n2 brothers would be imported (1 new, 1 updated), 0 detached, 2 left out; nothing stored\n");
    EXPECT_EQ(err.str(), "");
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
    EXPECT_EQ(runCli({"import-congregation", file("k.c1d", {"Jan"}), "--data", options.data, "--ini",
                      options.ini, "--today", "250106", "--dry-run"},
                     cliOut, cliErr),
              0);
}

} // namespace
