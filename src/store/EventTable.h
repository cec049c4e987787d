#pragma once
// Special events (special.dat): assemblies, circuit overseer visits and other events, at
// most one per week, kept in ascending week-index order, with the event rules that mark
// and clear the week's assignments. Pure memory: the document reads and writes the file.
// Qt-free; never shows a message.
#include "store/ScheduleRecords.h"
#include "store/WeekWindow.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class EventTable
{
  public:
    void reset(std::size_t capacity);
    // Every whole record in file order, up to the capacity; the order is kept as it is.
    void load(const std::string& specialBytes);
    std::string serialize() const;

    // 1-based position of the event of a week index, or 0.
    int FindEvent(int weekIndex) const;
    // Replaces the event of the same week or inserts a new one in week order, and sets the
    // week's flags. False when a new event does not fit (nothing changes).
    bool StoreEvent(const SpecialEventRecord& e, WeekWindow& weeks);
    // Clears the week's event flags (its assignments stay) and removes the event.
    void DeleteEvent(int position, WeekWindow& weeks);

    const std::vector<SpecialEventRecord>& events() const { return m_events; }
    std::size_t capacity() const { return m_capacity; }

  private:
    std::vector<SpecialEventRecord> m_events;
    std::size_t m_capacity = 0;
};

// `flags` (an event's flags) plus the conflict bits of the week's assignments that the
// event would displace.
std::uint16_t EventConflicts(const WeekWindow& weeks, int weekIndex, std::uint16_t flags);
bool hasConflict(std::uint16_t flagsWithConflicts);
// Clears the assignments that the conflict bits name.
void ApplyEvent(WeekWindow& weeks, int weekIndex, std::uint16_t flagsWithConflicts);
