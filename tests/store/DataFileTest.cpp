#include "store/DataFile.h"
#include "platform/MemoryFiles.h"
#include "platform/PosixFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

using Step = MemoryFiles::Step;

TEST(SaveWhole, ReplacesTheFileWithExactlyTheNewBytes)
{
    MemoryFiles fs;
    fs.put("cong.dat", std::string(512, 'a'));
    ASSERT_TRUE(saveWhole(fs, "cong.dat", "new"));
    EXPECT_EQ(fs.get("cong.dat"), "new");
    EXPECT_EQ(fs.names(), std::vector<std::string>{"cong.dat"});
}

TEST(SaveWhole, AnyFailedStepKeepsTheOldFile)
{
    for (auto step : {Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename}) {
        SCOPED_TRACE(toString(step));
        MemoryFiles fs;
        fs.put("cong.dat", "old bytes");
        fs.failAt(step);
        const WriteResult r = saveWhole(fs, "cong.dat", "new bytes");
        EXPECT_FALSE(r);
        EXPECT_EQ(r.reason, toString(step));
        EXPECT_EQ(fs.get("cong.dat"), "old bytes");
        EXPECT_EQ(fs.names(), std::vector<std::string>{"cong.dat"}); // no temporary file left behind
    }
}

TEST(WriteRecordAt, WritesOneRecordInPlaceOrReportsTheFailedStep)
{
    MemoryFiles fs;
    fs.put("speaker.dat", std::string(8, '0'));
    ASSERT_TRUE(writeRecordAt(fs, "speaker.dat", 4, "ab"));
    EXPECT_EQ(fs.get("speaker.dat"), "0000ab00");
    EXPECT_FALSE(writeRecordAt(fs, "missing.dat", 0, "ab"));
    EXPECT_FALSE(fs.exists("missing.dat"));
    for (auto step : {Step::Open, Step::Write, Step::Sync, Step::Close}) {
        SCOPED_TRACE(toString(step));
        fs.failAt(step);
        EXPECT_FALSE(writeRecordAt(fs, "speaker.dat", 0, "zz"));
    }
}

TEST(WriteRecordAt, AnAppendThatCannotBeSyncedIsCutOffAgain)
{
    for (auto step : {Step::Sync, Step::Close}) {
        SCOPED_TRACE(toString(step));
        MemoryFiles fs;
        fs.put("cong.dat", std::string(512, 'c'));
        fs.failAt(step);
        EXPECT_FALSE(writeRecordAt(fs, "cong.dat", 512, std::string(256, 'n')));
        EXPECT_EQ(fs.get("cong.dat"), std::string(512, 'c'));
    }
}

// The real file system: the temporary file sits beside the old one, keeps its mode and is gone afterwards.
TEST(PosixFiles, SaveWholeOnDiskKeepsModeAndLeavesNoTemporaryFile)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("ombry-datafile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    PosixFiles fs(dir.string());
    ASSERT_TRUE(saveWhole(fs, "talk.dat", "first"));
    ::chmod((dir / "talk.dat").c_str(), 0600);
    ASSERT_TRUE(saveWhole(fs, "talk.dat", "second, longer"));
    EXPECT_EQ(fs.read("talk.dat", 1024).value_or(""), "second, longer");
    EXPECT_EQ(fs.readAt("talk.dat", 8, 100).value_or(""), "longer");
    struct stat st
    {
    };
    ASSERT_EQ(::stat((dir / "talk.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
              1);
    EXPECT_FALSE(fs.read("nothing.dat", 10).has_value());
    std::filesystem::remove_all(dir);
}

// A data folder whose parent is a regular file: nobody, root included, can create a file in it.
TEST(PosixFiles, AFolderThatCannotBeWrittenFailsTheSave)
{
    namespace fs = std::filesystem;
    const auto dir = fs::temp_directory_path() / ("ombry-blocked-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto blocker = dir / "not-a-folder";
    std::ofstream(blocker, std::ios::binary) << "keep";
    PosixFiles files((blocker / "data").string());
    const WriteResult r = saveWhole(files, "cong.dat", "new");
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.reason.empty());
    EXPECT_FALSE(writeRecordAt(files, "cong.dat", 0, "new"));
    EXPECT_FALSE(files.exists("cong.dat"));
    std::ifstream in(blocker, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1); // nothing left behind
    fs::remove_all(dir);
}
