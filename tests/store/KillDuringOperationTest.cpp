// An operation over several files killed at each of its write steps (a fixed table: every step of
// the operation, one kill each): once the folder is put right, as the next holder of its lock
// does before anything else, it is exactly as before the operation or exactly as after it.
#include "cli/TempFolder.h"
#include "platform/PosixFiles.h"
#include "store/Journal.h"
#include "support/OperationCases.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Files of a real folder whose process is killed just before its n-th write step (0: never); the
// steps are counted either way.
class KilledFiles : public PosixFiles
{
  public:
    KilledFiles(const std::string& folder, int killAt) : PosixFiles(folder), m_killAt(killAt) {}
    int steps = 0;

    Handle createTemp(const std::string& name, std::string& tempName) override
    {
        step();
        return PosixFiles::createTemp(name, tempName);
    }
    Handle openForUpdate(const std::string& name) override
    {
        step();
        return PosixFiles::openForUpdate(name);
    }
    bool writeAt(Handle h, std::uint64_t offset, const std::string& bytes) override
    {
        step();
        return PosixFiles::writeAt(h, offset, bytes);
    }
    bool sync(Handle h) override
    {
        step();
        return PosixFiles::sync(h);
    }
    bool rename(const std::string& from, const std::string& to) override
    {
        step();
        return PosixFiles::rename(from, to);
    }
    bool syncFolder(const std::string& name) override
    {
        step();
        return PosixFiles::syncFolder(name);
    }
    bool remove(const std::string& name) override
    {
        step();
        return PosixFiles::remove(name);
    }
    bool truncate(const std::string& name, std::uint64_t length) override
    {
        step();
        return PosixFiles::truncate(name, length);
    }

  private:
    void step()
    {
        if (++steps == m_killAt)
            ::kill(::getpid(), SIGKILL);
    }
    int m_killAt;
};

class QuietPrompt : public Prompt
{
  public:
    Answer ask(int, const std::string&, Buttons buttons) override
    {
        return buttons == Ok || buttons == OkCancel ? AnswerOk : AnswerYes;
    }
};

using Contents = std::map<std::string, std::string>;

Contents contentsOf(const fs::path& folder)
{
    Contents out;
    PosixFiles files(folder.string());
    for (const std::string& name : files.list())
        out[name] = files.read(name, kMaxDataFileBytes).value_or("?");
    return out;
}

class KillDuringOperation : public ::testing::TestWithParam<OperationCase>
{
  protected:
    void SetUp() override
    {
        root = freshTempPath("kill");
        fs::create_directories(root / "data");
        fs::create_directories(root / "ini");
        MemoryFiles files, ini;
        putSmallFolder(files, ini);
        for (const std::string& name : files.names())
            write(root / "data", name, files.get(name));
        write(root / "ini", "ombry.INI", ini.get("ombry.INI"));
        before = contentsOf(root / "data");
        iniBefore = contentsOf(root / "ini");
    }
    void TearDown() override { fs::remove_all(root); }

    static void write(const fs::path& folder, const std::string& name, const std::string& bytes)
    {
        PosixFiles files(folder.string());
        ASSERT_TRUE(saveWhole(files, name, bytes)) << name;
    }
    void restoreBefore()
    {
        for (const fs::path& folder : {root / "data", root / "ini"})
            for (const auto& entry : fs::directory_iterator(folder))
                fs::remove(entry.path());
        for (const auto& [name, bytes] : before)
            write(root / "data", name, bytes);
        for (const auto& [name, bytes] : iniBefore)
            write(root / "ini", name, bytes);
    }
    // Runs the case over the folder with the process killed before step `killAt`; the count of
    // steps it took when it was not killed.
    int runCase(int killAt)
    {
        KilledFiles files((root / "data").string(), killAt);
        PosixFiles iniFiles((root / "ini").string());
        SettingsFile settings(iniFiles, "ombry.INI");
        FixedClock clock("250106");
        QuietPrompt prompt;
        CObDoc doc(files, clock, prompt, settings);
        doc.OnNewDocument();
        files.steps = 0;
        EXPECT_TRUE(GetParam().run(doc));
        return files.steps;
    }

    fs::path root;
    Contents before, iniBefore;
};

TEST_P(KillDuringOperation, TheFolderIsAsBeforeOrAsAfterOnceItIsPutRight)
{
    const int steps = runCase(0);
    const Contents after = contentsOf(root / "data");
    ASSERT_NE(after, before);
    ASSERT_GT(steps, 2);
    int asBefore = 0, asAfter = 0;
    for (int n = 1; n <= steps; ++n) {
        restoreBefore();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            runCase(n);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "step " << n << " was not reached";
        PosixFiles files((root / "data").string());
        const Recovery r = recoverFolder(files);
        EXPECT_FALSE(r.failed) << "step " << n;
        EXPECT_FALSE(needsRecovery(files)) << "step " << n;
        const Contents now = contentsOf(root / "data");
        EXPECT_TRUE(now == before || now == after)
            << GetParam().name << ": killed before step " << n << " of " << steps;
        (now == before ? asBefore : asAfter) += 1;
    }
    // Killed before the journal is gone the operation is undone; only the last step keeps it.
    EXPECT_GT(asBefore, 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, KillDuringOperation, ::testing::ValuesIn(operationCases()), caseName);

} // namespace
