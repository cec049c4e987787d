// Document operations of the outgoing speakers page.
#include "store/CObDoc.h"

#include <algorithm>
#include <cstring>

bool CObDoc::RewriteBrotherTalks(int brother, const std::uint8_t (&talks)[32])
{
    const auto it = std::find_if(m_brothers.begin(), m_brothers.end(), [brother](const BrotherEntry& e) {
        return brother != 0 && e.id == brother;
    });
    if (it == m_brothers.end())
        return false;
    // The stored record is the base, so that only the talks change whatever copy the caller held.
    BrotherRecord r;
    if (!ReadBrother(static_cast<int>(it - m_brothers.begin()), r))
        return false;
    std::memcpy(r.talks, talks, sizeof r.talks);
    const bool written = WriteBrotherAt(it->slot, r);
    std::memcpy(it->talks, talks, sizeof it->talks);
    return written;
}
