#pragma once
// The program's preferences in the settings file: the general settings of the document and the
// seven report fonts, with their sections, keys and defaults. Qt-free; never shows a message.
#include <cstdint>
#include <string>

class Profile;

struct GeneralSettings
{
    int localCongregation = 0; // "Congregation"/"Number"; 0 = none
    bool serviceYear = false;  // "Meeting Time Change"/"Service Year"
    std::uint8_t dayFirst = 0, readers = 0, hospitality = 0, leftMargin = 20;
    std::string title; // ReadSettings gives it its default text
    std::uint8_t showReader = 0, noTalkNumbers = 0, noOutgoing = 0, barStyle = 0;
    int barColor = 12632256; // RGB(192, 192, 192)
    std::uint8_t printDate = 0, topMargin = 50;
    std::uint8_t dialing = 0; // read, but always off after reading; written back as it is
    std::uint8_t autoCap = 1;
    bool operator==(const GeneralSettings&) const = default;
};

// Every general setting with its default. Flags read as 0 or 1 (any nonzero value is 1); a margin
// outside 0..99 or a bar style outside 0..4 reads as its default. Dialing is always 0.
GeneralSettings ReadSettings(const Profile& profile);
// Every general setting except the local congregation.
void WriteSettings(Profile& profile, const GeneralSettings& s);
void WriteLocalCongregation(Profile& profile, int id);

constexpr int kStoredFonts = 7;
constexpr int kFixedFont = 7;    // never stored
constexpr int kMaxFaceName = 31; // a face name holds at most 31 bytes

// A logical font description in screen pixels.
struct ReportFont
{
    int section = 0; // string id of its section; 0 for the fixed font
    int height = 0, weight = 0;
    std::uint8_t italic = 0, underline = 0, pitchAndFamily = 0;
    std::string face;
    int charset = 0;
    int rgb = 0;
    bool operator==(const ReportFont&) const = default;
};

// Fonts 0..6 are the stored ones: text, title, date, talk, legend, speaker, small; 7 is fixed.
struct ReportFonts
{
    ReportFont fonts[8];
    // The write-all mark: SaveFonts writes every key of the fonts it covers, from font
    // writeAllFrom on (set alone, it covers them all).
    bool writeAll = false;
    int writeAllFrom = 0;
};

// The character set of the fonts by default for the language code.
int LanguageCharset(const std::string& languageCode);
// Reads the seven fonts; a font without a stored height, or every font with useDefaults, gets its
// defaults and sets the write-all mark from that font on. Then builds the fixed font.
void LoadFonts(const Profile& profile, bool useDefaults, const std::string& languageCode, ReportFonts& out);
// Writes each key that differs from what the file holds, or every key of the fonts the write-all
// mark covers; a font section without a height sets the mark from that font on.
void SaveFonts(Profile& profile, ReportFonts& fonts);
