#pragma once
// Every brother's record and contact record in one read of speaker.dat and one of xtend.dat: a
// list over thousands of brothers opens each file once instead of twice a brother. Qt-free.
#include "store/MasterRecords.h"

#include <vector>

class CObDoc;

struct BrotherRecords
{
    BrotherRecord record; // zero when not found
    BrotherExtRecord ext; // zero when he has none or it is not his
    bool found = false;   // his record is at his slot (what ReadBrother answers with his slot)
};

// For each entry of the brother table, in table order, what ReadBrother and then ReadExt read for it.
// Not for use inside a record batch: it reads the files as they are on disk.
std::vector<BrotherRecords> readAllBrotherRecords(CObDoc& doc);
