// The saves besides the document's own operations (the settings file, the three exports, a backup
// and a restore with its safety set), every write step of every file they write made to fail one
// at a time over every folder they reach: afterwards no file is torn, the data folder is as before
// or as after, a fresh load agrees with memory, and a failure is told once with its file named
// once. A full disk is one more such failure, and the next save after space is freed succeeds.
// The table of save paths is checked against the sources: a new caller of a data-file write that
// is neither the document's (store/SaveOperations.h) nor listed here fails.
#include "backup/Backup.h"
#include "backup/MemoryFolders.h"
#include "exchange/CongExport.h"
#include "exchange/IcsExport.h"
#include "exchange/ScheduleTextExport.h"
#include "store/StringIds.h"
#include "support/CountedFiles.h"
#include "support/DocEdits.h"
#include "support/DocTables.h"
#include "support/SmallFolder.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {

// Backup folders in memory whose files count their steps with the data folder's.
class CountedFolders : public Folders
{
  public:
    CountedFolders(MemoryFolders& inner, StepCount& count) : m_inner(inner), m_count(count) {}
    bool isFolder(const std::string& p) override { return m_inner.isFolder(p); }
    std::vector<std::string> subfolders(const std::string& p) override { return m_inner.subfolders(p); }
    bool createPath(const std::string& p) override { return m_inner.createPath(p); }
    bool createNew(const std::string& p) override { return m_inner.createNew(p); }
    std::optional<std::string> removeFolder(const std::string& p) override { return m_inner.removeFolder(p); }
    Files& files(const std::string& p) override
    {
        auto& f = m_files[withoutTrailingSlash(p)];
        if (!f)
            f = std::make_unique<CountedFiles>(m_inner.files(p), m_count);
        return *f;
    }

  private:
    MemoryFolders& m_inner;
    StepCount& m_count;
    std::map<std::string, std::unique_ptr<CountedFiles>> m_files;
};

// Answers OK / Yes and keeps the texts of the write-failure messages.
class FailurePrompt : public Prompt
{
  public:
    std::vector<std::string> failures;
    Answer ask(int textId, const std::string& text, Buttons buttons) override
    {
        if (textId == str::kWriteFailed)
            failures.push_back(text);
        return buttons == Ok || buttons == OkCancel ? AnswerOk : AnswerYes;
    }
};

constexpr const char* kSets = "/sets";
const backup::SetTime kFirstSet{2025, 6, 9, 5, 6, 1};
const backup::SetTime kLaterSet{2025, 7, 10, 0, 7, 1};

// The small folder with its settings file and a backup folder holding one set made before the
// circuit was renamed, so that a restore changes the folder.
struct World
{
    StepCount count;
    MemoryFiles dataMemory, iniMemory;
    MemoryFolders setsMemory;
    CountedFiles data{dataMemory, count}, ini{iniMemory, count};
    CountedFolders folders{setsMemory, count};
    SettingsFile settings{ini, "ombry.INI"};
    FixedClock clock{"250106"};
    FailurePrompt prompt;
    std::unique_ptr<CObDoc> doc;

    explicit World(int failAt)
    {
        putSmallFolder(dataMemory, iniMemory);
        setsMemory.add(kSets);
        doc = std::make_unique<CObDoc>(data, clock, prompt, settings);
        doc->OnNewDocument();
        EXPECT_TRUE(backup::backupToFolder(*doc, folders, kSets, false, kFirstSet).ok());
        EXPECT_TRUE(doc->RenameCircuit(0, "L\xF2t"));
        count.steps = 0;
        count.failAt = failAt;
    }
    // Every file of every folder, by folder and name.
    std::map<std::string, std::string> everything()
    {
        std::map<std::string, std::string> out;
        for (const std::string& n : dataMemory.names())
            out["data/" + n] = dataMemory.get(n);
        for (const std::string& n : iniMemory.names())
            out["ini/" + n] = iniMemory.get(n);
        for (const std::string& set : setsMemory.subfolders(kSets)) {
            MemoryFiles& files = setsMemory.memory(joinPath(kSets, set));
            out["sets/" + set + "/"] = "";
            for (const std::string& n : files.names())
                out["sets/" + set + "/" + n] = files.get(n);
        }
        return out;
    }
    // The tables and options a restart would load from the files as they are now.
    std::string freshLoad()
    {
        MemoryFiles dataCopy = dataMemory, iniCopy = iniMemory;
        SettingsFile s(iniCopy, "ombry.INI");
        FailurePrompt quiet;
        CObDoc fresh(dataCopy, clock, quiet, s);
        fresh.OnNewDocument();
        return tablesOf(fresh) + "title " + fresh.options().title;
    }
    std::string inMemory() { return tablesOf(*doc) + "title " + doc->options().title; }
};

int timesIn(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// What a save path did: whether it says it was done, and the failure texts it gave besides the
// prompt's (an export returns its message instead of showing it).
struct Ran
{
    bool done;
    std::vector<std::string> messages;
    std::string toldByCaller = {}; // the file of a failed backup copy, which the backup window names
};

struct SavePath
{
    const char* name;
    std::vector<std::string> sources; // the files under src/ that make this save
    std::function<Ran(World&)> run;
    bool keepsEdits = false; // a failure keeps the change in memory for the next try
};

template <class Result> Ran exported(const Result& r)
{
    return {r.written,
            r.messageId == str::kWriteFailed ? std::vector{r.message} : std::vector<std::string>{}};
}

const std::vector<SavePath>& savePaths()
{
    static const std::vector<SavePath> table = {
        {"settings file",
         {"src/store/Profile.cpp"},
         [](World& w) {
             return Ran{editOptions(*w.doc, [](GeneralSettings& o) { o.title = "Pwogram Dimanch"; }), {}};
         },
         true},
        {"exchange file",
         {"src/exchange/CongExport.cpp"},
         [](World& w) { return exported(writeCongExport(*w.doc, w.data, "Okay.c1d", 1)); }},
        {"schedule text",
         {"src/exchange/ScheduleTextExport.cpp"},
         [](World& w) { return exported(writeScheduleText(*w.doc, w.data, w.doc->currentWeek(), 8)); }},
        {"calendar",
         {"src/exchange/IcsExport.cpp"},
         [](World& w) {
             return exported(writeIcs(*w.doc, w.data, "ombry.ics", {w.doc->currentWeek(), 8, 0}));
         }},
        {"backup",
         {"src/backup/Backup.cpp"},
         [](World& w) {
             const backup::Outcome o = backup::backupToFolder(*w.doc, w.folders, kSets, false, kLaterSet);
             return Ran{o.ok() && w.prompt.failures.empty(), {}, o.file};
         }},
        {"restore",
         {"src/backup/Backup.cpp"},
         [](World& w) {
             const std::string set = joinPath(kSets, backup::listSets(w.folders, kSets).front());
             const backup::Outcome o = backup::restoreSet(*w.doc, w.folders, set, kSets, kLaterSet);
             return Ran{o.ok(), {}, o.status == backup::Outcome::SafetyFailed ? o.file : ""};
         }},
    };
    return table;
}

bool isData(const std::string& path)
{
    return path.rfind("data/", 0) == 0;
}

std::map<std::string, std::string> dataOf(const std::map<std::string, std::string>& all)
{
    std::map<std::string, std::string> out;
    for (const auto& [path, bytes] : all)
        if (isData(path))
            out[path] = bytes;
    return out;
}

TEST(SavePathFailure, EveryFailedStepOfEverySaveLeavesWholeFilesAndIsToldOnce)
{
    int covered = 0;
    for (const SavePath& p : savePaths()) {
        World clean(0);
        const auto before = clean.everything();
        ASSERT_TRUE(p.run(clean).done) << p.name;
        const int steps = clean.count.steps;
        const auto after = clean.everything();
        ASSERT_NE(before, after) << p.name << " changed nothing";
        ASSERT_GT(steps, 0) << p.name;
        for (int n = 1; n <= steps; ++n, ++covered) {
            World w(n);
            const Ran ran = p.run(w);
            const auto now = w.everything();
            const std::string at =
                std::string(p.name) + ": step " + std::to_string(n) + " of " + std::to_string(steps);
            // No file torn: each is as before or as after; a set being made may be missing.
            for (const auto& [path, bytes] : now) {
                const auto b = before.find(path), a = after.find(path);
                EXPECT_TRUE((b != before.end() && b->second == bytes) ||
                            (a != after.end() && a->second == bytes))
                    << at << ": " << path;
            }
            // A folder sync fails once the new file is there: an export keeps it, an operation of the
            // document puts the old one back.
            if (ran.done || !w.count.failedFolderSync) {
                EXPECT_EQ(dataOf(now), dataOf(ran.done ? after : before)) << at;
            } else {
                EXPECT_TRUE(dataOf(now) == dataOf(before) || dataOf(now) == dataOf(after)) << at;
            }
            std::vector<std::string> told = w.prompt.failures;
            told.insert(told.end(), ran.messages.begin(), ran.messages.end());
            EXPECT_EQ(told.size() + (ran.toldByCaller.empty() ? 0 : 1), ran.done ? 0u : 1u) << at;
            if (!ran.toldByCaller.empty()) {
                EXPECT_TRUE(std::any_of(backup::setFiles().begin(), backup::setFiles().end(),
                                        [&](const backup::SetFile& f) { return f.name == ran.toldByCaller; }))
                    << at << ": " << ran.toldByCaller;
            }
            for (const std::string& text : told)
                EXPECT_EQ(timesIn(text, "/mem/"), 1) << at << ": " << text;
            if (p.keepsEdits && !ran.done) {
                w.count.failAt = 0;
                EXPECT_TRUE(p.run(w).done) << at << ", tried again";
            }
            EXPECT_EQ(w.freshLoad(), w.inMemory()) << at;
        }
    }
    std::printf("%zu save paths, %d failed steps\n", savePaths().size(), covered);
}

// A full disk: each save fails cleanly where its write runs out of room, and succeeds once there
// is room again.
TEST(SavePathFailure, AFullDiskFailsTheSaveCleanlyAndTheNextSaveAfterSpaceIsFreedSucceeds)
{
    struct Case
    {
        const char* name;
        std::function<bool(CObDoc&)> save;
        bool keepsEdits = false;
    };
    const std::vector<Case> cases = {
        {"history",
         [](CObDoc& d) {
             HistoryRecord w = d.WeekRecord(d.currentWeek());
             w.chairman = 3;
             return d.commitWeeks({{d.currentWeek(), w}});
         },
         true},
        {"brother added",
         [](CObDoc& d) {
             return d
                 .AddBrother(brotherRecord("Lik", "Nwel", 1), extRecord(0, "509-7"), {d.currentWeek() + 2})
                 .has_value();
         }},
        {"settings",
         [](CObDoc& d) { return editOptions(d, [](GeneralSettings& o) { o.title = "Pwogram"; }); }, true},
    };
    constexpr std::uint64_t kPlenty = 1ull << 40;
    for (const Case& c : cases) {
        World measured(0);
        measured.count.room = kPlenty;
        ASSERT_TRUE(c.save(*measured.doc)) << c.name;
        const std::uint64_t needed = kPlenty - measured.count.lowest; // at the fullest
        for (const std::uint64_t room : {std::uint64_t{0}, needed / 2, needed - 1}) {
            World w(0);
            const auto before = w.everything();
            const std::string tablesBefore = w.inMemory();
            w.count.room = room;
            const bool done = c.save(*w.doc);
            const std::string at = std::string(c.name) + " with " + std::to_string(room) + " bytes free";
            ASSERT_FALSE(done) << at;
            EXPECT_EQ(w.everything(), before) << at;
            ASSERT_EQ(w.prompt.failures.size(), 1u) << at;
            EXPECT_EQ(timesIn(w.prompt.failures[0], "/mem/"), 1) << at;
            if (!c.keepsEdits) {
                EXPECT_EQ(w.inMemory(), tablesBefore) << at;
            }
            w.count.room.reset();
            w.prompt.failures.clear();
            EXPECT_TRUE(c.save(*w.doc)) << at << ", freed";
            EXPECT_NE(w.everything(), before) << at << ", freed";
            EXPECT_TRUE(w.prompt.failures.empty()) << at << ", freed";
            EXPECT_EQ(w.freshLoad(), w.inMemory()) << at << ", freed";
        }
    }
}

// Every file under src/ that writes a data file either belongs to the document (its operations
// are in store/SaveOperations.h, walked by OperationFailureTest) or makes a save of this table, or
// is one of the saves named here, whose failures are tested where they are made.
TEST(SavePathFailure, EverySourceThatSavesAFileIsInTheTable)
{
    namespace fs = std::filesystem;
    const fs::path sourceDir =
        fs::path(__FILE__).parent_path().parent_path().parent_path(); // the build gives a full path
    ASSERT_TRUE(fs::is_directory(sourceDir / "src")) << sourceDir;
    const std::vector<std::string> elsewhere = {
        "src/store/DataFile.cpp",           // the saves themselves
        "src/ui/congregations/CMapDlg.cpp", // a congregation's map picture: MapDlgTest, every step
        "src/app/LetterReportCommands.cpp", // a letter's PDF for mail: LetterCommandsTest
        "src/cli/RenderCommand.cpp",        // a report drawn into a PDF the user names: RenderTest
        "src/cli/LargeFolder.cpp",          // the sample folder of `generate`: DumpTest, every step
    };
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(sourceDir) / "src")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp")
            continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("saveWhole(") == std::string::npos && text.find("writeRecordAt(") == std::string::npos)
            continue;
        const std::string path = fs::relative(entry.path(), sourceDir).string();
        bool listed = path.rfind("src/store/CObDoc", 0) == 0 || path == "src/store/Journal.cpp" ||
                      std::find(elsewhere.begin(), elsewhere.end(), path) != elsewhere.end();
        for (const SavePath& p : savePaths())
            listed = listed || std::find(p.sources.begin(), p.sources.end(), path) != p.sources.end();
        EXPECT_TRUE(listed) << path << " saves a file but is in no table of saves";
    }
}

} // namespace
