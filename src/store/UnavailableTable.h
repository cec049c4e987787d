#pragma once
// The weeks in which brothers are not available (blackout.dat), a table of fixed capacity.
// Removed entries stay as free slots and are reused by later additions. An index of the
// (brother, week) pairs keeps IsAvailable fast on large tables. Pure memory: the document
// reads and writes the file. Qt-free; never shows a message.
#include "store/ScheduleRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

class UnavailableTable
{
  public:
    void reset(std::size_t capacity);
    // Keeps each entry with a brother and a week number not before the current week,
    // each (brother, week) once, in file order, up to the capacity.
    void load(const std::string& blackoutBytes, int currentWeek);
    // Marks week number `week` unavailable for `brother`, reusing the first free or
    // outdated entry. False when the table is full or the brother id is 0 (nothing changes).
    bool AddUnavailable(int brother, int week, int currentWeek);
    void RemoveUnavailable(int brother, int week);
    // The weeks of `brother` in table order, at most `max` (55 when max is 0); the count.
    int UnavailableWeeks(int brother, int max, std::vector<int>& out) const;
    bool IsAvailable(int brother, int week) const;

    bool changed() const { return m_changed; }
    void clearChanged() { m_changed = false; }
    // Only a table that has entries and was changed is written back.
    bool needsSave() const { return !m_entries.empty() && m_changed; }
    // The bytes of blackout.dat: every entry that is not free.
    std::string serialize() const;

    const std::vector<BlackoutRecord>& entries() const { return m_entries; }
    std::size_t capacity() const { return m_capacity; }

  private:
    static std::uint32_t key(int brother, int week);

    std::vector<BlackoutRecord> m_entries;
    std::unordered_set<std::uint32_t> m_index; // (brother, week) of every non-free entry
    std::size_t m_capacity = 0;
    bool m_changed = false;
};
