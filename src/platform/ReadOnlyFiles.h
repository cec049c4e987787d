#pragma once
// Files that read through another Files and refuse every write: a command that only reads runs over
// it, so no step of a save, a rename or a removal can reach the folder. Qt-free.
#include "platform/Files.h"

class ReadOnlyFiles : public Files
{
  public:
    explicit ReadOnlyFiles(Files& inner) : m_inner(inner) {}

    bool exists(const std::string& name) override { return m_inner.exists(name); }
    std::uint64_t size(const std::string& name) override { return m_inner.size(name); }
    std::optional<std::string> read(const std::string& name, std::uint64_t maxBytes) override
    {
        return m_inner.read(name, maxBytes);
    }
    bool readPieces(const std::string& name, std::uint64_t maxBytes, std::size_t piece,
                    const std::function<void(const std::string&)>& take) override
    {
        return m_inner.readPieces(name, maxBytes, piece, take);
    }
    std::optional<std::string> readAt(const std::string& name, std::uint64_t offset,
                                      std::size_t length) override
    {
        return m_inner.readAt(name, offset, length);
    }
    bool readOnly(const std::string& name) override { return m_inner.readOnly(name); }
    std::optional<FileStamp> stamp(const std::string& name) override { return m_inner.stamp(name); }
    std::vector<std::string> list() override { return m_inner.list(); }
    std::string fullPath(const std::string& name) override { return m_inner.fullPath(name); }

    // Every write step fails before it touches anything.
    Handle createTemp(const std::string&, std::string&) override { return refuse(kNoHandle); }
    Handle openForUpdate(const std::string&) override { return refuse(kNoHandle); }
    bool writeAt(Handle, std::uint64_t, const std::string&) override { return refuse(false); }
    bool sync(Handle) override { return refuse(false); }
    bool close(Handle) override { return refuse(false); }
    bool rename(const std::string&, const std::string&) override { return refuse(false); }
    bool syncFolder(const std::string&) override { return refuse(false); }
    bool remove(const std::string&) override { return refuse(false); }
    bool truncate(const std::string&, std::uint64_t) override { return refuse(false); }

    // How many write steps were refused.
    int refused() const { return m_refused; }

  private:
    template <class T> T refuse(T result)
    {
        ++m_refused;
        return result;
    }

    Files& m_inner;
    int m_refused = 0;
};
