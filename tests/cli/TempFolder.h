#pragma once
// A path of its own under the system's temporary folder for each test of the CLI suites: the
// process id and a count keep parallel runs and repeated tests apart. The caller creates it.
#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

inline std::filesystem::path freshTempPath(const std::string& prefix)
{
    static std::atomic<int> serial = 0;
    return std::filesystem::temp_directory_path() /
           ("ombry-" + prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
}
