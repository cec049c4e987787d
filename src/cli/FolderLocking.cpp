/*
 * Takes the data folder's lock for writers and undoes changes that were interrupted. Both entry
 * points run the recovery only while holding the lock; lockForWriting hands the lock on to its
 * caller, while recoverWhenFree needs it just for the recovery and says nothing when it cannot get
 * it.
 */
#include "cli/FolderLocking.h"

#include "platform/FolderLock.h"
#include "platform/PosixFiles.h"
#include "store/Journal.h"

#include <algorithm>
#include <ostream>

namespace {

// One line, whatever the names hold.
std::string recoveryLine(const Recovery& r)
{
    std::string line;
    // Joins the parts with "; ": an undone change without file names and two removed files give
    // "ombry-cli: an interrupted change was undone; 2 temporary files removed".
    const auto add = [&line](const std::string& part) { line += (line.empty() ? "" : "; ") + part; };
    if (r.failed)
        add("an interrupted change could not be undone (" + r.fileList() +
            "); its journal stays for the next writer");
    else if (r.restored)
        add(r.files.empty() ? std::string("an interrupted change was undone")
                            : "an interrupted change was undone: " + r.fileList() + " put back");
    if (r.tempsRemoved > 0)
        add(std::to_string(r.tempsRemoved) + (r.tempsRemoved == 1 ? " temporary file" : " temporary files") +
            " removed");
    std::replace(line.begin(), line.end(), '\n', ' ');
    return "ombry-cli: " + line;
}

// Only the lock's holder calls this.
void recover(const std::string& folder, std::ostream& err)
{
    // Checked again under the lock, because another process may have recovered the folder since
    // recoverWhenFree looked.
    PosixFiles files(folder);
    if (!needsRecovery(files))
        return;
    const Recovery r = recoverFolder(files);
    if (r.anything())
        err << recoveryLine(r) << "\n";
}

} // namespace

std::unique_ptr<FolderLock> lockForWriting(const std::string& folder, std::ostream& err)
{
    auto lock = std::make_unique<FolderLock>(folder);
    switch (lock->take()) {
    case FolderLock::Result::Taken:
        recover(folder, err);
        return lock;
    case FolderLock::Result::Busy:
        err << "ombry-cli: the folder is open in Ombry"
            << (lock->holder() > 0 ? ", process " + std::to_string(lock->holder()) : std::string()) << "\n";
        return nullptr;
    case FolderLock::Result::Failed:
        break;
    }
    // Only the Failed case gets here; the other two have returned.
    err << "ombry-cli: the data folder cannot be locked: " << lock->reason() << "\n";
    return nullptr;
}

void recoverWhenFree(const std::string& folder, std::ostream& err)
{
    {
        PosixFiles files(folder);
        if (!needsRecovery(files)) // the usual case: the folder is not touched at all
            return;
    }
    FolderLock lock(folder);
    if (lock.take() == FolderLock::Result::Taken)
        recover(folder, err);
}
