#pragma once
// A check of a data folder, as a coordinator runs it before sending the folder to someone: what in
// the files the program would read wrongly, drop or keep pointing at nothing. Reads the files as
// they are (with the tables the start-up load built from them) and changes nothing. Qt-free.
#include <string>
#include <vector>

class CObDoc;
class Files;

struct FolderFinding
{
    std::string file;
    // The record as the program numbers it: the slot of cong.dat and speaker.dat, the contact
    // record's number of xtend.dat, the position from 0 in the other files; -1 for the whole file.
    int record = -1;
    std::string what;
    bool operator==(const FolderFinding&) const = default;
};

// Every finding, file by file in a fixed order, each file's in record order. `doc` has loaded the
// folder that `files` reads.
std::vector<FolderFinding> checkFolder(Files& files, const CObDoc& doc);

// "speaker.dat:17: id 18 in slot 17", or "talk.dat: ..." for a whole file.
std::string findingLine(const FolderFinding& finding);
