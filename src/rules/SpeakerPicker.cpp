/*
 * Lists the brothers who can be asked for a talk in the requested week and works out what the
 * buttons and OK do for the chosen one. chooseCircuit and chooseCong only set the filter; fill
 * then builds the rows from it. Each row carries a position in the brother table, and that
 * position, not the row number, is what buttons, ok and chooseTalkRequest expect. Past visits and
 * id lookups come from an index built in the constructor, so the weeks and tables must not change
 * while the picker is in use.
 */
#include "rules/SpeakerPicker.h"

#include "rules/BrotherRules.h"
#include "rules/ScheduleQueries.h"
#include "rules/TalkRules.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <cstring>

namespace {

constexpr unsigned kLastVisitOptions = 10; // short month and year

bool isServant(const BrotherEntry& b)
{
    // The office is a field of several bits inside the flags, so it is shifted down and compared
    // as a number; testing a single bit would also accept other offices.
    return ((b.flags >> kEntryOfficeShift) & kOfficeMask) == 1;
}

// Remarks without their leading "!" and blanks, shown between dashes.
std::string remarksText(std::string remarks)
{
    // Any mix of leading marks and blanks goes: "! ! abc" becomes " - abc -". Remarks made of
    // nothing else give an empty text without dashes.
    const auto start = remarks.find_first_not_of("! ");
    remarks = start == std::string::npos ? std::string() : trimBlanks(remarks.substr(start));
    return remarks.empty() ? std::string() : " - " + remarks + " -";
}

} // namespace

SpeakerPicker::SpeakerPicker(CObDoc& doc, const SpeakerPickRequest& request)
    : m_doc(doc), m_request(request), m_index(doc), m_circuits(circuitChoices(doc)),
      m_congChoices(congregationChoices(doc, 0))
{
}

void SpeakerPicker::chooseCircuit(int entry)
{
    // An invalid entry, such as -1 for no selection, falls back to entry 0.
    m_circuitEntry = entry >= 0 && entry < static_cast<int>(m_circuits.size()) ? entry : 0;
    m_congChoices = congregationChoices(m_doc, m_circuits[m_circuitEntry].data);
    // The congregation list was just rebuilt, so the old entry number could now mean another
    // congregation.
    m_congEntry = 0;
}

void SpeakerPicker::chooseCong(int entry)
{
    m_congEntry = entry >= 0 && entry < static_cast<int>(m_congChoices.size()) ? entry : 0;
}

const std::string& SpeakerPicker::weekText(int week, unsigned options)
{
    // The week sits above the low eight bits and the options inside them: week 300 with options 10
    // gives 76810. Options of 256 or more would run into the week and mix up cached texts.
    const unsigned key = static_cast<unsigned>(week) << 8 | options;
    auto it = m_weekTexts.find(key);
    if (it == m_weekTexts.end())
        it = m_weekTexts.emplace(key, m_doc.calendar().FormatWeek(week, options, 0)).first;
    return it->second;
}

bool SpeakerPicker::listed(const BrotherEntry& b, int circuit, int cong) const
{
    if (b.flags & kEntryInactive)
        return false; // a suspended brother is never offered
    // A brother whose congregation is not in the table has none to send him.
    const int c = m_index.congIndex(b.congregation);
    if (c < 0)
        return false;
    // Circuit 0 and congregation 0 each mean no restriction. The circuit is read from the
    // congregation's table entry, which is why the lookup above has to succeed first.
    if (circuit != 0 && m_doc.congs()[c].circuit != circuit)
        return false;
    return cong == 0 || b.congregation == cong;
}

std::string speakerName(const CObDoc& doc, int position)
{
    std::string name = doc.BrotherName(position, false);
    if (position >= 0 && position < static_cast<int>(doc.brothers().size()) &&
        isServant(doc.brothers()[position]))
        name += " ( " + LoadString(str::kServantWord) + " ) ";
    return name;
}

std::string SpeakerPicker::lineText(const BrotherEntry& b, int position)
{
    std::string text = m_doc.IsAvailable(b.id, m_request.week + 1) ? "" : brother::kMark;
    // congIndex is used unchecked, so `b` must have passed `listed`, which drops brothers whose
    // congregation has no index. Tabs separate the three columns: name, congregation and last
    // visit.
    text += speakerName(m_doc, position) + "\t" +
            getText(m_doc.congs()[m_index.congIndex(b.congregation)].name) + "\t";
    if (const int v = m_index.lastIncomingWeek(b.id)) {
        text += weekText(v, kLastVisitOptions);
        // v is a week number and the record is found by index: a last visit in week 500 is read
        // from index 499.
        const int talk = m_doc.weeks().WeekRecord(v - 1).talk;
        if (talk != 0)
            text += " ( " + talk::numberText(m_doc, talk) + " ) ";
    }
    return text;
}

SpeakerPickFill SpeakerPicker::fill()
{
    const int circuit = m_circuits[m_circuitEntry].data;
    int cong = m_request.fixedCong;
    // A chosen congregation overrides the fixed one of the request. The item data is the table
    // position plus one, so data 3 means congs()[2], and the filter needs its id.
    if (m_congEntry != 0)
        cong = m_doc.congs()[m_congChoices[m_congEntry].data - 1].id;
    SpeakerPickFill out;
    const auto& brothers = m_doc.brothers();
    for (int i = 0; i < static_cast<int>(brothers.size()); ++i) {
        const BrotherEntry& b = brothers[i];
        if (!listed(b, circuit, cong) || !CanGiveTalk(m_doc, i, m_request.talk))
            continue;
        // The size before the push is the row this brother gets; the test for a negative row keeps
        // the first match.
        if (out.selectedRow < 0 && m_request.preselect != 0 && b.id == m_request.preselect)
            out.selectedRow = static_cast<int>(out.lines.size());
        out.lines.push_back({lineText(b, i), i});
    }
    // A preselected brother whom the filter left out is replaced by the first row; without a
    // preselection no row is selected.
    if (m_request.preselect != 0 && out.selectedRow < 0 && !out.lines.empty())
        out.selectedRow = 0;
    return out;
}

SpeakerButtons SpeakerPicker::buttons(int position)
{
    SpeakerButtons out;
    if (position < 0 || position >= static_cast<int>(m_doc.brothers().size()))
        return out;
    const BrotherEntry& b = m_doc.brothers()[position];
    const std::string name = m_doc.BrotherName(position, false);
    out.history = {FormatString(str::kShowHistory, name), m_index.lastIncomingWeek(b.id) != 0};
    // Shown only when he is unavailable in the requested week, the same test that makes `ok`
    // refuse him.
    out.availability = {FormatString(str::kShowAvailability, name),
                        !m_doc.IsAvailable(b.id, m_request.week + 1)};
    out.contact = true;
    // Offered only when the request names no talk yet; otherwise the list already holds just those
    // who can give that talk.
    if (m_request.talk == 0)
        out.chooseTalk = {LoadString(str::kChooseATalk) + " - " + name + " ( " +
                              std::to_string(brother::talkCount(b.talks)) + " )",
                          true};
    out.remarks = remarksText(m_doc.RemarksOf(position));
    return out;
}

PickOk SpeakerPicker::ok(int position)
{
    PickOk out;
    // No valid position leaves the default action, Cancel.
    if (position < 0 || position >= static_cast<int>(m_doc.brothers().size()))
        return out;
    // Unavailable brothers do appear in the list, with a mark, so the check belongs here: they can
    // be looked at but not accepted.
    if (m_doc.IsAvailable(m_doc.brothers()[position].id, m_request.week + 1)) {
        out.action = PickOk::Action::Accept;
        out.position = position;
        return out;
    }
    out.action = PickOk::Action::Refuse;
    out.refusalId = str::kNotAvailable;
    out.refusal = FormatString(str::kNotAvailable, m_doc.BrotherName(position, false)) + " - " +
                  m_doc.calendar().FormatWeek(m_request.week + 1, kWithYear, 0);
    return out;
}

TalkPickRequest SpeakerPicker::chooseTalkRequest(int position)
{
    TalkPickRequest r;
    r.title = m_doc.calendar().FormatWeek(m_request.week + 1, kWithYear, 0) + " - " +
              m_doc.BrotherName(position, false);
    r.speaker = m_doc.BrotherIdAt(position);
    // Copies as many bytes as the request's own set holds, so the wish list must be at least that
    // large and laid out alike.
    std::memcpy(r.talkSet, m_doc.wishList().wanted, sizeof r.talkSet);
    return r;
}

void storePickedTalk(CObDoc& doc, int weekIndex, int talk)
{
    // The whole record is read, changed in one field and stored again, which keeps the week's
    // other entries.
    HistoryRecord r = doc.WeekRecord(weekIndex);
    r.talk = static_cast<std::uint16_t>(talk);
    doc.StoreWeek(weekIndex, r);
}
