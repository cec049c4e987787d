// Commands that only read never create or change a file of the data folder: not on an empty folder
// (an error), not on a folder the program has used.
#include "cli/Cli.h"
#include "cli/SampleFolder.h"
#include "cli/TempFolder.h"
#include "exchange/CongExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// One command line to try, without the options run() adds. An empty writes means the data folder
// must come out exactly as it went in.
struct Command
{
    std::vector<std::string> args;
    std::string writes; // the file it writes into the data folder, if any
};

// Each test gets a fresh temp folder with four things in it: data, the folder under test, which
// SetUp leaves empty; out, where exports with --out go; source, a separate sample folder; and the
// two input files the import commands read. Keeping source apart from data lets the import file be
// made without putting anything in data.
class ReadOnlyCommands : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir = freshTempPath("readonly");
        data = dir / "data";
        fs::create_directories(data);
        fs::create_directories(dir / "out");
        std::ofstream(dir / "titles.txt", std::ios::binary) << "1\tA title of the test\n";
        // An exchange file of another folder, to read.
        const fs::path source = dir / "source";
        // The ids and weeks in sample come from the source folder. Tests that call
        // writeSampleFolder(data) ignore its result and go on using these, so the helper must give
        // the same ids on each call.
        sample = writeSampleFolder(source);
        // Makes in.c1d, which the import-congregation command reads. A failed ASSERT in SetUp
        // makes gtest skip the test body, so no test runs without its input file.
        ASSERT_EQ(runCli({"export-congregation", "--cong", std::to_string(sample.okap), "--out",
                          (dir / "in.c1d").string(), "--data", source.string(), "--ini",
                          (source / "ombry.INI").string(), "--today", "250106"},
                         out, err),
                  0)
            << err.str();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Built on each call, because the arguments hold the paths and ids of the current test.
    // Exports appear both without --out, where the default file lands in the data folder and is
    // named in writes, and with --out into the out folder, where writes stays empty. The plan and
    // import commands are here only in their --dry-run form.
    std::vector<Command> commands() const
    {
        const std::string week = std::to_string(sample.first);
        const std::string outDir = (dir / "out").string();
        return {
            {{"dump"}, ""},
            {{"summary"}, ""},
            {{"export-talks"}, ""},
            {{"export-talks", "--out", outDir + "/talks.txt"}, ""},
            {{"export-schedule", "--first-week", week, "--weeks", "4"}, "ptsched.txt"},
            {{"export-ics", "--first-week", week, "--weeks", "4"}, "ombry.ics"},
            {{"export-ics", "--first-week", week, "--weeks", "4", "--out", outDir + "/x.ics"}, ""},
            {{"export-congregation", "--cong", std::to_string(sample.okap)},
             exchangeFileOnDisk("Okap N\xF2")},
            {{"export-congregation", "--cong", std::to_string(sample.okap), "--out", outDir + "/o.c1d"}, ""},
            {{"render", "program", "--first-week", week, "--weeks", "2", "--pdf", outDir + "/p.pdf", "--dpi",
              "72"},
             ""},
            {{"plan", "chairman", "--first-week", week, "--weeks", "16", "--dry-run"}, ""},
            {{"plan", "reader", "--first-week", week, "--weeks", "16", "--dry-run"}, ""},
            {{"import-talks", (dir / "titles.txt").string(), "--dry-run"}, ""},
            {{"import-congregation", (dir / "in.c1d").string(), "--dry-run"}, ""},
        };
    }

    int run(std::vector<std::string> args)
    {
        // Both streams are emptied first, so a test compares the output of this one command and
        // not what earlier commands left.
        out.str({});
        err.str({});
        // The INI file lies inside the data folder, so creating or changing it counts as a change
        // there too. The fixed --today keeps results independent of the day the test runs.
        const std::vector<std::string> common{
            "--data", data.string(), "--ini", (data / "ombry.INI").string(), "--today", "250106"};
        args.insert(args.end(), common.begin(), common.end());
        return runCli(args, out, err);
    }

    fs::path dir, data;
    ProgramSample sample;
    std::ostringstream out, err;
};

TEST_F(ReadOnlyCommands, AnEmptyFolderIsAnErrorAndStaysEmpty)
{
    for (const Command& c : commands()) {
        // The first argument alone would not tell two export-talks cases apart; the last one
        // usually does.
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        EXPECT_EQ(run(c.args), 1);
        EXPECT_EQ(err.str(), "ombry-cli: no Ombry data in " + data.string() + "\n");
        EXPECT_TRUE(out.str().empty());
        // Checked after each command, so the trace names the first one that leaves something
        // behind. The out folder must stay empty as well: a failed export may not leave a partial
        // file at its --out path.
        EXPECT_TRUE(fs::is_empty(data));
        EXPECT_TRUE(fs::is_empty(dir / "out"));
    }
}

// The sample has no contacts file, which the program's own load would create.
TEST_F(ReadOnlyCommands, AUsedFolderKeepsEveryFileAsItWas)
{
    writeSampleFolder(data);
    fs::remove(data / "xtend.dat");
    // With every file dated two days back, a file rewritten with the very same bytes would still
    // get a clearly different write time.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
    for (const auto& entry : fs::directory_iterator(data))
        fs::last_write_time(entry.path(), longAgo);
    // Must follow the redating above, or the first comparison would already differ.
    const FolderSnapshot before = snapshotOf(data);
    for (const Command& c : commands()) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        EXPECT_EQ(run(c.args), 0) << err.str();
        EXPECT_EQ(err.str(), "");
        // A copy that can be edited: the command's own file is taken out of it before the
        // comparison.
        FolderSnapshot after = snapshotOf(data);
        // erase returns 1 only if the file is there, so this also proves that the command wrote
        // it. The file is then deleted from disk too; left there, it would show up as an extra
        // file in the comparison of the next command.
        if (!c.writes.empty()) {
            EXPECT_EQ(after.erase(c.writes), 1u) << "its own file is written";
            fs::remove(data / c.writes);
        }
        EXPECT_TRUE(after == before);
        // Names the file that is new or differs, which the plain comparison above cannot do. A
        // file that has vanished is caught only by that comparison, since this loop walks the
        // files that are there now.
        for (const auto& [name, version] : after)
            EXPECT_TRUE(before.count(name) && before.at(name) == version) << name;
    }
}

// --out may name any file, but never one of the folder's own: not through another path, not through
// a link, not one that is missing yet.
TEST_F(ReadOnlyCommands, AnExportNeverWritesOverAFileOfTheFolder)
{
    writeSampleFolder(data);
    // The link lies outside the data folder but leads to a file in it, so comparing parent folders
    // of the path as typed would miss it.
    fs::create_symlink(data / "history.dat", dir / "link");
    const FolderSnapshot before = snapshotOf(data);
    const std::string week = std::to_string(sample.first);
    // Five spellings against four exports gives 20 runs. The one through \"..\" names ombry.INI by
    // a path whose text differs from the --ini path run() passes.
    for (const fs::path& target : {data / "history.dat", data / ".." / "data" / "ombry.INI", dir / "link",
                                   data / "ombry.journal", data / "special.dat"}) {
        const std::vector<std::string> exports[] = {
            {"export-talks", "--out", target.string()},
            {"export-ics", "--first-week", week, "--weeks", "4", "--out", target.string()},
            {"export-congregation", "--cong", std::to_string(sample.okap), "--out", target.string()},
            {"render", "program", "--first-week", week, "--weeks", "2", "--pdf", target.string(), "--dpi",
             "72"},
        };
        for (const auto& args : exports) {
            SCOPED_TRACE(args[0] + " " + target.string());
            EXPECT_EQ(run(args), 1);
            // The message repeats the path as the user typed it, not the file it resolves to.
            EXPECT_EQ(err.str(), "ombry-cli: " + target.string() +
                                     " is a file of the data folder; an export never writes over it\n");
            // Compared after each export, so a file overwritten by one is reported under that
            // export's trace.
            EXPECT_TRUE(snapshotOf(data) == before);
        }
    }
}

} // namespace
