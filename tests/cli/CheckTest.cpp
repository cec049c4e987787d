// `ombry-cli check` in process: a clean folder is exit 0 and silent, a damaged one exit 1 with one
// line a finding (or one JSON object), and the folder is left as it was.
#include "cli/Cli.h"
#include "cli/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

TEST(CheckCommand, CleanIsSilentAndDamageIsOneLineEach)
{
    const fs::path dir = freshTempPath("check");
    fs::create_directories(dir);
    writeOpenedFolder(dir);
    const std::string ini = (dir / "ombry.INI").string();
    std::ostringstream out, err;
    EXPECT_EQ(runCli({"check", "--data", dir.string(), "--ini", ini}, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "");

    std::ofstream(dir / "speaker.dat", std::ios::binary | std::ios::app) << "abc";
    const auto written = fs::last_write_time(dir / "speaker.dat");
    out.str({});
    EXPECT_EQ(runCli({"check", "--data", dir.string(), "--ini", ini}, out, err), 1);
    EXPECT_EQ(out.str(), "speaker.dat: length 259 is not a whole number of 256-byte records\n");
    out.str({});
    EXPECT_EQ(runCli({"check", "--data", dir.string(), "--ini", ini, "--json"}, out, err), 1);
    const auto json = nlohmann::json::parse(out.str());
    EXPECT_EQ(json["count"], 1);
    EXPECT_EQ(json["findings"][0]["file"], "speaker.dat");
    EXPECT_TRUE(json["findings"][0]["record"].is_null());
    EXPECT_EQ(fs::file_size(dir / "speaker.dat"), 259u);
    EXPECT_EQ(fs::last_write_time(dir / "speaker.dat"), written);
    EXPECT_FALSE(fs::exists(ini));
    fs::remove_all(dir);
}

} // namespace

namespace {

// Every suite runs in UTC with the settings folder in the build tree, whatever CTest passes on.
TEST(TestEnvironment, UtcAndTheBuildTreesSettingsFolder)
{
    ASSERT_NE(std::getenv("TZ"), nullptr);
    EXPECT_STREQ(std::getenv("TZ"), "UTC");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    EXPECT_NE(std::string(config).find("test-config"), std::string::npos) << config;
}

} // namespace
