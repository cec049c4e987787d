#include "store/Profile.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace {

// The profile functions take at most 29 characters of a value as a number.
constexpr std::size_t kMaxNumberText = 29;

bool isBlankChar(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view trimLeft(std::string_view s)
{
    while (!s.empty() && isBlankChar(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view trimRight(std::string_view s)
{
    while (!s.empty() && isBlankChar(s.back()))
        s.remove_suffix(1);
    return s;
}

// Names match trimmed and with ASCII case folded; other bytes compare as they are.
std::string fold(std::string_view s)
{
    s = trimRight(trimLeft(s));
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Text up to the first line break or zero byte: what can stand on one line of the file.
std::string oneLine(const std::string& s)
{
    return s.substr(0, s.find_first_of(std::string_view("\r\n\0", 3)));
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int parseProfileInt(std::string_view v)
{
    v = trimLeft(v.substr(0, kMaxNumberText));
    std::size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-'))
        negative = v[i++] == '-';
    std::uint32_t base = 10;
    if (i + 1 < v.size() && v[i] == '0' && (v[i + 1] == 'x' || v[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    std::uint32_t result = 0; // unsigned: overflow wraps like the 32-bit original
    for (; i < v.size(); ++i) {
        const int d = digitValue(v[i]);
        if (d < 0 || static_cast<std::uint32_t>(d) >= base)
            break;
        result = result * base + static_cast<std::uint32_t>(d);
    }
    return static_cast<int>(negative ? 0u - result : result);
}

} // namespace

std::string_view Profile::valueOf(const Line& line)
{
    std::string_view v = std::string_view(line.raw).substr(line.equals + 1);
    v = v.substr(0, v.find('\0')); // the value is a zero-terminated text to its readers
    return trimRight(trimLeft(v).substr(0, kMaxProfileValue));
}

Profile Profile::parse(const std::string& bytes)
{
    Profile p;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        p.addLine(bytes.substr(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        p.addLine(bytes.substr(start));
    return p;
}

void Profile::addLine(std::string raw)
{
    const std::string_view t = trimLeft(raw);
    if (!t.empty() && t.front() == '[') {
        const std::size_t close = t.rfind(']');
        if (close != std::string_view::npos) {
            m_index.emplace(fold(t.substr(1, close - 1)), m_sections.size()); // the first one wins
            m_sections.emplace_back();
            m_sections.back().lines.push_back({std::move(raw), 0});
            return;
        }
    }
    if (m_sections.empty())
        m_sections.emplace_back(); // lines before any section: kept, never looked up
    Section& s = m_sections.back();
    const std::size_t equals = raw.find('=');
    if (!t.empty() && t.front() != ';' && equals != std::string::npos) {
        std::string key = fold(std::string_view(raw).substr(0, equals));
        if (!key.empty()) {
            s.keys.emplace(std::move(key), s.lines.size());
            s.lastKey = s.lines.size();
            s.lines.push_back({std::move(raw), equals});
            return;
        }
    }
    s.lines.push_back({std::move(raw), 0});
}

std::string Profile::serialize() const
{
    std::size_t total = 0;
    for (const Section& s : m_sections)
        for (const Line& l : s.lines)
            total += l.raw.size() + 2;
    std::string out;
    out.reserve(total);
    for (const Section& s : m_sections)
        for (const Line& l : s.lines) {
            out += l.raw;
            out += "\r\n";
        }
    return out;
}

const Profile::Line* Profile::findKey(const std::string& section, const std::string& key) const
{
    const auto sec = m_index.find(fold(section));
    if (sec == m_index.end())
        return nullptr;
    const Section& s = m_sections[sec->second];
    const auto it = s.keys.find(fold(key));
    return it == s.keys.end() ? nullptr : &s.lines[it->second];
}

bool Profile::hasKey(const std::string& section, const std::string& key) const
{
    return findKey(section, key) != nullptr;
}

std::string Profile::getString(const std::string& section, const std::string& key,
                               const std::string& def) const
{
    const Line* line = findKey(section, key);
    return line ? std::string(valueOf(*line)) : def;
}

int Profile::getInt(const std::string& section, const std::string& key, int def) const
{
    const Line* line = findKey(section, key);
    if (!line)
        return def;
    const std::string_view v = valueOf(*line);
    return v.empty() ? def : parseProfileInt(v);
}

Profile::Section& Profile::sectionFor(const std::string& name)
{
    const std::string header = oneLine(name);
    const auto [it, added] = m_index.emplace(fold(header), m_sections.size());
    if (added) {
        m_sections.emplace_back();
        m_sections.back().lines.push_back({"[" + header + "]", 0});
    }
    return m_sections[it->second];
}

void Profile::setString(const std::string& section, const std::string& key, const std::string& value)
{
    std::string name = oneLine(key);
    name = name.substr(0, name.find('='));
    const std::string folded = fold(name);
    // A name the reader would not take for a key is not written at all.
    if (folded.empty() || folded.front() == ';' || folded.front() == '[')
        return;
    const std::string text = oneLine(value);
    Section& s = sectionFor(section);
    const auto it = s.keys.find(folded);
    if (it != s.keys.end()) {
        Line& line = s.lines[it->second];
        line.raw = line.raw.substr(0, line.equals + 1) + text; // the key keeps its spelling
        return;
    }
    // After the last key: no key line moves, so the index stays valid.
    const std::size_t at = s.lastKey + 1;
    s.lines.insert(s.lines.begin() + static_cast<std::ptrdiff_t>(at), Line{name + "=" + text, name.size()});
    s.keys.emplace(folded, at);
    s.lastKey = at;
}

void Profile::setInt(const std::string& section, const std::string& key, int value)
{
    setString(section, key, std::to_string(value));
}

SettingsFile::SettingsFile(Files& files, std::string name) : m_files(files), m_name(std::move(name)) {}

bool SettingsFile::load()
{
    m_profile = Profile();
    m_saved.clear();
    m_unreadable = false;
    // A save cut short by a crash leaves its temporary file beside the file; only this file's go.
    const std::string ours = "." + m_name + ".";
    for (const std::string& name : m_files.list())
        if (isTempFileName(name) && name.compare(0, ours.size(), ours) == 0)
            m_files.remove(name);
    if (!m_files.exists(m_name))
        return true;
    std::optional<std::string> bytes = m_files.read(m_name, kMaxSettingsBytes);
    if (!bytes) {
        m_unreadable = true;
        return false;
    }
    // A file cut at the size limit loses its last, partial line rather than keep half of it, and is
    // never written back: that would drop everything past the limit.
    if (m_files.size(m_name) > kMaxSettingsBytes) {
        const std::size_t lastBreak = bytes->find_last_of("\r\n");
        bytes->resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
        m_unreadable = true;
    }
    m_profile = Profile::parse(*bytes);
    m_saved = m_profile.serialize();
    return true;
}

WriteResult SettingsFile::save()
{
    std::string bytes = m_profile.serialize();
    if (bytes == m_saved)
        return {true, {}};
    // Never replace a file whose contents could not be read: that would lose all of them.
    if (m_unreadable)
        return {false, "unreadable"};
    WriteResult result = saveWhole(m_files, m_name, bytes);
    if (result)
        m_saved = std::move(bytes);
    return result;
}

namespace {

// $XDG_CONFIG_HOME when it is an absolute path (a relative one is to be ignored), else ~/.config.
std::filesystem::path configHome()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0])
        return std::filesystem::path(home) / ".config";
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && user->pw_dir[0])
        return std::filesystem::path(user->pw_dir) / ".config";
    return {};
}

} // namespace

std::string settingsFilePath(const std::string& programPath)
{
    namespace fs = std::filesystem;
    const fs::path program(programPath);
    fs::path name = program.filename();
    name.replace_extension(".INI");
    const fs::path portable = program.parent_path() / name;
    std::error_code ec;
    if (fs::exists(portable, ec))
        return portable.string();
    const fs::path config = configHome();
    // Without any home there is no better place than the portable one.
    return config.empty() ? portable.string() : (config / "ombry" / name).string();
}

bool createSettingsFolder(const std::string& settingsPath)
{
    const std::filesystem::path folder = std::filesystem::path(settingsPath).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}
