#pragma once
// A working copy of the weeks a dialog edits: a week reads as the document's row until it is first
// edited, then as its copy. The document's weeks stay as they are until the dialog hands
// changedWeeks() to CObDoc::commitWeeks; dropping the copy is all that Cancel needs. Qt-free.
#include "store/ScheduleRecords.h"

#include <map>
#include <utility>
#include <vector>

class CObDoc;

class WeekEdits
{
  public:
    explicit WeekEdits(const CObDoc& doc) : m_doc(doc) {}

    const HistoryRecord& WeekRecord(int weekIndex) const;
    // The copy of the week to change, taken from the document's row on first use.
    HistoryRecord& edit(int weekIndex);
    // Every week whose copy differs from the document's row, in week order.
    std::vector<std::pair<int, HistoryRecord>> changedWeeks() const;

  private:
    const CObDoc& m_doc;
    std::map<int, HistoryRecord> m_copies; // week index -> working copy
};
