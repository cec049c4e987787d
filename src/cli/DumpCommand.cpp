#include "cli/DumpCommand.h"

#include "cli/CommandLine.h"
#include "cli/DocumentJson.h"
#include "cli/LoadedFolder.h"
#include "store/CObDoc.h"
#include "store/Settings.h"

#include <ostream>

int runDump(const CommonOptions& options, std::ostream& out, std::ostream& err)
{
    const auto folder = LoadedFolder::open(options, FolderUse::Read, err);
    if (!folder)
        return 1;
    ReportFonts fonts;
    LoadFonts(folder->settings().profile(), false, folder->doc().languageCode(), fonts);
    out << documentJson(folder->doc(), fonts) << "\n";
    return 0;
}

void addDumpCommand(CommandLine& cli)
{
    cli.add("dump", "Loads the data folder as the program does at start-up and prints it as JSON",
            [&cli] { return runDump(cli.common, cli.out, cli.err); });
}
