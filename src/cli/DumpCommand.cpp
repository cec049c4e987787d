/*
 * Opens the data folder for reading, loads the report fonts from its settings using the document's
 * language, and prints document and fonts as JSON with a closing newline.
 */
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
