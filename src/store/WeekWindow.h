#pragma once
// The in-memory week window of the schedule: 1000 consecutive week records starting at
// the history base. Row n holds week index base + n, i.e. week number base + n + 1.
// Pure memory: the document reads and writes history.dat. Qt-free; never shows a message.
#include "store/ScheduleRecords.h"

#include <cstdint>
#include <string>
#include <vector>

// The history base of a document created in `year`: the first week index the window holds,
// a year of weeks for every year since kFirstHistoryYear - 1, and 0 before kFirstHistoryYear.
constexpr int kFirstHistoryYear = 2010;
constexpr int kHistoryWeeksPerYear = 52;
constexpr std::uint16_t historyBaseOfYear(int year)
{
    return static_cast<std::uint16_t>(
        year >= kFirstHistoryYear ? kHistoryWeeksPerYear * (year - (kFirstHistoryYear - 1)) : 0);
}

class WeekWindow
{
  public:
    static constexpr int kRows = 1000;

    WeekWindow();

    // Zeroes every row and gives each row its week number.
    void reset(std::uint16_t base);
    // Replaces the rows with the records of history.dat (see the cursor rule in the .cpp).
    void load(const std::string& historyBytes);
    // The bytes of history.dat: every row in use, in row order.
    std::string serialize() const;

    // The row of a week index; outside the window a zero-filled scratch record that is
    // zeroed again on every such call, so writes to it never reach a later reader.
    HistoryRecord& WeekRecord(int weekIndex);
    const HistoryRecord& WeekRecord(int weekIndex) const;
    bool inWindow(int weekIndex) const;
    // Recomputes the in-use bit of `r` and copies it into the row; nothing is stored
    // outside the window.
    void StoreWeek(int weekIndex, HistoryRecord r);

    std::uint16_t base() const { return m_base; }
    HistoryRecord* rows() { return m_rows.data(); }
    const HistoryRecord* rows() const { return m_rows.data(); }
    int rowCount() const { return kRows; }

  private:
    std::uint16_t m_base = 0;
    std::vector<HistoryRecord> m_rows;
    mutable HistoryRecord m_scratch{};
};
