#include "platform/ProgramFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

// The help page is found beside the program in a build folder and in PREFIX/share/ombry when
// installed; the one beside the program comes first.
TEST(ProgramFiles, BesideTheProgramElseInTheInstalledShareFolder)
{
    const fs::path prefix = fs::temp_directory_path() / ("ombry-prefix-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    const std::string bin = (prefix / "bin").string();
    const auto touch = [](const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    };

    EXPECT_EQ(programFile(bin, "ombry.html"), (prefix / "bin" / "ombry.html").string()) << "neither exists";
    touch(prefix / "share" / "ombry" / "ombry.html");
    EXPECT_EQ(programFile(bin, "ombry.html"), (prefix / "share" / "ombry" / "ombry.html").string());
    touch(prefix / "bin" / "ombry.html");
    EXPECT_EQ(programFile(bin, "ombry.html"), (prefix / "bin" / "ombry.html").string());
    fs::remove_all(prefix);
}
