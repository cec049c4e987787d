/*
 * Checks how INI text is parsed, looked up, edited and written back, how a settings file is loaded
 * and saved around that text, and where the file is placed. The Profile cases work on strings
 * alone and compare lookups or serialized bytes. The SettingsFile cases go through load, an edit
 * by way of profile(), and save, against a MemoryFiles that can be told to fail at a chosen step.
 * The path and folder cases use the real disk, in temporary folders named after the process id,
 * and the fixture points HOME and XDG_CONFIG_HOME there while a path test runs.
 */
#include "store/Profile.h"

#include "platform/MemoryFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

TEST(Profile, RewriteKeepsEveryLineItDoesNotKnow)
{
    // Each line ends in CRLF, because other line ends would be changed on writing and the bytes
    // could not match. The odd lines include a repeated section, an unclosed header and bytes
    // outside ASCII.
    const std::string bytes = "; leading comment\r\n"
                              "stray=before any section\r\n"
                              "\r\n"
                              "[Unknown]\r\n"
                              "  Odd Key  =  spaced value  \r\n"
                              "no equals sign here\r\n"
                              "[broken header\r\n"
                              ";x=1\r\n"
                              "\t\r\n"
                              "[Unknown]\r\n"
                              "second=copy\r\n"
                              "caf\xE9=\xE9t\xE9\r\n";
    EXPECT_EQ(Profile::parse(bytes).serialize(), bytes);
}

TEST(Profile, AnyLineEndIsReadAndCrlfIsWritten)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // CRLF counts as one line end, so the LF after it in the third case makes an empty line. A
    // last line without an end gets one, while empty input stays empty instead of becoming one
    // blank line.
    for (const Case& c : {Case{"[a]\nk=1\n", "[a]\r\nk=1\r\n"}, Case{"[a]\rk=1\r", "[a]\r\nk=1\r\n"},
                          Case{"[a]\r\n\nk=1", "[a]\r\n\r\nk=1\r\n"}, Case{"", ""}, Case{"\n", "\r\n"}}) {
        SCOPED_TRACE(c.in);
        const Profile p = Profile::parse(c.in);
        EXPECT_EQ(p.serialize(), c.out);
        // The last two inputs hold no key, so there is no number to look up in them.
        if (std::string(c.in).find('k') != std::string::npos) {
            EXPECT_EQ(p.getInt("a", "k", 0), 1);
        }
    }
}

TEST(Profile, LookupFoldsAsciiCaseAndTrimsBlanks)
{
    // The repeated key and the repeated section differ from the first ones only in case, so they
    // collide once case is folded. The accented header tests bytes above ASCII, where upper and
    // lower case stay different.
    const Profile p = Profile::parse("[Fonts]\r\n"
                                     "  Face Name \t=  Times New Roman  \r\n"
                                     "face name=second\r\n"
                                     ";Hidden=1\r\n"
                                     "[FONTS]\r\n"
                                     "Other=in the copy\r\n"
                                     "[\xC9t\xE9]\r\n"
                                     "k=v\r\n");
    EXPECT_EQ(p.getString(" fonts ", "FACE NAME", "-"), "Times New Roman"); // the first key wins
    EXPECT_EQ(p.getString("fonts", "Other", "-"), "-");                     // the first section wins
    EXPECT_EQ(p.getString("fonts", ";Hidden", "-"), "-");                   // comments are not keys
    EXPECT_EQ(p.getString("Missing", "x", "def"), "def");
    EXPECT_EQ(p.getString("\xC9t\xE9", "K", "-"), "v");
    EXPECT_EQ(p.getString("\xE9t\xE9", "k", "-"), "-"); // no folding beyond ASCII
    EXPECT_EQ(p.getString("", "stray", "-"), "-");
    EXPECT_TRUE(p.hasKey("Fonts", "face name"));
}

TEST(Profile, ValueIsCutAtAZeroByteAndAtTheFrameworkBuffer)
{
    // The length is given because a string built from the literal alone would end at the zero
    // byte. The 15 bytes are 5 for the header line, 8 for "k= ab", the zero and "cd", and 2 for
    // the line end.
    const std::string withZero = std::string("[s]\r\nk= ab\0cd\r\n", 15);
    EXPECT_EQ(Profile::parse(withZero).getString("s", "k", "-"), "ab");
    const std::string longValue(100000, 'x');
    const Profile p = Profile::parse("[s]\r\nk=" + longValue + "\r\n");
    // The cut applies to the value handed out, so looking up a long value does not shorten what a
    // later rewrite puts in the file.
    EXPECT_EQ(p.getString("s", "k", "-"), std::string(kMaxProfileValue, 'x'));
    EXPECT_EQ(p.serialize(), "[s]\r\nk=" + longValue + "\r\n"); // the line itself is kept
}

// A missing or blank value gives the default 7, but text that does not start with a number gives
// 0. Reading stops at the first character that does not fit, so "12abc" is 12. Large values wrap
// to 32 bits: 2147483648 becomes the lowest int, and 4294967297, which is 2^32 + 1, becomes 1.
TEST(Profile, GetIntReadsLikeTheWindowsProfileFunctions)
{
    struct Case
    {
        const char* value; // nullptr: key missing
        int expected;
    };
    // clang-format off
    const Case cases[] = {
        {nullptr, 7}, {"", 7}, {"   ", 7}, {"12", 12}, {"  -16", -16}, {"+5", 5}, {"12abc", 12},
        {"abc", 0}, {"- 3", 0}, {"0x1F", 31}, {"-0x10", -16}, {"0xZ", 0}, {"0X7fffffff", 2147483647},
        {"2147483648", -2147483647 - 1}, {"4294967297", 1}, {"12 34", 12}, {"1.5", 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        // A null value leaves out the whole key line, while an empty string still writes "k=", so
        // both ways to the default are covered.
        const std::string text = c.value ? std::string("[s]\r\nk=") + c.value + "\r\n" : "[s]\r\n";
        EXPECT_EQ(Profile::parse(text).getInt("s", "k", 7), c.expected);
    }
}

TEST(Profile, SetReplacesInPlaceAndAppendsAfterTheLastKey)
{
    Profile p = Profile::parse("[A]\r\n"
                               "Key = old\r\n"
                               "b=2\r\n"
                               "\r\n"
                               "; about B\r\n"
                               "[B]\r\n"
                               "x=1\r\n");
    // The key is found despite its case and keeps its spelling in the file. The text up to the
    // equals sign stays and all after it is replaced, so "Key = old" becomes "Key =new" without
    // the blank.
    p.setString("a", "KEY", "new");
    // The new key goes right after b=2, ahead of the blank line and the comment, so that comment
    // stays next to section B.
    p.setInt("A", "c", -3);
    // The value ends at its first line break, otherwise "lines" would become a line of its own in
    // the file.
    p.setString("B", "y", "two\r\nlines");
    // A section that does not exist yet is added at the end of the text, together with its first
    // key.
    p.setString("C", "z", "fresh");
    // A key that starts with a bracket is dropped without a trace: no line for it appears in the
    // expected text.
    p.setString("C", "[bad", "never");
    EXPECT_EQ(p.serialize(), "[A]\r\n"
                             "Key =new\r\n"
                             "b=2\r\n"
                             "c=-3\r\n"
                             "\r\n"
                             "; about B\r\n"
                             "[B]\r\n"
                             "x=1\r\n"
                             "y=two\r\n"
                             "[C]\r\n"
                             "z=fresh\r\n");
    p.setString("C", "z", "again"); // found through the index after it was appended
    const Profile back = Profile::parse(p.serialize());
    EXPECT_EQ(back.getString("C", "z", "-"), "again");
    EXPECT_EQ(back.getInt("a", "c", 0), -3);
}

TEST(SettingsFile, MissingFileIsEmptyAndSaveWritesThroughFiles)
{
    MemoryFiles fs;
    SettingsFile file(fs, "ombry.INI");
    // A missing file counts as a successful load of an empty profile, unlike a file that exists
    // but cannot be read.
    EXPECT_TRUE(file.load());
    EXPECT_EQ(file.profile().serialize(), "");
    file.profile().setInt("S", "k", 1);
    ASSERT_TRUE(file.save());
    EXPECT_EQ(fs.get("ombry.INI"), "[S]\r\nk=1\r\n");
    // The file is alone in the folder, so the save left no temporary file behind.
    EXPECT_EQ(fs.names(), std::vector<std::string>{"ombry.INI"});
}

// Saving without a changed value leaves the file alone: its line ends, its time and a file that
// could not be written all stay as they are.
// A save cut short by a crash leaves its temporary file beside the settings file: the next load
// removes it, and the temporary files of other files in that folder stay.
TEST(SettingsFile, LoadRemovesTheLeftOversOfItsOwnSaves)
{
    MemoryFiles fs;
    fs.put("ombry.INI", "[Congregation]\r\nNumber=1\r\n");
    // The text stops in the middle of a header, as an interrupted write would leave it. The number
    // read at the end must come from the complete file.
    fs.put(tempFileName("ombry.INI", 0x1f), "[Congreg");
    fs.put(tempFileName("other.INI", 0x2f), "[Ot");
    SettingsFile file(fs, "ombry.INI");
    ASSERT_TRUE(file.load());
    EXPECT_EQ(fs.names(), (std::vector<std::string>{tempFileName("other.INI", 0x2f), "ombry.INI"}));
    EXPECT_EQ(file.profile().getInt("Congregation", "Number", 0), 1);
}

TEST(SettingsFile, OnlyAChangedValueIsWritten)
{
    // The lines end in LF on purpose: a needless rewrite would turn them into CRLF and show up in
    // the comparison.
    const std::string old = "; mine\n[S]\nk=1\n";
    MemoryFiles fs;
    fs.put("ombry.INI", old);
    SettingsFile file(fs, "ombry.INI");
    ASSERT_TRUE(file.load());
    fs.failAt(MemoryFiles::Step::Open); // any write would fail
    EXPECT_TRUE(file.save());
    file.profile().setInt("S", "k", 1); // the value it has
    // Section and key are matched with case folded and blanks trimmed, so this names the existing
    // k and sets the value it already has.
    file.profile().setString("s", " K ", "1");
    EXPECT_TRUE(file.save());
    EXPECT_EQ(fs.get("ombry.INI"), old);

    fs.failAt(MemoryFiles::Step::None);
    file.profile().setInt("S", "k", 2);
    ASSERT_TRUE(file.save());
    // One changed value rewrites the whole text, so the untouched lines get CRLF too.
    EXPECT_EQ(fs.get("ombry.INI"), "; mine\r\n[S]\r\nk=2\r\n");
    fs.failAt(MemoryFiles::Step::Open);
    EXPECT_TRUE(file.save()); // saved already
    file.profile().setInt("S", "k", 1);
    // The saved value is 2, so going to 1 and back leaves nothing to write. A mark set by each
    // edit would wrongly ask for a write here, and the failing Open would show it.
    file.profile().setInt("S", "k", 2); // and back: nothing to write
    EXPECT_TRUE(file.save());
    // Adding a key is a change even when its value is 0, so this save has to write and reports the
    // failed Open.
    file.profile().setInt("S", "new", 0);
    EXPECT_FALSE(file.save());
}

TEST(SettingsFile, AFailedSaveLeavesTheOldFile)
{
    const std::string old = "; mine\n[S]\nk=1\n";
    // These steps come before the new file has taken the old one's place, or are that replacement
    // itself. FolderSync is not among them: in the document's own saves, a failure there leaves
    // the new file in place.
    for (auto step : {MemoryFiles::Step::Open, MemoryFiles::Step::Write, MemoryFiles::Step::Sync,
                      MemoryFiles::Step::Close, MemoryFiles::Step::Rename}) {
        SCOPED_TRACE(toString(step));
        // A new store for each step keeps one failure from affecting the next round.
        MemoryFiles fs;
        fs.put("ombry.INI", old);
        SettingsFile file(fs, "ombry.INI");
        ASSERT_TRUE(file.load());
        file.profile().setInt("S", "k", 2);
        fs.failAt(step);
        EXPECT_FALSE(file.save());
        EXPECT_EQ(fs.get("ombry.INI"), old);
        // A failed save also clears away its temporary file, whichever step stopped it.
        EXPECT_EQ(fs.names(), std::vector<std::string>{"ombry.INI"});
    }
}

TEST(SettingsFile, AnUnreadableFileIsNeverReplaced)
{
    // Reading fails although the file is there, which sets this case apart from a missing file.
    // The stored bytes can still be checked through get.
    struct UnreadableFiles : MemoryFiles
    {
        std::optional<std::string> read(const std::string&, std::uint64_t) override { return std::nullopt; }
    } fs;
    fs.put("ombry.INI", "[S]\r\nk=1\r\n");
    SettingsFile file(fs, "ombry.INI");
    EXPECT_FALSE(file.load());
    EXPECT_TRUE(file.save()); // nothing changed: no refusal to report
    file.profile().setInt("S", "k", 2);
    // No write step was made to fail here: the save refuses because the load failed, since writing
    // would replace contents it never saw.
    EXPECT_FALSE(file.save());
    EXPECT_EQ(fs.get("ombry.INI"), "[S]\r\nk=1\r\n");
}

TEST(SettingsFile, AFileOverTheLimitIsReadUpToItsLastWholeLine)
{
    std::string bytes = "[S]\r\nfirst=1\r\n";
    // The first two lines take 14 bytes and this one takes kMaxSettingsBytes - 18, so 4 bytes are
    // left below the limit. Only "cut=" of the next line fits, which would read as a key with an
    // empty value if the partial line were kept.
    bytes += "pad=" + std::string(kMaxSettingsBytes - bytes.size() - 10, 'p') + "\r\n";
    bytes += "cut=123456789\r\n"; // crosses the limit
    MemoryFiles fs;
    fs.put("ombry.INI", bytes);
    SettingsFile file(fs, "ombry.INI");
    ASSERT_TRUE(file.load());
    EXPECT_EQ(file.profile().getInt("S", "first", 0), 1);
    EXPECT_FALSE(file.profile().hasKey("S", "cut"));
    EXPECT_LE(file.profile().serialize().size(), kMaxSettingsBytes);
    // Writing it back would drop what lies past the limit.
    file.profile().setInt("S", "first", 2);
    // Unlike a failed load, this load succeeded and its values can be used, but a changed profile
    // still cannot be saved.
    EXPECT_FALSE(file.save());
    EXPECT_EQ(fs.get("ombry.INI"), bytes);
}

// The settings file lies in the user's config folder, never beside the program, which may be a
// build folder that is deleted; only a copy that already lies beside the program is used there.
class SettingsFilePath : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        m_root = std::filesystem::temp_directory_path() / ("ombry-profile-" + std::to_string(::getpid()));
        // Only bin and home are made. The config folder is left out so that a test can check that
        // looking up the path does not create it.
        std::filesystem::create_directories(m_root / "bin");
        std::filesystem::create_directories(m_root / "home");
        for (const char* name : {"XDG_CONFIG_HOME", "HOME"}) {
            const char* old = std::getenv(name);
            // The old value is copied into a string before setenv runs, because the pointer from
            // getenv may not outlast a change to the variable.
            m_old.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        ::setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        ::setenv("HOME", (m_root / "home").c_str(), 1);
    }
    void TearDown() override
    {
        // A variable that was not set before is removed again, not set to an empty string, so
        // later tests find the environment as it was.
        for (const auto& [name, value] : m_old)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        std::filesystem::remove_all(m_root);
    }
    std::filesystem::path m_root;
    // An empty optional means the variable was not set, which differs from one set to an empty
    // string.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_old;
};

TEST_F(SettingsFilePath, InTheConfigFolderNamedAfterTheProgram)
{
    const auto bin = m_root / "bin";
    const auto config = m_root / "config" / "ombry";
    EXPECT_EQ(settingsFilePath((bin / "ombry").string()), (config / "ombry.INI").string());
    EXPECT_EQ(settingsFilePath((bin / "ombry.exe").string()), (config / "ombry.INI").string());
    // Only the last extension is replaced, so the file becomes ombry.v2.INI, while the folder is
    // still plain ombry.
    EXPECT_EQ(settingsFilePath((bin / "ombry.v2.bin").string()), (config / "ombry.v2.INI").string());
    // The program's own folder need not exist for the path to be worked out.
    EXPECT_EQ(settingsFilePath((m_root / "missing" / "ombry").string()), (config / "ombry.INI").string());
    // Finding the place creates nothing: a command that only reads leaves the disk as it was.
    EXPECT_FALSE(std::filesystem::exists(m_root / "config"));
    EXPECT_FALSE(std::filesystem::exists(bin / "ombry.INI"));
}

TEST_F(SettingsFilePath, WithoutAnAbsoluteXdgConfigHomeInDotConfig)
{
    const auto bin = m_root / "bin";
    const auto config = m_root / "home" / ".config" / "ombry";
    // The XDG rules call for an absolute path, so an empty or relative value is treated like an
    // unset variable and .config under HOME is used.
    for (const char* xdg : {"", "relative/config"}) {
        SCOPED_TRACE(xdg);
        ::setenv("XDG_CONFIG_HOME", xdg, 1);
        EXPECT_EQ(settingsFilePath((bin / "ombry").string()), (config / "ombry.INI").string());
    }
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsFilePath((bin / "ombry").string()), (config / "ombry.INI").string());
}

TEST_F(SettingsFilePath, ACopyBesideTheProgramIsUsedInstead)
{
    const auto bin = m_root / "bin";
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before the path is looked up.
    std::ofstream(bin / "ombry.INI") << "[Congregation]\r\nNumber=2\r\n";
    EXPECT_EQ(settingsFilePath((bin / "ombry").string()), (bin / "ombry.INI").string());
}

TEST(SettingsFolder, IsCreatedForAWriter)
{
    const auto root =
        std::filesystem::temp_directory_path() / ("ombry-settings-folder-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, so the first call really
    // has to create the folders.
    std::filesystem::remove_all(root);
    // The argument is the path of the file. Its missing parent folders are created at both levels,
    // and a second call with the folders in place succeeds too.
    EXPECT_TRUE(createSettingsFolder((root / "config" / "ombry" / "ombry.INI").string()));
    EXPECT_TRUE(std::filesystem::is_directory(root / "config" / "ombry"));
    EXPECT_TRUE(createSettingsFolder((root / "config" / "ombry" / "ombry.INI").string())); // already there
    std::filesystem::remove_all(root);
}

} // namespace
