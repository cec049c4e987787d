/*
 * Works on the text of paths alone, without asking the file system or resolving "..", and trims
 * before splitting, so "/a/b/" gives "/a" and "b" just as "/a/b" does.
 */
#include "backup/Folders.h"

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string withoutTrailingSlash(std::string path)
{
    // Stopping at one character keeps the root "/" from becoming empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string parentOf(const std::string& path)
{
    const std::string p = withoutTrailingSlash(path);
    const auto slash = p.rfind('/');
    if (slash == std::string::npos)
        return {};
    // The parent of "/a" is "/", and so is the parent of "/" itself.
    return slash == 0 ? "/" : p.substr(0, slash);
}

std::string lastPartOf(const std::string& path)
{
    const std::string p = withoutTrailingSlash(path);
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}
