/*
 * Decides which talks a picker lists and keeps the current choice while the filters change. The
 * constructor copies the request, indexes the history and gathers the congregation's talks; the
 * setters only store a filter, so the new list appears with the next fill(). Rows are then read
 * back through that same fill result: selectRow(), chosenTalk() and storeSelection() take the talk
 * from the entry's slot, and an older fill would translate a row by the wrong list. Edits to the
 * talk set stay in the picker's own copy, which talkSet() hands out.
 */
#include "rules/TalkPicker.h"

#include "rules/ScheduleQueries.h"
#include "rules/TalkRules.h"
#include "rules/WishListRules.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "store/TextField.h"
#include "store/WishList.h"

#include <algorithm>
#include <iterator>

namespace {

// Weeks each history filter looks back from the current week; entry 1 ("Pa Sou Pwogram Aktyèl")
// looks at the current week and after only.
constexpr int kHistoryWeeks[TalkPicker::kHistoryFilters] = {0, 0, 26, 52, 78, 104, 156, 208};
constexpr unsigned kDateOptions = 26; // short month and year

bool hasTitle(const TalkRecord& t)
{
    return !isBlank(getText(t.title));
}

// Id 0 marks an unused place among a talk's topics, so it must not match, or nearly any talk would
// seem to carry it.
bool carriesTopic(const TalkRecord& t, int id)
{
    return id != 0 && std::find(std::begin(t.topics), std::end(t.topics), id) != std::end(t.topics);
}

// Also the bound that keeps talk - 1 inside the talk table when offered() reads it.
int offeredCount(const CObDoc& doc)
{
    return std::min<int>(TalkPicker::kOfferedTalks, static_cast<int>(doc.talks().size()));
}

} // namespace

TalkPicker::TalkPicker(CObDoc& doc, const TalkPickRequest& request)
    : m_doc(doc), m_request(request), m_index(doc), m_talk(request.talk), m_wantedOnly(request.wantedOnly)
{
    if (m_request.speaker != 0)
        m_speakerIndex = m_index.brotherIndex(m_request.speaker);
    // The talks of a suspended brother do not count: he is never offered as a speaker.
    if (m_request.cong != 0)
        for (const BrotherEntry& b : doc.brothers())
            if (b.congregation == m_request.cong && !(b.flags & kEntryInactive))
                for (int i = 0; i < 32; ++i)
                    m_congTalks[i] |= b.talks[i];
    // Wanted only with every wanted talk already planned would open on an empty list. The rule
    // holds with the box hidden too: there the list could not be emptied back.
    if (m_wantedOnly) {
        // One wanted talk not yet planned is enough to keep the filter on, so the search stops
        // there.
        bool any = false;
        for (int n = 1; n <= kOfferedTalks && !any; ++n)
            any = hasTalkBit(m_request.talkSet, n) && !onProgram(n);
        m_wantedOnly = any;
    }
}

std::vector<std::string> TalkPicker::categoryChoices() const
{
    std::vector<std::string> out{LoadString(str::kAllCategories)};
    for (const TopicRecord& t : m_doc.topics())
        out.push_back(getText(t.name));
    return out;
}

std::vector<std::string> TalkPicker::historyChoices()
{
    std::vector<std::string> out;
    // The order must match kHistoryWeeks, since the list position is the filter entry: position 5
    // is the two-year text and 104 weeks.
    for (int id : {str::kAllTalks, str::kNotOnProgram, str::kNotIn6Months, str::kNotIn12Months,
                   str::kNotIn18Months, str::kNotIn2Years, str::kNotIn3Years, str::kNotIn4Years})
        out.push_back(LoadString(id));
    return out;
}

void TalkPicker::setCategory(int entry)
{
    // The upper limit is the table size itself because entry 0 means all categories; entry n
    // stands for the topic at n - 1.
    m_category = std::clamp(entry, 0, static_cast<int>(m_doc.topics().size()));
}

void TalkPicker::setHistoryFilter(int entry)
{
    m_history = std::clamp(entry, 0, kHistoryFilters - 1);
}

void TalkPicker::toggleWantedOnly()
{
    m_wantedOnly = !m_wantedOnly;
}

bool TalkPicker::onProgram(int talk) const
{
    const int first = m_doc.firstShownWeek();
    return m_index.lastTalkWeek(talk, first + 26) > first - 26;
}

bool TalkPicker::givenWithin(int talk, int entry) const
{
    if (entry < 1 || entry >= kHistoryFilters)
        return false;
    const int last = m_index.lastTalkWeek(talk, 0);
    // Works out as last >= current week - weeks looked back. With current week 500 and the 26-week
    // filter, a talk last given in week 474 counts (473 > 472) and one from week 473 does not.
    // Later planned weeks count too, and a talk without any week is never held back.
    return last != 0 && last - 1 > m_doc.currentWeek() - kHistoryWeeks[entry] - 2;
}

// Each active filter can only reject, so a talk must pass them all, and a blank title rules it out
// even with no filter set. Needs a talk number from 1 to the table size.
bool TalkPicker::offered(int talk) const
{
    if (m_wantedOnly && (!hasTalkBit(m_request.talkSet, talk) || onProgram(talk)))
        return false;
    if (m_request.speaker != 0 && !CanGiveTalk(m_doc, m_speakerIndex, talk))
        return false;
    if (m_request.cong != 0 && !hasTalkBit(m_congTalks, talk))
        return false;
    if (m_category > 0 && !carriesTopic(m_doc.talks()[talk - 1], m_doc.topics()[m_category - 1].id))
        return false;
    if (m_history > 0 && givenWithin(talk, m_history))
        return false;
    return hasTitle(m_doc.talks()[talk - 1]);
}

TalkPickFill TalkPicker::fill()
{
    TalkPickFill out;
    const int count = offeredCount(m_doc);
    for (int n = 1; n <= count; ++n) {
        if (!offered(n))
            continue;
        const int row = static_cast<int>(out.entries.size());
        out.entries.push_back({"  " + getText(m_doc.talks()[n - 1].number), n - 1});
        const bool selected = m_request.single ? n == m_talk : hasTalkBit(m_request.talkSet, n);
        if (selected)
            out.selectedRows.push_back(row);
        out.talkFound = out.talkFound || (m_request.single && selected);
    }
    // The loss is lasting: widening the filters again does not bring the talk back, only
    // selectRow() sets a new one. A preselected talk above 200 ends up here as well.
    if (m_request.single && !out.talkFound)
        m_talk = 0;
    return out;
}

ButtonState TalkPicker::selectRow(const TalkPickFill& fill, int row)
{
    // A row outside the list gives an empty button state and leaves the current talk as it was.
    if (row < 0 || row >= static_cast<int>(fill.entries.size()))
        return {};
    m_talk = fill.entries[row].slot + 1;
    return historyButton(m_talk);
}

ButtonState TalkPicker::historyButton(int talk) const
{
    if (talk == 0)
        return {};
    return {FormatString(str::kShowTalkHistory, talk::numberText(m_doc, talk)),
            m_index.lastTalkWeek(talk, 0) != 0};
}

TalkInfo TalkPicker::info(int talk)
{
    TalkInfo out;
    if (talk == 0)
        return out;
    out.title = m_doc.TalkText(talk, TalkParts::Number);
    const int last = m_index.lastTalkWeek(talk, 0);
    if (last != 0) {
        out.last = LoadString(str::kLastGiven) + m_doc.calendar().FormatWeek(last, kDateOptions, 0);
        // The index gives week numbers from 1, while week records are read by index from 0, hence
        // the -1; FormatWeek above takes the number itself. If the brother is not found, the date
        // stands alone.
        const int b = m_index.brotherIndex(m_doc.weeks().WeekRecord(last - 1).incoming);
        if (b >= 0) {
            out.byWhom = m_doc.BrotherName(b, false);
            const int c = m_index.congIndex(m_doc.brothers()[b].congregation);
            if (c >= 0)
                out.byWhom += " - " + getText(m_doc.congs()[c].name);
        }
    }
    if (m_wantedOnly)
        out.priority = wish::priorityText(PriorityOf(m_doc.wishList(), talk));
    return out;
}

int TalkPicker::chosenTalk(const TalkPickFill& fill, int selectedRow) const
{
    if (selectedRow < 0 || selectedRow >= static_cast<int>(fill.entries.size()))
        return 0;
    return fill.entries[selectedRow].slot + 1;
}

void TalkPicker::storeSelection(const TalkPickFill& fill, const std::vector<bool>& selected)
{
    // Only listed entries are written, so talks hidden by a filter keep their bits. A selection
    // vector shorter than the list counts as not selected for the rest and clears those bits.
    for (std::size_t i = 0; i < fill.entries.size(); ++i)
        setTalkBit(m_request.talkSet, fill.entries[i].slot + 1, i < selected.size() && selected[i]);
}
