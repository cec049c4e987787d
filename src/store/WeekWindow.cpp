#include "store/WeekWindow.h"

#include "store/RecordBytes.h"

#include <cstring>

WeekWindow::WeekWindow() : m_rows(kRows)
{
    reset(0);
}

void WeekWindow::reset(std::uint16_t base)
{
    m_base = base;
    for (int n = 0; n < kRows; ++n) {
        m_rows[n] = zeroRecord<HistoryRecord>();
        m_rows[n].week = static_cast<std::uint16_t>(base + n + 1);
    }
}

// A cursor walks the window forward only: a record lands in its row when its week lies
// inside the window and is not lower than the week of the record placed before it.
// Records out of ascending order, before or after the window are skipped; a later record
// with the same week replaces the earlier one.
void WeekWindow::load(const std::string& historyBytes)
{
    reset(m_base);
    const int last = m_base + kRows - 1;
    int cursor = m_base;
    for (const auto& r : wholeRecords<HistoryRecord>(historyBytes)) {
        const int week = r.week;
        while (cursor + 1 < week && cursor < last)
            ++cursor;
        if (cursor + 1 == week)
            m_rows[cursor - m_base] = r;
    }
}

std::string WeekWindow::serialize() const
{
    std::string out;
    for (const auto& r : m_rows)
        if (r.flags & week_flags::kInUse)
            out += bytesOf(r);
    return out;
}

bool WeekWindow::inWindow(int weekIndex) const
{
    return weekIndex >= m_base && weekIndex < m_base + kRows;
}

HistoryRecord& WeekWindow::WeekRecord(int weekIndex)
{
    if (inWindow(weekIndex))
        return m_rows[weekIndex - m_base];
    m_scratch = zeroRecord<HistoryRecord>();
    return m_scratch;
}

const HistoryRecord& WeekWindow::WeekRecord(int weekIndex) const
{
    if (inWindow(weekIndex))
        return m_rows[weekIndex - m_base];
    m_scratch = zeroRecord<HistoryRecord>();
    return m_scratch;
}

// A week is in use when its record differs from an empty one; the flags word takes part
// in the comparison, so a week once in use stays in use.
void WeekWindow::StoreWeek(int weekIndex, HistoryRecord r)
{
    if (!inWindow(weekIndex))
        return;
    // The row keeps its own week number: a record built from scratch must not move the
    // week elsewhere in history.dat.
    r.week = static_cast<std::uint16_t>(weekIndex + 1);
    auto empty = zeroRecord<HistoryRecord>();
    empty.week = r.week;
    if (std::memcmp(&r, &empty, sizeof r) != 0)
        r.flags |= week_flags::kInUse; // otherwise the record is all zero, bit 0 included
    m_rows[weekIndex - m_base] = r;
}
