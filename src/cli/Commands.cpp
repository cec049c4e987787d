/*
 * Runs the subcommands dump and generate on top of parseArgs. runCli picks one by argv[0] and
 * hands on the whole vector, because parseArgs reads the command name from the first element
 * again. Both resolve the data folder before using it and return 2 on a usage error; generate
 * returns 1 when the folder cannot be written.
 */
#include "cli/Commands.h"

#include "cli/Args.h"
#include "cli/DocumentJson.h"
#include "cli/LargeFolder.h"
#include "cli/StreamPrompt.h"
#include "platform/Clock.h"
#include "platform/PosixFiles.h"
#include "store/CObDoc.h"
#include "store/Profile.h"
#include "store/Settings.h"

#include <filesystem>
#include <memory>
#include <ostream>

namespace fs = std::filesystem;

namespace {

int usage(std::ostream& err, const std::string& message)
{
    err << "ombry-cli: " << message << "\n";
    return 2;
}

std::string programPath()
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("ombry") : self.string();
}

// The data folder as an absolute path, or empty when it is not a folder.
std::string dataFolder(const Args& args)
{
    std::error_code ec;
    const fs::path folder = fs::absolute(args.get("--data").value_or("."), ec);
    // The empty string is the one failure signal, so a missing path and a plain file look the same
    // to the callers.
    if (ec || !fs::is_directory(folder, ec))
        return {};
    return folder.lexically_normal().string();
}

} // namespace

std::string defaultSettingsPath(const std::string& cliPath)
{
    // Named after the program, not after this tool, so that both read the same preferences.
    return settingsFilePath((fs::path(cliPath).parent_path() / "ombry").string());
}

int runDump(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err)
{
    std::string error;
    const auto args = parseArgs(argv, {"--data", "--ini", "--today"}, error);
    if (!args)
        return usage(err, error);
    // The system clock stands unless --today replaces it. It is declared before the document,
    // which is given a reference to it, and so outlives it.
    std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    if (const auto today = args->get("--today")) {
        const auto date = parseTodayText(*today);
        if (!date)
            return usage(err, "--today takes a date yymmdd, not " + *today);
        clock = std::make_unique<FixedClock>(*date);
    }
    const std::string folder = dataFolder(*args);
    if (folder.empty())
        return usage(err, "no such data folder: " + args->get("--data").value_or("."));

    // PosixFiles is opened on a folder and the settings file is named within it, so /a/b.ini is
    // split into /a and b.ini.
    const fs::path ini = fs::absolute(args->get("--ini").value_or(defaultSettingsPath(programPath())));
    PosixFiles iniFiles(ini.parent_path().string());
    SettingsFile settings(iniFiles, ini.filename().string());
    PosixFiles files(folder);
    // The prompt is given err, which leaves out to the JSON alone.
    StreamPrompt prompt(err);
    CObDoc doc(files, *clock, prompt, settings);
    // This comes before LoadFonts, which needs the document's language code.
    doc.OnNewDocument();
    ReportFonts fonts;
    LoadFonts(settings.profile(), false, doc.languageCode(), fonts);
    out << documentJson(doc, fonts) << "\n";
    return 0;
}

int runGenerate(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err)
{
    std::string error;
    const auto args = parseArgs(argv, {"--data", "--year"}, error);
    if (!args)
        return usage(err, error);
    const std::string folder = dataFolder(*args);
    if (folder.empty())
        return usage(err, "no such data folder: " + args->get("--data").value_or("."));
    int year = SystemClock().today().year;
    if (const auto y = args->get("--year")) {
        year = std::atoi(y->c_str());
        // Text that does not start with a number reads as 0 and is refused by this range.
        if (year < 2000 || year > 2099)
            return usage(err, "--year takes a year 2000..2099");
    }
    PosixFiles files(folder);
    if (!writeLargeFolder(files, LargeFolderSize{}, year)) {
        err << "ombry-cli: could not write the folder " << folder << "\n";
        return 1;
    }
    out << folder << "\n";
    return 0;
}

int runCli(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err)
{
    // Tested first because argv[0] is read below.
    if (argv.empty())
        return usage(err, "usage: ombry-cli <dump|generate> [options]");
    if (argv[0] == "dump")
        return runDump(argv, out, err);
    if (argv[0] == "generate")
        return runGenerate(argv, out, err);
    return usage(err, "unknown command: " + argv[0]);
}
