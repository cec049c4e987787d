#pragma once
// Files that count the write steps (open, write, sync, close, rename, folder sync) of what goes
// through them and make the n-th fail, for the tests that fail every step of a save in turn; they
// can also stand for a file system that is nearly full.
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One count of the write steps over every folder a save reaches: the step numbered failAt (from 1)
// fails. `room`, when set, is the bytes the file system still takes: a write past it stores what
// fits and fails with ENOSPC; a removal or a file cut short gives room back.
struct StepCount
{
    int steps = 0;
    int failAt = 0;
    std::optional<std::uint64_t> room;
    std::uint64_t lowest = UINT64_MAX; // the least room there has been
    bool failedFolderSync = false;     // the failed step came after a rename: the new file stands
    bool fails() { return ++steps == failAt; }
};

// Files that hand every call on to `inner`, counting (and failing) its write steps.
class CountedFiles : public Files
{
  public:
    CountedFiles(Files& inner, StepCount& count) : m_inner(inner), m_count(count) {}

    bool exists(const std::string& n) override { return m_inner.exists(n); }
    std::uint64_t size(const std::string& n) override { return m_inner.size(n); }
    std::optional<std::string> read(const std::string& n, std::uint64_t max) override
    {
        return m_inner.read(n, max);
    }
    bool readPieces(const std::string& n, std::uint64_t max, std::size_t piece,
                    const std::function<void(const std::string&)>& take) override
    {
        return m_inner.readPieces(n, max, piece, take);
    }
    std::optional<std::string> readAt(const std::string& n, std::uint64_t offset, std::size_t length) override
    {
        return m_inner.readAt(n, offset, length);
    }
    bool readOnly(const std::string& n) override { return m_inner.readOnly(n); }
    Handle createTemp(const std::string& n, std::string& temp) override
    {
        const Handle h = m_count.fails() ? kNoHandle : m_inner.createTemp(n, temp);
        m_names[h] = temp;
        return h;
    }
    Handle openForUpdate(const std::string& n) override
    {
        const Handle h = m_count.fails() ? kNoHandle : m_inner.openForUpdate(n);
        m_names[h] = n;
        return h;
    }
    // Only bytes past a file's end take room; a write that runs out stores what fits.
    bool writeAt(Handle h, std::uint64_t offset, const std::string& bytes) override
    {
        if (m_count.fails())
            return false;
        if (m_count.room) {
            const std::uint64_t end = std::max<std::uint64_t>(m_inner.size(m_names[h]), offset);
            const std::uint64_t growth = offset + bytes.size() > end ? offset + bytes.size() - end : 0;
            if (growth > *m_count.room) {
                m_inner.writeAt(h, offset,
                                bytes.substr(0, static_cast<std::size_t>(end - offset + *m_count.room)));
                m_count.room = 0;
                errno = ENOSPC;
                return false;
            }
            *m_count.room -= growth;
            m_count.lowest = std::min(m_count.lowest, *m_count.room);
        }
        return m_inner.writeAt(h, offset, bytes);
    }
    bool sync(Handle h) override { return !m_count.fails() && m_inner.sync(h); }
    bool close(Handle h) override
    {
        const bool failed = m_count.fails();
        return m_inner.close(h) && !failed;
    }
    bool rename(const std::string& from, const std::string& to) override
    {
        const std::uint64_t replaced = m_inner.size(to);
        if (m_count.fails() || !m_inner.rename(from, to))
            return false;
        free(replaced);
        return true;
    }
    bool syncFolder(const std::string& n) override
    {
        m_count.failedFolderSync = m_count.fails();
        return !m_count.failedFolderSync && m_inner.syncFolder(n);
    }
    bool remove(const std::string& n) override
    {
        free(m_inner.size(n));
        return m_inner.remove(n);
    }
    bool truncate(const std::string& n, std::uint64_t length) override
    {
        const std::uint64_t size = m_inner.size(n);
        free(size > length ? size - length : 0);
        return m_inner.truncate(n, length);
    }
    std::optional<FileStamp> stamp(const std::string& n) override { return m_inner.stamp(n); }
    std::vector<std::string> list() override { return m_inner.list(); }
    std::string fullPath(const std::string& n) override { return m_inner.fullPath(n); }

  private:
    void free(std::uint64_t bytes)
    {
        if (m_count.room)
            *m_count.room += bytes;
    }
    Files& m_inner;
    StepCount& m_count;
    std::map<Handle, std::string> m_names; // what each open handle writes
};
