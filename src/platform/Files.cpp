/*
 * Makes and recognises the names of temporary save files, and gives the default piecewise read,
 * which cuts up the result of one whole read. Maker and recogniser depend on the same pattern, so
 * a change to one needs the same change in the other.
 */
#include "platform/Files.h"

#include <cstdio>

namespace {
constexpr std::size_t kUniqueDigits = 8;
constexpr const char* kTempEnding = ".tmp";
} // namespace

std::string tempFileName(const std::string& name, std::uint32_t unique)
{
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(unique));
    return "." + name + suffix + kTempEnding;
}

bool isTempFileName(const std::string& name)
{
    // "." + at least one character + "." + eight hex digits + ".tmp"
    const std::size_t ending = std::char_traits<char>::length(kTempEnding);
    if (name.size() < 1 + 1 + 1 + kUniqueDigits + ending || name.front() != '.' ||
        name.compare(name.size() - ending, ending, kTempEnding) != 0)
        return false;
    // Counted from the end, so dots inside the name do no harm: ".a.0000002f.tmp" has 15
    // characters and its dot at 15 - 4 - 8 - 1 = 2.
    const std::size_t dot = name.size() - ending - kUniqueDigits - 1;
    if (name[dot] != '.')
        return false;
    for (std::size_t i = dot + 1; i < dot + 1 + kUniqueDigits; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool Files::readPieces(const std::string& name, std::uint64_t maxBytes, std::size_t piece,
                       const std::function<void(const std::string&)>& take)
{
    const std::optional<std::string> data = read(name, maxBytes);
    if (!data)
        return false;
    // An empty file gives no piece, yet the result is true.
    for (std::size_t at = 0; at < data->size(); at += piece)
        take(data->substr(at, piece));
    return true;
}
