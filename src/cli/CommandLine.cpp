#include "cli/CommandLine.h"

#include "platform/Clock.h"
#include "platform/Codec.h"
#include "store/Profile.h"
#include "store/StringTable.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace fs = std::filesystem;

namespace {

std::string programPath()
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // The bare name has an empty parent path, so defaultSettingsPath then works from "ombry"
    // alone.
    return ec ? std::string("ombry") : self.string();
}

// Relative paths are taken from the current folder once, as the program does at start-up.
std::string absolute(const std::string& path)
{
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    // Normalising works on the text only: /a/b/../c becomes /a/c without following links.
    return (ec ? fs::path(path) : full).lexically_normal().string();
}

} // namespace

std::unique_ptr<Clock> clockOf(const CommonOptions& options)
{
    if (options.today.empty())
        return std::make_unique<SystemClock>();
    return std::make_unique<FixedClock>(options.today);
}

std::string defaultSettingsPath(const std::string& cliPath)
{
    // Named after the program, not after this tool, so that both read the same preferences.
    return settingsFilePath((fs::path(cliPath).parent_path() / "ombry").string());
}

std::string settingsPathOf(const CommonOptions& options)
{
    const std::string path = options.ini.empty() ? defaultSettingsPath(programPath()) : options.ini;
    return absolute(path);
}

std::string dataPathOf(const CommonOptions& options)
{
    return absolute(options.data);
}

void reportNoFolder(const CommonOptions& options, std::ostream& err)
{
    std::error_code ec;
    if (fs::exists(dataPathOf(options), ec))
        err << "ombry-cli: " << options.data << " is not a folder; --data names the data folder\n";
    else
        err << "ombry-cli: no such data folder: " << options.data << "\n";
}

int reportWrite(bool written, int messageId, const std::string& path, std::ostream& out, std::ostream& err)
{
    if (written) {
        out << path << "\n";
        return 0;
    }
    // The path is already the file system's text; only the message around it is converted.
    std::string line = FormatMessage(cp1252ToUtf8(LoadString(messageId)), path);
    // A message may hold line breaks; as spaces they keep the failure on one line.
    std::replace(line.begin(), line.end(), '\n', ' ');
    err << "ombry-cli: " << line << "\n";
    return 1;
}
