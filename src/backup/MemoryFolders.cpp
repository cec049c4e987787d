/*
 * Holds the folder tree as a flat set of full paths, with the files of each folder in a map under
 * the same key. Paths lose their trailing slash before they are looked up, so "/a" and "/a/" are
 * one folder. The root is not stored, yet counts as a folder.
 */
#include "backup/MemoryFolders.h"

void MemoryFolders::add(const std::string& path)
{
    // "/a/b" adds "/a/b", then "/a". The loop must stop at "/", which is its own parent.
    for (std::string p = withoutTrailingSlash(path); !p.empty() && p != "/"; p = parentOf(p))
        m_folders.insert(p);
}

MemoryFiles& MemoryFolders::memory(const std::string& path)
{
    add(path);
    const std::string p = withoutTrailingSlash(path);
    const auto [it, made] = m_files.try_emplace(p);
    // The failing step is set only when the entry is new, so failCopiesInto has to be called
    // before the folder's files are first asked for.
    if (const auto failing = m_failing.find(p); made && failing != m_failing.end())
        it->second.failAt(failing->second);
    return it->second;
}

bool MemoryFolders::isFolder(const std::string& path)
{
    const std::string p = withoutTrailingSlash(path);
    return p == "/" || m_folders.count(p) > 0;
}

std::vector<std::string> MemoryFolders::subfolders(const std::string& path)
{
    std::vector<std::string> out;
    const std::string p = withoutTrailingSlash(path);
    for (const std::string& f : m_folders)
        if (parentOf(f) == p)
            out.push_back(lastPartOf(f));
    return out;
}

bool MemoryFolders::createPath(const std::string& path)
{
    add(path);
    return true;
}

bool MemoryFolders::createNew(const std::string& path)
{
    const std::string p = withoutTrailingSlash(path);
    if (m_folders.count(p) || !isFolder(parentOf(p)))
        return false;
    m_folders.insert(p);
    return true;
}

std::optional<std::string> MemoryFolders::removeFolder(const std::string& path)
{
    const std::string p = withoutTrailingSlash(path);
    if (const auto refused = m_refused.find(p); refused != m_refused.end())
        return refused->second;
    if (!m_folders.count(p))
        return std::string("No such file or directory");
    // The count test comes first because m_files[p] alone would create an entry.
    if (!subfolders(p).empty() || (m_files.count(p) && !m_files[p].names().empty()))
        return std::string("Directory not empty");
    m_folders.erase(p);
    // This destroys the folder's MemoryFiles, so references handed out earlier must not be used
    // afterwards.
    m_files.erase(p);
    return std::nullopt;
}
