#pragma once
// The settings file in the Windows profile format: [section] lines followed by key=value lines.
// Reads and rewrites it over bytes, keeping every line it does not change exactly as it was
// (unknown sections and keys, comments, blank lines). Qt-free; never shows a message.
#include "platform/Files.h"
#include "store/DataFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A settings file larger than this is read only up to this size: no real settings file
// comes near it, and it bounds the work and memory of a hostile one.
constexpr std::uint64_t kMaxSettingsBytes = 1024 * 1024;
// The framework reads a value into a 4096-byte buffer, so at most 4095 bytes of a value are used.
constexpr std::size_t kMaxProfileValue = 4095;

class Profile
{
  public:
    // Lines end with CRLF, LF or CR. The bytes are Windows-1252 and kept as they are.
    static Profile parse(const std::string& bytes);
    // Every line followed by CRLF.
    std::string serialize() const;

    // Section and key names match without regard to ASCII case and surrounding blanks.
    bool hasKey(const std::string& section, const std::string& key) const;
    // The value with surrounding blanks removed, cut at a zero byte and at kMaxProfileValue
    // bytes; `def` when the key is missing.
    std::string getString(const std::string& section, const std::string& key, const std::string& def) const;
    // The value read as an integer the way the Windows profile functions do: `def` when the key
    // is missing or its value empty; an optional sign, then decimal digits or "0x" and hex digits
    // up to the first other character (none: 0); wraps around like a 32-bit value.
    int getInt(const std::string& section, const std::string& key, int def) const;

    // Replaces the value of an existing key in place; a new key goes after the last key of its
    // section, a new section at the end of the file. Text from a line break or zero byte on is
    // dropped, so a value can never add lines to the file.
    void setString(const std::string& section, const std::string& key, const std::string& value);
    void setInt(const std::string& section, const std::string& key, int value);

  private:
    struct Line
    {
        std::string raw;        // the line as read, without its line break
        std::size_t equals = 0; // position of the first '=' in a key line
    };
    struct Section
    {
        std::vector<Line> lines; // the header line first (none for the lines before any section)
        std::unordered_map<std::string, std::size_t> keys; // folded key -> its first line
        std::size_t lastKey = 0;                           // last key line, or the header
    };

    static std::string_view valueOf(const Line& line);
    void addLine(std::string raw);
    const Line* findKey(const std::string& section, const std::string& key) const;
    Section& sectionFor(const std::string& name);

    std::vector<Section> m_sections;
    std::unordered_map<std::string, std::size_t> m_index; // folded section name -> first section
};

// The settings file in its folder. The file is written only through save(), which replaces it
// whole or leaves the old file as it was, and only when a value changed since it was read or saved.
class SettingsFile
{
  public:
    SettingsFile(Files& files, std::string name);

    // Reads the file: a missing file gives an empty profile. False when the file exists but
    // cannot be read; save() then refuses to replace it.
    bool load();
    Profile& profile() { return m_profile; }
    const Profile& profile() const { return m_profile; }
    WriteResult save();
    // False when the file exists but could not be read whole: save() refuses to replace it.
    bool readable() const { return !m_unreadable; }
    // The full path, for messages.
    std::string path() { return m_files.fullPath(m_name); }
    // The folder's files and the file's name there, for a backup that copies the file whole.
    Files& files() { return m_files; }
    const std::string& name() const { return m_name; }

  private:
    Files& m_files;
    std::string m_name;
    Profile m_profile;
    std::string m_saved; // the profile as the file holds it
    bool m_unreadable = false;
};

// The settings file of the program `programPath` (absolute): its name with the extension replaced
// by ".INI" (appended when it has none), in $XDG_CONFIG_HOME/ombry (by default ~/.config/ombry), so
// that it outlives the program's folder; a file of that name that exists beside the program (a
// portable copy) is used instead. Creates nothing.
std::string settingsFilePath(const std::string& programPath);
// Creates the folder of the settings file `settingsPath` when it is missing, for a writer that may
// save it; false when it cannot (the save then fails and says so).
bool createSettingsFolder(const std::string& settingsPath);
