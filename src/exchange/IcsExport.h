#pragma once
// The schedule as an iCalendar file (UTF-8, CR LF, folded lines) for phone and desktop calendars:
// one event per week of the local meeting and one per outgoing talk. Qt-free; the writer returns
// its message instead of showing it, ExportCalendar shows it.
#include <string>

class CObDoc;
class Files;

constexpr const char* kIcsFile = "ombry.ics";

struct IcsRequest
{
    int firstWeek = 0; // week index
    int weeks = 0;
    int brother = 0; // 0: every duty; else only this brother's (or this volunteer's) duties
};

// TEXT value escaping: backslash, semicolon, comma and line breaks (UTF-8 in, UTF-8 out).
std::string icsEscape(const std::string& utf8);
// One content line folded at 75 octets, never inside a UTF-8 sequence, each piece ended by CR LF.
std::string icsFold(const std::string& utf8Line);
// The whole file.
std::string icsText(CObDoc& doc, const IcsRequest& request);

struct IcsResult
{
    bool written = false;
    int messageId = 0;   // 9751 after a write, 1231 when the file could not be written
    std::string message; // that message's text (Windows-1252)
    std::string path;    // the file's full path
};

// Writes the file `name` through a whole-file save in `files` (the data folder's or another).
IcsResult writeIcs(CObDoc& doc, Files& files, const std::string& name, const IcsRequest& request);
// Writes ombry.ics into the data folder and tells the user the outcome in an OK box.
void ExportCalendar(CObDoc& doc, int firstWeek, int count);
