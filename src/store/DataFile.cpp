#include "store/DataFile.h"

WriteResult saveWhole(Files& files, const std::string& name, const std::string& bytes)
{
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
    return {true, {}};
}

WriteResult writeRecordAt(Files& files, const std::string& name, std::uint64_t offset, const std::string& bytes)
{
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
    return failed ? WriteResult{false, failed} : WriteResult{true, {}};
}
