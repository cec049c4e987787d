/*
 * Carries out the file steps with POSIX calls on one folder. A whole-file save goes through
 * createTemp, writeAt, sync, close, rename and syncFolder; a record update opens the existing file
 * and writes in place. createTemp, rename and syncFolder all resolve symbolic links through
 * target, so the temporary file lies beside the real file and the link itself survives the save.
 * m_temps carries the full path of each temporary file from createTemp to the rename or remove
 * that ends it.
 */
#include "platform/PosixFiles.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

PosixFiles::PosixFiles(std::string folder) : m_folder(std::move(folder))
{
    // "/data//" becomes "/data", while "/" alone is kept, as an empty folder would mean something
    // else.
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

namespace {

// `path` opened for reading when it is a regular file, and its length then; -1 otherwise.
int openRegular(const std::string& path, std::uint64_t& length)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st
    {
    };
    // Asked of the open descriptor, not of the path, so type and length belong to the very file
    // that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    length = static_cast<std::uint64_t>(st.st_size);
    return fd;
}

// Up to `length` bytes into `into`, past short reads; fewer when the file shrank (what was read is
// kept).
std::size_t readFully(int fd, char* into, std::size_t length)
{
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::read(fd, into + got, length - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

} // namespace

std::optional<std::string> PosixFiles::read(const std::string& name, std::uint64_t maxBytes)
{
    std::uint64_t length = 0;
    const int fd = openRegular(path(name), length);
    if (fd < 0)
        return std::nullopt;
    std::string data;
    // The length at opening is the limit: bytes appended later are not read, and the second resize
    // drops the tail that a shrunken file left unfilled.
    data.resize(static_cast<std::size_t>(std::min(length, maxBytes)));
    data.resize(readFully(fd, data.data(), data.size()));
    ::close(fd);
    return data;
}

bool PosixFiles::readPieces(const std::string& name, std::uint64_t maxBytes, std::size_t piece,
                            const std::function<void(const std::string&)>& take)
{
    std::uint64_t length = 0;
    const int fd = openRegular(path(name), length);
    if (fd < 0)
        return false;
    std::string buffer;
    // A file of 10 bytes with pieces of 4 gives 4, 4 and 2. A piece of 0 gives none, as the loop
    // would otherwise not advance.
    for (std::uint64_t left = std::min(length, maxBytes); left > 0 && piece > 0;) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, piece));
        buffer.resize(want);
        buffer.resize(readFully(fd, buffer.data(), want));
        if (buffer.empty())
            break;
        take(buffer);
        if (buffer.size() < want)
            break; // the file shrank
        left -= want;
    }
    ::close(fd);
    return true;
}

// Follows the links by hand, because rename(2) would replace a link instead of the file behind it.
// A path where nothing exists is returned as it is, so a new file can be saved too.
std::optional<std::string> PosixFiles::target(const std::string& name) const
{
    constexpr int kMaxLinks = 40; // as many as the kernel follows
    std::string p = path(name);
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat st
        {
        };
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return p;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(p.c_str(), link, sizeof link);
        // readlink does not report a cut, so a completely filled buffer counts as too long.
        if (n <= 0 || n == static_cast<ssize_t>(sizeof link))
            return std::nullopt;
        const std::string next(link, static_cast<std::size_t>(n));
        // A relative link starts from the folder of the link: "/d/a.dat" pointing to "../e/a.dat"
        // gives "/d/../e/a.dat".
        p = next.front() == '/' ? next : p.substr(0, p.rfind('/') + 1) + next;
    }
    return std::nullopt;
}

// Root may write any file, so the mode itself decides: the owner's write bit for the owner (and
// for root), access(2) for everyone else.
bool PosixFiles::readOnly(const std::string& name)
{
    struct stat st
    {
    };
    if (::stat(path(name).c_str(), &st) != 0)
        return false;
    if ((st.st_mode & 0222) == 0)
        return true;
    if (::geteuid() == st.st_uid || ::geteuid() == 0)
        return (st.st_mode & S_IWUSR) == 0;
    // AT_EACCESS checks with the effective ids, the same ones the lines above compare.
    return ::faccessat(AT_FDCWD, path(name).c_str(), W_OK, AT_EACCESS) != 0;
}

Files::Handle PosixFiles::createTemp(const std::string& name, std::string& tempName)
{
    tempName.clear();
    const std::optional<std::string> file = target(name);
    if (!file)
        return kNoHandle;
    // Keeps the final slash: "/d/x.dat" gives "/d/", and the rest from position 3 is the bare
    // name. There is always a slash, as path() puts one in.
    const std::string folder = file->substr(0, file->rfind('/') + 1);
    struct stat st
    {
    };
    const bool existed = ::stat(file->c_str(), &st) == 0;
    const mode_t mode = existed ? (st.st_mode & 07777) : 0644;
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string temp = tempFileName(file->substr(folder.size()), static_cast<std::uint32_t>(rd()));
        // O_EXCL refuses a name already in use, so no existing file is overwritten; only that
        // refusal is tried again with a new number.
        const int fd = ::open((folder + temp).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno != EEXIST)
                return kNoHandle;
            continue;
        }
        // The group (and, for root, the owner) of the old file; a user who may not give the file
        // its group keeps their own. The mode comes after, as a change of owner clears set-id bits.
        bool kept = true;
        // An owner of -1 leaves the owner unchanged.
        if (existed && ::fchown(fd, ::geteuid() == 0 ? st.st_uid : uid_t(-1), st.st_gid) != 0)
            kept = errno == EPERM;
        if (!kept || ::fchmod(fd, mode) != 0) { // the umask must not narrow the old file's mode
            ::close(fd);
            ::unlink((folder + temp).c_str());
            return kNoHandle;
        }
        tempName = temp;
        // Needed because the file may lie outside m_folder, where path() would not find it.
        m_temps[temp] = folder + temp;
        return fd;
    }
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
    // pwrite may take only a part: after 60 of 100 bytes the next call writes 40 at offset + 60.
    // On failure the part already written stays in the file.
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
    // Without the leading colons this would call the method itself without end.
    return ::close(h) == 0;
}

// A temporary file replaces the file its name finally names, in that file's folder.
bool PosixFiles::rename(const std::string& from, const std::string& to)
{
    const auto temp = m_temps.find(from);
    const std::string source = temp == m_temps.end() ? path(from) : temp->second;
    const std::optional<std::string> dest = temp == m_temps.end() ? path(to) : target(to);
    if (!dest || ::rename(source.c_str(), dest->c_str()) != 0)
        return false;
    // Dropped only after success, so that remove can still find the temporary file when the rename
    // failed.
    if (temp != m_temps.end())
        m_temps.erase(temp);
    return true;
}

bool PosixFiles::syncFolder(const std::string& name)
{
    const std::optional<std::string> file = target(name);
    if (!file)
        return false;
    const std::string folder = file->substr(0, file->rfind('/') + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    const bool synced = ::fsync(dir) == 0;
    // close comes first, since the && would skip it after a failed fsync and leave the descriptor
    // open.
    return ::close(dir) == 0 && synced;
}

bool PosixFiles::remove(const std::string& name)
{
    const auto temp = m_temps.find(name);
    if (temp == m_temps.end())
        return ::unlink(path(name).c_str()) == 0;
    const bool removed = ::unlink(temp->second.c_str()) == 0;
    m_temps.erase(temp);
    return removed;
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
    // Cuts the buffer to what was read; an offset at or past the end gives an empty string, not
    // nothing.
    data.resize(got);
    return data;
}

bool PosixFiles::truncate(const std::string& name, std::uint64_t length)
{
    return ::truncate(path(name).c_str(), static_cast<off_t>(length)) == 0;
}

std::optional<FileStamp> PosixFiles::stamp(const std::string& name)
{
    struct stat st
    {
    };
    if (::stat(path(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    // Seconds are widened before the multiplication: 2 s and 5 ns give 2000000005. A save by
    // rename brings in another inode, so it shows even when size and time are equal.
    return FileStamp{static_cast<std::uint64_t>(st.st_size),
                     std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     static_cast<std::uint64_t>(st.st_ino)};
}

std::vector<std::string> PosixFiles::list()
{
    std::vector<std::string> out;
    DIR* dir = ::opendir(m_folder.c_str());
    if (!dir)
        return out;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        // exists follows links, so a link to a regular file is listed and folders are left out.
        // The order is whatever the system returns, not sorted.
        if (name != "." && name != ".." && exists(name))
            out.push_back(name);
    }
    ::closedir(dir);
    return out;
}
