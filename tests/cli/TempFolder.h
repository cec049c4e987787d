#pragma once
// A path of its own under the system's temporary folder for each test of the CLI suites: the
// process id and a count keep parallel runs and repeated tests apart. The caller creates it.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

inline std::filesystem::path freshTempPath(const std::string& prefix)
{
    static std::atomic<int> serial = 0;
    return std::filesystem::temp_directory_path() /
           ("ombry-" + prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
}

// The empty master files the program leaves in a folder it has opened once: a folder the reading
// commands accept, with nothing in it.
inline void writeOpenedFolder(const std::filesystem::path& dir)
{
    const std::pair<const char*, std::size_t> files[] = {
        {"cong.dat", 256}, {"speaker.dat", 256}, {"xtend.dat", 128}};
    for (const auto& [name, size] : files)
        std::ofstream(dir / name, std::ios::binary) << std::string(size, '\0');
}
