/*
 * Reads and writes talk titles as lines of number, tab and title, and brings the titles read into
 * the document's talk table. parse takes bytes already in memory, such as readFile delivers, and
 * turns each line that is not skipped into either a title or a problem. store applies the titles
 * only when ok() holds. Titles remember their slot as a plain index, so changeCount and store need
 * a table in the same order as the one given to parse.
 */
#include "exchange/TalkTitleFile.h"

#include "platform/Codec.h"
#include "store/CObDoc.h"
#include "store/NameCompare.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <cstdio>
#include <map>
#include <optional>

namespace {

using Fault = TalkTitleFile::Fault;

// One code point of strict UTF-8 at s[i] (no overlong forms, surrogates or values past U+10FFFF);
// advances i. nullopt for a broken sequence.
std::optional<char32_t> nextUtf8(const std::string& s, std::size_t& i)
{
    // The lead byte is consumed even when it is bad, and a broken sequence can leave i in its
    // middle, so a caller has to stop at the first nullopt.
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80)
        return b;
    int extra;
    char32_t cp, min;
    if (b >= 0xC2 && b <= 0xDF)
        extra = 1, cp = b & 0x1F, min = 0x80;
    else if (b >= 0xE0 && b <= 0xEF)
        extra = 2, cp = b & 0x0F, min = 0x800;
    else if (b >= 0xF0 && b <= 0xF4)
        extra = 3, cp = b & 0x07, min = 0x10000;
    else
        return std::nullopt;
    // Each further byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC, the euro
    // sign.
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    // The minimum catches overlong forms that the lead byte alone lets through: E0 80 80 decodes
    // to 0, below 0x800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return cp;
}

bool validUtf8(const std::string& s)
{
    for (std::size_t i = 0; i < s.size();)
        if (!nextUtf8(s, i))
            return false;
    return true;
}

// Tabs are the field separator; every other C0 or C1 control and DEL would end up in a record.
bool isControl(char32_t cp)
{
    return (cp < 0x20 && cp != '\t') || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
}

std::string codeText(const char* format, unsigned value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// Both converters stop at the first fault and return it with an empty text, so a line yields one
// problem at most.
struct Converted
{
    std::string text; // Windows-1252
    std::optional<TalkTitleFile::Problem> problem;
};

Converted fromUtf8(const std::string& line, int number)
{
    Converted out;
    for (std::size_t i = 0; i < line.size();) {
        // Splitting at LF and dropping a CR cannot break a multi-byte sequence, so what held for
        // the whole text holds for each line and the optional has a value.
        const char32_t cp = *nextUtf8(line, i); // the whole file was checked
        const int byte = cp1252ByteOf(cp);
        if (byte < 0)
            return {{}, TalkTitleFile::Problem{number, Fault::NotStorable, codeText("U+%04X", cp)}};
        if (isControl(cp))
            return {{}, TalkTitleFile::Problem{number, Fault::Control, {}}};
        out.text += static_cast<char>(byte);
    }
    return out;
}

Converted fromCp1252(const std::string& line, int number)
{
    for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t cp = cp1252CodePoint(byte);
        // Has to come before isControl, which matches the same range but would report the byte
        // without its value. A defined byte such as 0x80 decodes to U+20AC and passes.
        if (cp >= 0x80 && cp < 0xA0) // one of the five bytes Windows-1252 leaves undefined
            return {{}, TalkTitleFile::Problem{number, Fault::NotStorable, codeText("0x%02X", byte)}};
        if (isControl(cp))
            return {{}, TalkTitleFile::Problem{number, Fault::Control, {}}};
    }
    return {line, std::nullopt};
}

// Empty lines inside the text are kept so that line numbers match the file, while a final line
// break adds no extra line: "a\n\nb\n" gives three lines. A CR is dropped only at a line's end.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// parse asks this before decoding, so a comment line may hold characters that could not be stored.
bool skipped(const std::string& line)
{
    const auto first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == '#';
}

// Number text key -> the first slot that carries it.
std::map<std::string, int> slotsByNumber(const std::vector<TalkRecord>& talks)
{
    std::map<std::string, int> slots;
    for (int slot = 0; slot < static_cast<int>(talks.size()) && slot < kTalkCount; ++slot) {
        const std::string number = trimBlanks(getText(talks[slot].number));
        // emplace keeps the entry already there, so of two slots with the same key the lower one
        // wins. parse must build its lookup key with nameKey as well.
        if (!number.empty())
            slots.emplace(nameKey(number), slot);
    }
    return slots;
}

// A tab left in a stored text would read back as a separator and a line break would split the line
// in two, so write blanks them out.
std::string cleaned(std::string text)
{
    for (char& c : text)
        if (isControl(cp1252CodePoint(static_cast<unsigned char>(c))) || c == '\t')
            c = ' ';
    return text;
}

} // namespace

TalkTitleFile TalkTitleFile::parse(const std::string& bytes, const std::vector<TalkRecord>& talks)
{
    TalkTitleFile file;
    if (bytes.size() > kMaxBytes) {
        file.m_problems.push_back({0, Fault::TooLarge, {}});
        return file;
    }
    std::string text = bytes;
    // The encoding is decided once for the whole file: a single broken sequence makes every line
    // read as Windows-1252.
    file.m_utf8 = validUtf8(text);
    // The byte order mark would otherwise stick to the first line and hide its number or its '#'.
    if (file.m_utf8 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    const std::vector<std::string> lines = splitLines(text);
    if (static_cast<int>(lines.size()) > kMaxLines) {
        file.m_problems.push_back({0, Fault::TooManyLines, {}});
        return file;
    }
    const auto slots = slotsByNumber(talks);
    std::map<int, int> seen; // slot -> line
    for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
        if (skipped(lines[n - 1]))
            continue;
        // A faulty line is noted and the loop goes on, so one pass collects the problems of all
        // lines.
        Converted line = file.m_utf8 ? fromUtf8(lines[n - 1], n) : fromCp1252(lines[n - 1], n);
        if (line.problem) {
            file.m_problems.push_back(*line.problem);
            continue;
        }
        const auto tab = line.text.find('\t');
        if (tab == std::string::npos) {
            file.m_problems.push_back({n, Fault::NoTab, {}});
            continue;
        }
        const std::string number = trimBlanks(line.text.substr(0, tab));
        std::string title = trimBlanks(line.text.substr(tab + 1));
        // The order of the tests matters: a slot is marked as seen only once the title has passed
        // the others, so a line refused for an empty title does not make a later good line a
        // repeat.
        const auto slot = slots.find(nameKey(number));
        if (slot == slots.end())
            file.m_problems.push_back({n, Fault::UnknownNumber, number});
        else if (title.find('\t') != std::string::npos)
            file.m_problems.push_back({n, Fault::Control, {}});
        else if (title.empty())
            file.m_problems.push_back({n, Fault::EmptyTitle, {}});
        else if (!seen.emplace(slot->second, n).second)
            file.m_problems.push_back({n, Fault::Repeated, number});
        else {
            // The text is Windows-1252 by now, one byte per character, so the cut cannot split
            // one. It may end on a blank, hence the second trim. A cut title is still accepted,
            // only flagged for cutCount.
            const bool cut = title.size() > static_cast<std::size_t>(kTitleLength);
            if (cut)
                title = trimBlanks(title.substr(0, kTitleLength));
            file.m_titles.push_back({n, slot->second, std::move(title), cut});
        }
    }
    if (file.m_titles.empty() && file.m_problems.empty())
        file.m_problems.push_back({0, Fault::NoLines, {}});
    return file;
}

std::string TalkTitleFile::write(const std::vector<TalkRecord>& talks)
{
    std::string out;
    for (int slot = 0; slot < static_cast<int>(talks.size()) && slot < kTalkCount; ++slot) {
        const std::string number = trimBlanks(cleaned(getText(talks[slot].number)));
        const std::string title = trimBlanks(cleaned(getText(talks[slot].title)));
        // A slot without a number or a title gets no line, since parse would refuse it.
        if (!number.empty() && !title.empty())
            out += cp1252ToUtf8(number) + "\t" + cp1252ToUtf8(title) + "\n";
    }
    return out;
}

bool TalkTitleFile::readFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // One byte more than allowed: a file that is too large fills the buffer past kMaxBytes, and
    // parse then reports it without the rest being read.
    std::string buffer(kMaxBytes + 1, '\0');
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
    // The error state has to be fetched before fclose ends the stream; a short read alone is just
    // the end of the file.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return false;
    buffer.resize(got);
    bytes = std::move(buffer);
    return true;
}

int TalkTitleFile::cutCount() const
{
    int count = 0;
    for (const Title& t : m_titles)
        count += t.cut;
    return count;
}

int TalkTitleFile::changeCount(const std::vector<TalkRecord>& talks) const
{
    int count = 0;
    // The slot test comes first and guards the index, so a title beyond the end of a shorter table
    // counts as no change.
    for (const Title& t : m_titles)
        count += t.slot < static_cast<int>(talks.size()) && getText(talks[t.slot].title) != t.title;
    return count;
}

bool TalkTitleFile::store(CObDoc& doc) const
{
    if (!ok())
        return false;
    // Titles that all match what is stored count as success without a commit.
    if (changeCount(doc.talks()) == 0)
        return true;
    // Changes go into a copy, so the document's own table stays as it was until commitTalks
    // receives the complete new one.
    std::vector<TalkRecord> talks = doc.talks();
    for (const Title& t : m_titles)
        if (t.slot < static_cast<int>(talks.size()))
            setText(talks[t.slot].title, t.title);
    return doc.commitTalks(talks);
}

std::string problemText(const TalkTitleFile::Problem& p)
{
    const std::string line = std::to_string(p.line);
    switch (p.fault) {
    case Fault::TooLarge:
        return LoadString(str::kTitleFileTooLarge);
    case Fault::TooManyLines:
        return LoadString(str::kTitleFileTooManyLines);
    case Fault::NoLines:
        return LoadString(str::kTitleFileNoLines);
    case Fault::NoTab:
        return FormatString(str::kTitleLineNoTab, line);
    case Fault::UnknownNumber:
        return FormatString(str::kTitleLineUnknownNumber, line, p.detail);
    case Fault::NotStorable:
        return FormatString(str::kTitleLineNotStorable, line, p.detail);
    case Fault::Control:
        return FormatString(str::kTitleLineControl, line);
    case Fault::EmptyTitle:
        return FormatString(str::kTitleLineEmptyTitle, line);
    case Fault::Repeated:
        return FormatString(str::kTitleLineRepeated, line, p.detail);
    }
    return {};
}
