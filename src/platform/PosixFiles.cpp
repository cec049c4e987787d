#include "platform/PosixFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

PosixFiles::PosixFiles(std::string folder) : m_folder(std::move(folder))
{
    while (m_folder.size() > 1 && m_folder.back() == '/')
        m_folder.pop_back();
}

std::string PosixFiles::path(const std::string& name) const
{
    return m_folder + "/" + name;
}

std::string PosixFiles::fullPath(const std::string& name)
{
    return path(name);
}

bool PosixFiles::exists(const std::string& name)
{
    struct stat st
    {
    };
    return ::stat(path(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::uint64_t PosixFiles::size(const std::string& name)
{
    struct stat st
    {
    };
    if (::stat(path(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

std::optional<std::string> PosixFiles::read(const std::string& name, std::uint64_t maxBytes)
{
    const int fd = ::open(path(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    data.resize(static_cast<std::size_t>(std::min<std::uint64_t>(st.st_size, maxBytes)));
    std::size_t got = 0;
    while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the file shrank: keep what was read
        got += static_cast<std::size_t>(n);
    }
    data.resize(got);
    ::close(fd);
    return data;
}

Files::Handle PosixFiles::createTemp(const std::string& name, std::string& tempName)
{
    struct stat st
    {
    };
    const mode_t mode = ::stat(path(name).c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(rd()));
        tempName = "." + name + suffix + ".tmp";
        const int fd = ::open(path(tempName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            ::fchmod(fd, mode); // the umask must not narrow the old file's mode
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    tempName.clear();
    return kNoHandle;
}

Files::Handle PosixFiles::openForUpdate(const std::string& name)
{
    const int fd = ::open(path(name).c_str(), O_WRONLY | O_CLOEXEC);
    return fd >= 0 ? fd : kNoHandle;
}

bool PosixFiles::writeAt(Handle h, std::uint64_t offset, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(h, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool PosixFiles::sync(Handle h)
{
    return ::fsync(h) == 0;
}

bool PosixFiles::close(Handle h)
{
    return ::close(h) == 0;
}

bool PosixFiles::rename(const std::string& from, const std::string& to)
{
    if (::rename(path(from).c_str(), path(to).c_str()) != 0)
        return false;
    // Make the new directory entry durable too.
    const int dir = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool PosixFiles::remove(const std::string& name)
{
    return ::unlink(path(name).c_str()) == 0;
}

std::optional<std::string> PosixFiles::readAt(const std::string& name, std::uint64_t offset,
                                              std::size_t length)
{
    const int fd = ::open(path(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string data(length, '\0');
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd, data.data() + got, length - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(got);
    return data;
}

bool PosixFiles::truncate(const std::string& name, std::uint64_t length)
{
    return ::truncate(path(name).c_str(), static_cast<off_t>(length)) == 0;
}
