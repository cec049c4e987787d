#include "platform/FolderLock.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A process id is at most 7 digits on Linux; anything longer in the file is not one.
constexpr std::size_t kMaxPidText = 15;
// The holder writes its id just after taking the lock; a reader that comes in between waits for it
// this many times, a few milliseconds each.
constexpr int kHolderReads = 50;

// The process id at the start of the lock file; 0 when there is none.
long pidIn(int fd)
{
    char text[kMaxPidText + 1] = {};
    const ssize_t n = ::pread(fd, text, kMaxPidText, 0);
    if (n <= 0)
        return 0;
    long pid = 0;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (pid > (INT_MAX - (text[i] - '0')) / 10)
            return 0;
        pid = pid * 10 + (text[i] - '0');
    }
    return pid;
}

bool alive(long pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The id of a process that is there: one that crashed left its id behind, which the new holder is
// about to replace.
long waitForHolder(int fd)
{
    for (int i = 0; i < kHolderReads; ++i) {
        const long pid = pidIn(fd);
        if (pid > 0 && alive(pid))
            return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
}

int lockOnce(int fd)
{
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc;
}

// Writes our id over whatever a holder before us left. A lock file we may only read still locks, so
// a failed write is no reason to give the lock up; a refusal then names no process.
bool writePid(int fd)
{
    const std::string text = std::to_string(static_cast<long>(::getpid())) + "\n";
    return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.data(), text.size(), 0) == ssize_t(text.size());
}

// The id goes with the lock, so that the file names no one while no one holds it.
bool clearPid(int fd)
{
    return ::ftruncate(fd, 0) == 0;
}

} // namespace

FolderLock::FolderLock(std::string folder) : m_folder(std::move(folder)) {}

FolderLock::~FolderLock()
{
    release();
}

FolderLock::Result FolderLock::take()
{
    if (held())
        return Result::Taken;
    m_holder = 0;
    m_reason.clear();
    const std::string path = m_folder + "/" + kLockFileName;
    // A symbolic link in its place is refused, so the pid is never written into another file; no open
    // waits (a pipe in its place).
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    const int error = errno;
    if (fd < 0 && (error == EACCES || error == EROFS)) // a lock file we may only read locks as well
        fd = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        m_reason = path + ": " + std::strerror(error);
        return Result::Failed;
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_reason = path + ": not a regular file";
        ::close(fd);
        return Result::Failed;
    }
    if (lockOnce(fd) != 0) {
        const int lockError = errno;
        if (lockError == EWOULDBLOCK)
            m_holder = waitForHolder(fd);
        else
            m_reason = path + ": " + std::strerror(lockError);
        ::close(fd);
        return lockError == EWOULDBLOCK ? Result::Busy : Result::Failed;
    }
    writePid(fd);
    m_fd = fd;
    return Result::Taken;
}

void FolderLock::release()
{
    if (m_fd < 0)
        return;
    clearPid(m_fd);
    ::close(m_fd); // closing the last descriptor drops the lock
    m_fd = -1;
}
