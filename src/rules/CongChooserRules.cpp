/*
 * Builds the lines of a congregation list from the document, narrowed by circuit or by the coming
 * schedule. The constructor and chooseCircuit both run fill, which rebuilds the lines and the
 * selection together; result then turns a line back into a congregation id through the table
 * position stored in it. The document is held by reference, so it must outlive the chooser, and
 * its congregation table must not change between fill and result.
 */
#include "rules/CongChooserRules.h"

#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "store/TextField.h"

CongChooser::CongChooser(const CObDoc& doc, CongChooserMode mode)
    : m_doc(doc), m_mode(mode), m_circuits(circuitChoices(doc))
{
    fill();
}

bool CongChooser::showsCircuits() const
{
    return m_mode != CongChooserMode::Scheduled && m_doc.circuits().size() >= 2;
}

void CongChooser::chooseCircuit(int entry)
{
    m_circuitEntry = entry >= 0 && entry < static_cast<int>(m_circuits.size()) ? entry : 0;
    fill();
}

int CongChooser::circuitFilter() const
{
    return showsCircuits() ? m_circuits[m_circuitEntry].data : 0;
}

// Congregation ids (as indexes) that are a week's visiting congregation or an outgoing speaker's
// destination in the weeks from the current one on.
std::vector<bool> CongChooser::scheduledCongs() const
{
    std::vector<bool> named(0x10000, false);
    const int first = m_doc.currentWeek() - 1; // the current week's index
    // Week numbers count from 1 and records from 0: in week 10 this reads records 9 to 164.
    for (int x = first; x < first + kChooserScheduledWeeks; ++x) {
        const HistoryRecord& r = m_doc.weeks().WeekRecord(x);
        named[r.cong] = true;
        for (const std::uint16_t cong : r.outCong)
            named[cong] = true;
    }
    named[0] = false;
    return named;
}

void CongChooser::fill()
{
    m_lines.clear();
    if (m_mode == CongChooserMode::Any)
        m_lines.push_back({LoadString(str::kAllCongs), -1});
    const int circuit = circuitFilter();
    const int local = m_doc.localCongregation();
    const bool scheduledOnly = m_mode == CongChooserMode::Scheduled;
    const std::vector<bool> named = scheduledOnly ? scheduledCongs() : std::vector<bool>();
    const auto& congs = m_doc.congs();
    m_selected = -1;
    for (int i = 0; i < static_cast<int>(congs.size()); ++i) {
        const CongEntry& c = congs[i];
        if (scheduledOnly && (c.id == local || !named[c.id]))
            continue;
        if (circuit != 0 && c.circuit != circuit)
            continue;
        if (m_mode == CongChooserMode::Export && local != 0 && c.id == local)
            m_selected = static_cast<int>(m_lines.size());
        m_lines.push_back({getText(c.name), i});
    }
    if (m_selected < 0 && !m_lines.empty())
        m_selected = 0;
}

std::optional<int> CongChooser::result(int line) const
{
    if (line < 0 || line >= static_cast<int>(m_lines.size()))
        return std::nullopt;
    const int position = m_lines[line].position;
    return position < 0 ? 0 : m_doc.congs()[position].id;
}
