/*
 * Holds the (brother, week) pairs twice: as records in m_entries, which give the order and the
 * bytes of the file, and as keys in m_index, which tells quickly whether a pair is present. A
 * change to one must be matched in the other, or IsAvailable and the list of weeks would disagree.
 * load fills both from the file's bytes, and serialize writes from the records alone.
 */
#include "store/UnavailableTable.h"

#include "store/RecordBytes.h"

#include <algorithm>

namespace {
constexpr int kDefaultWeekLimit = 55;

bool isFree(const BlackoutRecord& e)
{
    return e.brother == 0;
}
} // namespace

// Packs the brother into the high and the week into the low 16 bits, so brother 3 and week 7 give
// 0x00030007. Within 0 to 65535 two different pairs never share a key.
std::uint32_t UnavailableTable::key(int brother, int week)
{
    return (static_cast<std::uint32_t>(brother & 0xFFFF) << 16) | static_cast<std::uint32_t>(week & 0xFFFF);
}

void UnavailableTable::reset(std::size_t capacity)
{
    m_capacity = capacity;
    m_entries.clear();
    m_index.clear();
    m_changed = false;
}

void UnavailableTable::load(const std::string& blackoutBytes, int currentWeek)
{
    reset(m_capacity);
    m_index.reserve(std::min<std::size_t>(blackoutBytes.size() / sizeof(BlackoutRecord), m_capacity));
    for (const auto& r : wholeRecords<BlackoutRecord>(blackoutBytes)) {
        if (m_entries.size() >= m_capacity)
            break;
        if (isFree(r) || r.week < currentWeek)
            continue;
        // insert reports false for a pair seen before, so the first record of a pair is the one
        // kept.
        if (m_index.insert(key(r.brother, r.week)).second)
            m_entries.push_back(r); // reserved bytes are carried unchanged
    }
}

// An entry is outdated once its week lies before the previous week. A pair already in the
// table is not added a second time, so a brother's list never shows a week twice.
bool UnavailableTable::AddUnavailable(int brother, int week, int currentWeek)
{
    if (brother <= 0 || brother > 0xFFFF || week < 0 || week > 0xFFFF)
        return false;
    const auto k = key(brother, week);
    if (m_index.count(k)) {
        m_changed = true;
        return true;
    }
    auto entry = zeroRecord<BlackoutRecord>();
    entry.brother = static_cast<std::uint16_t>(brother);
    entry.week = static_cast<std::uint16_t>(week);
    BlackoutRecord* slot = nullptr;
    // With currentWeek 10 a record of week 8 may be overwritten, but one of week 9 may not.
    for (auto& e : m_entries)
        if (isFree(e) || e.week < currentWeek - 1) {
            slot = &e;
            break;
        }
    if (slot) {
        // The overwritten pair must leave the index, or that brother would still count as
        // unavailable in the old week.
        if (!isFree(*slot))
            m_index.erase(key(slot->brother, slot->week));
        *slot = entry;
    } else {
        if (m_entries.size() >= m_capacity)
            return false;
        m_entries.push_back(entry);
    }
    m_index.insert(k);
    m_changed = true;
    return true;
}

void UnavailableTable::RemoveUnavailable(int brother, int week)
{
    m_changed = true;
    if (brother <= 0 || !m_index.erase(key(brother, week)))
        return;
    for (auto& e : m_entries)
        if (e.brother == brother && e.week == week)
            e = zeroRecord<BlackoutRecord>(); // stays as a free slot
}

int UnavailableTable::UnavailableWeeks(int brother, int max, std::vector<int>& out) const
{
    out.clear();
    // Free slots hold brother 0, so a search for 0 would list them as weeks.
    if (brother <= 0)
        return 0;
    const std::size_t limit = max > 0 ? static_cast<std::size_t>(max) : kDefaultWeekLimit;
    for (const auto& e : m_entries) {
        if (out.size() >= limit)
            break;
        if (e.brother == brother)
            out.push_back(e.week);
    }
    return static_cast<int>(out.size());
}

bool UnavailableTable::IsAvailable(int brother, int week) const
{
    // Beyond 16 bits the key would wrap onto another pair: week 65536 would be looked up as week
    // 0.
    if (brother <= 0 || brother > 0xFFFF || week < 0 || week > 0xFFFF)
        return true;
    return !m_index.count(key(brother, week));
}

std::string UnavailableTable::serialize() const
{
    std::string out;
    // Leaving out the free slots closes the gaps, so records can sit at other positions after the
    // next load.
    for (const auto& e : m_entries)
        if (!isFree(e))
            out += bytesOf(e);
    return out;
}
