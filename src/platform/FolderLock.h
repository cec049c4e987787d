#pragma once
// One writer per data folder: an advisory lock (flock) on the lock file in the folder, held from
// take() until release() or the end of the object. The kernel drops it when the process ends in any
// way, so a lock file left behind is no obstacle. The file holds the holder's process id as text, so
// that a refusal can name it; it is no data file. POSIX, Qt-free; never shows a message.
#include <string>

constexpr const char* kLockFileName = "ombry.lock";

class FolderLock
{
  public:
    enum class Result
    {
        Taken,  // this object holds the lock
        Busy,   // another holds it: holder() names it
        Failed, // the lock file could not be opened or locked: reason() says why
    };

    explicit FolderLock(std::string folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Tries once, without waiting.
    Result take();
    void release();
    bool held() const { return m_fd >= 0; }
    // After Busy: the process id the lock file names; 0 when it names none.
    long holder() const { return m_holder; }
    // After Failed: the failed step and the system's reason.
    const std::string& reason() const { return m_reason; }

  private:
    std::string m_folder;
    int m_fd = -1;
    long m_holder = 0;
    std::string m_reason;
};
