/*
 * Translates between the text values of a Profile and the typed general settings and report fonts.
 * Reading replaces missing or out-of-range values with usable ones, and writing uses the same
 * sections and keys, so the two sides must change together. Fonts make a round trip: LoadFonts
 * fills them and marks where defaults had to step in, and SaveFonts reads the profile again and
 * writes the differences plus everything the mark covers. Only the Profile in memory changes here;
 * putting it on disk is left to its owner.
 */
#include "store/Settings.h"

#include "store/Profile.h"
#include "store/StringTable.h"

namespace {

// Sections and keys of the general settings; most are texts of the build.
const char* const kCongSection = "Congregation";
const char* const kCongKey = "Number";
const char* const kTimeChangeSection = "Meeting Time Change";
const char* const kServiceYearKey = "Service Year";
const char* const kAutoCapSection = "AutoCap";
// These numbers are string ids to pass through LoadString, not key texts. kDefaultTitle is the odd
// one among them: its text is a value, not a key.
constexpr int kDayFirstKey = 1034, kReadersKey = 1042, kHospitalityKey = 1192, kLeftMarginKey = 1273;
constexpr int kTitleKey = 1121, kDefaultTitle = 1122, kShowReaderKey = 1143, kNoTalkNumbersKey = 1171,
              kNoOutgoingKey = 1195, kBarKey = 1132, kPrintDateKey = 1176, kTopMarginKey = 1183;

constexpr int kMaxMargin = 99;
constexpr int kMaxBarStyle = 4;

// The reader and the writer both get the section name here, so the dialing flag is stored where it
// is looked up.
std::string callSection()
{
    return FormatString(str::kCallFormat, "OK");
}

std::string barColorKey()
{
    // The colour shares its section with the bar style, and the added "*" keeps the two keys
    // apart.
    return LoadString(kBarKey) + "*";
}

std::uint8_t readFlag(const Profile& p, const std::string& section, const std::string& key, int def)
{
    return p.getInt(section, key, def) != 0 ? 1 : 0;
}

// A stored value outside its range reads as the default.
std::uint8_t readRange(const Profile& p, const std::string& section, int key, int def, int max)
{
    // The range is checked before the cast, because 300 narrowed to a byte would become 44 and
    // pass as a margin. With max 99 and default 20, both 300 and -1 give 20. max must itself fit
    // in a byte.
    const int v = p.getInt(section, LoadString(key), def);
    return static_cast<std::uint8_t>(v >= 0 && v <= max ? v : def);
}

} // namespace

GeneralSettings ReadSettings(const Profile& p)
{
    GeneralSettings s;
    s.localCongregation = p.getInt(kCongSection, kCongKey, 0);
    s.serviceYear = p.getInt(kTimeChangeSection, kServiceYearKey, 0) != 0;
    const std::string& local = LoadString(str::kCongregation);
    s.dayFirst = readFlag(p, local, LoadString(kDayFirstKey), 0);
    s.readers = readFlag(p, local, LoadString(kReadersKey), 0);
    s.hospitality = readFlag(p, local, LoadString(kHospitalityKey), 0);
    s.leftMargin = readRange(p, local, kLeftMarginKey, 20, kMaxMargin);
    const std::string& program = LoadString(str::kProgramFormat);
    // The default text stands in only for a missing key, so a title stored as empty stays empty.
    s.title = p.getString(program, LoadString(kTitleKey), LoadString(kDefaultTitle));
    s.showReader = readFlag(p, program, LoadString(kShowReaderKey), 0);
    s.noTalkNumbers = readFlag(p, program, LoadString(kNoTalkNumbersKey), 0);
    s.noOutgoing = readFlag(p, program, LoadString(kNoOutgoingKey), 0);
    s.barStyle = readRange(p, program, kBarKey, 0, kMaxBarStyle);
    s.barColor = p.getInt(program, barColorKey(), 12632256);
    s.printDate = readFlag(p, program, LoadString(kPrintDateKey), 0);
    s.topMargin = readRange(p, program, kTopMarginKey, 50, kMaxMargin);
    // The stored dialing permission is read but not used: dialing starts off after every start.
    s.dialing = readFlag(p, callSection(), LoadString(str::kAllow), 1) & 0;
    s.autoCap = readFlag(p, kAutoCapSection, LoadString(str::kAllow), 1);
    return s;
}

void WriteSettings(Profile& p, const GeneralSettings& s)
{
    p.setInt(kTimeChangeSection, kServiceYearKey, s.serviceYear ? 1 : 0);
    const std::string& local = LoadString(str::kCongregation);
    p.setInt(local, LoadString(kDayFirstKey), s.dayFirst);
    p.setInt(local, LoadString(kReadersKey), s.readers);
    p.setInt(local, LoadString(kHospitalityKey), s.hospitality);
    p.setInt(local, LoadString(kLeftMarginKey), s.leftMargin);
    const std::string& program = LoadString(str::kProgramFormat);
    p.setString(program, LoadString(kTitleKey), s.title);
    p.setInt(program, LoadString(kShowReaderKey), s.showReader);
    p.setInt(program, LoadString(kNoTalkNumbersKey), s.noTalkNumbers);
    p.setInt(program, LoadString(kNoOutgoingKey), s.noOutgoing);
    p.setInt(program, LoadString(kBarKey), s.barStyle);
    p.setInt(program, barColorKey(), s.barColor);
    p.setInt(program, LoadString(kPrintDateKey), s.printDate);
    p.setInt(program, LoadString(kTopMarginKey), s.topMargin);
    // ReadSettings leaves this field 0, so reading and then writing stores 0 even over a stored 1,
    // unless the field was set in between.
    p.setInt(callSection(), LoadString(str::kAllow), s.dialing);
    p.setInt(kAutoCapSection, LoadString(str::kAllow), s.autoCap);
}

void WriteLocalCongregation(Profile& p, int id)
{
    p.setInt(kCongSection, kCongKey, id);
}

namespace {

constexpr int kHeightKey = 1102, kWeightKey = 1103, kItalicKey = 1104, kUnderlineKey = 1105, kPitchKey = 1106,
              kFaceKey = 1107;
const char* const kCharsetKey = "CharSet";
const char* const kRgbKey = "RGB";
// Used when a section has a height but no face key; a font without a height takes its face from
// kFontDefaults instead.
const char* const kStoredFaceDefault = "System";
constexpr int kTimes = 1110, kArial = 1109;
// Heights beyond this read as not stored: no report uses such a font, and later scaling stays in range.
constexpr int kMaxFontHeight = 4096;
constexpr int kMaxWeight = 1000;

struct FontDefault
{
    // section and face are string ids; the other members are used as they stand.
    int section, height, weight;
    std::uint8_t italic, pitchAndFamily;
    int face;
};

// clang-format off
constexpr FontDefault kFontDefaults[8] = {
    {1098, -16, 400, 0, 18, kTimes},  // text
    {1099, -27, 700, 0, 22, kArial},  // title
    {1123, -19, 700, 0, 12, kTimes},  // date
    {1124, -16, 700, 1, 12, kArial},  // talk
    {1100, -13, 400, 1, 22, kArial},  // legend
    {1101, -16, 700, 0, 18, kTimes},  // speaker
    {1172, -13, 400, 0, 34, kArial},  // small
    {0,    -13, 400, 0, 18, kTimes},  // fixed, never stored
};
// clang-format on

ReportFont defaultFont(int index, int charset)
{
    // index must be 0 to 7. Underline and colour are not in the table and keep the zeros of a new
    // ReportFont.
    const FontDefault& d = kFontDefaults[index];
    ReportFont f;
    f.section = d.section;
    f.height = d.height;
    f.weight = d.weight;
    f.italic = d.italic;
    f.pitchAndFamily = d.pitchAndFamily;
    f.face = LoadString(d.face);
    f.charset = charset;
    return f;
}

// A face name is a zero-terminated 32-byte field. Read and written the same way, so that what is
// written reads back unchanged: cut at the field, without control characters (which a name never
// holds and the file's reader would trim) and without the blanks around it.
std::string faceName(const std::string& text)
{
    std::string face;
    // Without a zero byte find gives npos and substr keeps the whole text. The length is cut
    // before control characters are dropped, so these count towards the 31 bytes.
    for (const char c : text.substr(0, text.find('\0')).substr(0, kMaxFaceName)) {
        // Where char is signed, bytes from 0x80 up are negative and would fail the test below,
        // losing accented letters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F)
            face += c;
    }
    const std::size_t first = face.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // For " Arial " the first letter is at 1 and the last at 5, which gives a length of 5.
    return face.substr(first, face.find_last_not_of(' ') - first + 1);
}

// The font as its section holds it, without defaults: height 0 when it is not stored.
ReportFont storedFont(const Profile& p, int index, int charset)
{
    ReportFont f;
    f.section = kFontDefaults[index].section;
    const std::string& sec = LoadString(f.section);
    f.height = p.getInt(sec, LoadString(kHeightKey), 0);
    // -4096 is kept and -4097 becomes 0, the sign for "not stored". The other keys are then not
    // read at all, so a font comes either from its section or from the defaults, never from a mix.
    if (f.height < -kMaxFontHeight || f.height > kMaxFontHeight)
        f.height = 0;
    if (f.height == 0)
        return f;
    const int weight = p.getInt(sec, LoadString(kWeightKey), 0);
    f.weight = weight >= 0 && weight <= kMaxWeight ? weight : 0;
    f.italic = p.getInt(sec, LoadString(kItalicKey), 0) != 0 ? 1 : 0;
    f.underline = p.getInt(sec, LoadString(kUnderlineKey), 0) != 0 ? 1 : 0;
    f.pitchAndFamily = static_cast<std::uint8_t>(p.getInt(sec, LoadString(kPitchKey), 0) & 0xFF);
    f.face = faceName(p.getString(sec, LoadString(kFaceKey), kStoredFaceDefault));
    // A missing key gives the language's character set, so SaveFonts must pass the same charset as
    // LoadFonts for its comparison to hold.
    f.charset = p.getInt(sec, kCharsetKey, charset) & 0xFF; // a byte of the font description
    f.rgb = p.getInt(sec, kRgbKey, 0);
    return f;
}

void setMark(ReportFonts& fonts, int index)
{
    // The first caller wins. Loops run upwards, so if fonts 2 and 5 both lack a height, the mark
    // stays at 2 and covers 5 as well.
    if (!fonts.writeAll) {
        fonts.writeAll = true;
        fonts.writeAllFrom = index;
    }
}

bool sameAscii(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        // Only a is folded, so b must be given in lower case.
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i])
            return false;
    }
    // Both texts must end together; otherwise "ro" or "roman" would match "rom".
    return i == a.size() && !b[i];
}

} // namespace

int LanguageCharset(const std::string& code)
{
    if (sameAscii(code, "rus"))
        return 204;
    if (sameAscii(code, "g") || sameAscii(code, "greek"))
        return 161;
    for (const char* eastern : {"polish", "hrvatski", "cze", "rom"})
        if (sameAscii(code, eastern))
            return 238;
    if (sameAscii(code, "turkish"))
        return 162;
    return 0;
}

void LoadFonts(const Profile& p, bool useDefaults, const std::string& languageCode, ReportFonts& out)
{
    // Clears the mark of an earlier load, which would otherwise make SaveFonts write more than
    // this load calls for.
    out.writeAll = false;
    out.writeAllFrom = 0;
    const int charset = LanguageCharset(languageCode);
    for (int i = 0; i < kStoredFonts; ++i) {
        // An empty ReportFont has height 0, so useDefaults takes the same path as a missing font.
        // The mark then lands on font 0 and the next SaveFonts writes all seven.
        ReportFont f = useDefaults ? ReportFont{} : storedFont(p, i, charset);
        if (f.height == 0) {
            f = defaultFont(i, charset);
            setMark(out, i);
        }
        out.fonts[i] = f;
    }
    // Built even though it is never stored, since SaveFonts takes the language's character set
    // from it.
    out.fonts[kFixedFont] = defaultFont(kFixedFont, charset);
}

void SaveFonts(Profile& p, ReportFonts& fonts)
{
    // The fixed font carries the language's default character set.
    const int charset = fonts.fonts[kFixedFont].charset;
    for (int i = 0; i < kStoredFonts; ++i) {
        const ReportFont& f = fonts.fonts[i];
        const ReportFont stored = storedFont(p, i, charset);
        // Must come before the mark is tested below, so that a font missing from the profile is
        // itself written in full.
        if (stored.height == 0)
            setMark(fonts, i);
        const bool all = fonts.writeAll && i >= fonts.writeAllFrom;
        const std::string& sec = LoadString(kFontDefaults[i].section);
        if (all || f.height != stored.height)
            p.setInt(sec, LoadString(kHeightKey), f.height);
        // A section with height 0 reads back as not stored, so its other keys would have no
        // effect.
        if (f.height == 0)
            continue;
        const auto put = [&](const std::string& key, int mine, int theirs) {
            if (all || mine != theirs)
                p.setInt(sec, key, mine);
        };
        put(LoadString(kWeightKey), f.weight, stored.weight);
        // The stored flag is already 0 or 1; reducing this one too keeps a value such as 255 from
        // counting as a change against 1.
        put(LoadString(kItalicKey), f.italic != 0, stored.italic);
        put(LoadString(kUnderlineKey), f.underline != 0, stored.underline);
        put(LoadString(kPitchKey), f.pitchAndFamily, stored.pitchAndFamily);
        // The stored name went through the same cleaning. Comparing the raw name would report a
        // change on every save for one longer than 31 bytes.
        const std::string face = faceName(f.face);
        if (all || face != stored.face)
            p.setString(sec, LoadString(kFaceKey), face);
        put(kCharsetKey, f.charset & 0xFF, stored.charset);
        put(kRgbKey, f.rgb, stored.rgb);
    }
}
