/*
 * Keeps each file as a string in a map and plays through the steps of a save: createTemp or
 * openForUpdate gives a handle, writeAt changes the string at once, and rename moves it to its
 * final name. A handle stands for a name, not for contents, so a write goes to whatever that name
 * holds at the time. The step set with failAt fails at each call until another is set, and a
 * failing step leaves the contents as they were. Writes, renames and truncations raise a counter
 * per file, which stamp reports as the identity.
 */
#include "platform/MemoryFiles.h"

std::string MemoryFiles::get(const std::string& name) const
{
    const auto it = m_files.find(name);
    return it == m_files.end() ? std::string() : it->second;
}

std::vector<std::string> MemoryFiles::names() const
{
    std::vector<std::string> out;
    for (const auto& [name, bytes] : m_files)
        out.push_back(name);
    return out;
}

bool MemoryFiles::exists(const std::string& name)
{
    return m_files.count(name) != 0;
}

std::uint64_t MemoryFiles::size(const std::string& name)
{
    const auto it = m_files.find(name);
    return it == m_files.end() ? 0 : it->second.size();
}

std::optional<std::string> MemoryFiles::read(const std::string& name, std::uint64_t maxBytes)
{
    const auto it = m_files.find(name);
    if (it == m_files.end())
        return std::nullopt;
    // Clamped while still 64 bits wide, so that the cast cannot cut a large maxBytes down to a
    // small one.
    return it->second.substr(0,
                             static_cast<std::size_t>(std::min<std::uint64_t>(maxBytes, it->second.size())));
}

bool MemoryFiles::readOnly(const std::string& name)
{
    return exists(name) && m_readOnly.count(name) != 0;
}

Files::Handle MemoryFiles::createTemp(const std::string& name, std::string& tempName)
{
    if (m_failAt == Step::Open)
        return kNoHandle;
    // The count is raised first, so the first temporary file for "a" is ".a.00000001.tmp".
    tempName = tempFileName(name, static_cast<std::uint32_t>(++m_tempCount));
    m_files[tempName].clear();
    m_open[m_next] = tempName;
    return m_next++;
}

Files::Handle MemoryFiles::openForUpdate(const std::string& name)
{
    if (m_failAt == Step::Open || !exists(name) || readOnly(name))
        return kNoHandle;
    m_open[m_next] = name;
    return m_next++;
}

bool MemoryFiles::writeAt(Handle h, std::uint64_t offset, const std::string& bytes)
{
    const auto it = m_open.find(h);
    if (it == m_open.end() || m_failAt == Step::Write)
        return false;
    std::string& file = m_files[it->second];
    // A gap before the offset is filled with zero bytes: two bytes written at 5 into a file of 3
    // make it 7 long, with zeros at 3 and 4.
    if (file.size() < offset + bytes.size())
        file.resize(static_cast<std::size_t>(offset + bytes.size()), '\0');
    file.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
    touch(it->second);
    return true;
}

bool MemoryFiles::sync(Handle h)
{
    return m_open.count(h) != 0 && m_failAt != Step::Sync;
}

bool MemoryFiles::close(Handle h)
{
    // The handle is gone even when the close is made to fail, so a second close of it fails too.
    const bool known = m_open.erase(h) != 0;
    return known && m_failAt != Step::Close;
}

bool MemoryFiles::rename(const std::string& from, const std::string& to)
{
    const auto it = m_files.find(from);
    if (it == m_files.end() || m_failAt == Step::Rename)
        return false;
    std::string bytes = std::move(it->second);
    m_files.erase(it);
    m_files[to] = std::move(bytes);
    touch(to);
    return true;
}

bool MemoryFiles::remove(const std::string& name)
{
    return m_files.erase(name) != 0;
}

const char* toString(MemoryFiles::Step step)
{
    switch (step) {
    case MemoryFiles::Step::None:
        return "none";
    case MemoryFiles::Step::Open:
        return "open";
    case MemoryFiles::Step::Write:
        return "write";
    case MemoryFiles::Step::Sync:
        return "sync";
    case MemoryFiles::Step::Close:
        return "close";
    case MemoryFiles::Step::FolderSync:
        return "folder sync";
    case MemoryFiles::Step::Rename:
        return "rename";
    }
    return "?";
}

std::optional<std::string> MemoryFiles::readAt(const std::string& name, std::uint64_t offset,
                                               std::size_t length)
{
    const auto it = m_files.find(name);
    if (it == m_files.end())
        return std::nullopt;
    // substr throws for an offset past the end, so this case is answered first.
    if (offset >= it->second.size())
        return std::string();
    return it->second.substr(static_cast<std::size_t>(offset), length);
}

bool MemoryFiles::truncate(const std::string& name, std::uint64_t length)
{
    const auto it = m_files.find(name);
    if (it == m_files.end())
        return false;
    // Only shortens; a greater length leaves the bytes alone, though the stamp still changes.
    if (length < it->second.size())
        it->second.resize(static_cast<std::size_t>(length));
    touch(name);
    return true;
}

std::optional<FileStamp> MemoryFiles::stamp(const std::string& name)
{
    const auto it = m_files.find(name);
    if (it == m_files.end())
        return std::nullopt;
    const auto version = m_versions.find(name);
    return FileStamp{it->second.size(), 0, version == m_versions.end() ? 0 : version->second};
}
