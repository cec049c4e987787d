#pragma once
// The exchange file of one congregation (.c1d): its header record and a record for each of its
// brothers who give talks or hold one of its three offices. Qt-free; the writer returns its
// message instead of showing it, ExportCongregation shows it.
#include <cstddef>
#include <string>

class CObDoc;
class Files;

constexpr const char* kExchangeExtension = ".c1d";
constexpr std::size_t kExchangeStemBytes = 64; // longest file name before the extension

// The file name of a congregation's exchange file as the user reads it (Windows-1252): its name,
// made a plain file name of the data folder, followed by ".c1d". Names come from other
// coordinators' files, so none may lead elsewhere: blanks at either end go; every control
// character, NUL, '/' and the characters Windows refuses (\ : * ? " < > |) become '_'; a leading
// '.' becomes '_' (no hidden file, never "." or ".."); an empty name is "_"; at most
// kExchangeStemBytes bytes are kept.
std::string exchangeFileName(const std::string& congName);
// The same name as the file system holds it (UTF-8).
std::string exchangeFileOnDisk(const std::string& congName);

// The bytes of the file for congregation `id`; empty when it is not in the table.
std::string congExportBytes(CObDoc& doc, int id);

struct CongExportResult
{
    bool written = false;
    int messageId = 0;   // 1150 (local) or 1293 after a write, 1231 when it could not be written,
                         // 0 when the congregation is not in the table (nothing is written)
    std::string message; // that message's text (Windows-1252)
    std::string path;    // the file's full path
    int brothers = 0;    // brother records written
};

// Writes the file of congregation `id` as `name` through a whole-file save in `files`.
CongExportResult writeCongExport(CObDoc& doc, Files& files, const std::string& name, int id);
// Writes the file of congregation `id` into the data folder under its own name and tells the user
// the outcome in an OK box.
CongExportResult ExportCongregation(CObDoc& doc, int id);
