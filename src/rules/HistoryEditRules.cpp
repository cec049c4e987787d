/*
 * Edits the weeks of a history window and builds the texts that show them. The editor takes the
 * document as const and gathers its changes in m_edits, from which the caller fetches the changed
 * weeks; only writeBackSpeakerTalks updates the document here. Outgoing speakers lie in three
 * parallel arrays of speaker, congregation and talk, where speaker id 0 marks a free slot. The
 * selection is kept as a line among the used slots and translated to a slot before each edit.
 */
#include "rules/HistoryEditRules.h"

#include "rules/OutgoingRules.h"
#include "rules/ScheduleQueries.h"
#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/StringIds.h"
#include "store/StringTable.h"

#include <algorithm>
#include <cstring>

namespace {

HistoryRecord emptyWeek(int weekIndex)
{
    HistoryRecord r = zeroRecord<HistoryRecord>();
    // The record holds the week number, one above the index, so an emptied week still says which
    // week it is.
    r.week = static_cast<std::uint16_t>(weekIndex + 1);
    return r;
}

// "label - name", or the label alone when there is no name.
std::string labelled(int stringId, const std::string& name)
{
    const std::string label = LoadString(stringId);
    return name.empty() ? label : label + " - " + name;
}

std::string brotherName(const CObDoc& doc, int id)
{
    return id == 0 ? std::string() : doc.BrotherNameById(id, false);
}

bool holdsPlace(const HistoryRecord& r, int brother)
{
    return std::find(std::begin(r.outSpeaker), std::end(r.outSpeaker), brother) != std::end(r.outSpeaker);
}

} // namespace

HistoryWeekList historyWeekList(const CObDoc& doc)
{
    const int base = doc.historyBase();
    const int firstLater = std::max(0, doc.currentWeek() - base); // the row of week number current + 1
    // Two rows above the first later week is the week before the current one. With base 100 and
    // current week 150, firstLater is 50 and row 48 is week number 149, provided row 50 lies
    // inside the window. A current week beyond the window selects row 0.
    const int selected = firstLater >= WeekWindow::kRows ? 0 : std::max(0, firstLater - 2);
    const int end = std::min(WeekWindow::kRows, selected + kHistoryWeeksAfterSelected + 1);
    // The start is counted back from the end, so the list is shorter when fewer rows lie before
    // that end. Subtracting it below turns the selected row into an entry of the list.
    const int start = std::max(0, end - kHistoryWeekEntries);
    return {base + start, end - start, selected - start};
}

std::vector<std::string> historyWeekTexts(CObDoc& doc, const HistoryWeekList& list)
{
    std::vector<std::string> texts;
    texts.reserve(list.count);
    for (int i = 0; i < list.count; ++i)
        texts.push_back(doc.calendar().FormatWeek(list.firstWeekIndex + i + 1, kWithYear, 0));
    return texts;
}

HistoryEditor::HistoryEditor(const CObDoc& doc)
    : m_doc(doc), m_list(historyWeekList(doc)), m_entry(m_list.selected), m_edits(doc)
{
}

const HistoryRecord& HistoryEditor::week() const
{
    return m_edits.WeekRecord(weekIndex());
}

// Gives the record to write to, while week() serves for reading. Methods that may find nothing to
// change test that through week() before they call this.
HistoryRecord& HistoryEditor::copy()
{
    return m_edits.edit(weekIndex());
}

bool HistoryEditor::showEntry(int entry)
{
    // An entry outside the list changes nothing, so step() can be called at either end.
    if (entry < 0 || entry >= m_list.count)
        return false;
    m_entry = entry;
    m_line = 0;
    return true;
}

bool HistoryEditor::step(int delta)
{
    return showEntry(m_entry + delta);
}

void HistoryEditor::setVisiting(int brother, int cong)
{
    copy().incoming = static_cast<std::uint16_t>(brother);
    copy().cong = static_cast<std::uint16_t>(cong);
}

void HistoryEditor::setTalk(int talk)
{
    copy().talk = static_cast<std::uint16_t>(talk);
}

void HistoryEditor::setChairman(int brother)
{
    copy().chairman = static_cast<std::uint16_t>(brother);
}

void HistoryEditor::setReader(int brother)
{
    copy().reader = static_cast<std::uint16_t>(brother);
}

void HistoryEditor::setHost(int volunteer)
{
    copy().host = static_cast<std::uint16_t>(volunteer);
}

int HistoryEditor::outgoingCount() const
{
    return usedSlotCount(week());
}

void HistoryEditor::selectLine(int line)
{
    // In a week without outgoing speakers the count less one is -1; max raises it to 0, because
    // clamp needs an upper bound not below the lower one.
    m_line = std::clamp(line, 0, std::max(0, outgoingCount() - 1));
}

std::optional<int> HistoryEditor::selectedPlace() const
{
    return m_line < outgoingCount() ? slotOfEntry(week(), m_line) : std::nullopt;
}

OutgoingAdd HistoryEditor::addOutgoing(int brother)
{
    const HistoryRecord& r = week();
    // Id 0 is never stored: it matches a free slot here, or finds the week full below.
    if (holdsPlace(r, brother))
        return OutgoingAdd::AlreadyListed;
    const auto place = std::find(std::begin(r.outSpeaker), std::end(r.outSpeaker), 0);
    if (place == std::end(r.outSpeaker))
        return OutgoingAdd::Full;
    // Kept as an index because the iterator belongs to the record read through week(), which need
    // not be the one copy() returns.
    const auto slot = static_cast<int>(place - std::begin(r.outSpeaker));
    HistoryRecord& c = copy();
    c.outSpeaker[slot] = static_cast<std::uint16_t>(brother);
    // Cleared so that values left in the free slot do not pass to the new speaker.
    c.outCong[slot] = 0;
    c.outTalk[slot] = 0;
    m_line = static_cast<int>(std::count_if(std::begin(c.outSpeaker), std::begin(c.outSpeaker) + slot,
                                            [](std::uint16_t id) { return id != 0; }));
    return OutgoingAdd::Added;
}

bool HistoryEditor::replaceOutgoing(int brother)
{
    const auto place = selectedPlace();
    // Replacing the selected brother with himself is refused too, which keeps his talk and
    // destination; a different brother starts with neither.
    if (!place || brother == 0 || holdsPlace(week(), brother))
        return false;
    HistoryRecord& c = copy();
    c.outSpeaker[*place] = static_cast<std::uint16_t>(brother);
    c.outCong[*place] = 0;
    c.outTalk[*place] = 0;
    return true;
}

void HistoryEditor::removeOutgoing()
{
    const auto place = selectedPlace();
    if (!place)
        return;
    HistoryRecord& c = copy();
    // The three arrays move up together, so each speaker keeps his own congregation and talk. The
    // last slot has no successor and is zeroed afterwards.
    for (int k = *place; k + 1 < kOutgoingSlots; ++k) {
        c.outSpeaker[k] = c.outSpeaker[k + 1];
        c.outCong[k] = c.outCong[k + 1];
        c.outTalk[k] = c.outTalk[k + 1];
    }
    c.outSpeaker[kOutgoingSlots - 1] = c.outCong[kOutgoingSlots - 1] = c.outTalk[kOutgoingSlots - 1] = 0;
    selectLine(m_line);
}

void HistoryEditor::setOutgoingTalk(int talk)
{
    if (const auto place = selectedPlace())
        copy().outTalk[*place] = static_cast<std::uint16_t>(talk);
}

void HistoryEditor::setDestination(int cong)
{
    if (const auto place = selectedPlace())
        copy().outCong[*place] = static_cast<std::uint16_t>(cong);
}

void HistoryEditor::clearWeek()
{
    HistoryRecord cleared = emptyWeek(weekIndex());
    // The flags other than kInUse carry over. They are read before the assignment below overwrites
    // the week.
    cleared.flags = static_cast<std::uint16_t>(week().flags & ~week_flags::kInUse);
    copy() = cleared;
    m_line = 0;
}

bool HistoryEditor::clearable() const
{
    const HistoryRecord& r = week();
    // Flags are not looked at, so a week that has nothing but flags is not clearable.
    return r.incoming || r.talk || r.chairman || r.reader || r.host || outgoingCount() > 0;
}

std::vector<std::pair<int, HistoryRecord>> HistoryEditor::changedWeeks() const
{
    return m_edits.changedWeeks();
}

// Copies just the talks into the freshly read record, so the other fields of `edited` are ignored
// and the stored ones kept. Unchanged talks return true without a write; a brother who is not
// found or cannot be read gives false.
bool writeBackSpeakerTalks(CObDoc& doc, const BrotherRecord& edited)
{
    const auto index = doc.FindBrother(edited.id);
    BrotherRecord stored;
    if (!index || !doc.ReadBrother(*index, stored))
        return false;
    if (std::memcmp(stored.talks, edited.talks, sizeof stored.talks) == 0)
        return true;
    std::memcpy(stored.talks, edited.talks, sizeof stored.talks);
    BrotherExtRecord ext;
    if (stored.ext != 0)
        doc.ReadExt(stored.ext, stored.id, ext);
    else
        ext = zeroRecord<BrotherExtRecord>();
    return doc.UpdateBrother(stored.id, stored, ext).has_value();
}

HistoryEditTexts historyEditTexts(CObDoc& doc, const HistoryEditor& editor)
{
    const HistoryRecord& r = editor.week();
    HistoryEditTexts t;
    const std::string date = doc.calendar().FormatWeek(editor.weekIndex() + 1, kWithYear, 0);
    t.caption = doc.CongNameById(doc.localCongregation(), false) + " - " + date;
    t.visiting = labelled(str::kSpeaker, brotherName(doc, r.incoming));
    t.talk = r.talk ? doc.TalkText(r.talk, TalkParts::Number) : LoadString(str::kTalk);
    t.chairman = labelled(str::kDutyBase + duty::kChairman, brotherName(doc, r.chairman));
    // The reader and host texts are filled in only while the document can schedule that duty;
    // otherwise they keep their initial values.
    if (doc.canScheduleReader())
        t.reader = {true, labelled(str::kDutyBase + duty::kReader, brotherName(doc, r.reader))};
    if (doc.canScheduleHospitality())
        t.host = {true, labelled(str::kHospitality, r.host ? doc.VolunteerNameById(r.host) : std::string())};
    t.clear = editor.clearable();
    // Free slots are skipped, so positions in this list count used slots, as the selected line
    // does.
    for (int k = 0; k < kOutgoingSlots; ++k)
        if (r.outSpeaker[k])
            t.outgoing.push_back(doc.BrotherNameById(r.outSpeaker[k], false));
    t.line = editor.line();
    t.placeControls = !t.outgoing.empty();
    t.spin = t.outgoing.size() >= 2;
    const auto place = editor.selectedPlace();
    // Without a selected place both ids are 0, and the texts below fall back to their bare labels.
    const int talk = place ? r.outTalk[*place] : 0;
    const int cong = place ? r.outCong[*place] : 0;
    t.outgoingTalk =
        talk ? doc.TalkText(talk, TalkParts::Number | TalkParts::TalkWord) : LoadString(str::kTalk);
    t.destination = labelled(str::kCongregation, cong ? doc.CongNameById(cong, false) : std::string());
    return t;
}
