// `ombry-cli import-talks` and `export-talks` in process, on real temporary folders.
#include "cli/Cli.h"
#include "cli/CommandLine.h"
#include "cli/ExportTalksCommand.h"
#include "cli/ImportTalksCommand.h"
#include "cli/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Takes talk titles out to text and back in, over a data folder that starts without talk.dat. The
// helpers call the two commands directly with ready-made options; the last test goes through
// runCli to cover the parsing as well. import() leaves its output in out and err for the test to
// read, while exported() uses streams of its own and does not disturb them. talkFileWritten()
// tells a stored change from a dry run or a refusal.
class TalkTitlesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir = freshTempPath("titles");
        // The data folder is one level down, so the title files the tests write into dir never lie
        // among the data files.
        fs::create_directories(dir / "data");
        writeOpenedFolder(dir / "data");
        options.data = (dir / "data").string();
        options.ini = (dir / "ombry.INI").string();
        options.today = "250106";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    int import(const std::string& file, bool dryRun = false)
    {
        out.str({});
        err.str({});
        return runImportTalks(options, {file, dryRun}, out, err);
    }
    std::string exported()
    {
        std::ostringstream text, errors;
        EXPECT_EQ(runExportTalks(options, {}, text, errors), 0);
        EXPECT_EQ(errors.str(), "");
        return text.str();
    }
    // writeOpenedFolder makes no talk.dat, so finding one proves a write, but only the first:
    // nothing here removes it again.
    bool talkFileWritten() const { return fs::exists(dir / "data" / "talk.dat"); }
    static int lines(const std::string& text)
    {
        // Counts newlines, so a last line without one is not counted.
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    fs::path dir;
    CommonOptions options;
    std::ostringstream out, err;
};

// The exported titles read back change nothing; a changed line is counted by --dry-run without
// a write, then stored, and the next export shows it in UTF-8.
TEST_F(TalkTitlesTest, ExportedTitlesImportBackAndAChangeIsStored)
{
    const std::string titles = exported();
    // An empty export would also import back with 0 changes, so the round trip proves something
    // only once there are titles.
    ASSERT_GT(lines(titles), 200);
    ASSERT_EQ(titles.substr(0, 2), "1\t");
    EXPECT_EQ(import(write("same.txt", titles)), 0);
    EXPECT_EQ(out.str(), "0 titles changed\n");
    EXPECT_FALSE(talkFileWritten());

    // The # line is neither refused nor counted: the totals below stay at 1.
    const std::string changed = write("changed.txt", "# one new title\n2\tFanmi ki gen lap\xC3\xA8\n");
    EXPECT_EQ(import(changed, true), 0);
    EXPECT_EQ(out.str(), "1 titles would change\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(talkFileWritten());

    EXPECT_EQ(import(changed), 0);
    EXPECT_EQ(out.str(), "1 titles changed\n");
    EXPECT_TRUE(talkFileWritten());
    // The leading newline ties the match to a whole line, so talk 12 or 102 cannot pass for talk
    // 2.
    EXPECT_NE(exported().find("\n2\tFanmi ki gen lap\xC3\xA8\n"), std::string::npos);
}

TEST_F(TalkTitlesTest, BadLinesAreNamedAndNothingIsWritten)
{
    const std::string file = write("bad.txt", "1\tBon tit\n2 san tab\n999\tPa egziste\n3\tBon tit\n");
    EXPECT_EQ(import(file), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(lines(err.str()), 2) << err.str();
    EXPECT_NE(err.str().find("bad.txt: Liy 2:"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("bad.txt: Liy 3:"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("\"999\""), std::string::npos) << err.str();
    EXPECT_FALSE(talkFileWritten());

    EXPECT_EQ(import((dir / "missing.txt").string()), 1);
    EXPECT_EQ(lines(err.str()), 1);
    EXPECT_NE(err.str().find("cannot read"), std::string::npos);
}

TEST_F(TalkTitlesTest, ExportToAFileWritesWhatStandardOutputShows)
{
    const std::string text = exported();
    std::ostringstream none, errors;
    EXPECT_EQ(runExportTalks(options, {(dir / "titles.txt").string()}, none, errors), 0);
    EXPECT_EQ(none.str(), "");
    EXPECT_EQ(read(dir / "titles.txt"), text);

    EXPECT_EQ(runExportTalks(options, {(dir / "no" / "such" / "titles.txt").string()}, none, errors), 1);
    // The successful export above shared this stream, so one line in total means that it was
    // silent.
    EXPECT_EQ(lines(errors.str()), 1);
}

TEST_F(TalkTitlesTest, CommandLineNeedsTheFileAndTakesTheCommonOptions)
{
    std::ostringstream o, e;
    EXPECT_EQ(runCli({"import-talks", "--data", options.data}, o, e), 2);
    EXPECT_NE(e.str().find("file"), std::string::npos) << e.str();

    const std::string file = write("t.txt", "4\tTit kat\n");
    std::ostringstream o2, e2;
    // The options SetUp fills in by hand are parsed from the command line here.
    EXPECT_EQ(runCli({"import-talks", file, "--dry-run", "--data", options.data, "--ini", options.ini,
                      "--today", "250106"},
                     o2, e2),
              0);
    EXPECT_EQ(o2.str(), "1 titles would change\n");
    std::ostringstream o3, e3;
    EXPECT_EQ(runCli({"export-talks", "--help"}, o3, e3), 0);
    EXPECT_NE(o3.str().find("--out"), std::string::npos);
}

} // namespace
