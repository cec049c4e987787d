/*
 * Makes sure the data folder exists, takes its lock and lets writeLargeFolder fill it; the
 * folder's path on `out` marks success. The lock can be taken only once the folder is there, and
 * it is held until the function returns, so it covers the whole write.
 */
#include "cli/GenerateCommand.h"

#include "cli/CommandLine.h"
#include "cli/FolderLocking.h"
#include "cli/LargeFolder.h"
#include "platform/Clock.h"
#include "platform/FolderLock.h"
#include "platform/PosixFiles.h"

#include <filesystem>
#include <ostream>

namespace fs = std::filesystem;

int runGenerate(const CommonOptions& options, const GenerateOptions& generate, std::ostream& out,
                std::ostream& err)
{
    const std::string folder = dataPathOf(options);
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        reportNoFolder(options, err);
        return 1;
    }
    // A folder that is already there is no error here, so its tables are written over in place.
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        err << "ombry-cli: cannot create the data folder " << folder << (ec ? ": " + ec.message() : "")
            << "\n";
        return 1;
    }
    const auto lock = lockForWriting(folder, err);
    if (!lock)
        return 1;
    const int year = generate.year != 0 ? generate.year : clockOf(options)->today().year;
    PosixFiles files(folder);
    if (!writeLargeFolder(files, generate.limits ? LargeFolderSize::limits() : LargeFolderSize{}, year)) {
        err << "ombry-cli: could not write the folder " << folder << "\n";
        return 1;
    }
    out << folder << "\n";
    return 0;
}
