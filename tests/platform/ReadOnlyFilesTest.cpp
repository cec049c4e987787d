/*
 * Wraps an in-memory folder in ReadOnlyFiles and checks that reads give the same results as the
 * folder itself, while whole saves, record writes and the single file operations fail.
 */
#include "platform/ReadOnlyFiles.h"
#include "platform/MemoryFiles.h"
#include "store/DataFile.h"

#include <gtest/gtest.h>

// Reads pass through; every way of writing fails and leaves the folder exactly as it was.
TEST(ReadOnlyFiles, ReadsPassAndEveryWriteIsRefused)
{
    MemoryFiles memory;
    memory.put("cong.dat", "abcdef");
    ReadOnlyFiles files(memory);
    EXPECT_TRUE(files.exists("cong.dat"));
    EXPECT_EQ(files.size("cong.dat"), 6u);
    EXPECT_EQ(files.read("cong.dat", 4), "abcd");
    EXPECT_EQ(files.readAt("cong.dat", 2, 2), "cd");
    EXPECT_EQ(files.stamp("cong.dat"), memory.stamp("cong.dat"));
    EXPECT_EQ(files.list(), memory.list());
    EXPECT_EQ(files.fullPath("cong.dat"), memory.fullPath("cong.dat"));

    EXPECT_FALSE(saveWhole(files, "cong.dat", "new"));
    // This name does not exist yet, so creating a file is refused as well as replacing one.
    EXPECT_FALSE(saveWhole(files, "talk.dat", "new"));
    EXPECT_FALSE(writeRecordAt(files, "cong.dat", 0, "x"));
    std::string temp;
    EXPECT_EQ(files.createTemp("cong.dat", temp), Files::kNoHandle);
    EXPECT_EQ(files.openForUpdate("cong.dat"), Files::kNoHandle);
    EXPECT_FALSE(files.rename("cong.dat", "kong.dat"));
    EXPECT_FALSE(files.remove("cong.dat"));
    EXPECT_FALSE(files.truncate("cong.dat", 0));
    EXPECT_GT(files.refused(), 0);
    // The folder is asked directly, not through the wrapper, so a leftover temporary file or a
    // renamed one would show up here.
    EXPECT_EQ(memory.names(), std::vector<std::string>{"cong.dat"});
    EXPECT_EQ(memory.get("cong.dat"), "abcdef");
}
