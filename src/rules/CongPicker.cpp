/*
 * Lists the congregations that have a speaker for the requested talk, with the speaker count and
 * last visit of each. The constructor counts the speakers once, and fill and speakerCount read
 * those counts, so a later change to the brothers needs a new picker. speakerRequest prepares the
 * choice of a brother, and storePickedSpeaker writes a brother's id into the week.
 */
#include "rules/CongPicker.h"

#include "rules/ScheduleQueries.h"
#include "rules/TalkRules.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "store/TextField.h"

namespace {

constexpr unsigned kLastVisitOptions = 10; // short month and year

} // namespace

CongPicker::CongPicker(CObDoc& doc, const CongPickRequest& request)
    : m_doc(doc), m_request(request), m_index(doc), m_circuits(circuitChoices(doc)), m_counts(0x10000, 0)
{
    // One pass over the brothers counts the speakers of every congregation. A suspended brother
    // is never offered by the speaker picker, so he does not count here either.
    const auto& brothers = doc.brothers();
    for (int i = 0; i < static_cast<int>(brothers.size()); ++i)
        if (brothers[i].congregation != 0 && !(brothers[i].flags & kEntryInactive) &&
            CanGiveTalk(doc, i, request.talk))
            ++m_counts[brothers[i].congregation];
}

void CongPicker::chooseCircuit(int entry)
{
    m_circuitEntry = entry >= 0 && entry < static_cast<int>(m_circuits.size()) ? entry : 0;
}

int CongPicker::speakerCount(int cong) const
{
    return cong > 0 && cong < static_cast<int>(m_counts.size()) ? m_counts[cong] : 0;
}

std::vector<PickLine> CongPicker::fill()
{
    std::vector<PickLine> out;
    const int circuit = m_circuits[m_circuitEntry].data;
    const auto& congs = m_doc.congs();
    for (int i = 0; i < static_cast<int>(congs.size()); ++i) {
        const CongEntry& c = congs[i];
        if (circuit != 0 && c.circuit != circuit)
            continue;
        const int n = speakerCount(c.id);
        if (n == 0)
            continue;
        // Tabs part the columns: name with count, last speaker with talk, date. A congregation
        // without a recorded visit ends after the first tab.
        std::string text = getText(c.name) + " ( " + std::to_string(n) + " ) \t";
        if (const int g = m_index.lastCongregationVisit(c.id)) {
            // g is a week number from 1, with 0 for no visit, while records count from 0: visit 40
            // is read from record 39, but FormatWeek takes 40.
            const HistoryRecord& r = m_doc.weeks().WeekRecord(g - 1);
            text += m_doc.BrotherName(m_index.brotherIndex(r.incoming), false);
            if (r.talk != 0)
                text += " ( " + talk::numberText(m_doc, r.talk) + " ) ";
            text += "\t" + m_doc.calendar().FormatWeek(g, kLastVisitOptions, 0);
        }
        // Congregations are skipped above, so i, the table position, can differ from the line's
        // own row.
        out.push_back({std::move(text), i});
    }
    return out;
}

ButtonState CongPicker::speakerButton(int position) const
{
    const std::string name = m_doc.CongName(position, false);
    if (name.empty())
        return {};
    // The text ends on "nan" without a blank; the name follows after one.
    std::string text = LoadString(str::kChooseSpeakerFrom);
    if (!text.empty() && text.back() != ' ')
        text += ' ';
    return {text + name, true};
}

PickOk CongPicker::ok(int position) const
{
    PickOk out;
    if (position < 0 || position >= static_cast<int>(m_doc.congs().size()))
        return out;
    out.action = PickOk::Action::Accept;
    out.position = position;
    return out;
}

SpeakerPickRequest CongPicker::speakerRequest(int position)
{
    SpeakerPickRequest r;
    // The request holds a week index from 0, FormatWeek wants the number from 1.
    r.title = m_doc.calendar().FormatWeek(m_request.week + 1, kWithYear, 0);
    if (m_request.talk != 0)
        r.title += " - " + LoadString(str::kTalk) + " " + talk::numberText(m_doc, m_request.talk);
    if (position >= 0 && position < static_cast<int>(m_doc.congs().size()))
        r.fixedCong = m_doc.congs()[position].id;
    r.week = m_request.week;
    r.talk = m_request.talk;
    return r;
}

void storePickedSpeaker(CObDoc& doc, int weekIndex, int brotherId)
{
    // Works on a copy of the whole record so that the week's other fields go back unchanged; the
    // id is stored in 16 bits.
    HistoryRecord r = doc.WeekRecord(weekIndex);
    r.incoming = static_cast<std::uint16_t>(brotherId);
    doc.StoreWeek(weekIndex, r);
}
