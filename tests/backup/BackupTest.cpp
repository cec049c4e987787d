// Backup sets over in-memory folders: the set's name, the removable media's limit, the keep-three
// rule, the maps, the checked copies, and a restore that keeps a safety set and loads what it copied.
#include "backup/Backup.h"
#include "backup/MemoryFolders.h"
#include "store/Journal.h"
#include "store/StringIds.h"
#include "support/SmallFolder.h"

#include <map>

namespace {

using namespace backup;

// Runs backups and restores over folders held in memory, so that a failing step, a read-only file
// or a refused removal can be staged at will. Data goes from a document opened over /data, through
// backupToFolder or backupToMedia, into a set or onto the media, and restoreSet brings it back.
// The tests compare the outcome's status, path, file and warnings with the bytes left in the
// folders. The time is passed in as a SetTime, which makes the names of the sets predictable. The
// tests of set names and of checkSet work without a document.
constexpr SetTime kMonday{2025, 6, 9, 5, 6, 1}; // 6 January 2025, 09:05
const std::string kSets = "/sets";
const std::string kMondaySet = "/sets/Omb_25006_0905_06Jan25";

// A snapshot by name and bytes: comparing two of them shows a changed, a missing and an extra file
// alike.
std::map<std::string, std::string> contents(const MemoryFiles& files)
{
    std::map<std::string, std::string> out;
    for (const std::string& name : files.names())
        out[name] = files.get(name);
    return out;
}

// The order of the members matters: data and ini refer into folders, and doc is built from data,
// clock, prompt and settings, so it is declared last and destroyed first.
class Backup : public ::testing::Test
{
  protected:
    MemoryFolders folders;
    MemoryFiles& data = folders.memory("/data");
    MemoryFiles& ini = folders.memory("/ini");
    SettingsFile settings{ini, "ombry.INI"};
    FixedClock clock{"250106"};
    ScriptedPrompt prompt;
    std::unique_ptr<CObDoc> doc;

    void SetUp() override
    {
        putSmallFolder(data, ini);
        folders.add(kSets);
        open();
        ASSERT_TRUE(doc->SaveTalks()); // a backup holds talk.dat
    }
    // A question scripted with prompt.expect but not asked fails the test here, after its body has
    // passed.
    void TearDown() override { EXPECT_TRUE(prompt.allAsked()); }
    // The new document replaces the one in doc, so pointers and references into the old one end
    // here.
    CObDoc& open()
    {
        doc = std::make_unique<CObDoc>(data, clock, prompt, settings);
        doc->OnNewDocument();
        return *doc;
    }
    // Reads the whole record and changes one field, so the congregation keeps its other values.
    // The congregation must exist, as the result of FindCong is dereferenced unchecked. A failing
    // ASSERT leaves this helper, not the calling test.
    void setMap(int congId, const std::string& map)
    {
        CongRecord r{};
        ASSERT_TRUE(doc->ReadCong(*doc->FindCong(congId), r));
        setText(r.map, map);
        ASSERT_TRUE(doc->UpdateCong(congId, r));
    }
};

TEST(SetName, FollowsTheLocalTimeWithEnglishMonths)
{
    EXPECT_EQ(setFolderName(kMonday), "Omb_25006_0905_06Jan25");
    // The day of the year and the day of the month are separate fields: 365 gives "31365" after
    // the year, while 31 and 12 give "31Dec31".
    EXPECT_EQ(setFolderName({2031, 365, 23, 59, 31, 12}), "Omb_31365_2359_31Dec31");
    EXPECT_TRUE(isSetFolderName("Omb_25006_0905_06Jan25"));
    // Starting with "Omb" is not enough to be the name of a set.
    EXPECT_FALSE(isSetFolderName("Ombry"));
}

TEST_F(Backup, TheMediaTakesExactlyItsCapacityAndNotOneByteMore)
{
    folders.add("/media/floppy");
    // The larger total goes first: once the fitting round has copied wishlist.dat to the media,
    // the check that it is absent could no longer hold.
    for (const std::uint64_t total : {kFloppyBytes + 1, kFloppyBytes}) {
        SCOPED_TRACE(total);
        // What the backup needs apart from wishlist.dat. Padding that file with the difference
        // hits the total exactly: with 1000 bytes of others it gets total - 1000 zeros.
        const std::uint64_t others = spaceNeeded(*doc, false) - data.size("wishlist.dat");
        data.put("wishlist.dat", std::string(total - others, '\0'));
        ASSERT_EQ(spaceNeeded(*doc, false), total);
        const Outcome o = backupToMedia(*doc, folders, "/media/floppy", false);
        EXPECT_EQ(o.status, total == kFloppyBytes ? Outcome::Done : Outcome::TooLarge);
        EXPECT_EQ(folders.memory("/media/floppy").exists("wishlist.dat"), total == kFloppyBytes);
        // The probe file must be gone after the refusal as well as after the copy.
        EXPECT_FALSE(folders.memory("/media/floppy").exists(kProbeFile));
    }
    EXPECT_NE(ini.get("ombry.INI").find("Floppy=1"), std::string::npos);
}

TEST_F(Backup, ThreeSetsLeaveFourAndFiveLoseTheTwoOldest)
{
    struct Case
    {
        int before;
        std::vector<std::string> left;
    };
    // With the new set added, both cases end at four: 3 + 1 removes nothing, while 5 loses days 1
    // and 2 and keeps days 3 to 5.
    const std::vector<Case> cases = {
        {3, {"Omb_25001_0800_01Jan25", "Omb_25002_0800_02Jan25", "Omb_25003_0800_03Jan25"}},
        {5, {"Omb_25003_0800_03Jan25", "Omb_25004_0800_04Jan25", "Omb_25005_0800_05Jan25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        MemoryFolders& f = folders;
        // A root for each case, /keep3 and /keep5, so the sets of the first are not counted in the
        // second.
        const std::string root = "/keep" + std::to_string(c.before);
        // In January the day of the year equals the day of the month, so d serves for both: d = 2
        // gives Omb_25002_0800_02Jan25.
        for (int d = 1; d <= c.before; ++d) {
            MemoryFiles& set = f.memory(joinPath(root, setFolderName({2025, d, 8, 0, d, 1})));
            set.put("speaker.dat", "x");
            set.put("extend.dat", "x");
            set.put("Orat\xC3\xA8.dat", "x"); // a former name, as the file system holds it
            set.put("kat.JPG", "x");
            set.put(tempFileName("talk.dat", 7), "x"); // a copy a crash cut short
        }
        f.memory(joinPath(root, "OmbAlbum")).put("speaker.dat", "not a set"); // sorts first, kept
        const Outcome o = backupToFolder(*doc, folders, root, false, kMonday);
        ASSERT_EQ(o.status, Outcome::Done);
        EXPECT_EQ(f.memory(joinPath(root, "OmbAlbum")).get("speaker.dat"), "not a set");
        // listSets returns OmbAlbum too, and first, since 'A' sorts before '_'. Were it counted
        // among the sets, the case of three would already lose one.
        std::vector<std::string> expected{"OmbAlbum"};
        expected.insert(expected.end(), c.left.begin(), c.left.end());
        expected.push_back("Omb_25006_0905_06Jan25");
        EXPECT_EQ(listSets(folders, root), expected);
        // No warning means that the old sets went completely, with the accented name, the picture
        // and the temporary file in them.
        EXPECT_TRUE(o.warnings.empty());
    }
}

TEST_F(Backup, AnOldSetThatCannotBeRemovedIsToldAndTheBackupStillMade)
{
    // Four is the smallest number at which the keep-three rule removes a set, here that of 1
    // January.
    for (int d = 1; d <= 4; ++d)
        folders.add(joinPath(kSets, setFolderName({2025, d, 8, 0, d, 1})));
    folders.refuseRemoval("/sets/Omb_25001_0800_01Jan25", "Permission denied");
    const Outcome o = backupToFolder(*doc, folders, kSets, false, kMonday);
    EXPECT_EQ(o.status, Outcome::Done);
    // The warning joins the path of the set and the reason given by the folder; the status stays
    // Done.
    EXPECT_EQ(o.warnings, std::vector<std::string>{"/sets/Omb_25001_0800_01Jan25: Permission denied"});
}

TEST_F(Backup, CopiesEveryFileAndWritesTheSettingsAfterwardsOnly)
{
    // The slash at the end must not be doubled: the path expected below has a single one.
    const Outcome o = backupToFolder(*doc, folders, kSets + "/", false, kMonday);
    ASSERT_EQ(o.status, Outcome::Done);
    EXPECT_EQ(o.path, kMondaySet);
    MemoryFiles& set = folders.memory(kMondaySet);
    for (const std::string& name : data.names())
        EXPECT_EQ(set.get(name), data.get(name)) << name;
    // The set holds the settings as they were; the settings name the folder now.
    EXPECT_EQ(set.get("ombry.ini"), "[Congregation]\r\nNumber=1\r\n");
    // The folder is remembered with a slash at its end.
    EXPECT_NE(ini.get("ombry.INI").find("Chemen=/sets/"), std::string::npos);
    EXPECT_NE(ini.get("ombry.INI").find("Floppy=0"), std::string::npos);
}

TEST_F(Backup, TwoBackupsInOneMinuteRefuseTheSecond)
{
    ASSERT_EQ(backupToFolder(*doc, folders, kSets, false, kMonday).status, Outcome::Done);
    // The name of a set goes down to the minute, so the second backup meets the first one's
    // folder. It is refused, not numbered; the "_2" is for the safety set of a restore.
    EXPECT_EQ(backupToFolder(*doc, folders, kSets, false, kMonday).status, Outcome::SetExists);
    EXPECT_EQ(listSets(folders, kSets).size(), 1u);
}

// Each copy is a checked whole-file save: a failing step names the file and the set is removed.
TEST_F(Backup, ACopyFailingThroughTheFilesSeamFailsTheBackupAndRemovesTheSet)
{
    for (const auto step : {MemoryFiles::Step::Open, MemoryFiles::Step::Write, MemoryFiles::Step::Sync,
                            MemoryFiles::Step::Rename}) {
        SCOPED_TRACE(toString(step));
        // Fresh folders for each step keep one staged failure out of the next round; the document
        // still reads from the fixture's /data.
        MemoryFolders f;
        f.add(kSets);
        f.failCopiesInto(kMondaySet, step);
        const Outcome o = backupToFolder(*doc, f, kSets, false, kMonday);
        EXPECT_EQ(o.status, Outcome::CopyFailed);
        EXPECT_EQ(o.file, "speaker.dat");
        EXPECT_TRUE(listSets(f, kSets).empty());
        // A failed backup leaves the settings untouched, so they do not name a folder for a set
        // that was removed.
        EXPECT_EQ(ini.get("ombry.INI"), "[Congregation]\r\nNumber=1\r\n");
    }
}

TEST_F(Backup, MapsOfCongregationsGoIntoTheSetAndEveryPictureOfASetComesBack)
{
    setMap(2, "jakmel.jpg");
    data.put("jakmel.jpg", "JPEG jakmel");
    // No congregation names this picture, so it is neither counted in the space needed nor copied.
    data.put("gone.jpg", "JPEG of a congregation deleted");
    // The maps add exactly the 11 bytes of "JPEG jakmel".
    EXPECT_EQ(spaceNeeded(*doc, true), spaceNeeded(*doc, false) + data.size("jakmel.jpg"));
    ASSERT_EQ(backupToFolder(*doc, folders, kSets, true, kMonday).status, Outcome::Done);
    MemoryFiles& set = folders.memory(kMondaySet);
    EXPECT_EQ(set.get("jakmel.jpg"), "JPEG jakmel");
    EXPECT_FALSE(set.exists("gone.jpg"));

    // A backup picks pictures by congregation, but a restore takes those it finds in the set,
    // whatever the case of the extension.
    set.put("Extra.JPG", "JPEG from elsewhere");
    // With the live copy gone, the picture can come back from the set alone.
    data.remove("jakmel.jpg");
    ASSERT_EQ(restoreSet(*doc, folders, kMondaySet, kSets, {2025, 6, 9, 6, 6, 1}).status, Outcome::Done);
    EXPECT_EQ(data.get("jakmel.jpg"), "JPEG jakmel");
    EXPECT_EQ(data.get("Extra.JPG"), "JPEG from elsewhere");
}

TEST_F(Backup, ARestoreKeepsASafetySetBesideTheSetAndLoadsWhatItCopied)
{
    ASSERT_EQ(backupToFolder(*doc, folders, kSets, false, kMonday).status, Outcome::Done);
    MemoryFiles& set = folders.memory(kMondaySet);
    // From here the set and the live folder differ: another local congregation in the set, a
    // picture and a deleted brother in the folder. Without that the checks below could not tell
    // which side was loaded.
    set.put("ombry.ini", "[Congregation]\r\nNumber=2\r\n");
    data.put("kat.jpg", "JPEG now");
    ASSERT_TRUE(doc->DeleteBrother(4));
    // Taken after the last edit, since the safety set must hold the folder as it is just before
    // the restore.
    const auto before = contents(data);
    const std::string iniBefore = ini.get("ombry.INI");

    // In the minute of the set itself: the safety set takes "_2".
    const Outcome o = restoreSet(*doc, folders, kMondaySet, "/elsewhere", kMonday);
    ASSERT_EQ(o.status, Outcome::Done);
    // The safety set lies beside the set it protects against, under /sets, although /elsewhere was
    // passed.
    EXPECT_EQ(o.path, kMondaySet + "_2");
    MemoryFiles& safety = folders.memory(o.path);
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(safety.get(name), bytes) << name;
    EXPECT_EQ(safety.get("ombry.ini"), iniBefore);
    EXPECT_EQ(safety.get("kat.jpg"), "JPEG now");

    // The tables and the settings are those of the set.
    EXPECT_TRUE(doc->FindBrother(4));
    EXPECT_EQ(doc->localCongregation(), 2);
    EXPECT_TRUE(doc->refreshNeeded());
    // A journal left behind would mean that the restore was not finished.
    EXPECT_FALSE(data.exists(kJournalName));

    // And the safety set takes it back.
    ASSERT_EQ(restoreSet(*doc, folders, o.path, kSets, {2025, 6, 9, 7, 6, 1}).status, Outcome::Done);
    // Both values are back to those before the first restore: brother 4 deleted, congregation 1.
    EXPECT_FALSE(doc->FindBrother(4));
    EXPECT_EQ(doc->localCongregation(), 1);
}

TEST_F(Backup, ACopyThatFailsDuringARestorePutsTheFolderBackAndNamesTheFile)
{
    ASSERT_EQ(backupToFolder(*doc, folders, kSets, false, kMonday).status, Outcome::Done);
    MemoryFiles& set = folders.memory(kMondaySet);
    // The set is made to differ from /data in three ways: an emptied file, a shortened one and a
    // new one. Putting the folder back must undo whatever was copied of them.
    set.put("history.dat", "");
    // Cut at a record boundary, so the file remains a whole number of records.
    set.put("speaker.dat", set.get("speaker.dat").substr(0, 2 * sizeof(BrotherRecord)));
    set.put("new.jpg", "JPEG");
    // The copy of talk.dat fails here, which makes it the file named in the outcome and in the
    // prompt.
    data.setReadOnly("talk.dat");
    const auto before = contents(data);
    prompt.expect(str::kWriteFailed);
    const Outcome o = restoreSet(*doc, folders, kMondaySet, kSets, {2025, 6, 9, 6, 6, 1});
    EXPECT_EQ(o.status, Outcome::RestoreFailed);
    EXPECT_EQ(o.file, "talk.dat");
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_NE(prompt.asked[0].text.find("talk.dat"), std::string::npos);
    // Equal snapshots also prove that new.jpg is not left in the folder.
    EXPECT_EQ(contents(data), before);
    // The document must agree with the folder again: four brothers, not the fewer records of the
    // shortened file.
    EXPECT_EQ(doc->brothers().size(), 4u);
    EXPECT_TRUE(folders.isFolder(o.path)); // the safety set stays a further way back
}

TEST_F(Backup, AFolderThatHoldsNoBackupRestoresNothingAndMakesNoSafetySet)
{
    // A folder with cong.dat alone does not count as a backup.
    folders.memory("/sets/Omb_empty").put("cong.dat", data.get("cong.dat"));
    const auto before = contents(data);
    EXPECT_EQ(restoreSet(*doc, folders, "/sets/Omb_empty", kSets, kMonday).status, Outcome::NoBackup);
    EXPECT_EQ(restoreSet(*doc, folders, "/nowhere", kSets, kMonday).status, Outcome::NoBackup);
    EXPECT_EQ(contents(data), before);
    // A safety set would show up here as a second entry.
    EXPECT_EQ(listSets(folders, kSets), std::vector<std::string>{"Omb_empty"});
}

TEST(CheckSet, ListsEveryFileThatIsNotWhole)
{
    struct Case
    {
        const char* file;
        std::string bytes;
        const char* reason; // nothing: the set is whole
    };
    const std::string speakers(2 * 256, 'x');
    // The lengths sit beside the record size: 192 bytes are three records of 64, 193 are one too
    // many, and 100 do not fill one of 128.
    const std::vector<Case> cases = {
        {"history.dat", std::string(64 * 3, '\0'), nullptr},
        {"history.dat", std::string(64 * 3 + 1, '\0'), "193 bytes is not a whole number of 64-byte records"},
        {"xtend.dat", std::string(100, '\0'), "100 bytes is not a whole number of 128-byte records"},
        {"talk.dat", "", "is empty or missing"},
        {"cong.dat", "", "is empty or missing"},
        {"ombry.ini", std::string("[A]\r\nB=\0\r\n", 10), "is not a settings file that can be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.bytes.size()));
        MemoryFiles set;
        // The base set is whole without history.dat and xtend.dat, so a problem found below comes
        // from the one file put last.
        set.put("speaker.dat", speakers);
        set.put("cong.dat", std::string(256, 'c'));
        set.put("talk.dat", std::string(154, 't'));
        set.put("ombry.ini", "[Congregation]\r\nNumber=1\r\n");
        set.put(c.file, c.bytes);
        const std::vector<SetProblem> problems = checkSet(set);
        if (!c.reason) {
            EXPECT_TRUE(problems.empty()) << describe(problems);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << describe(problems);
        EXPECT_EQ(problems[0].file, c.file);
        EXPECT_EQ(problems[0].reason, c.reason);
    }
}

} // namespace
