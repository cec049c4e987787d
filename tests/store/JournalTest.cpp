// The rollback journal and the putting right of a folder after an interrupted operation, and the
// check that a whole-file save never overwrites what another program wrote since the load.
#include "store/Journal.h"
#include "store/DataFile.h"
#include "store/StringIds.h"
#include "support/DocFixture.h"

namespace {

struct TempNameCase
{
    const char* name;
    bool temp;
};

TEST(TempFileName, OnlyTheProgramsOwnPatternIsATemporaryFile)
{
    EXPECT_EQ(tempFileName("cong.dat", 0x1a2b3c4d), ".cong.dat.1a2b3c4d.tmp");
    for (const TempNameCase& c :
         {TempNameCase{".cong.dat.1a2b3c4d.tmp", true}, TempNameCase{".x.00000000.tmp", true},
          TempNameCase{".ombry.journal.ffffffff.tmp", true},
          TempNameCase{"cong.dat.1a2b3c4d.tmp", false}, // not hidden
          TempNameCase{"..1a2b3c4d.tmp", false},        // no name before it
          TempNameCase{".cong.dat.1a2b3c4.tmp", false}, // seven digits
          TempNameCase{".cong.dat.1A2B3C4D.tmp", false}, TempNameCase{".notes.tmp", false},
          TempNameCase{".cong.dat.1a2b3c4d.tmp~", false}, TempNameCase{"cong.dat", false}})
        EXPECT_EQ(isTempFileName(c.name), c.temp) << c.name;
}

class JournalTest : public ::testing::Test
{
  protected:
    MemoryFiles files;
    void SetUp() override
    {
        files.put("cong.dat", "old congregations");
        files.put("speaker.dat", "old brothers");
    }
};

TEST_F(JournalTest, RollbackPutsBackChangedAndRemovesCreatedFiles)
{
    RollbackJournal journal(files);
    ASSERT_TRUE(journal.begin({"cong.dat", "speaker.dat", "blackout.dat"}));
    EXPECT_TRUE(files.exists(kJournalName));
    ASSERT_TRUE(saveWhole(files, "cong.dat", "new"));
    ASSERT_TRUE(saveWhole(files, "blackout.dat", "created by the operation"));
    ASSERT_TRUE(journal.rollback());
    EXPECT_EQ(files.get("cong.dat"), "old congregations");
    EXPECT_EQ(files.get("speaker.dat"), "old brothers");
    EXPECT_FALSE(files.exists("blackout.dat"));
    EXPECT_FALSE(files.exists(kJournalName));
}

TEST_F(JournalTest, ACommittedOperationLeavesNothingToRecover)
{
    RollbackJournal journal(files);
    ASSERT_TRUE(journal.begin({"cong.dat"}));
    ASSERT_TRUE(saveWhole(files, "cong.dat", "new"));
    ASSERT_TRUE(journal.commit());
    EXPECT_FALSE(needsRecovery(files));
    EXPECT_FALSE(recoverFolder(files).anything());
    EXPECT_EQ(files.get("cong.dat"), "new");
}

TEST_F(JournalTest, RecoveryUndoesAnInterruptedOperationAndRemovesLeftOverTemporaryFiles)
{
    RollbackJournal journal(files);
    ASSERT_TRUE(journal.begin({"cong.dat", "speaker.dat"}));
    ASSERT_TRUE(saveWhole(files, "speaker.dat", "half of the change"));
    files.put(".speaker.dat.0badf00d.tmp", "a save that was killed");
    files.put(".notes.tmp", "not ours");
    files.put("notes.txt", "the user's");
    // The process dies here: a later holder of the lock finds the journal.
    ASSERT_TRUE(needsRecovery(files));
    const Recovery r = recoverFolder(files);
    EXPECT_TRUE(r.restored);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.files, std::vector<std::string>{"speaker.dat"});
    EXPECT_EQ(r.tempsRemoved, 1);
    EXPECT_EQ(files.get("speaker.dat"), "old brothers");
    EXPECT_EQ(files.names(),
              (std::vector<std::string>{".notes.tmp", "cong.dat", "notes.txt", "speaker.dat"}));
}

TEST_F(JournalTest, ADamagedJournalPutsNothingBackAndIsRemoved)
{
    RollbackJournal journal(files);
    ASSERT_TRUE(journal.begin({"cong.dat"}));
    ASSERT_TRUE(saveWhole(files, "cong.dat", "new"));
    for (const std::size_t at : {std::size_t(0), std::size_t(20), files.get(kJournalName).size() - 1}) {
        std::string damaged = files.get(kJournalName);
        damaged[at] ^= 0x40;
        MemoryFiles copy = files;
        copy.put(kJournalName, damaged);
        const Recovery r = recoverFolder(copy);
        EXPECT_FALSE(r.restored) << at;
        EXPECT_EQ(copy.get("cong.dat"), "new") << at;
        EXPECT_FALSE(copy.exists(kJournalName)) << at;
    }
}

TEST_F(JournalTest, AJournalThatCannotBeWrittenRefusesTheOperation)
{
    files.failAt(MemoryFiles::Step::Rename);
    RollbackJournal journal(files);
    EXPECT_FALSE(journal.begin({"cong.dat"}));
    EXPECT_FALSE(journal.active());
    EXPECT_FALSE(files.exists(kJournalName));
}

TEST_F(JournalTest, AFileThatCannotBePutBackKeepsTheJournalForNextTime)
{
    RollbackJournal journal(files);
    ASSERT_TRUE(journal.begin({"cong.dat"}));
    ASSERT_TRUE(saveWhole(files, "cong.dat", "new"));
    files.failAt(MemoryFiles::Step::Open); // neither a whole save nor a write in place
    EXPECT_TRUE(recoverFolder(files).failed);
    EXPECT_TRUE(files.exists(kJournalName));
    files.failAt(MemoryFiles::Step::None);
    EXPECT_TRUE(recoverFolder(files).restored);
    EXPECT_EQ(files.get("cong.dat"), "old congregations");
}

// Another program (or a second copy of this one) wrote history.dat after the load: the save is
// refused with a message, nothing is overwritten, and the tables are read again from the files.
class ChangedOnDisk : public DocFixture
{
};

TEST_F(ChangedOnDisk, AWholeFileSaveRefusesAndReloadsInsteadOfOverwriting)
{
    HistoryRecord w = zeroRecord<HistoryRecord>();
    w.week = 1306;
    w.flags = week_flags::kInUse;
    files.put("history.dat", bytesOf(w));
    open();
    HistoryRecord theirs = w;
    theirs.chairman = 7;
    files.put("history.dat", bytesOf(theirs));
    files.touch("history.dat");

    HistoryRecord ours = doc->WeekRecord(1305);
    ours.reader = 9;
    doc->StoreWeek(1305, ours);
    prompt.expect(str::kChangedOnDisk);
    EXPECT_FALSE(doc->SaveHistory());
    EXPECT_EQ(files.get("history.dat"), bytesOf(theirs));
    EXPECT_EQ(doc->WeekRecord(1305).chairman, 7);
    EXPECT_EQ(doc->WeekRecord(1305).reader, 0);
    EXPECT_TRUE(doc->refreshNeeded());

    // Read again, the document saves over the file it now knows.
    prompt.asked.clear();
    EXPECT_TRUE(doc->SaveHistory());
}

} // namespace
