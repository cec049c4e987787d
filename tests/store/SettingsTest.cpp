/*
 * Checks how general settings and report fonts are read from a profile's text and written back to
 * it. Most tests assemble that text from small section and key helpers, parse it into a Profile,
 * and pass it to ReadSettings or LoadFonts. The writing tests then call WriteSettings or SaveFonts
 * on the same Profile and either look up its keys or serialize and parse it again for a second
 * read. For fonts, the ReportFonts filled by LoadFonts must be the one handed to SaveFonts,
 * because it carries the mark that decides which fonts are written whole.
 */
#include "store/Settings.h"

#include "store/Profile.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The section and key names of the settings file, as its bytes hold them (Windows-1252).
const std::string& S(int id)
{
    // Static, so the returned references stay valid between calls. A test that needs another id
    // must add it here first: at() throws for an id that is not in the map.
    static const std::map<int, std::string> kNames{
        {1034, "Yon l\xF2t F\xF2ma Dat"},
        {1042, "Mete Lekt\xE8"},
        {1057, "Kongregasyon"},
        {1098, "Polis"},
        {1099, "Polis Tit"},
        {1100, "Polis Lejann"},
        {1102, "Wot\xE8"},
        {1103, "Pwa"},
        {1104, "Italic"},
        {1105, "Underline"},
        {1106, "PitchAndFamily"},
        {1107, "FaceName"},
        {1109, "Arial"},
        {1120, "F\xF2ma Program la"},
        {1122, "Pwogram Diskou Piblik"},
        {1124, "Polis Diskou"},
        {1132, "Bar"},
        {1183, "Maj anwo"},
        {1192, "Ospitalite"},
        {1195, "Pa mete ORTKS"},
        {1265, "P\xE8m\xE8t"},
        {1273, "Maj Gauch"},
        {1101, "Polis Orat\xE8"},
        {1123, "Polis Dat"},
        {1172, "Polis ki Piti"},
    };
    return kNames.at(id);
}

// Ends in CR LF so that pieces can be joined by plain concatenation. A key belongs to the last
// header placed before it.
std::string line(const std::string& key, const std::string& value)
{
    return key + "=" + value + "\r\n";
}

std::string header(const std::string& name)
{
    return "[" + name + "]\r\n";
}

TEST(Settings, EmptyProfileGivesTheDefaults)
{
    const GeneralSettings s = ReadSettings(Profile());
    EXPECT_EQ(s.localCongregation, 0);
    EXPECT_FALSE(s.serviceYear);
    EXPECT_EQ(s.leftMargin, 20);
    EXPECT_EQ(s.topMargin, 50);
    EXPECT_EQ(s.title, S(1122));
    EXPECT_EQ(s.barStyle, 0);
    EXPECT_EQ(s.barColor, 12632256);
    EXPECT_EQ(s.autoCap, 1);
    EXPECT_EQ(s.dialing, 0);
    // One sum checks all seven flags at once; it is zero when each is off, as long as none is
    // negative.
    EXPECT_EQ(s.dayFirst + s.readers + s.hospitality + s.showReader + s.noTalkNumbers + s.noOutgoing +
                  s.printDate,
              0);
}

// Each row stores a single key and names the one setting it should change. The limits are tried
// from both sides: a left margin of 99 is kept while 100 and -1 fall back to 20, a top margin of 0
// is kept while 356 gives 50, and bar style 4 is kept while 5 gives 0. Flags are reduced to 0 or
// 1, so 7 and -1 both read as 1. The dialing row stores 1 and still expects 0.
TEST(Settings, StoredValuesAreReadWithTheirRangeChecks)
{
    using Field = int (*)(const GeneralSettings&);
    struct Case
    {
        std::string section, key, stored;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // Returning int lets settings of different types share one expected column.
        Field field;
        int expected;
    };
    const std::string local = S(1057), program = S(1120);
    // clang-format off
    const Case cases[] = {
        {"congregation", "NUMBER", "42", [](const GeneralSettings& s) { return s.localCongregation; }, 42},
        {"Meeting Time Change", "Service Year", "1", [](const GeneralSettings& s) { return int(s.serviceYear); }, 1},
        {local, S(1034), "7", [](const GeneralSettings& s) { return int(s.dayFirst); }, 1},
        {local, S(1042), "-1", [](const GeneralSettings& s) { return int(s.readers); }, 1},
        {local, S(1192), "0", [](const GeneralSettings& s) { return int(s.hospitality); }, 0},
        {local, S(1273), "99", [](const GeneralSettings& s) { return int(s.leftMargin); }, 99},
        {local, S(1273), "100", [](const GeneralSettings& s) { return int(s.leftMargin); }, 20},
        {local, S(1273), "-1", [](const GeneralSettings& s) { return int(s.leftMargin); }, 20},
        {program, S(1183), "0", [](const GeneralSettings& s) { return int(s.topMargin); }, 0},
        {program, S(1183), "356", [](const GeneralSettings& s) { return int(s.topMargin); }, 50},
        {program, S(1132), "4", [](const GeneralSettings& s) { return int(s.barStyle); }, 4},
        {program, S(1132), "5", [](const GeneralSettings& s) { return int(s.barStyle); }, 0},
        {program, S(1132) + "*", "255", [](const GeneralSettings& s) { return s.barColor; }, 255},
        {program, S(1195), "1", [](const GeneralSettings& s) { return int(s.noOutgoing); }, 1},
        {"AutoCap", S(1265), "0", [](const GeneralSettings& s) { return int(s.autoCap); }, 0},
        {std::string("Rele OK"), S(1265), "1", [](const GeneralSettings& s) { return int(s.dialing); }, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + "=" + c.stored);
        // The profile holds nothing but this section and key, so no other stored value can
        // influence the result.
        const Profile p = Profile::parse(header(c.section) + line(c.key, c.stored));
        EXPECT_EQ(c.field(ReadSettings(p)), c.expected);
    }
}

// Every value set here differs from the default of an empty profile, so a setting lost in writing
// or reading would show up as its default.
TEST(Settings, WriteThenReadGivesTheSameSettingsButDialingStaysOff)
{
    GeneralSettings s;
    s.serviceYear = true;
    s.dayFirst = s.readers = s.hospitality = s.showReader = s.noTalkNumbers = s.noOutgoing = s.printDate = 1;
    s.leftMargin = 5;
    s.topMargin = 0;
    s.title = "Pwogram 2025";
    s.barStyle = 3;
    s.barColor = 0x123456;
    s.autoCap = 0;
    s.dialing = 1;
    s.localCongregation = 9;
    Profile p;
    WriteSettings(p, s);
    // WriteSettings leaves the local congregation out even though it was set to 9 above.
    // WriteLocalCongregation stores it separately, as the end of this test shows.
    EXPECT_FALSE(p.hasKey("Congregation", "Number"));
    EXPECT_EQ(p.getInt(std::string("Rele OK"), S(1265), -1),
              1); // written back as the document holds it

    GeneralSettings back = ReadSettings(Profile::parse(p.serialize()));
    EXPECT_EQ(back.dialing, 0);
    back.dialing = 1;
    back.localCongregation = 9;
    EXPECT_EQ(back.title, s.title);
    // Collects the numeric settings expected to survive the round trip, so a new one must be added
    // here to be covered. The title is text and is compared on its own.
    const auto fields = [](const GeneralSettings& g) {
        return std::vector<int>{g.serviceYear, g.dayFirst,      g.readers,    g.hospitality, g.leftMargin,
                                g.showReader,  g.noTalkNumbers, g.noOutgoing, g.barStyle,    g.barColor,
                                g.printDate,   g.topMargin,     g.autoCap};
    };
    EXPECT_EQ(fields(back), fields(s));

    WriteLocalCongregation(p, 17);
    EXPECT_EQ(ReadSettings(p).localCongregation, 17);
}

// A font section with every key.
std::string fontSection(int section, int height, const std::string& face, int underline = 0)
{
    return header(S(section)) + line(S(1102), std::to_string(height)) + line(S(1103), "600") +
           line(S(1104), "0") + line(S(1105), std::to_string(underline)) + line(S(1106), "34") +
           line(S(1107), face) + line("CharSet", "0") + line("RGB", "255");
}

// Position in this array is the font's index in ReportFonts::fonts, and the ids are not in numeric
// order: index 2 is 1123 and index 4 is 1100. Sorting them would pair sections with the wrong
// fonts.
const int kFontSections[kStoredFonts] = {1098, 1099, 1123, 1124, 1100, 1101, 1172};
const int kFontKeys[] = {1102, 1103, 1104, 1105, 1106, 1107};

// Tests presence only, not values. CharSet and RGB are looked up by literal name because they have
// no id in the name table.
bool hasEveryFontKey(const Profile& p, int section)
{
    for (int key : kFontKeys)
        if (!p.hasKey(S(section), S(key)))
            return false;
    return p.hasKey(S(section), "CharSet") && p.hasKey(S(section), "RGB");
}

TEST(ReportFonts, MissingTitleSectionRewritesThatAndEveryLaterFontWhole)
{
    // The text font holds only its height; the legend font leaves out a key that reads as 0.
    std::string text = header(S(1098)) + line(S(1102), "-20");
    // Starts at 2 so that section 1099, font 1, is absent. That gap is what sets the mark for
    // writing whole sections from font 1 onward.
    for (int i = 2; i < kStoredFonts; ++i) {
        std::string section = fontSection(kFontSections[i], -15, "Arial");
        if (kFontSections[i] == 1100)
            section = header(S(1100)) + line(S(1102), "-15");
        text += section;
    }
    Profile p = Profile::parse(text);
    ReportFonts fonts;
    LoadFonts(p, false, "HT", fonts);
    EXPECT_EQ(fonts.fonts[1].height, -27);
    EXPECT_EQ(fonts.fonts[1].face, S(1109));
    EXPECT_EQ(fonts.fonts[0].face, "System"); // stored height, no face: the stored default
    EXPECT_TRUE(fonts.writeAll);

    SaveFonts(p, fonts);
    EXPECT_FALSE(p.hasKey(S(1098), S(1103))); // the earlier font's unchanged keys stay unwritten
    for (int i = 1; i < kStoredFonts; ++i)
        EXPECT_TRUE(hasEveryFontKey(p, kFontSections[i])) << i;
    // The absent section now holds the default weight, so defaults are written out along with the
    // keys.
    EXPECT_EQ(p.getInt(S(1099), S(1103), 0), 700);
}

// The stored sections differ from the defaults in height, face and underline. Loading with true
// must ignore them, and saving must replace them, or the second load, made with false, would bring
// the old values back.
TEST(ReportFonts, DefaultsChosenThenSavedAreWhatTheFileHolds)
{
    std::string text;
    for (int section : kFontSections)
        text += fontSection(section, -40, "Courier New", 1);
    Profile p = Profile::parse(text);
    ReportFonts fonts;
    LoadFonts(p, true, "rus", fonts);
    SaveFonts(p, fonts);

    ReportFonts back;
    LoadFonts(Profile::parse(p.serialize()), false, "rus", back);
    EXPECT_FALSE(back.writeAll);
    // Goes one past the seven stored sections, so the font without a section of its own must also
    // come out the same after both loads.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const ReportFont& f = back.fonts[i];
        EXPECT_EQ(f.height, fonts.fonts[i].height);
        EXPECT_EQ(f.weight, fonts.fonts[i].weight);
        EXPECT_EQ(f.italic, fonts.fonts[i].italic);
        EXPECT_EQ(f.underline, 0);
        EXPECT_EQ(f.pitchAndFamily, fonts.fonts[i].pitchAndFamily);
        EXPECT_EQ(f.face, fonts.fonts[i].face);
        EXPECT_EQ(f.charset, 204);
        EXPECT_EQ(f.rgb, 0);
    }
    EXPECT_EQ(back.fonts[3].italic, 1); // the talk font is italic by default
    EXPECT_EQ(back.fonts[6].pitchAndFamily, 34);
}

TEST(ReportFonts, WithoutTheMarkOnlyChangedKeysAreWritten)
{
    std::string text;
    for (int section : kFontSections)
        text += fontSection(section, -15, "Arial");
    Profile p = Profile::parse(text);
    ReportFonts fonts;
    LoadFonts(p, false, "HT", fonts);
    ASSERT_FALSE(fonts.writeAll);
    fonts.fonts[3].weight = 400;
    SaveFonts(p, fonts);
    // Built from the same text with one key changed, font 3's weight from 600 to 400. Comparing
    // the whole serialized profile also catches any additional key that SaveFonts might write.
    const Profile expected = [&] {
        Profile e = Profile::parse(text);
        e.setInt(S(1124), S(1103), 400);
        return e;
    }();
    EXPECT_EQ(p.serialize(), expected.serialize());
}

TEST(ReportFonts, StoredValuesAreBoundedToTheFontDescription)
{
    const std::string longFace(40, 'F');
    Profile p =
        Profile::parse(header(S(1098)) + line(S(1102), "-18") + line(S(1104), "9") + line(S(1106), "300") +
                       line(S(1107), longFace) + header(S(1099)) + line(S(1102), "99999"));
    ReportFonts fonts;
    LoadFonts(p, false, "polish", fonts);
    const ReportFont& f = fonts.fonts[0];
    EXPECT_EQ(f.height, -18);
    // The section has a height but no weight key, so the weight reads as 0 rather than as a
    // default.
    EXPECT_EQ(f.weight, 0);
    EXPECT_EQ(f.italic, 1);
    // Only the low byte is kept: 300 becomes 44.
    EXPECT_EQ(f.pitchAndFamily, 300 & 0xFF);
    EXPECT_EQ(f.face, std::string(31, 'F'));
    EXPECT_EQ(f.charset, 238);
    EXPECT_EQ(fonts.fonts[1].height, -27); // an absurd height counts as not stored

    // The 31-byte limit holds in writing too, for a name set in memory that never passed through
    // LoadFonts.
    fonts.fonts[0].face = std::string(50, 'G');
    SaveFonts(p, fonts);
    EXPECT_EQ(p.getString(S(1098), S(1107), ""), std::string(31, 'G'));
}

// A face name reads as the font description's field holds it: cut at its 31 bytes, without control
// characters and surrounding blanks. Written back whole and read again it is the same name.
TEST(ReportFonts, AFaceNameReadsTheSameAfterItIsWrittenBack)
{
    struct Case
    {
        std::string stored, face;
    };
    const std::string tabs(3, '\t');
    // The cut comes before the control characters are dropped. In the second row, A, 29 blanks and
    // the vertical tab fill 31 bytes, so B is lost and trimming leaves A; dropping the tab first
    // would have let B fit. A tab inside a name vanishes without leaving a blank, and a blank that
    // follows leading control characters is trimmed as well.
    const std::vector<Case> cases{
        {"  \xDC" + std::string(59, '\v') + "autocaptt" + tabs + "\xDC\xDC\xBB", "\xDC"}, // a fuzz finding
        {"A" + std::string(29, ' ') + "\vB", "A"},
        {"Arial\x01 Black\x7F", "Arial Black"},
        {"Times\tNew Roman", "TimesNew Roman"},
        {"\f\x1B Courier", "Courier"},
        {std::string(40, 'F'), std::string(31, 'F')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        Profile p = Profile::parse(header(S(1098)) + line(S(1102), "-18") + line(S(1107), c.stored));
        ReportFonts fonts;
        LoadFonts(p, false, "HT", fonts);
        EXPECT_EQ(fonts.fonts[0].face, c.face);
        fonts.writeAll = true; // every key of every font written
        // Index of the first font to be written whole; 0 takes in the font under test.
        fonts.writeAllFrom = 0;
        SaveFonts(p, fonts);
        ReportFonts back;
        LoadFonts(Profile::parse(p.serialize()), false, "HT", back);
        EXPECT_EQ(back.fonts[0].face, c.face);
    }
}

// A face name that comes from a font dialog is written as it will be read.
TEST(ReportFonts, AChosenFaceNameIsWrittenAsItWillBeRead)
{
    Profile p;
    ReportFonts fonts;
    LoadFonts(p, true, "HT", fonts);
    fonts.fonts[0].face = "\x01 Liberation Serif\t";
    SaveFonts(p, fonts);
    // Read straight from the profile, not through LoadFonts, so that tidying done while loading
    // cannot hide a name written untidily.
    EXPECT_EQ(p.getString(S(1098), S(1107), ""), "Liberation Serif");
}

// Codes must match in full: "rus" gives 204, but "russian" falls through to 0, as do the empty
// code and "HT". Several codes may share one character set, as "G" and "greek" do.
TEST(ReportFonts, LanguageDefaultCharacterSet)
{
    struct Case
    {
        const char* code;
        int charset;
    };
    for (const Case& c : {Case{"rus", 204}, Case{"G", 161}, Case{"greek", 161}, Case{"polish", 238},
                          Case{"hrvatski", 238}, Case{"cze", 238}, Case{"rom", 238}, Case{"turkish", 162},
                          Case{"HT", 0}, Case{"", 0}, Case{"russian", 0}}) {
        EXPECT_EQ(LanguageCharset(c.code), c.charset) << c.code;
    }
}

} // namespace
