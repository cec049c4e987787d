// Every write step of every operation over several files, made to fail one at a time: afterwards
// the files are exactly as before the operation or exactly as after it, the message is shown once,
// and the tables in memory agree with a fresh load of the folder.
#include "store/Journal.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "support/CountedFiles.h"
#include "support/DocEdits.h"
#include "support/DocFixture.h"
#include "support/DocTables.h"
#include "support/OperationCases.h"

#include <functional>
#include <sstream>

namespace {

// Answers every question with Yes / OK and counts the write-failure messages.
class CountingPrompt : public Prompt
{
  public:
    int failures = 0;
    int others = 0;
    Answer ask(int textId, const std::string&, Buttons buttons) override
    {
        (textId == str::kWriteFailed ? failures : others) += 1;
        return buttons == Ok || buttons == OkCancel ? AnswerOk : AnswerYes;
    }
};

struct Folder
{
    MemoryFiles memory;
    StepCount count;
    CountedFiles files{memory, count};
    MemoryFiles ini;
    SettingsFile settings{ini, "ombry.INI"};
    FixedClock clock{"250106"};
    CountingPrompt prompt;
    std::unique_ptr<CObDoc> doc;

    explicit Folder(int failAt)
    {
        putSmallFolder(memory, ini);
        doc = std::make_unique<CObDoc>(files, clock, prompt, settings);
        doc->OnNewDocument();
        EXPECT_TRUE(doc->AddUnavailable(2, doc->currentWeek() + 4));
        EXPECT_TRUE(doc->SaveUnavailable());
        count.steps = 0;
        count.failAt = failAt;
    }
    // The tables a restart would load from the files as they are now.
    std::string freshLoad()
    {
        MemoryFiles copy = memory;
        SettingsFile s(ini, "ombry.INI");
        CountingPrompt quiet;
        CObDoc fresh(copy, clock, quiet, s);
        fresh.OnNewDocument();
        return tablesOf(fresh);
    }
};

std::map<std::string, std::string> contents(const MemoryFiles& files)
{
    std::map<std::string, std::string> out;
    for (const std::string& name : files.names())
        out[name] = files.get(name);
    return out;
}

class OperationFailure : public ::testing::TestWithParam<OperationCase>
{
};

TEST_P(OperationFailure, EveryFailedStepLeavesTheFolderAsBeforeOrAsAfter)
{
    const OperationCase& c = GetParam();
    Folder clean(0);
    const auto before = contents(clean.memory);
    const std::string tablesBefore = tablesOf(*clean.doc);
    ASSERT_TRUE(c.run(*clean.doc)) << c.name;
    const int steps = clean.count.steps;
    const auto after = contents(clean.memory);
    ASSERT_NE(before, after) << c.name << " changed nothing";
    ASSERT_EQ(clean.freshLoad(), tablesOf(*clean.doc)) << c.name;
    EXPECT_FALSE(clean.files.exists(kJournalName));
    std::printf("%s: %d steps, each failed once\n", c.name, steps);

    for (int n = 1; n <= steps; ++n) {
        Folder f(n);
        const bool done = c.run(*f.doc);
        EXPECT_TRUE(contents(f.memory) == (done ? after : before))
            << c.name << ": step " << n << " of " << steps << " failed; done " << done;
        EXPECT_EQ(f.prompt.failures, done ? 0 : 1) << c.name << ": step " << n;
        EXPECT_EQ(tablesOf(*f.doc), done ? tablesOf(*clean.doc) : tablesBefore) << c.name << ": step " << n;
        EXPECT_EQ(f.freshLoad(), tablesOf(*f.doc)) << c.name << ": step " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, OperationFailure, ::testing::ValuesIn(reloadingOperationCases()),
                         caseName);

// One run of each save of one file: every step of it failing leaves the file as it was, with one
// message, and the save says it failed.
struct WholeSaveCase
{
    SaveOp op;
    std::function<bool(CObDoc&)> run;
};

const std::vector<WholeSaveCase>& wholeSaveCases()
{
    static const std::vector<WholeSaveCase> cases = {
        {SaveOp::SaveHistory,
         [](CObDoc& d) {
             HistoryRecord w = d.WeekRecord(d.currentWeek());
             w.reader = 1;
             d.StoreWeek(d.currentWeek(), w);
             return d.SaveHistory();
         }},
        {SaveOp::SaveEvents,
         [](CObDoc& d) {
             auto e = zeroRecord<SpecialEventRecord>();
             e.weekIndex = static_cast<std::uint16_t>(d.currentWeek() + 3);
             e.flags = 1;
             setText(e.name, "Asanble");
             return d.StoreEvent(e) && d.SaveEvents();
         }},
        {SaveOp::SaveUnavailable,
         [](CObDoc& d) { return d.AddUnavailable(3, d.currentWeek() + 6) && d.SaveUnavailable(); }},
        {SaveOp::SaveWishList,
         [](CObDoc& d) { return editWishList(d, [](WishRecord& w) { w.wanted[1] = 0x04; }); }},
        {SaveOp::SaveTalks,
         [](CObDoc& d) { return editTalk(d, 11, [](TalkRecord& t) { setText(t.title, "Yon tit"); }); }},
        {SaveOp::SaveCircuits, [](CObDoc& d) { return d.RenameCircuit(0, "Nò 2"); }},
        {SaveOp::SaveTopics, [](CObDoc& d) { return d.RenameTopic(0, "Bib"); }},
        {SaveOp::SaveVolunteers, [](CObDoc& d) { return d.RenameVolunteer(0, "Mari Jan"); }},
        {SaveOp::WriteCong,
         [](CObDoc& d) {
             CongRecord r = congRecord("Jakm\xE8l Sid", 2);
             return d.UpdateCong(2, r);
         }},
        {SaveOp::WriteBrother,
         [](CObDoc& d) {
             std::uint8_t talks[32] = {0x08};
             return d.RewriteBrotherTalks(4, talks);
         }},
    };
    return cases;
}

TEST(WholeSaves, EveryFailedStepOfASaveOfOneFileKeepsTheFileAndSaysSo)
{
    for (const WholeSaveCase& c : wholeSaveCases()) {
        const std::string_view name = saveOperation(c.op).name;
        Folder clean(0);
        const auto before = contents(clean.memory);
        ASSERT_TRUE(c.run(*clean.doc)) << name;
        const int steps = clean.count.steps;
        const auto after = contents(clean.memory);
        ASSERT_NE(before, after) << name << " changed nothing";
        std::printf("%s: %d steps, each failed once\n", std::string(name).c_str(), steps);
        for (int n = 1; n <= steps; ++n) {
            Folder f(n);
            const bool done = c.run(*f.doc);
            EXPECT_TRUE(contents(f.memory) == (done || f.count.failedFolderSync ? after : before))
                << name << ": step " << n;
            EXPECT_EQ(f.prompt.failures, done ? 0 : 1) << name << ": step " << n;
        }
    }
}

// A failed folder sync leaves the new file in place: the document knows the file as its own, so the
// next save goes through instead of taking the file for another program's.
TEST(WholeSaves, AFailedFolderSyncLeavesTheFileTheDocumentsOwn)
{
    Folder f(0);
    f.memory.failAt(MemoryFiles::Step::FolderSync);
    EXPECT_FALSE(f.doc->RenameCircuit(0, "N\xF2 2"));
    EXPECT_EQ(f.prompt.failures, 1);
    f.memory.failAt(MemoryFiles::Step::None);
    EXPECT_TRUE(f.doc->RenameCircuit(0, "N\xF2 3"));
    EXPECT_EQ(f.prompt.failures, 1);
    EXPECT_EQ(f.prompt.others, 0); // not taken for another program's change
    EXPECT_EQ(f.freshLoad(), tablesOf(*f.doc));
}

TEST(WholeSaves, EverySaveOfOneFileHasACase)
{
    for (const SaveOperation& op : saveOperations()) {
        if (op.journaled)
            continue;
        bool covered = false;
        for (const WholeSaveCase& c : wholeSaveCases())
            covered = covered || c.op == op.op;
        EXPECT_TRUE(covered) << op.name << " has no case";
    }
}

// Every operation the registry journals has a case, and every case names the operation it runs.
TEST(OperationCases, EveryJournaledOperationHasACase)
{
    for (const SaveOperation& op : saveOperations()) {
        if (!op.journaled)
            continue;
        bool covered = false;
        for (const OperationCase& c : operationCases())
            covered = covered || c.op == op.op;
        EXPECT_TRUE(covered) << op.name << " has no case in tests/support/OperationCases.h";
    }
}

// Deleting the local congregation clears it in the settings: the next congregation added takes
// the freed id without becoming the local one.
TEST(DeleteLocalCong, ClearsTheSettingSoANewCongregationIsNotLocal)
{
    Folder f(0);
    ASSERT_TRUE(f.doc->DeleteCong(1));
    EXPECT_EQ(f.doc->localCongregation(), 0);
    EXPECT_EQ(f.ini.get("ombry.INI").find("Number=1"), std::string::npos);
    const auto id = f.doc->AddCong(congRecord("Tigwav"));
    ASSERT_EQ(id, 1);
    EXPECT_EQ(f.doc->localCongregation(), 0);
    EXPECT_TRUE(f.doc->localBrothers().empty());
}

// When the settings file refuses the change, the congregation stays, with everything else.
TEST(DeleteLocalCong, ARefusedSettingsFileKeepsTheCongregation)
{
    Folder f(0);
    const auto before = contents(f.memory);
    f.ini.setReadOnly("ombry.INI");
    EXPECT_FALSE(f.doc->DeleteCong(1));
    EXPECT_EQ(contents(f.memory), before);
    EXPECT_EQ(f.doc->localCongregation(), 1);
    EXPECT_TRUE(f.doc->FindCong(1));
    EXPECT_EQ(f.prompt.failures, 1);
}

} // namespace

namespace {

// The schedule's commit keeps the edits when it fails: the files go back to what was saved, the
// weeks in memory stay as edited, and the next try writes both files without calling them changed.
TEST(CommitWeeks, AFailedStepPutsBothFilesBackAndKeepsTheEdits)
{
    for (int n = 1;; ++n) {
        Folder f(n);
        const auto before = contents(f.memory);
        const int c = f.doc->currentWeek();
        HistoryRecord w = f.doc->WeekRecord(c), next = f.doc->WeekRecord(c + 1);
        w.chairman = 3;
        next.reader = 1;
        if (f.doc->commitWeeks({{c, w}, {c + 1, next}})) {
            EXPECT_GT(n, 4); // a journal, two files and the journal's removal
            break;
        }
        EXPECT_EQ(contents(f.memory), before) << "step " << n;
        EXPECT_EQ(f.prompt.failures, 1) << "step " << n;
        EXPECT_EQ(f.doc->WeekRecord(c).chairman, 3) << "step " << n;
        EXPECT_EQ(f.doc->WeekRecord(c + 1).reader, 1) << "step " << n;
        EXPECT_TRUE(f.doc->takeRefreshNeeded()) << "step " << n;
        f.count.failAt = 0;
        EXPECT_TRUE(f.doc->commitWeeks({})) << "step " << n;
        EXPECT_EQ(f.prompt.others, 0) << "step " << n;
        EXPECT_EQ(f.freshLoad(), tablesOf(*f.doc)) << "step " << n;
    }
}

} // namespace
