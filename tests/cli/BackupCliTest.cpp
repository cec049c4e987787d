// `ombry-cli backup` and `ombry-cli restore` in process, on real temporary folders.
#include "cli/Cli.h"
#include "cli/SampleFolder.h"
#include "cli/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Drives the backup and restore commands through runCli as a user would, with data, settings and
// sets in a temporary folder made new for each test. run() adds the common options and keeps the
// output in out and err, which the helpers then read. A successful backup or restore prints the
// path of its set as the last line, and the tests pass that path on to the next command. The names
// of the sets follow the real clock, so a test cannot know them beforehand.
class BackupCli : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir = freshTempPath("backup");
        writeSampleFolder(dir / "data");
        fs::create_directories(dir / "sets");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Appends six arguments and fills the two empty ones by their distance from the end: for
    // {"backup"} the size is 7, so the data folder goes to index 2 and the settings to index 4.
    // Adding to the common list shifts both distances.
    int run(std::vector<std::string> args)
    {
        // Emptied first, so that lastLine() and errLines() speak of the latest run alone.
        out.str({});
        err.str({});
        for (const char* common : {"--data", "", "--ini", "", "--today", "250106"})
            args.push_back(common);
        args[args.size() - 5] = (dir / "data").string();
        args[args.size() - 3] = (dir / "data" / "ombry.INI").string();
        return runCli(args, out, err);
    }
    // A file that cannot be opened reads as an empty string.
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const fs::path& path, const std::string& bytes)
    {
        // The temporary stream closes at the end of the statement, so the bytes are written before
        // the next command runs.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string lastLine() const
    {
        std::string text = out.str();
        if (text.empty())
            return text;
        text.pop_back();
        // For a single line rfind gives npos, and npos + 1 wraps to 0, which returns the whole
        // text.
        return text.substr(text.rfind('\n') + 1);
    }

    long errLines() const
    {
        const std::string text = err.str();
        return std::count(text.begin(), text.end(), '\n');
    }

    fs::path dir;
    std::ostringstream out, err;
};

TEST_F(BackupCli, ABackupRestoredBringsTheFilesBackAndKeepsASafetySetBesideIt)
{
    ASSERT_EQ(run({"backup", "--to", (dir / "sets").string()}), 0) << err.str();
    const fs::path set = lastLine();
    EXPECT_EQ(set.parent_path(), dir / "sets");
    EXPECT_EQ(read(set / "speaker.dat"), read(dir / "data" / "speaker.dat"));
    // Just the first ten bytes are compared, because the backup writes its folder into the live
    // settings after copying them.
    EXPECT_EQ(read(set / "ombry.ini").substr(0, 10), read(dir / "data" / "ombry.INI").substr(0, 10));
    EXPECT_NE(read(dir / "data" / "ombry.INI").find("Chemen=" + (dir / "sets").string() + "/"),
              std::string::npos);

    const std::string history = read(dir / "data" / "history.dat");
    // Cut to one 64-byte record, so that the restored file and the one in the safety set can be
    // told apart.
    write(dir / "data" / "history.dat", history.substr(0, 64));
    ASSERT_EQ(run({"restore", "--from", set.string()}), 0) << err.str();
    const fs::path safety = lastLine();
    EXPECT_EQ(safety.parent_path(), dir / "sets");
    EXPECT_NE(safety, set);
    EXPECT_EQ(read(dir / "data" / "history.dat"), history);
    EXPECT_EQ(read(safety / "history.dat"), history.substr(0, 64));
    EXPECT_FALSE(fs::exists(dir / "data" / "ombry.journal"));
    EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST_F(BackupCli, ASecondBackupInTheSameMinuteFailsWithOneLine)
{
    ASSERT_EQ(run({"backup", "--to", (dir / "sets").string(), "--maps"}), 0) << err.str();
    const fs::path first = lastLine();
    // Kept for later instead of asserted, as success is legitimate when the clock has moved on.
    const int second = run({"backup", "--to", (dir / "sets").string()});
    // The minute may have turned between the two runs; then there are two sets.
    if (fs::exists(fs::path(lastLine())) && fs::path(lastLine()) != first)
        GTEST_SKIP() << "the minute turned";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(errLines(), 1) << err.str();
}

TEST_F(BackupCli, NothingIsRestoredFromAFolderWithoutABackupOrFromAPartOfOne)
{
    ASSERT_EQ(run({"backup", "--to", (dir / "sets").string()}), 0) << err.str();
    const fs::path set = lastLine();
    const std::string speakers = read(dir / "data" / "speaker.dat");
    struct Case
    {
        std::string from;
        std::vector<std::string> extra;
        int code;
    };
    // Damages the set after the backup: 100 bytes are not a whole number of 128-byte records.
    write(set / "xtend.dat", std::string(100, 'x'));
    const std::vector<Case> cases = {
        {(dir / "missing").string(), {}, 1},
        {(dir / "sets").string(), {}, 1}, // the folder of the sets, not a set
        {set.string(), {}, 1},            // xtend.dat is not whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(run({"restore", "--from", c.from}), c.code);
        EXPECT_EQ(errLines(), 1) << err.str();
        EXPECT_EQ(read(dir / "data" / "speaker.dat"), speakers);
        // The one entry is the set itself, so a refused restore has made no safety set.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sets"), fs::directory_iterator()), 1);
    }
    // err still holds the last case, the damaged set, and its message must name the file.
    EXPECT_NE(err.str().find("xtend.dat"), std::string::npos);
    // With --force the same set is accepted, and the damaged file arrives with its 100 bytes
    // unchanged.
    EXPECT_EQ(run({"restore", "--from", set.string(), "--force"}), 0) << err.str();
    EXPECT_EQ(read(dir / "data" / "xtend.dat"), std::string(100, 'x'));
}

TEST_F(BackupCli, TheFoldersAreRequired)
{
    // run() supplies the data folder and the settings, so what is lacking is --to here and --from
    // below. That is a usage error, exit 2, not a failure, exit 1.
    EXPECT_EQ(run({"backup"}), 2);
    EXPECT_EQ(run({"restore"}), 2);
}

} // namespace
