#include "cli/ExportIcsCommand.h"

#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"
#include "cli/WeekOption.h"
#include "exchange/IcsExport.h"
#include "platform/PosixFiles.h"
#include "store/CObDoc.h"

#include <filesystem>
#include <ostream>

int runExportIcs(const CommonOptions& options, const ExportIcsOptions& ics, std::ostream& out,
                 std::ostream& err)
{
    const auto folder = LoadedFolder::open(options, FolderUse::Read, err);
    if (!folder || !insideHistory(folder->doc(), ics.firstWeek, ics.weeks, err))
        return 1;
    // A brother or volunteer who is not there would give a calendar without a single duty.
    CObDoc& doc = folder->doc();
    if (ics.brother != 0 && !doc.FindBrother(ics.brother) && !doc.FindVolunteer(ics.brother)) {
        err << "ombry-cli: no brother or hospitality volunteer " << ics.brother << " in "
            << dataPathOf(options) << "\n";
        return 1;
    }
    const IcsRequest request{ics.firstWeek, ics.weeks, ics.brother};
    IcsResult result;
    if (ics.out.empty()) {
        result = writeIcs(doc, folder->exportFiles(), kIcsFile, request);
    } else {
        // Another file: the same safe save, over the folder that file is in.
        if (folder->refusesOutput(ics.out, err))
            return 1;
        const std::filesystem::path path = std::filesystem::absolute(ics.out);
        PosixFiles files(path.parent_path().string());
        result = writeIcs(doc, files, path.filename().string(), request);
    }
    return reportWrite(result.written, result.messageId, result.path, out, err);
}
