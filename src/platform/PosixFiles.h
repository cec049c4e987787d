#pragma once
// Files over one real folder of the file system (POSIX calls, no Qt).
#include "platform/Files.h"

#include <map>
#include <optional>
#include <string>

class PosixFiles : public Files
{
  public:
    explicit PosixFiles(std::string folder);

    const std::string& folder() const { return m_folder; }

    bool exists(const std::string& name) override;
    std::uint64_t size(const std::string& name) override;
    std::optional<std::string> read(const std::string& name, std::uint64_t maxBytes) override;
    // Through one buffer of `piece` bytes: the memory of a large file is touched once, not twice.
    bool readPieces(const std::string& name, std::uint64_t maxBytes, std::size_t piece,
                    const std::function<void(const std::string&)>& take) override;
    std::optional<std::string> readAt(const std::string& name, std::uint64_t offset,
                                      std::size_t length) override;
    bool readOnly(const std::string& name) override;
    Handle createTemp(const std::string& name, std::string& tempName) override;
    Handle openForUpdate(const std::string& name) override;
    bool writeAt(Handle h, std::uint64_t offset, const std::string& bytes) override;
    bool sync(Handle h) override;
    bool close(Handle h) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool syncFolder(const std::string& name) override;
    bool remove(const std::string& name) override;
    bool truncate(const std::string& name, std::uint64_t length) override;
    std::optional<FileStamp> stamp(const std::string& name) override;
    std::vector<std::string> list() override;
    std::string fullPath(const std::string& name) override;

  private:
    std::string path(const std::string& name) const;
    // The path of the file `name` finally names through symbolic links; nothing for a loop.
    std::optional<std::string> target(const std::string& name) const;
    std::string m_folder;
    std::map<std::string, std::string> m_temps; // temporary file name -> its path, beside the target
};
