/*
 * Writes one congregation to an exchange file and reports the path or the failure. The id is
 * settled and looked up before a target is chosen, so an unknown congregation leaves no file
 * behind. The target is either the data folder's export files or the folder holding the --out
 * file.
 */
#include "cli/ExportCongregationCommand.h"

#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"
#include "exchange/CongExport.h"
#include "platform/PosixFiles.h"
#include "store/CObDoc.h"
#include "store/StringIds.h"

#include <filesystem>
#include <ostream>

int runExportCongregation(const CommonOptions& options, const ExportCongregationOptions& exportCong,
                          std::ostream& out, std::ostream& err)
{
    const auto folder = LoadedFolder::open(options, FolderUse::Read, err);
    if (!folder)
        return 1;
    CObDoc& doc = folder->doc();
    const int congId = exportCong.cong != 0 ? exportCong.cong : doc.localCongregation();
    if (congId == 0) {
        err << "ombry-cli: " << dataPathOf(options) << " has no local congregation; name one with --cong\n";
        return 1;
    }
    const auto index = doc.FindCong(congId);
    if (!index) {
        err << "ombry-cli: no congregation " << congId << " in " << dataPathOf(options) << "\n";
        return 1;
    }
    CongExportResult result;
    if (exportCong.out.empty()) {
        result = writeCongExport(doc, folder->exportFiles(), exchangeFileOnDisk(doc.CongName(*index, false)),
                                 congId);
    } else {
        // Another file: the same safe save, over the folder that file is in.
        if (folder->refusesOutput(exportCong.out, err))
            return 1;
        // Made absolute first: a bare `a.c1d` has an empty parent path, and PosixFiles below needs
        // a folder to work in.
        const std::filesystem::path path = std::filesystem::absolute(exportCong.out);
        // A path such as `sets/` ends in a separator and has no file name; it is reported as a
        // failed write.
        if (path.filename().empty()) // a folder, not a file
            return reportWrite(false, str::kWriteFailed, path.string(), out, err);
        PosixFiles files(path.parent_path().string());
        result = writeCongExport(doc, files, path.filename().string(), congId);
    }
    return reportWrite(result.written, result.messageId, result.path, out, err);
}
