#include "platform/FolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FolderLockTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("ombry-lock-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string lockFile() const
    {
        std::ifstream in(dir / kLockFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
};

// Two holders never hold one folder at once, even in one process; the refusal names the holder, and
// the lock is free again once released.
TEST_F(FolderLockTest, OneHolderAtATimeAndTheRefusalNamesIt)
{
    FolderLock first(dir.string()), second(dir.string());
    ASSERT_EQ(first.take(), FolderLock::Result::Taken) << first.reason();
    EXPECT_TRUE(first.held());
    EXPECT_EQ(lockFile(), std::to_string(::getpid()) + "\n");
    EXPECT_EQ(second.take(), FolderLock::Result::Busy);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.holder(), ::getpid());
    first.release();
    EXPECT_EQ(lockFile(), ""); // no one named while no one holds it
    EXPECT_EQ(second.take(), FolderLock::Result::Taken);
}

// A lock file left behind, whatever it holds, is no obstacle and gets the new holder's id.
TEST_F(FolderLockTest, ALeftOverLockFileIsNoObstacle)
{
    for (const std::string& left :
         {std::string("4242\n"), std::string(100000, '9'), std::string("x\0y", 3)}) {
        std::ofstream(dir / kLockFileName, std::ios::binary) << left;
        FolderLock lock(dir.string());
        ASSERT_EQ(lock.take(), FolderLock::Result::Taken) << lock.reason();
        EXPECT_EQ(lockFile(), std::to_string(::getpid()) + "\n");
    }
}

TEST_F(FolderLockTest, AFolderWithoutRoomForTheLockFails)
{
    FolderLock missing((dir / "missing").string());
    EXPECT_EQ(missing.take(), FolderLock::Result::Failed);
    EXPECT_NE(missing.reason().find((dir / "missing" / kLockFileName).string()), std::string::npos)
        << missing.reason();

    fs::create_symlink(dir / "elsewhere", dir / kLockFileName); // the id is never written through a link
    FolderLock linked(dir.string());
    EXPECT_EQ(linked.take(), FolderLock::Result::Failed);
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));
}

} // namespace
