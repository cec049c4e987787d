/*
 * Reads the title file, opens the folder, parses the bytes against the folder's talks and stores
 * the titles unless it is a dry run. Reading comes first, so an unreadable file never locks the
 * folder; parsing has to wait for the loaded talks.
 */
#include "cli/ImportTalksCommand.h"

#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"
#include "exchange/TalkTitleFile.h"
#include "platform/Codec.h"
#include "store/CObDoc.h"

#include <ostream>

int runImportTalks(const CommonOptions& options, const ImportTalksOptions& import, std::ostream& out,
                   std::ostream& err)
{
    std::string bytes;
    if (!TalkTitleFile::readFile(import.file, bytes)) {
        err << "ombry-cli: cannot read " << import.file << "\n";
        return 1;
    }
    const auto folder = LoadedFolder::open(options, import.dryRun ? FolderUse::Read : FolderUse::Write, err);
    if (!folder)
        return 1;
    CObDoc& doc = folder->doc();
    const TalkTitleFile file = TalkTitleFile::parse(bytes, doc.talks());
    // All problems are listed before giving up, and nothing has been stored yet.
    if (!file.ok()) {
        for (const TalkTitleFile::Problem& p : file.problems())
            err << import.file << ": " << cp1252ToUtf8(problemText(p)) << "\n";
        return 1;
    }
    // Counted before store, which changes the very talks the file is compared with.
    const int changes = file.changeCount(doc.talks());
    if (!import.dryRun && !file.store(doc))
        return 1; // the document has said which file it could not write
    out << changes << (import.dryRun ? " titles would change" : " titles changed") << "\n";
    if (file.cutCount() > 0)
        out << file.cutCount() << " titles cut to " << TalkTitleFile::kTitleLength << " characters\n";
    return 0;
}
