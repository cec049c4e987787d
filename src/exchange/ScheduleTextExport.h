#pragma once
// The schedule as tab-separated text ("ptsched.txt"): a header of 33 column names, an empty line and
// one line of 33 fields per week, Windows-1252 with CR LF line ends. Qt-free; the writer returns
// its message instead of showing it, ExportScheduleText shows it.
#include <string>

class CObDoc;
class Files;

constexpr const char* kScheduleTextFile = "ptsched.txt";
constexpr int kScheduleTextFields = 33;

// The whole file for week indexes firstWeek .. firstWeek + count - 1.
std::string scheduleText(CObDoc& doc, int firstWeek, int count);

struct ScheduleTextResult
{
    bool written = false; // false also for a count of 0, which writes nothing
    int messageId = 0;    // 1286 after a write, 1231 when the file could not be written, 0 for nothing
    std::string message;  // the text of that message
    std::string path;     // the file's full path
};

// Writes the file into the folder of `files` (the data folder: the document's own) through a
// whole-file save; no message is shown.
ScheduleTextResult writeScheduleText(CObDoc& doc, Files& files, int firstWeek, int count);
ScheduleTextResult writeScheduleText(CObDoc& doc, int firstWeek, int count);
// Writes the file and tells the user the outcome in an OK box.
void ExportScheduleText(CObDoc& doc, int firstWeek, int count);
