#include "store/DataFile.h"
#include "platform/MemoryFiles.h"
#include "platform/PosixFiles.h"
#include "store/StringIds.h"
#include "support/DocFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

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

// The folder sync comes after the rename: the new bytes are in place, and the save says that it
// failed and that they are.
TEST(SaveWhole, AFailedFolderSyncReportsTheFileReplaced)
{
    MemoryFiles fs;
    fs.put("cong.dat", "old bytes");
    fs.failAt(Step::FolderSync);
    const WriteResult r = saveWhole(fs, "cong.dat", "new bytes");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason, "folder sync");
    EXPECT_TRUE(r.replaced);
    EXPECT_EQ(fs.get("cong.dat"), "new bytes");
    EXPECT_EQ(fs.names(), std::vector<std::string>{"cong.dat"});
}

// A file the user protected is not replaced, and the record writes to it are refused too.
TEST(SaveWhole, AReadOnlyFileIsRefusedAndKept)
{
    MemoryFiles fs;
    fs.put("talk.dat", "old");
    fs.setReadOnly("talk.dat");
    const WriteResult r = saveWhole(fs, "talk.dat", "new");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason, "read-only");
    EXPECT_EQ(fs.get("talk.dat"), "old");
    EXPECT_EQ(fs.names(), std::vector<std::string>{"talk.dat"});
    EXPECT_FALSE(writeRecordAt(fs, "talk.dat", 0, "n"));
    EXPECT_EQ(fs.get("talk.dat"), "old");
}

class ReadOnlyDataFile : public DocFixture
{
};

TEST_F(ReadOnlyDataFile, ASaveOfTheWholeFileSaysHowToFreeIt)
{
    open();
    ASSERT_TRUE(doc->SaveTalks());
    files.setReadOnly("talk.dat");
    const std::string before = files.get("talk.dat");
    prompt.expect(str::kWriteFailed);
    EXPECT_FALSE(doc->SaveTalks());
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text,
              "Pa kapab mete ajou dosye: /mem/talk.dat.\nRetire atribi li s\xE8lman nan rep\xE8twa a / "
              "ranpli oswa jwenn p\xE8misyon pou mete ajou dosye ki nan rep\xE8twa sa.");
    EXPECT_EQ(files.get("talk.dat"), before);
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

namespace {

namespace fs = std::filesystem;

// A fresh folder under the temporary directory, removed with everything in it at the end.
struct TempFolder
{
    fs::path dir;
    explicit TempFolder(const char* tag)
        : dir(fs::temp_directory_path() / (std::string("ombry-") + tag + "-" + std::to_string(::getpid())))
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TempFolder() { fs::remove_all(dir); }
    std::size_t entries(const fs::path& folder) const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
};

struct stat statOf(const fs::path& path)
{
    struct stat st
    {
    };
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

std::string contents(PosixFiles& files, const std::string& name)
{
    return files.read(name, 1024).value_or("<unreadable>");
}

} // namespace

// No write bit for the owner is read-only, even for root, whom access(2) would let write: neither a
// whole save nor a record write touches it.
TEST(PosixFiles, AFileWithoutTheOwnersWriteBitIsNotReplaced)
{
    for (const mode_t mode : {0444, 0400, 0464, 0000}) {
        SCOPED_TRACE(mode);
        TempFolder t("readonly");
        PosixFiles files(t.dir.string());
        ASSERT_TRUE(saveWhole(files, "cong.dat", "old"));
        ASSERT_EQ(::chmod((t.dir / "cong.dat").c_str(), mode), 0);
        const WriteResult r = saveWhole(files, "cong.dat", "new");
        EXPECT_FALSE(r);
        EXPECT_EQ(r.reason, "read-only");
        EXPECT_FALSE(writeRecordAt(files, "cong.dat", 0, "n"));
        ::chmod((t.dir / "cong.dat").c_str(), 0600);
        EXPECT_EQ(contents(files, "cong.dat"), "old");
        EXPECT_EQ(t.entries(t.dir), 1u);
    }
}

// The new file keeps the old one's mode (special bits too) and group, and its owner when root saves.
TEST(PosixFiles, SaveWholeKeepsModeGroupAndOwner)
{
    gid_t otherGroup = 0;
    if (::geteuid() == 0) {
        otherGroup = 4242;
    } else {
        gid_t groups[64];
        const int n = ::getgroups(64, groups);
        for (int i = 0; i < n; ++i)
            if (groups[i] != ::getegid())
                otherGroup = groups[i];
        if (otherGroup == 0)
            GTEST_SKIP() << "the user belongs to one group only";
    }
    TempFolder t("owner");
    PosixFiles files(t.dir.string());
    const fs::path file = t.dir / "speaker.dat";
    ASSERT_TRUE(saveWhole(files, "speaker.dat", "old"));
    const uid_t owner = ::geteuid() == 0 ? 4243 : ::geteuid();
    ASSERT_EQ(::chown(file.c_str(), owner, otherGroup), 0);
    ASSERT_EQ(::chmod(file.c_str(), 02664), 0); // chown drops the set-group-id bit, so after it
    ASSERT_TRUE(saveWhole(files, "speaker.dat", "new"));
    const struct stat st = statOf(file);
    EXPECT_EQ(st.st_mode & 07777, 02664u);
    EXPECT_EQ(st.st_gid, otherGroup);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(contents(files, "speaker.dat"), "new");
}

// A data file that is a link stays a link: the save replaces its target, beside the target.
TEST(PosixFiles, SaveWholeWritesThroughALinkToItsTarget)
{
    TempFolder t("link");
    const fs::path data = t.dir / "data", elsewhere = t.dir / "elsewhere";
    fs::create_directories(data);
    fs::create_directories(elsewhere);
    {
        PosixFiles target(elsewhere.string());
        ASSERT_TRUE(saveWhole(target, "cong-2025.dat", "old"));
        ASSERT_TRUE(saveWhole(target, "talk.dat", "old talks"));
    }
    ::chmod((elsewhere / "cong-2025.dat").c_str(), 0640);
    fs::create_symlink("../elsewhere/cong-2025.dat", data / "link.dat"); // relative
    fs::create_symlink(data / "link.dat", data / "cong.dat");            // a link to a link
    fs::create_symlink(elsewhere / "talk.dat", data / "talk.dat");       // absolute
    PosixFiles files(data.string());
    ASSERT_TRUE(saveWhole(files, "cong.dat", "new"));
    ASSERT_TRUE(saveWhole(files, "talk.dat", "new talks"));
    EXPECT_TRUE(S_ISLNK(statOf(data / "cong.dat").st_mode));
    EXPECT_TRUE(S_ISLNK(statOf(data / "link.dat").st_mode));
    EXPECT_TRUE(S_ISLNK(statOf(data / "talk.dat").st_mode));
    EXPECT_EQ(contents(files, "cong.dat"), "new");
    EXPECT_EQ(contents(files, "talk.dat"), "new talks");
    EXPECT_EQ(statOf(elsewhere / "cong-2025.dat").st_mode & 07777, 0640u);
    EXPECT_EQ(t.entries(data), 3u); // no temporary file left in either folder
    EXPECT_EQ(t.entries(elsewhere), 2u);

    // A link to a read-only file is refused like the file itself.
    ::chmod((elsewhere / "talk.dat").c_str(), 0444);
    EXPECT_FALSE(saveWhole(files, "talk.dat", "newer"));
    EXPECT_EQ(contents(files, "talk.dat"), "new talks");
    // A loop of links names no file that could be replaced.
    fs::create_symlink("loop-b.dat", data / "loop-a.dat");
    fs::create_symlink("loop-a.dat", data / "loop-b.dat");
    EXPECT_FALSE(saveWhole(files, "loop-a.dat", "x"));
    EXPECT_TRUE(S_ISLNK(statOf(data / "loop-a.dat").st_mode));
    EXPECT_EQ(t.entries(data), 5u);
}

// A file read in pieces is the file as a whole read gives it, cut at the piece size, up to the
// same limit; on disk through one opening, in memory by cutting up the whole.
TEST(ReadPieces, ThePiecesMakeUpWhatAWholeReadGives)
{
    TempFolder t("pieces");
    PosixFiles disk(t.dir.string());
    MemoryFiles memory;
    std::string bytes;
    for (int i = 0; i < 2600; ++i)
        bytes += static_cast<char>('a' + i % 26);
    ASSERT_TRUE(saveWhole(disk, "big.dat", bytes));
    memory.put("big.dat", bytes);
    struct Case
    {
        std::uint64_t maxBytes;
        std::size_t piece;
    };
    for (Files* files : std::initializer_list<Files*>{&disk, &memory}) {
        for (const Case c : {Case{10000, 1000}, Case{10000, 2600}, Case{10000, 5000}, Case{1500, 1000}}) {
            std::vector<std::size_t> sizes;
            std::string joined;
            ASSERT_TRUE(files->readPieces("big.dat", c.maxBytes, c.piece, [&](const std::string& p) {
                sizes.push_back(p.size());
                joined += p;
            }));
            EXPECT_EQ(joined, files->read("big.dat", c.maxBytes));
            for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
                EXPECT_EQ(sizes[i], c.piece) << c.maxBytes << "/" << c.piece;
        }
        bool called = false;
        EXPECT_FALSE(
            files->readPieces("missing.dat", 10000, 100, [&](const std::string&) { called = true; }));
        EXPECT_FALSE(called);
    }
}
