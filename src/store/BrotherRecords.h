#pragma once
// The records and contact records of many brothers in one read of speaker.dat and one of xtend.dat:
// a list over thousands of brothers opens each file once instead of twice a brother. Qt-free.
#include "store/MasterRecords.h"

#include <vector>

class CObDoc;

struct BrotherRecords
{
    BrotherRecord record; // zero when not found
    BrotherExtRecord ext; // zero when he has none or it is not his
    bool found = false;   // his record is at his slot (what ReadBrother answers with his slot)
};

// For each of the brother table entries `tableIndexes`, in that order, what ReadBrother and then
// ReadExt read for it (an index outside the table reads nothing). Each file is read in one pass, in
// runs of near records: once for a whole table, a few times for a few scattered brothers. Not for
// use inside a record batch: it reads the files as they are on disk.
std::vector<BrotherRecords> readBrotherRecords(CObDoc& doc, const std::vector<int>& tableIndexes);
