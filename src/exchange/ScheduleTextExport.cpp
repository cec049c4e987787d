/*
 * Builds the week-by-week schedule as tab-separated text and saves it. ExportScheduleText calls
 * the writer, which takes the whole content from scheduleText and hands it to saveWhole;
 * scheduleText runs appendWeek once per week index. One Names table serves a whole export, so the
 * document's brothers and congregations must not change while it is in use. The outcome comes back
 * as a message id and text, and ExportScheduleText shows it.
 */
#include "exchange/ScheduleTextExport.h"

#include "platform/Files.h"
#include "platform/Prompt.h"
#include "store/CObDoc.h"
#include "store/DataFile.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>
#include <vector>

namespace {

// The order is a contract with appendWeek: 8 fields for the local week, 6 groups of 4 for the
// outgoing slots, then the local talk's number, 8 + 6 * 4 + 1 = 33. A column moved here must move
// there too.
constexpr const char* kHeader =
    "Week\tInTalkTitle\tInSpeaker\tInSpkPhone\tInSpeakerCong\tChairman\tReader\tHospitality\t"
    "OutSpeaker\tOutCong\tOutTime\tOutTalk\tOutSpeaker2\tOutCong2\tOutTime2\tOutTalk2\t"
    "OutSpeaker3\tOutCong3\tOutTime3\tOutTalk3\tOutSpeaker4\tOutCong4\tOutTime4\tOutTalk4\t"
    "OutSpeaker5\tOutCong5\tOutTime5\tOutTalk5\tOutSpeaker6\tOutCong6\tOutTime6\tOutTalk6\tInTalk";

// A stored text goes into its field as it is, except that a tab or line break inside it would
// shift every later column of the line: those become blanks.
void appendField(std::string& line, const std::string& text)
{
    // Only the text added from here on is scanned, since the tabs already in the line are the
    // separators of earlier fields.
    const std::size_t from = line.size();
    line += text;
    std::replace_if(
        line.begin() + static_cast<std::ptrdiff_t>(from), line.end(),
        [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
}

const SpecialEventRecord* eventOf(const CObDoc& doc, int weekIndex)
{
    // FindEvent counts from 1: position 3 is element 2 of the table, and zero or less means the
    // week has no record.
    const int position = doc.FindEvent(weekIndex);
    return position > 0 ? &doc.events().events()[position - 1] : nullptr;
}

// Goes from the most specific text to the most general: the record's title, its name, then a fixed
// label picked by the flags. An assembly takes the name even when a title is stored.
std::string eventWeekTitle(const CObDoc& doc, int weekIndex, std::uint16_t flags)
{
    std::string text;
    if (const SpecialEventRecord* e = eventOf(doc, weekIndex)) {
        text = getText(e->title);
        if (text.empty() || (flags & week_flags::kAssembly))
            text = getText(e->name);
    }
    if (!text.empty())
        return text;
    if (flags & week_flags::kAssembly)
        return LoadString(str::kAssembly);
    if (flags & week_flags::kOverseerVisit)
        return LoadString(str::kOverseerVisit);
    return LoadString(str::kSpecialEvent);
}

// Ids to table positions, built once per export: the lookups of the document scan their tables,
// and a year of weeks asks some thirty of them a week.
class Names
{
  public:
    explicit Names(const CObDoc& doc) : m_doc(doc), m_brother(kIds, -1), m_cong(kIds, -1)
    {
        for (std::size_t i = 0; i < doc.brothers().size(); ++i)
            setOnce(m_brother, doc.brothers()[i].id, i);
        for (std::size_t i = 0; i < doc.congs().size(); ++i)
            setOnce(m_cong, doc.congs()[i].id, i);
    }
    int brotherIndex(int id) const { return id != 0 ? m_brother[id] : -1; }
    std::string brother(int id) const { return m_doc.BrotherName(brotherIndex(id), false); }
    std::string cong(int id) const { return m_doc.CongName(id != 0 ? m_cong[id] : -1, false); }
    // The congregation's meeting time in a week of this parity.
    std::string time(int id, Parity parity) const
    {
        // The position goes straight into the table below, so an id without an entry has to leave
        // here with an empty time.
        const int index = id != 0 ? m_cong[id] : -1;
        if (index < 0)
            return {};
        const CongEntry& e = m_doc.congs()[index];
        return parity == Parity::Odd ? getText(e.timeOdd) : getText(e.timeEven);
    }

  private:
    // One element for each value of a 16-bit id, so lookups index without a range check; callers
    // must keep ids within 0..65535. An element of -1 means no entry.
    static constexpr std::size_t kIds = 65536;
    // The first entry of an id wins, as the document's own lookups find it first.
    static void setOnce(std::vector<int>& index, std::uint16_t id, std::size_t i)
    {
        if (id != 0 && index[id] < 0)
            index[id] = static_cast<int>(i);
    }

    const CObDoc& m_doc;
    std::vector<int> m_brother, m_cong;
};

std::string incomingSpeaker(const CObDoc& doc, const Names& names, int weekIndex, const HistoryRecord& r)
{
    // In an overseer's visit the name comes from the event record, not from the incoming id, with
    // a fixed label when the record or its name is missing.
    if (!(r.flags & week_flags::kOverseerVisit))
        return names.brother(r.incoming);
    const SpecialEventRecord* e = eventOf(doc, weekIndex);
    const std::string name = e ? getText(e->name) : std::string();
    return name.empty() ? LoadString(str::kOverseerVisit) : name;
}

// The phone as speaker.dat holds it: empty when he is not in the table or his record is gone.
std::string incomingPhone(CObDoc& doc, const Names& names, int brother)
{
    const int index = names.brotherIndex(brother);
    BrotherRecord record;
    if (index < 0 || doc.ReadBrother(index, record) == 0)
        return {};
    return getText(record.phone);
}

void appendWeek(std::string& out, CObDoc& doc, const Names& names, int x)
{
    const HistoryRecord r = doc.WeekRecord(x);
    const bool eventWeek = (r.flags & week_flags::kEventKinds) != 0;
    const Parity parity = doc.calendar().ParityOfWeek(x);
    std::string line;
    // Each call ends its field with a tab. The last column therefore goes through appendField
    // directly, or the line would gain an empty 34th field.
    auto field = [&line](const std::string& text) {
        appendField(line, text);
        line += '\t';
    };
    field(doc.calendar().FormatWeek(x + 1, kShortMonth | kWithYear, 0));
    field(eventWeek ? eventWeekTitle(doc, x, r.flags) : doc.TalkText(r.talk));
    field(incomingSpeaker(doc, names, x, r));
    field(incomingPhone(doc, names, r.incoming));
    field(names.cong(r.cong));
    field(names.brother(r.chairman));
    field(names.brother(r.reader));
    field(doc.VolunteerNameById(r.host));
    // An unused slot still writes its four fields; skipping it would shift the columns after it.
    for (int k = 0; k < kOutgoingSlots; ++k) {
        field(names.brother(r.outSpeaker[k]));
        field(names.cong(r.outCong[k]));
        field(names.time(r.outCong[k], parity));
        field(doc.TalkNumberText(r.outTalk[k]));
    }
    appendField(line, doc.TalkNumberText(r.talk));
    out += line;
    out += "\r\n";
}

} // namespace

std::string scheduleText(CObDoc& doc, int firstWeek, int count)
{
    std::string out;
    // The clamp keeps a negative count from turning into a huge unsigned size. Ten weeks reserve
    // (10 + 2) * 160 = 1920 bytes, a starting size that the text may outgrow.
    out.reserve(static_cast<std::size_t>(std::max(count, 0) + 2) * 160);
    out += kHeader;
    out += "\r\n\r\n";
    const Names names(doc);
    for (int x = firstWeek; x < firstWeek + count; ++x)
        appendWeek(out, doc, names, x);
    return out;
}

ScheduleTextResult writeScheduleText(CObDoc& doc, int firstWeek, int count)
{
    return writeScheduleText(doc, doc.files(), firstWeek, count);
}

ScheduleTextResult writeScheduleText(CObDoc& doc, Files& files, int firstWeek, int count)
{
    ScheduleTextResult result;
    // Leaves before any file is touched; the message id stays 0, which keeps ExportScheduleText
    // from opening a box.
    if (count <= 0)
        return result;
    result.path = files.fullPath(kScheduleTextFile);
    if (!saveWhole(files, kScheduleTextFile, scheduleText(doc, firstWeek, count))) {
        result.messageId = str::kWriteFailed;
        result.message = FormatString(str::kWriteFailed, result.path);
        return result;
    }
    result.written = true;
    result.messageId = str::kScheduleExported;
    // The message names the folder and the file; this platform separates them with '/'.
    std::string pattern = LoadString(str::kScheduleExported);
    // Done on the pattern before the folder is filled in, so a backslash that belongs to the path
    // itself is kept.
    std::replace(pattern.begin(), pattern.end(), '\\', '/');
    result.message = FormatMessage(pattern, folderOf(result.path));
    return result;
}

void ExportScheduleText(CObDoc& doc, int firstWeek, int count)
{
    const ScheduleTextResult result = writeScheduleText(doc, firstWeek, count);
    if (result.messageId != 0)
        doc.prompt().ask(result.messageId, result.message, Prompt::Ok);
}
