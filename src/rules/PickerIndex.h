#pragma once
// What the pickers ask of the week window and the tables, gathered in one pass when a picker
// opens: the weeks each talk was given, the last visit of every brother and congregation, and
// id -> table index maps. Its answers are those of LastTalkWeek, LastIncomingWeek(.., 0) and
// LastCongregationVisit on the window as it was when the index was built; a picker changes no
// week while it is open. Qt-free; never shows a message.
#include <cstdint>
#include <vector>

class CObDoc;

class PickerIndex
{
  public:
    explicit PickerIndex(const CObDoc& doc);

    // LastTalkWeek(doc, talk, from): week number, 0 when none.
    int lastTalkWeek(int talk, int from) const;
    // LastIncomingWeek(doc, brother id, 0).
    int lastIncomingWeek(int brother) const;
    // LastCongregationVisit(doc, congregation id).
    int lastCongregationVisit(int cong) const;
    // Table index of an id, -1 when absent (the first of equal ids wins).
    int brotherIndex(int id) const;
    int congIndex(int id) const;

  private:
    const CObDoc& m_doc;
    std::vector<std::vector<int>> m_talkWeeks;   // talk 1..256 -> week indexes, ascending
    std::vector<std::uint16_t> m_lastIncoming;   // brother id -> week number
    std::vector<std::uint16_t> m_lastVisit;      // congregation id -> week number
    std::vector<std::int32_t> m_brother, m_cong; // id -> table index
};
