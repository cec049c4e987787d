#include "store/DataFile.h"

#include <algorithm>

WriteResult saveWhole(Files& files, const std::string& name, const std::string& bytes)
{
    // The rename would get past the protection a record write runs into.
    if (files.readOnly(name))
        return {false, "read-only"};
    std::string temp;
    const Files::Handle h = files.createTemp(name, temp);
    if (h == Files::kNoHandle)
        return {false, "open"};
    const char* failed = nullptr;
    if (!files.writeAt(h, 0, bytes))
        failed = "write";
    else if (!files.sync(h))
        failed = "sync";
    if (!files.close(h) && !failed)
        failed = "close";
    if (!failed && !files.rename(temp, name))
        failed = "rename";
    if (failed) {
        files.remove(temp);
        return {false, failed};
    }
    if (!files.syncFolder(name))
        return {false, "folder sync", true};
    return {true, {}};
}

WriteResult writeRecordAt(Files& files, const std::string& name, std::uint64_t offset,
                          const std::string& bytes)
{
    // What the record held before, so that a write that cannot be made durable is undone: the old
    // bytes go back, and a record that was being appended is cut off again.
    if (files.readOnly(name)) // root could open it all the same
        return {false, "read-only"};
    const std::uint64_t sizeBefore = files.size(name);
    const std::string old = files.readAt(name, offset, bytes.size()).value_or(std::string());
    const Files::Handle h = files.openForUpdate(name);
    if (h == Files::kNoHandle)
        return {false, "open"};
    const char* failed = nullptr;
    if (!files.writeAt(h, offset, bytes))
        failed = "write";
    else if (!files.sync(h))
        failed = "sync";
    if (!files.close(h) && !failed)
        failed = "close";
    if (!failed)
        return {true, {}};
    if (!old.empty()) {
        const Files::Handle undo = files.openForUpdate(name);
        if (undo != Files::kNoHandle) {
            files.writeAt(undo, offset, old);
            files.close(undo);
        }
    }
    if (offset + bytes.size() > sizeBefore)
        files.truncate(name, std::max<std::uint64_t>(sizeBefore, offset + old.size()));
    return {false, failed};
}
