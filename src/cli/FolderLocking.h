#pragma once
// The data folder's lock for the subcommands. A writing command holds it for its whole run and, before
// it reads anything, puts the folder right after an interrupted operation; a reading command does that
// only when the lock is free at that moment, and leaves the folder as it is otherwise. A refusal, and
// whatever putting the folder right did, is one line on the error stream.
#include <iosfwd>
#include <memory>
#include <string>

class FolderLock;

// The lock, held; nothing after one line on `err` (the folder is open elsewhere or cannot be locked).
std::unique_ptr<FolderLock> lockForWriting(const std::string& folder, std::ostream& err);
// Puts the folder right when it needs it and no one holds the lock; the lock is free again after it.
void recoverWhenFree(const std::string& folder, std::ostream& err);
