#pragma once
// Files held in memory: for tests, fuzzing and dry runs. Any step can be made
// to fail, so callers can show what survives a failed write.
#include "platform/Files.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class MemoryFiles : public Files
{
  public:
    enum class Step
    {
        None,
        Open,
        Write,
        Sync,
        Close,
        Rename,
        FolderSync
    };

    void put(const std::string& name, std::string bytes) { m_files[name] = std::move(bytes); }
    std::string get(const std::string& name) const;
    std::vector<std::string> names() const;
    void failAt(Step step) { m_failAt = step; }
    // A protected file: record writes to it fail at the open and whole saves are refused.
    void setReadOnly(const std::string& name) { m_readOnly.insert(name); }

    bool exists(const std::string& name) override;
    std::uint64_t size(const std::string& name) override;
    std::optional<std::string> read(const std::string& name, std::uint64_t maxBytes) override;
    std::optional<std::string> readAt(const std::string& name, std::uint64_t offset,
                                      std::size_t length) override;
    bool readOnly(const std::string& name) override;
    Handle createTemp(const std::string& name, std::string& tempName) override;
    Handle openForUpdate(const std::string& name) override;
    bool writeAt(Handle h, std::uint64_t offset, const std::string& bytes) override;
    bool sync(Handle h) override;
    bool close(Handle h) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool syncFolder(const std::string&) override { return m_failAt != Step::FolderSync; }
    bool remove(const std::string& name) override;
    bool truncate(const std::string& name, std::uint64_t length) override;
    std::optional<FileStamp> stamp(const std::string& name) override;
    std::vector<std::string> list() override { return names(); }
    std::string fullPath(const std::string& name) override { return "/mem/" + name; }
    // Stands for another process changing the file: its stamp changes.
    void touch(const std::string& name) { ++m_versions[name]; }

  private:
    std::map<std::string, std::string> m_files;
    std::map<Handle, std::string> m_open; // handle -> file name
    std::set<std::string> m_readOnly;
    std::map<std::string, std::uint64_t> m_versions; // changes of each file, for its stamp
    Handle m_next = 3;
    int m_tempCount = 0;
    Step m_failAt = Step::None;
};

const char* toString(MemoryFiles::Step step);
