#include "store/Journal.h"

#include "platform/Files.h"
#include "store/DataFile.h"

#include <cstdint>
#include <optional>

namespace {

// Layout: magic, entry count, then per file its name, whether it existed and its bytes, then a
// checksum of everything before it. The journal is itself a whole-file save, so it is either
// absent or complete; the checksum catches a damaged disk.
constexpr char kMagic[8] = {'O', 'M', 'B', 'J', 'R', 'N', 'L', '1'};
constexpr std::uint32_t kMaxEntries = 64;
constexpr std::uint32_t kMaxNameBytes = 255;

struct Entry
{
    std::string name;
    bool existed = false;
    std::string bytes;
};

std::uint64_t checksum(const std::string& bytes, std::size_t length)
{
    std::uint64_t h = 14695981039346656037ull; // FNV-1a
    for (std::size_t i = 0; i < length; ++i) {
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= 1099511628211ull;
    }
    return h;
}

void putInt(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

class Reader
{
  public:
    explicit Reader(const std::string& bytes, std::size_t end) : m_bytes(bytes), m_end(end) {}
    std::optional<std::uint64_t> integer(int bytes)
    {
        if (m_end - m_at < static_cast<std::size_t>(bytes))
            return std::nullopt;
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= std::uint64_t(static_cast<unsigned char>(m_bytes[m_at + i])) << (8 * i);
        m_at += static_cast<std::size_t>(bytes);
        return v;
    }
    std::optional<std::string> text(std::uint64_t length)
    {
        if (m_end - m_at < length)
            return std::nullopt;
        std::string s = m_bytes.substr(m_at, static_cast<std::size_t>(length));
        m_at += static_cast<std::size_t>(length);
        return s;
    }
    bool atEnd() const { return m_at == m_end; }

  private:
    const std::string& m_bytes;
    std::size_t m_end;
    std::size_t m_at = sizeof kMagic;
};

std::string serialize(const std::vector<Entry>& entries)
{
    std::string out(kMagic, sizeof kMagic);
    putInt(out, entries.size(), 4);
    for (const Entry& e : entries) {
        putInt(out, e.name.size(), 4);
        out += e.name;
        putInt(out, e.existed ? 1 : 0, 1);
        putInt(out, e.bytes.size(), 8);
        out += e.bytes;
    }
    putInt(out, checksum(out, out.size()), 8);
    return out;
}

// The entries of a journal, or nothing when it is damaged.
std::optional<std::vector<Entry>> parse(const std::string& bytes)
{
    if (bytes.size() < sizeof kMagic + 4 + 8 || bytes.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const std::size_t body = bytes.size() - 8;
    Reader sum(bytes, bytes.size());
    sum.text(body - sizeof kMagic);
    if (sum.integer(8) != checksum(bytes, body))
        return std::nullopt;
    Reader in(bytes, body);
    const auto count = in.integer(4);
    if (!count || *count > kMaxEntries)
        return std::nullopt;
    std::vector<Entry> entries;
    for (std::uint64_t i = 0; i < *count; ++i) {
        Entry e;
        const auto nameLength = in.integer(4);
        if (!nameLength || *nameLength == 0 || *nameLength > kMaxNameBytes)
            return std::nullopt;
        const auto name = in.text(*nameLength);
        const auto existed = in.integer(1);
        const auto length = existed ? in.integer(8) : std::nullopt;
        const auto data = length ? in.text(*length) : std::nullopt;
        // Bare names only: a damaged journal must not reach outside the data folder.
        if (!name || !data || name->find('/') != std::string::npos || *name == "." || *name == "..")
            return std::nullopt;
        entries.push_back({*name, *existed != 0, *data});
    }
    if (!in.atEnd())
        return std::nullopt;
    return entries;
}

// A full disk has no room for the temporary copy of a whole-file save, so a file is then put back in
// place (the blocks it holds already take the old bytes, and cutting it frees the rest). Under the
// journal that is safe: a kill part way leaves the journal, and the next start puts it back again.
bool putBackInPlace(Files& files, const std::string& name, const std::string& bytes)
{
    const Files::Handle h = files.openForUpdate(name);
    if (h == Files::kNoHandle)
        return false;
    bool ok = files.writeAt(h, 0, bytes) && files.sync(h);
    ok = files.close(h) && ok;
    return ok && files.truncate(name, bytes.size());
}

// Puts every file of `entries` back; the names of those that differed go to `changed`.
bool restore(Files& files, const std::vector<Entry>& entries, std::vector<std::string>* changed)
{
    bool ok = true;
    for (const Entry& e : entries) {
        if (!e.existed) {
            if (files.exists(e.name)) {
                ok = files.remove(e.name) && ok;
                if (changed)
                    changed->push_back(e.name);
            }
            continue;
        }
        if (files.exists(e.name) && files.read(e.name, kMaxDataFileBytes) == e.bytes)
            continue;
        const WriteResult r = saveWhole(files, e.name, e.bytes);
        const bool putBack =
            r.ok || r.replaced || (files.exists(e.name) && putBackInPlace(files, e.name, e.bytes));
        ok = putBack && ok;
        if (changed)
            changed->push_back(e.name);
    }
    return ok;
}

std::optional<std::vector<Entry>> readJournal(Files& files)
{
    const auto bytes = files.read(kJournalName, kMaxDataFileBytes);
    return bytes ? parse(*bytes) : std::nullopt;
}

} // namespace

std::string Recovery::fileList() const
{
    std::string text;
    for (const std::string& name : files)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

bool needsRecovery(Files& files)
{
    if (files.exists(kJournalName))
        return true;
    for (const std::string& name : files.list())
        if (isTempFileName(name))
            return true;
    return false;
}

Recovery recoverFolder(Files& files)
{
    Recovery result;
    if (files.exists(kJournalName)) {
        const auto entries = readJournal(files);
        if (entries) {
            result.restored = true;
            if (!restore(files, *entries, &result.files))
                result.failed = true;
        }
        // A damaged journal cannot put anything back; the files stay as they are.
        if (!result.failed)
            files.remove(kJournalName);
    }
    for (const std::string& name : files.list())
        if (isTempFileName(name) && files.remove(name))
            ++result.tempsRemoved;
    return result;
}

bool RollbackJournal::begin(const std::vector<std::string>& names)
{
    std::vector<Entry> entries;
    for (const std::string& name : names) {
        Entry e{name, m_files.exists(name), {}};
        if (e.existed) {
            // A file the journal could not hold whole could not be put back whole.
            if (m_files.size(name) > kMaxDataFileBytes)
                return false;
            auto bytes = m_files.read(name, kMaxDataFileBytes);
            if (!bytes)
                return false;
            e.bytes = std::move(*bytes);
        }
        entries.push_back(std::move(e));
    }
    if (const WriteResult r = saveWhole(m_files, kJournalName, serialize(entries)); !r) {
        if (r.replaced)
            m_files.remove(kJournalName); // nothing has changed: no journal may say otherwise
        return false;
    }
    m_active = true;
    return true;
}

bool RollbackJournal::commit()
{
    m_active = false;
    return m_files.remove(kJournalName);
}

bool RollbackJournal::rollback()
{
    const auto entries = readJournal(m_files);
    if (!entries || !restore(m_files, *entries, nullptr))
        return false;
    m_active = false;
    return m_files.remove(kJournalName);
}
