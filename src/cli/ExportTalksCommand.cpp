/*
 * Turns the loaded talks into title lines and sends them to the output stream or to a file,
 * printing nothing on success in the second case.
 */
#include "cli/ExportTalksCommand.h"

#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"
#include "exchange/TalkTitleFile.h"
#include "store/CObDoc.h"

#include <cstdio>
#include <ostream>

namespace {

bool writeFile(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing comes first in the expression so that a short write cannot skip it; buffered bytes
    // may reach the disk only here, so its result counts too.
    return std::fclose(f) == 0 && written;
}

} // namespace

int runExportTalks(const CommonOptions& options, const ExportTalksOptions& exportTalks, std::ostream& out,
                   std::ostream& err)
{
    const auto folder = LoadedFolder::open(options, FolderUse::Read, err);
    if (!folder)
        return 1;
    const std::string text = TalkTitleFile::write(folder->doc().talks());
    if (exportTalks.out.empty()) {
        out << text;
        return 0;
    }
    // Must come before writeFile, whose fopen with "wb" empties an existing file at once.
    if (folder->refusesOutput(exportTalks.out, err))
        return 1;
    if (!writeFile(exportTalks.out, text)) {
        err << "ombry-cli: cannot write " << exportTalks.out << "\n";
        return 1;
    }
    return 0;
}
