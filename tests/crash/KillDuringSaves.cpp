// A child process saves in a loop on a real folder (every save the document makes, the settings
// file, the three exports, a backup and a restore) and is killed with SIGKILL at a random moment,
// again and again. After each kill the folder is put right as at start-up and must be exactly what
// a replay of the child's saves in memory gives after the last save the child reported complete,
// or after the one it was in: every file whole, every operation whole across its files, nothing
// the last completed save wrote missing, no journal or temporary file left to be loaded.
//
//   ombry_crash_tests [--seed N] [--kills N] [--max-delay-us N]
#include "backup/Backup.h"
#include "backup/BackupSet.h"
#include "backup/MemoryFolders.h"
#include "backup/PosixFolders.h"
#include "cli/TempFolder.h"
#include "exchange/CongExport.h"
#include "exchange/IcsExport.h"
#include "exchange/ScheduleTextExport.h"
#include "platform/PosixFiles.h"
#include "rules/BrotherRules.h"
#include "store/Journal.h"
#include "store/SaveOperations.h"
#include "support/DocEdits.h"
#include "support/SmallFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

unsigned g_seed = 19;
int g_kills = 300;
int g_maxDelayUs = 20000;

class QuietPrompt : public Prompt
{
  public:
    int asked = 0;
    Answer ask(int, const std::string&, Buttons buttons) override
    {
        ++asked;
        return buttons == Ok || buttons == OkCancel ? AnswerOk : AnswerYes;
    }
};

// Where a child saves: the data folder, the settings file's folder and the backup folder. The
// replay builds the same from memory, with the same absolute paths for the backup's folders.
struct Place
{
    Files& data;
    Folders& folders;
    std::string sets; // the backup folder
};

// Save number `n` of the whole run (it varies what is written, so that every save changes bytes).
struct Save
{
    const char* name;
    std::vector<SaveOp> ops; // what it runs of the document's registry; empty for the other saves
    std::function<void(CObDoc&, Place&, int n)> run;
};

backup::SetTime setTimeOf(int n)
{
    // A set is named after its minute: every save number gets its own.
    return {2025, 1 + (n / 1440) % 365, (n / 60) % 24, n % 60, 1 + (n / 1440) % 28, 1 + (n / 1440) % 12};
}

int brotherAdded(CObDoc& d)
{
    for (const BrotherEntry& b : d.brothers())
        if (b.id > 4)
            return b.id;
    return 0;
}

const std::vector<Save>& saves()
{
    static const std::vector<Save> table = {
        {"history",
         {SaveOp::SaveHistory},
         [](CObDoc& d, Place&, int n) {
             editWeek(d, d.currentWeek() + n % 8, [&](HistoryRecord& w) { w.reader = 1 + n % 3; });
             d.SaveHistory();
         }},
        {"weeks",
         {SaveOp::SaveSchedule},
         [](CObDoc& d, Place&, int n) {
             HistoryRecord w = d.WeekRecord(d.currentWeek() + n % 5);
             w.flags |= week_flags::kInUse;
             w.chairman = 1 + n % 3;
             d.commitWeeks({{d.currentWeek() + n % 5, w}});
         }},
        {"events",
         {SaveOp::SaveEvents},
         [](CObDoc& d, Place&, int n) {
             const int week = d.currentWeek() + 10 + n % 3;
             const int at = d.FindEvent(week);
             if (at >= 0)
                 d.DeleteEvent(at);
             else {
                 auto e = zeroRecord<SpecialEventRecord>();
                 e.weekIndex = static_cast<std::uint16_t>(week);
                 e.flags = 1;
                 setText(e.name, "Asanble " + std::to_string(n));
                 d.StoreEvent(e);
             }
             d.SaveEvents();
         }},
        {"unavailable",
         {SaveOp::SaveUnavailable},
         [](CObDoc& d, Place&, int n) {
             const int week = d.currentWeek() + 6 + n % 4;
             if (d.IsAvailable(3, week))
                 d.AddUnavailable(3, week);
             else
                 d.RemoveUnavailable(3, week);
             d.SaveUnavailable();
         }},
        {"wish list",
         {SaveOp::SaveWishList},
         [](CObDoc& d, Place&, int n) {
             editWishList(d, [&](WishRecord& w) { w.wanted[1] = static_cast<std::uint8_t>(n); });
         }},
        {"talks",
         {SaveOp::SaveTalks},
         [](CObDoc& d, Place&, int n) {
             editTalk(d, 11, [&](TalkRecord& t) { setText(t.title, "Tit " + std::to_string(n)); });
         }},
        {"circuits",
         {SaveOp::SaveCircuits, SaveOp::DeleteCircuit},
         [](CObDoc& d, Place&, int n) {
             if (n % 3 == 0 && d.circuits().size() > 1)
                 d.DeleteCircuit(static_cast<int>(d.circuits().size()) - 1);
             else if (n % 3 == 1)
                 d.AddCircuit(namedRecord<CircuitRecord>("Nò " + std::to_string(n), 0));
             else
                 d.RenameCircuit(0, "Sid " + std::to_string(n));
         }},
        {"topics",
         {SaveOp::SaveTopics, SaveOp::DeleteTopic},
         [](CObDoc& d, Place&, int n) {
             if (d.topics().empty() || n % 3 == 1)
                 d.AddTopic(namedRecord<TopicRecord>("Lafwa " + std::to_string(n), 0));
             else if (n % 3 == 0)
                 d.DeleteTopic(static_cast<int>(d.topics().size()) - 1);
             else
                 d.RenameTopic(0, "Bib " + std::to_string(n));
         }},
        {"volunteers",
         {SaveOp::SaveVolunteers},
         [](CObDoc& d, Place&, int n) { d.RenameVolunteer(0, "Mari " + std::to_string(n)); }},
        {"congregation record",
         {SaveOp::WriteCong, SaveOp::DeleteCong},
         [](CObDoc& d, Place&, int n) {
             int added = 0;
             for (const CongEntry& c : d.congs())
                 added = c.id > 2 ? c.id : added;
             if (added)
                 d.DeleteCong(added);
             else if (n % 2)
                 d.AddCong(congRecord("Tigwav " + std::to_string(n)));
             else
                 d.UpdateCong(2, congRecord("Jakm\xE8l " + std::to_string(n), 2));
         }},
        {"brother record",
         {SaveOp::WriteBrother},
         [](CObDoc& d, Place&, int n) {
             std::uint8_t talks[32] = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8)};
             d.RewriteBrotherTalks(4, talks);
         }},
        {"brother added or deleted",
         {SaveOp::AddBrother, SaveOp::DeleteBrother},
         [](CObDoc& d, Place&, int n) {
             if (const int id = brotherAdded(d))
                 d.DeleteBrother(id);
             else
                 d.AddBrother(brotherRecord("Lik", "Nwel " + std::to_string(n), 1), extRecord(0, "509-7"),
                              {d.currentWeek() + 2 + n % 3});
         }},
        {"brother updated or moved",
         {SaveOp::UpdateBrother, SaveOp::MoveBrother},
         [](CObDoc& d, Place&, int n) {
             if (n % 2)
                 d.MoveBrother(4, 1 + n / 2 % 2, false);
             else
                 d.UpdateBrother(1, brotherRecord("An", "Abel", 1), extRecord(0, std::to_string(n), "a@b"));
         }},
        {"brother form",
         {SaveOp::SaveBrotherForm},
         [](CObDoc& d, Place&, int n) {
             const auto at = d.FindBrother(2);
             if (!at)
                 return;
             BrotherRecord r;
             BrotherExtRecord x;
             brother::readBrother(d, *at, r, x);
             brother::BrotherForm form = brother::formOf(r, x);
             form.phone1 = "509-" + std::to_string(n);
             brother::saveBrother(d, 2, form, r.talks);
         }},
        {"local roles",
         {SaveOp::StoreLocalRoles},
         [](CObDoc& d, Place&, int n) {
             std::vector<std::uint16_t> roles(d.localBrothers().size(), kRoleChairman);
             if (!roles.empty())
                 roles[static_cast<std::size_t>(n) % roles.size()] |= kRoleReader;
             d.StoreLocalRoles(roles);
         }},
        {"import", {SaveOp::ImportCongregation}, [](CObDoc& d, Place&, int) { importOkay(d); }},
        {"settings",
         {},
         [](CObDoc& d, Place&, int n) {
             editOptions(d, [&](GeneralSettings& o) { o.title = "Pwogram " + std::to_string(n); });
         }},
        {"exchange file", {}, [](CObDoc& d, Place& p, int) { writeCongExport(d, p.data, "Okay.c1d", 1); }},
        {"schedule text",
         {},
         [](CObDoc& d, Place& p, int n) { writeScheduleText(d, p.data, d.currentWeek() - n % 4, 8); }},
        {"calendar",
         {},
         [](CObDoc& d, Place& p, int n) {
             writeIcs(d, p.data, "ombry.ics", {d.currentWeek() - n % 4, 8, 0});
         }},
        {"backup",
         {},
         [](CObDoc& d, Place& p, int n) {
             backup::backupToFolder(d, p.folders, p.sets, false, setTimeOf(n));
         }},
        {"restore",
         {SaveOp::Restore},
         [](CObDoc& d, Place& p, int n) {
             const std::vector<std::string> sets = backup::listSets(p.folders, p.sets);
             if (sets.empty())
                 return;
             const std::string set = joinPath(p.sets, sets.back());
             Files& files = p.folders.files(set);
             if (backup::holdsBackup(files) && backup::checkSet(files).empty())
                 backup::restoreSet(d, p.folders, set, p.sets, setTimeOf(n));
         }},
    };
    return table;
}

// Every file of a folder and of the folders inside it, by path below it.
using Contents = std::map<std::string, std::string>;

Contents contentsOf(const fs::path& root)
{
    Contents out;
    for (const char* folder : {"data", "ini", "sets"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_directory()) {
                out[fs::relative(entry.path(), root).string() + "/"] = ""; // an empty set counts too
            } else if (entry.is_regular_file()) {
                PosixFiles files(entry.path().parent_path().string());
                out[fs::relative(entry.path(), root).string()] =
                    files.read(entry.path().filename().string(), kMaxDataFileBytes).value_or("?");
            }
    return out;
}

// The run's folders: data/, ini/ and sets/ under one root.
struct Root
{
    fs::path root;
    std::string data() const { return (root / "data").string(); }
    std::string ini() const { return (root / "ini").string(); }
    std::string sets() const { return (root / "sets").string(); }
};

// Save `first + i` of the run, for i = 0, 1, …: which save and its number.
struct Schedule
{
    unsigned seed;
    int first;
    std::size_t saveAt(int i) const
    {
        std::mt19937 rng(seed * 7919u + static_cast<unsigned>(first + i));
        return std::uniform_int_distribution<std::size_t>(0, saves().size() - 1)(rng);
    }
};

// The child: opens the folder as the program does and saves without end, telling each save done
// (after the opening itself, counted as save 0) with one line appended to the log and synced.
[[noreturn]] void saveForever(const Root& r, const Schedule& schedule, const std::string& log)
{
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    PosixFiles data(r.data()), iniFiles(r.ini());
    PosixFolders folders;
    SettingsFile settings(iniFiles, "ombry.INI");
    FixedClock clock("250106");
    QuietPrompt prompt;
    CObDoc doc(data, clock, prompt, settings);
    doc.OnNewDocument();
    Place place{data, folders, r.sets()};
    for (int i = 0;; ++i) {
        if (i > 0)
            saves()[schedule.saveAt(i)].run(doc, place, schedule.first + i);
        const std::string line = std::to_string(i) + "\n";
        if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()) || ::fsync(fd) != 0)
            ::_exit(3);
    }
}

// What the folder holds after the opening and saves 1 .. done of the schedule, replayed in memory
// from `start`.
std::vector<Contents> replay(const Root& r, const Contents& start, const Schedule& schedule, int done)
{
    MemoryFiles data, iniFiles;
    MemoryFolders folders;
    folders.add(r.sets());
    for (const auto& [path, bytes] : start) {
        const fs::path p(path);
        const std::string top = p.begin()->string();
        if (top == "data")
            data.put(p.filename().string(), bytes);
        else if (top == "ini")
            iniFiles.put(p.filename().string(), bytes);
        else if (path.back() == '/')
            folders.add((r.root / path.substr(0, path.size() - 1)).string());
        else
            folders.memory((r.root / p.parent_path()).string()).put(p.filename().string(), bytes);
    }
    const auto snapshot = [&] {
        Contents out;
        for (const std::string& name : data.names())
            out["data/" + name] = data.get(name);
        for (const std::string& name : iniFiles.names())
            out["ini/" + name] = iniFiles.get(name);
        for (const std::string& set : folders.subfolders(r.sets())) {
            out["sets/" + set + "/"] = "";
            MemoryFiles& files = folders.memory(joinPath(r.sets(), set));
            for (const std::string& name : files.names())
                out["sets/" + set + "/" + name] = files.get(name);
        }
        return out;
    };
    SettingsFile settings(iniFiles, "ombry.INI");
    FixedClock clock("250106");
    QuietPrompt prompt;
    CObDoc doc(data, clock, prompt, settings);
    Place place{data, folders, r.sets()};
    std::vector<Contents> states;
    states.push_back(start);
    for (int i = 0; i <= done; ++i) {
        if (i == 0)
            doc.OnNewDocument();
        else
            saves()[schedule.saveAt(i)].run(doc, place, schedule.first + i);
        states.push_back(snapshot());
    }
    return states; // states[k]: before save k (k = 0: before the opening); states[done + 1]: after `done`
}

int linesOf(const std::string& log)
{
    PosixFiles files(fs::path(log).parent_path().string());
    const std::string text = files.read(fs::path(log).filename().string(), 1 << 20).value_or("");
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Without temporary files: those of a kill beside the settings file go at the load, those in a set
// being made when the set is removed as an old one (a restore reads only its own names).
Contents withoutTemps(const Contents& c, int& temps)
{
    Contents out;
    for (const auto& [path, bytes] : c)
        if (isTempFileName(fs::path(path).filename().string()))
            ++temps;
        else
            out[path] = bytes;
    return out;
}

bool isSetFile(const std::string& path)
{
    return path.rfind("sets/", 0) == 0;
}

// The data and settings folders exactly as before or as after the save; a backup set being made
// or removed may be short of files, but every file there is whole (as before or as after).
bool wholeAcross(const Contents& now, const Contents& before, const Contents& after)
{
    const auto folders = [](const Contents& c) {
        Contents out;
        for (const auto& [path, bytes] : c)
            if (!isSetFile(path))
                out[path] = bytes;
        return out;
    };
    const Contents f = folders(now);
    if (f != folders(before) && f != folders(after))
        return false;
    for (const auto& [path, bytes] : now) {
        const auto b = before.find(path), a = after.find(path);
        if (isSetFile(path) && !(b != before.end() && b->second == bytes) &&
            !(a != after.end() && a->second == bytes))
            return false;
    }
    for (const auto& [path, bytes] : before) {
        const auto a = after.find(path);
        if (a != after.end() && a->second == bytes && !now.count(path))
            return false; // a file the save left alone is gone
    }
    return true;
}

// The paths whose bytes differ, for a failure's message.
std::string differences(const Contents& a, const Contents& b)
{
    std::string out;
    for (const auto& [path, bytes] : a)
        if (!b.count(path) || b.at(path) != bytes)
            out += " " + path;
    for (const auto& [path, bytes] : b)
        if (!a.count(path))
            out += " +" + path;
    return out;
}

TEST(KillDuringSaves, EveryKillLeavesTheFolderAsAfterTheLastSaveOrTheOneAfterIt)
{
    // Every save of the document's registry is among the child's saves.
    for (const SaveOperation& op : saveOperations()) {
        bool covered = false;
        for (const Save& s : saves())
            for (const SaveOp o : s.ops)
                covered = covered || o == op.op;
        EXPECT_TRUE(covered) << op.name << " is not among the saves of the kill harness";
    }

    const Root r{freshTempPath("crash")};
    // Gone after a pass; kept for a look after a failure.
    const std::unique_ptr<const Root, void (*)(const Root*)> cleanUp(&r, [](const Root* root) {
        if (::testing::Test::HasFailure())
            std::printf("the folder is kept: %s\n", root->root.c_str());
        else
            fs::remove_all(root->root);
    });
    fs::create_directories(r.root / "data");
    fs::create_directories(r.root / "ini");
    fs::create_directories(r.root / "sets");
    {
        MemoryFiles files, ini;
        putSmallFolder(files, ini);
        PosixFiles data(r.data()), iniFiles(r.ini());
        for (const std::string& name : files.names())
            ASSERT_TRUE(saveWhole(data, name, files.get(name)));
        ASSERT_TRUE(saveWhole(iniFiles, "ombry.INI", ini.get("ombry.INI")));
    }
    const std::string log = (r.root / "saves.log").string();

    std::mt19937 rng(g_seed);
    std::uniform_int_distribution<int> delay(0, g_maxDelayUs);
    int kills = 0, asAfter = 0, journals = 0, tempsRemoved = 0, tempsLeft = 0, halfSets = 0;
    int first = 0;
    std::map<std::string, int> killedIn;
    const auto started = std::chrono::steady_clock::now();
    for (int run = 0; run < g_kills && !::testing::Test::HasFailure(); ++run) {
        const Contents start = contentsOf(r.root);
        fs::remove(log);
        const Schedule schedule{g_seed, first};
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            saveForever(r, schedule, log);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "run " << run << " ended by itself";
        ++kills;

        // As at start-up: the folder put right first.
        PosixFiles data(r.data());
        journals += data.exists(kJournalName) ? 1 : 0;
        const Recovery recovery = recoverFolder(data);
        ASSERT_FALSE(recovery.failed) << "run " << run;
        tempsRemoved += recovery.tempsRemoved;
        for (const std::string& name : data.list())
            ASSERT_FALSE(isTempFileName(name) || name == kJournalName) << name << " left after run " << run;

        const int done = linesOf(log) - 1; // saves completed after the opening; -1: not even that
        const std::vector<Contents> states = replay(r, start, schedule, done + 1);
        int temps = 0, ignored = 0;
        const Contents now = withoutTemps(contentsOf(r.root), temps);
        tempsLeft += temps - static_cast<int>(start.size() - withoutTemps(start, ignored).size());
        const Contents last = withoutTemps(states[static_cast<std::size_t>(done + 1)], ignored);
        const Contents next = withoutTemps(states[static_cast<std::size_t>(done + 2)], ignored);
        const std::string killed = done + 1 == 0 ? "opening" : saves()[schedule.saveAt(done + 1)].name;
        ++killedIn[killed];
        if (now == next)
            ++asAfter;
        else if (now != last) {
            // Only a backup set being made may be short of files (each of them whole).
            ASSERT_TRUE(wholeAcross(now, last, next))
                << "run " << run << ": killed in save " << done + 1 << " (" << killed
                << "); the folder is neither as before nor as after it: before" << differences(now, last)
                << "; after" << differences(now, next);
            ++halfSets;
        }

        // Every data file whole, and the folder loads without a word.
        for (const backup::SetFile& f : backup::setFiles())
            EXPECT_EQ(f.record > 0 ? data.size(f.name) % f.record : 0u, 0u) << f.name << " after run " << run;
        PosixFiles iniFiles(r.ini());
        SettingsFile settings(iniFiles, "ombry.INI");
        FixedClock clock("250106");
        QuietPrompt prompt;
        CObDoc doc(data, clock, prompt, settings);
        EXPECT_TRUE(doc.OnNewDocument()) << "run " << run;
        EXPECT_EQ(prompt.asked, 0) << "the load after run " << run << " asked something";
        for (const std::string& name : iniFiles.list())
            EXPECT_FALSE(isTempFileName(name)) << name << " left beside the settings after run " << run;
        first += done + 2;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "%d kills in %.1f s (seed %u): %d left the save done, %d a journal to roll back, %d temporary "
        "files removed at the start, %d more beside the settings or in a set, %d a set half made\n",
        kills, seconds, g_seed, asAfter, journals, tempsRemoved, tempsLeft, halfSets);
    for (const auto& [name, count] : killedIn)
        std::printf("  killed in %s: %d\n", name.c_str(), count);
    EXPECT_GE(kills, g_kills);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--seed")
            g_seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (flag == "--kills")
            g_kills = std::atoi(argv[++i]);
        else if (flag == "--max-delay-us")
            g_maxDelayUs = std::atoi(argv[++i]);
    }
    return RUN_ALL_TESTS();
}
