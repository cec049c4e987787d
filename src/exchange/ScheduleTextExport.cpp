#include "exchange/ScheduleTextExport.h"

#include "platform/Files.h"
#include "platform/Prompt.h"
#include "store/CObDoc.h"
#include "store/DataFile.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>

namespace {

constexpr const char* kHeader =
    "Week\tInTalkTitle\tInSpeaker\tInSpkPhone\tInSpeakerCong\tChairman\tReader\tHospitality\t"
    "OutSpeaker\tOutCong\tOutTime\tOutTalk\tOutSpeaker2\tOutCong2\tOutTime2\tOutTalk2\t"
    "OutSpeaker3\tOutCong3\tOutTime3\tOutTalk3\tOutSpeaker4\tOutCong4\tOutTime4\tOutTalk4\t"
    "OutSpeaker5\tOutCong5\tOutTime5\tOutTalk5\tOutSpeaker6\tOutCong6\tOutTime6\tOutTalk6\tInTalk";

// A stored text goes into its field as it is, except that a tab or line break inside it would
// shift every later column of the line: those become blanks.
void appendField(std::string& line, const std::string& text)
{
    const std::size_t from = line.size();
    line += text;
    std::replace_if(
        line.begin() + static_cast<std::ptrdiff_t>(from), line.end(),
        [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
}

// The number text ("%d" or "S-%d") of talk `talk`; empty for talk 0 or a number beyond the table.
std::string talkNumberText(const CObDoc& doc, int talk)
{
    if (talk < 1 || talk > static_cast<int>(doc.talks().size()))
        return {};
    return getText(doc.talks()[talk - 1].number);
}

const SpecialEventRecord* eventOf(const CObDoc& doc, int weekIndex)
{
    const int position = doc.FindEvent(weekIndex);
    return position > 0 ? &doc.events().events()[position - 1] : nullptr;
}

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

std::string incomingSpeaker(const CObDoc& doc, int weekIndex, const HistoryRecord& r)
{
    if (!(r.flags & week_flags::kOverseerVisit))
        return doc.BrotherNameById(r.incoming, false);
    const SpecialEventRecord* e = eventOf(doc, weekIndex);
    const std::string name = e ? getText(e->name) : std::string();
    return name.empty() ? LoadString(str::kOverseerVisit) : name;
}

// The phone as speaker.dat holds it: empty when he is not in the table or his record is gone.
std::string incomingPhone(CObDoc& doc, int brother)
{
    const auto index = doc.FindBrother(brother);
    BrotherRecord record;
    if (!index || doc.ReadBrother(*index, record) == 0)
        return {};
    return getText(record.phone);
}

void appendWeek(std::string& out, CObDoc& doc, int x)
{
    const HistoryRecord r = doc.WeekRecord(x);
    const bool eventWeek = (r.flags & week_flags::kEventKinds) != 0;
    std::string line;
    auto field = [&line](const std::string& text) {
        appendField(line, text);
        line += '\t';
    };
    field(doc.calendar().FormatWeek(x + 1, 16 | kShortMonth | kWithYear, 0));
    field(eventWeek ? eventWeekTitle(doc, x, r.flags) : doc.TalkText(r.talk, 0));
    field(incomingSpeaker(doc, x, r));
    field(incomingPhone(doc, r.incoming));
    field(doc.CongNameById(r.cong, false));
    field(doc.BrotherNameById(r.chairman, false));
    field(doc.BrotherNameById(r.reader, false));
    field(doc.VolunteerNameById(r.host));
    for (int k = 0; k < kOutgoingSlots; ++k) {
        field(doc.BrotherNameById(r.outSpeaker[k], false));
        field(doc.CongNameById(r.outCong[k], false));
        field(doc.CongMeetingTime(r.outCong[k], x));
        field(talkNumberText(doc, r.outTalk[k]));
    }
    appendField(line, talkNumberText(doc, r.talk));
    out += line;
    out += "\r\n";
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

std::string scheduleText(CObDoc& doc, int firstWeek, int count)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(std::max(count, 0) + 2) * 160);
    out += kHeader;
    out += "\r\n\r\n";
    for (int x = firstWeek; x < firstWeek + count; ++x)
        appendWeek(out, doc, x);
    return out;
}

ScheduleTextResult writeScheduleText(CObDoc& doc, int firstWeek, int count)
{
    ScheduleTextResult result;
    if (count <= 0)
        return result;
    result.path = doc.files().fullPath(kScheduleTextFile);
    if (!saveWhole(doc.files(), kScheduleTextFile, scheduleText(doc, firstWeek, count))) {
        result.messageId = str::kWriteFailed;
        result.message = FormatString(str::kWriteFailed, result.path);
        return result;
    }
    result.written = true;
    result.messageId = str::kScheduleExported;
    // The message names the folder and the file; this platform separates them with '/'.
    std::string pattern = LoadString(str::kScheduleExported);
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
