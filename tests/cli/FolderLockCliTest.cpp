// One writer per data folder: while another process holds the folder's lock every writing command
// refuses and changes nothing, every reading command works, and the lock goes with its holder. A
// writer, and a reader that finds the lock free, put the folder right after an interrupted change.
#include "cli/Cli.h"
#include "cli/SampleFolder.h"
#include "cli/TempFolder.h"
#include "store/Journal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The lock_holder program on a folder, from the moment it holds the lock until it is killed.
class OtherHolder
{
  public:
    explicit OtherHolder(const fs::path& folder)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::execl(LOCK_HOLDER, LOCK_HOLDER, folder.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char said[8] = {};
        m_ready = m_pid > 0 && ::read(fds[0], said, 6) == 6 && std::string(said) == "ready\n";
        ::close(fds[0]);
    }
    ~OtherHolder() { kill(); }
    bool ready() const { return m_ready; }
    pid_t pid() const { return m_pid; }
    // SIGKILL: the holder gets no chance to release anything itself.
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

  private:
    pid_t m_pid = -1;
    bool m_ready = false;
};

class FolderLockCli : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir = freshTempPath("lock");
        data = dir / "data";
        sample = writeSampleFolder(data);
        std::ofstream(dir / "titles.txt", std::ios::binary) << "1\tA title of the test\n";
        ASSERT_EQ(run({"export-congregation", "--cong", std::to_string(sample.okap), "--out",
                       (dir / "in.c1d").string()}),
                  0)
            << err.str();
        planWeek = std::to_string(sample.first + 12); // past the planned weeks
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(std::vector<std::string> args)
    {
        out.str({});
        err.str({});
        const std::vector<std::string> common{
            "--data", data.string(), "--ini", (data / "ombry.INI").string(), "--today", "250106"};
        args.insert(args.end(), common.begin(), common.end());
        return runCli(args, out, err);
    }
    std::vector<std::string> plan(bool dryRun = false) const
    {
        std::vector<std::string> args{"plan", "chairman", "--first-week", planWeek, "--weeks", "26"};
        if (dryRun)
            args.push_back("--dry-run");
        return args;
    }
    // An operation over history.dat cut short: its journal, the file damaged, a temporary file left.
    void interruptAChange()
    {
        PosixFiles files(data.string());
        RollbackJournal journal(files);
        ASSERT_TRUE(journal.begin({"history.dat"}));
        std::ofstream(data / "history.dat", std::ios::binary) << "half written";
        std::ofstream(data / ".cong.dat.0badf00d.tmp", std::ios::binary) << "left over";
    }

    fs::path dir, data;
    ProgramSample sample;
    std::string planWeek;
    std::ostringstream out, err;
};

TEST_F(FolderLockCli, WritersRefuseWhileTheFolderIsHeldAndReadersWork)
{
    ASSERT_EQ(run(plan(true)), 0) << err.str();
    const std::string planned = out.str();
    ASSERT_NE(planned, "");

    OtherHolder holder(data);
    ASSERT_TRUE(holder.ready());
    const FolderSnapshot before = snapshotOf(data);
    const std::vector<std::string> writers[] = {
        plan(),
        {"import-talks", (dir / "titles.txt").string()},
        {"import-congregation", (dir / "in.c1d").string()},
        {"generate", "--year", "2025"},
    };
    for (const auto& args : writers) {
        SCOPED_TRACE(args[0]);
        EXPECT_EQ(run(args), 1);
        EXPECT_EQ(err.str(),
                  "ombry-cli: the folder is open in Ombry, process " + std::to_string(holder.pid()) + "\n");
        EXPECT_EQ(out.str(), "");
        EXPECT_TRUE(snapshotOf(data) == before);
    }
    const std::vector<std::string> readers[] = {
        plan(true),
        {"summary"},
        {"dump"},
        {"export-talks"},
        {"import-talks", (dir / "titles.txt").string(), "--dry-run"},
        {"export-ics", "--first-week", planWeek, "--weeks", "4", "--out", (dir / "x.ics").string()},
    };
    for (const auto& args : readers) {
        SCOPED_TRACE(args[0]);
        EXPECT_EQ(run(args), 0) << err.str();
        EXPECT_EQ(err.str(), "");
    }
    EXPECT_TRUE(snapshotOf(data) == before);

    holder.kill(); // the kernel drops its lock; the lock file it left is no obstacle
    ASSERT_EQ(run(plan()), 0) << err.str();
    EXPECT_EQ(out.str(), planned);
    EXPECT_NE(snapshotOf(data).at("history.dat"), before.at("history.dat"));
}

// A writer puts the folder back before it reads it, says so in one line and goes on.
TEST_F(FolderLockCli, AWriterUndoesAnInterruptedChangeFirst)
{
    ASSERT_EQ(run(plan(true)), 0) << err.str();
    const std::string planned = out.str();
    interruptAChange();
    ASSERT_EQ(run(plan()), 0) << err.str();
    EXPECT_EQ(err.str(),
              "ombry-cli: an interrupted change was undone: history.dat put back; 1 temporary file "
              "removed\n");
    EXPECT_EQ(out.str(), planned); // planned on the history as it was
    EXPECT_FALSE(fs::exists(data / kJournalName));
    EXPECT_FALSE(fs::exists(data / ".cong.dat.0badf00d.tmp"));
}

// A reader puts the folder back only when the lock is free; otherwise it is the holder's to do.
TEST_F(FolderLockCli, AReaderUndoesAnInterruptedChangeOnlyWhenTheLockIsFree)
{
    interruptAChange();
    {
        OtherHolder holder(data);
        ASSERT_TRUE(holder.ready());
        const FolderSnapshot before = snapshotOf(data);
        EXPECT_EQ(run({"summary"}), 0) << err.str();
        EXPECT_EQ(err.str(), "");
        EXPECT_TRUE(snapshotOf(data) == before);
    }
    EXPECT_EQ(run({"summary"}), 0) << err.str();
    EXPECT_EQ(err.str(),
              "ombry-cli: an interrupted change was undone: history.dat put back; 1 temporary file "
              "removed\n");
    EXPECT_FALSE(fs::exists(data / kJournalName));
    EXPECT_FALSE(fs::exists(data / ".cong.dat.0badf00d.tmp"));
}

} // namespace
