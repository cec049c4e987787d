#include "cli/ExportIcsCommand.h"

#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"
#include "exchange/IcsExport.h"
#include "platform/PosixFiles.h"
#include "store/CObDoc.h"

#include <filesystem>
#include <ostream>

int runExportIcs(const CommonOptions& options, const ExportIcsOptions& ics, std::ostream& out,
                 std::ostream& err)
{
    const auto folder = LoadedFolder::open(options, FolderUse::Read, err);
    if (!folder)
        return 1;
    const IcsRequest request{ics.firstWeek, ics.weeks, ics.brother};
    IcsResult result;
    if (ics.out.empty()) {
        result = writeIcs(folder->doc(), folder->exportFiles(), kIcsFile, request);
    } else {
        // Another file: the same safe save, over the folder that file is in.
        if (folder->refusesOutput(ics.out, err))
            return 1;
        const std::filesystem::path path = std::filesystem::absolute(ics.out);
        PosixFiles files(path.parent_path().string());
        result = writeIcs(folder->doc(), files, path.filename().string(), request);
    }
    return reportWrite(result.written, result.messageId, result.path, out, err);
}
