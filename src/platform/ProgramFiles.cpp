/*
 * Finds the program's data files and its own path with plain std::filesystem lookups.
 */
#include "platform/ProgramFiles.h"

#include <filesystem>

std::string programFile(const std::string& programFolder, const std::string& name)
{
    namespace fs = std::filesystem;
    const fs::path beside = fs::path(programFolder) / name;
    const fs::path installed = (fs::path(programFolder) / ".." / "share" / "ombry" / name).lexically_normal();
    std::error_code ec;
    // The error_code overloads make a failed look count as absent instead of throwing.
    if (!fs::is_regular_file(beside, ec) && fs::is_regular_file(installed, ec))
        return installed.string();
    return beside.string();
}

std::string runningProgramPath()
{
    // Through the /proc link, so it depends on Linux.
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}
