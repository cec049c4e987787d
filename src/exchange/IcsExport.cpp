#include "exchange/IcsExport.h"

#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/Prompt.h"
#include "rules/ProgramRules.h"
#include "store/CObDoc.h"
#include "store/DataFile.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace week_flags;

// Counted in octets of UTF-8 without the closing CR LF, so an accented letter uses up two of them.
constexpr std::size_t kFoldOctets = 75;

// Holds 0:00 to 23:59 once readTime has returned it; while readTime is still working, the hour can
// be -1 or a 12-hour value.
struct Clock24
{
    int hour = 0, minute = 0;
};

// "10:00", "9.30", "14h00", "7:30 PM": the hall's time as coordinators type it. Anything else
// is no time, and the event becomes a whole-day one.
std::optional<Clock24> readTime(const std::string& text)
{
    std::size_t i = 0, n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i] == ' ')
            ++i;
    };
    // Returns -1 when no digit stands at i, so a missing number differs from 0. The digit limit
    // also keeps the value small: "1930" reads 19 as the hour, then finds '3' where a separator
    // must stand and is refused.
    auto number = [&](std::size_t maxDigits) {
        int value = 0;
        std::size_t digits = 0;
        while (i < n && digits < maxDigits && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value = value * 10 + (text[i++] - '0');
            ++digits;
        }
        return digits == 0 ? -1 : value;
    };
    skipBlanks();
    Clock24 t;
    t.hour = number(2);
    // The test i >= n has to come before text[i] is looked at; it also refuses a bare hour such as
    // "7".
    if (t.hour < 0 || i >= n || (text[i] != ':' && text[i] != '.' && text[i] != 'h' && text[i] != 'H'))
        return std::nullopt;
    ++i;
    const std::size_t minuteStart = i;
    t.minute = number(2);
    // Minutes need exactly two digits: "9:5" fails here, while "9:305" reads 30 and fails below
    // because "5" is left over.
    if (t.minute < 0 || i - minuteStart != 2 || t.minute > 59)
        return std::nullopt;
    skipBlanks();
    // i may equal the length here; substr then gives an empty text, which means a 24-hour time.
    std::string rest = text.substr(i);
    while (!rest.empty() && rest.back() == ' ')
        rest.pop_back();
    std::transform(rest.begin(), rest.end(), rest.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (rest == "PM" || rest == "P.M.") {
        if (t.hour < 1 || t.hour > 12)
            return std::nullopt;
        // The remainder makes 12 the zero of the half day: 12 PM gives 0 + 12 = 12, and 7 PM gives
        // 7 + 12 = 19.
        t.hour = t.hour % 12 + 12;
    } else if (rest == "AM" || rest == "A.M.") {
        if (t.hour < 1 || t.hour > 12)
            return std::nullopt;
        // 12 AM becomes 0, the other morning hours keep their value.
        t.hour %= 12;
    } else if (!rest.empty() || t.hour > 23) {
        return std::nullopt;
    }
    return t;
}

// Pads to the fixed width iCalendar times need: 7 gives "07". Only the last two digits of a larger
// value would remain.
std::string twoDigits(int v)
{
    return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

// yymmdd -> yyyymmdd (the calendar's years are 2000..2099).
std::string icsDate(const std::string& date)
{
    // An empty date would come out as "20", so appendEvent tests for one before it calls this.
    return "20" + date;
}

// One calendar entry before formatting, its texts in Windows-1252. The uid is the exception to
// conversion and escaping: uidOf builds it from plain ASCII, and appendEvent only folds it.
struct Event
{
    std::string uid;
    std::string date; // yymmdd
    std::string time; // as stored; unreadable -> whole day
    std::string summary, description, location;
};

std::string joined(const std::string& a, const std::string& b, const char* separator = " - ")
{
    if (a.empty() || b.empty())
        return a.empty() ? b : a;
    return a + separator + b;
}

// An empty value adds nothing, not even its label, so callers can pass duties nobody holds. The
// plain '\n' between lines is turned into its escaped form later by icsEscape.
void addLine(std::string& text, int labelId, const std::string& value)
{
    if (value.empty())
        return;
    if (!text.empty())
        text += '\n';
    text += LoadString(labelId) + ": " + value;
}

// The caller must rule out who == 0 first: an unfilled duty is stored as 0 and would match.
bool involves(const HistoryRecord& r, int who)
{
    return r.incoming == who || r.chairman == who || r.reader == who || r.host == who;
}

// What `who` does at the local meeting of a week, in the names the duty lines use.
std::string dutiesOf(const HistoryRecord& r, int who)
{
    const std::pair<int, int> duties[] = {{r.incoming, str::kSpeaker},
                                          {r.chairman, str::kChairman},
                                          {r.reader, str::kReader},
                                          {r.host, str::kHospitality}};
    std::string names;
    for (const auto& [id, labelId] : duties)
        if (id == who)
            names = joined(names, LoadString(labelId), ", ");
    return names;
}

// FNV-1a over the name's bytes: a short digest that tells apart names with the same letters.
std::uint32_t nameHash(const std::string& bytes)
{
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// The folder's part of every UID, from the local congregation's name: its ASCII letters and digits
// in lower case, then a hash of the whole name (the hash alone without a local congregation). Ids
// inside a folder are only the folder's own: without it two congregations' files would collide.
std::string folderToken(const CObDoc& doc)
{
    const std::string name = doc.CongNameById(doc.localCongregation(), false);
    std::string token;
    for (const unsigned char c : name) {
        if (c >= 'A' && c <= 'Z')
            token += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            token += static_cast<char>(c);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    const std::uint32_t hash = nameHash(name);
    if (!token.empty())
        token += '-';
    for (int shift = 28; shift >= 0; shift -= 4)
        token += kHex[(hash >> shift) & 0xF];
    return token;
}

// A UID names what the event is, never where or in which slot it is written: moving a talk to
// another destination or slot updates the event a calendar already holds.
std::string uidOf(int weekIndex, const std::string& kind, const std::string& folder)
{
    return "w" + std::to_string(weekIndex + 1) + "-" + kind + "-" + folder + "@ombry";
}

class CalendarBuilder
{
  public:
    CalendarBuilder(CObDoc& doc, const IcsRequest& request)
        : m_doc(doc), m_request(request), m_folder(folderToken(doc)),
          m_localHall(hallAddress(doc.localCongregation())), m_brotherAt(brotherIndexes(doc))
    {
    }

    std::vector<Event> events()
    {
        std::vector<Event> out;
        const WeekWindow& window = m_doc.weeks();
        // Only weeks the window holds: a huge count on bad input still ends within the window.
        const int from = std::max(m_request.firstWeek, static_cast<int>(window.base()));
        // With a window of weeks 100 to 151, a request for 20 weeks from 90 runs from 100 up to
        // but not including 110. A negative count is taken as 0, and whenever to is not above from
        // the result is empty.
        const int to = std::min(m_request.firstWeek + std::max(m_request.weeks, 0),
                                static_cast<int>(window.base()) + window.rowCount());
        for (int x = from; x < to; ++x) {
            const HistoryRecord r = window.WeekRecord(x);
            localWeek(out, x, r);
            outgoing(out, x, r);
        }
        return out;
    }

  private:
    // FindEvent gives a position counted from 1, and anything below 1 means no event. The pointer
    // leads into the document's own table, so it is used at once and not kept.
    const SpecialEventRecord* eventOf(int weekIndex) const
    {
        const int position = m_doc.FindEvent(weekIndex);
        return position > 0 ? &m_doc.events().events()[position - 1] : nullptr;
    }

    // Week indexes count from 0 but MondayOfWeek counts from 1.
    std::string monday(int x) const { return MondayOfWeek(x + 1); }

    void localWeek(std::vector<Event>& out, int x, const HistoryRecord& r)
    {
        const bool special = (r.flags & kEventKinds) != 0;
        if (m_request.brother != 0 && !involves(r, m_request.brother))
            return;
        const SpecialEventRecord* e = special ? eventOf(x) : nullptr;
        const GeneralSettings& o = m_doc.options();
        Event ev;
        ev.summary = localSummary(r, e);
        if (ev.summary.empty())
            return; // nothing planned that the calendar can name: no event
        ev.uid = uidOf(x, "local", m_folder);
        ev.date = m_doc.calendar().ShiftToMeetingDay(monday(x), 0);
        // An assembly is held neither at the hall nor at its meeting time.
        const bool atHall = !(r.flags & kAssembly);
        ev.time = atHall ? m_doc.CongMeetingTime(m_doc.localCongregation(), x) : std::string();
        ev.location = atHall ? m_localHall : std::string();
        if (!special)
            addLine(ev.description, str::kCongregation, m_doc.CongNameById(r.cong, false));
        addLine(ev.description, str::kChairman, brotherName(r.chairman));
        if (o.readers && o.showReader && !(r.flags & kOverseerVisit))
            addLine(ev.description, str::kReader, brotherName(r.reader));
        if (o.hospitality)
            addLine(ev.description, str::kHospitality, m_doc.VolunteerNameById(r.host));
        out.push_back(std::move(ev));
    }

    // What names the week (its talk or event and the speaker), led in one brother's calendar by what
    // he does; a week that nothing names yet is told by its duties.
    std::string localSummary(const HistoryRecord& r, const SpecialEventRecord* e) const
    {
        const int who = m_request.brother;
        const std::string title = program::weekTitle(m_doc, r, e);
        const bool himself = who != 0 && !(r.flags & kEventKinds) && r.incoming == who;
        // An assembly has no meeting: the calendar names no speaker for it.
        const std::string speaker =
            himself
                ? std::string()
                : program::weekSpeaker(r, e, r.flags & kAssembly ? std::string() : brotherName(r.incoming));
        // A visit without its record has "Vizit Siveyan" for title and speaker: once is enough.
        const std::string named = speaker == title ? title : joined(title, speaker);
        if (who != 0)
            return joined(dutiesOf(r, who), named);
        return named.empty() ? plannedDuties(r) : named;
    }

    // "Prezidan: <name>, ...": the duties the Program shows for the week, a label alone where the
    // name is gone, after the talk's number when the talk has no title to show.
    std::string plannedDuties(const HistoryRecord& r) const
    {
        const GeneralSettings& o = m_doc.options();
        std::string text;
        auto add = [&](bool planned, int labelId, const std::string& name) {
            if (planned)
                text = joined(text, joined(LoadString(labelId), name, ": "), ", ");
        };
        if (r.talk != 0) {
            const std::string number = m_doc.TalkNumberText(r.talk);
            text = FormatString(str::kTalkNumber, number.empty() ? std::to_string(r.talk) : number);
        }
        add(r.incoming != 0, str::kSpeaker, {});
        add(r.chairman != 0, str::kChairman, brotherName(r.chairman));
        add(r.reader != 0 && o.readers && o.showReader, str::kReader, brotherName(r.reader));
        add(r.host != 0 && o.hospitality, str::kHospitality, m_doc.VolunteerNameById(r.host));
        return text;
    }

    void outgoing(std::vector<Event>& out, int x, const HistoryRecord& r)
    {
        for (int k = 0; k < kOutgoingSlots; ++k) {
            const int speaker = r.outSpeaker[k], cong = r.outCong[k];
            if (speaker == 0 || (m_request.brother != 0 && speaker != m_request.brother))
                continue;
            int code = 0;
            m_doc.MeetingDayDiffers(cong, x, code); // the destination's day, the local one if it is gone
            Event ev;
            ev.uid = uidOf(x, outgoingKind(r, k), m_folder);
            ev.date = m_doc.calendar().ShiftToMeetingDay(monday(x), code == 0 ? 7 : code);
            ev.time = m_doc.CongMeetingTime(cong, x);
            const std::string number = m_doc.TalkNumberText(r.outTalk[k]);
            const std::string talk =
                r.outTalk[k] != 0 && !number.empty() ? FormatString(str::kTalkNumber, number) : std::string();
            ev.summary = joined(joined(LoadString(str::kOutgoingSpeaker), brotherName(speaker)), talk);
            addLine(ev.description, str::kCongregation, m_doc.CongNameById(cong, false));
            if (r.outTalk[k] != 0)
                ev.description += (ev.description.empty() ? "" : "\n") + m_doc.TalkText(r.outTalk[k]);
            ev.location = hallAddress(cong);
            out.push_back(std::move(ev));
        }
    }

    // Table index + 1 of each brother id (0: none), the first entry of an id winning as in FindBrother:
    // the weeks name hundreds of brothers, and a lookup by id walks the whole table.
    static std::vector<int> brotherIndexes(const CObDoc& doc)
    {
        const auto& table = doc.brothers();
        int largest = 0;
        for (const BrotherEntry& b : table)
            largest = std::max(largest, static_cast<int>(b.id));
        std::vector<int> at(static_cast<std::size_t>(largest) + 1, 0);
        for (std::size_t i = table.size(); i-- > 0;)
            at[table[i].id] = static_cast<int>(i) + 1;
        at[0] = 0;
        return at;
    }
    std::string brotherName(int id) const
    {
        const int at = id > 0 && id < static_cast<int>(m_brotherAt.size()) ? m_brotherAt[id] : 0;
        return at != 0 ? m_doc.BrotherName(at - 1, false) : std::string();
    }

    // "out-b<brother>", and "-2", "-3" for his later slots of the same week should he be written twice.
    static std::string outgoingKind(const HistoryRecord& r, int slot)
    {
        const int speaker = r.outSpeaker[slot];
        int repeat = 1;
        for (int k = 0; k < slot; ++k)
            repeat += r.outSpeaker[k] == speaker ? 1 : 0;
        return "out-b" + std::to_string(speaker) +
               (repeat > 1 ? "-" + std::to_string(repeat) : std::string());
    }

    // The hall's address as cong.dat holds it: its two lines, empty when the congregation is gone.
    std::string hallAddress(int cong)
    {
        const auto index = m_doc.FindCong(cong);
        CongRecord record;
        // The index is tested first, so it is never dereferenced when the congregation was not
        // found; a read result of 0 counts as gone too.
        if (!index || m_doc.ReadCong(*index, record) == 0)
            return {};
        return joinedLines(getText(record.address1), getText(record.address2));
    }
    static std::string joinedLines(const std::string& a, const std::string& b)
    {
        if (a.empty() || b.empty())
            return a.empty() ? b : a;
        return a + ", " + b;
    }

    CObDoc& m_doc;
    const IcsRequest& m_request;
    const std::string m_folder;    // the folder's part of every UID
    const std::string m_localHall; // where the local meetings are held
    const std::vector<int> m_brotherAt;
};

// Folding must come last: the conversion and the added backslashes both lengthen the line, and the
// limit applies to the final octets.
void property(std::string& out, const std::string& name, const std::string& cp1252Text)
{
    out += icsFold(name + ":" + icsEscape(cp1252ToUtf8(cp1252Text)));
}

void appendEvent(std::string& out, const Event& ev, const std::string& stamp)
{
    out += "BEGIN:VEVENT\r\n";
    out += icsFold("UID:" + ev.uid);
    out += icsFold("DTSTAMP:" + stamp);
    const auto time = readTime(ev.time);
    if (time && !ev.date.empty()) {
        // The time has neither a "Z" nor a zone, so calendars take it as local clock time: 9:30 is
        // written as "T093000".
        out += icsFold("DTSTART:" + icsDate(ev.date) + "T" + twoDigits(time->hour) + twoDigits(time->minute) +
                       "00");
        out += "DURATION:PT1H45M\r\n"; // the length of a weekend meeting
    } else if (!ev.date.empty()) {
        out += icsFold("DTSTART;VALUE=DATE:" + icsDate(ev.date));
        // iCalendar's end date is exclusive, so a one-day event ends on the following day.
        out += icsFold("DTEND;VALUE=DATE:" + icsDate(AddDays(ev.date, 1)));
    }
    property(out, "SUMMARY", ev.summary);
    if (!ev.description.empty())
        property(out, "DESCRIPTION", ev.description);
    if (!ev.location.empty())
        property(out, "LOCATION", ev.location);
    out += "END:VEVENT\r\n";
}

} // namespace

// Works in a single pass, so the backslashes it adds are not escaped again: "a;b" becomes "a\;b".
// Octets of multi-byte characters are all 0x80 or higher, match none of the tests and are copied
// unchanged.
std::string icsEscape(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (c == '\r') {
            out += "\\n";
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i; // CR LF is one line break
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            out += ' '; // other control characters are not allowed in a TEXT value
        } else {
            out += c;
        }
    }
    return out;
}

// The line passed in must not hold line breaks of its own. 200 ASCII octets are split into 75, 74
// and 51; with the leading blank, the second piece fills 75 again.
std::string icsFold(const std::string& utf8Line)
{
    std::string out;
    out.reserve(utf8Line.size() + utf8Line.size() / 70 * 3 + 2);
    std::size_t from = 0;
    std::size_t limit = kFoldOctets; // a continuation line loses one octet to its leading blank
    while (utf8Line.size() - from > limit) {
        // The loop condition leaves more than limit octets, so utf8Line[cut] exists.
        std::size_t cut = from + limit;
        // Back up to the first octet of a character: never inside a UTF-8 sequence.
        while (cut > from && (static_cast<unsigned char>(utf8Line[cut]) & 0xC0) == 0x80)
            --cut;
        // Without this the loop would make no progress on a run of continuation octets and never
        // end.
        if (cut == from)
            cut = from + limit; // not UTF-8 at all: cut where the octets end
        out.append(utf8Line, from, cut - from);
        out += "\r\n ";
        from = cut;
        limit = kFoldOctets - 1;
    }
    out.append(utf8Line, from, std::string::npos);
    out += "\r\n";
    return out;
}

std::string icsText(CObDoc& doc, const IcsRequest& request)
{
    const std::string today = doc.TodayText();
    // Every event carries midnight UTC of the document's today, so the stamp does not change
    // between exports on the same day.
    const std::string stamp = icsDate(today) + "T000000Z";
    std::string out = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Ombry//Ombry Public Talks//HT\r\n"
                      "CALSCALE:GREGORIAN\r\nMETHOD:PUBLISH\r\n";
    // The builder is gone before the first pass, but events() returns its vector by value, so the
    // loop owns what it reads.
    for (const Event& ev : CalendarBuilder(doc, request).events())
        appendEvent(out, ev, stamp);
    out += "END:VCALENDAR\r\n";
    return out;
}

// The path is set before saving because both outcomes report it. A range without events still
// writes a valid, empty calendar.
IcsResult writeIcs(CObDoc& doc, Files& files, const std::string& name, const IcsRequest& request)
{
    IcsResult result;
    result.path = files.fullPath(name);
    if (!saveWhole(files, name, icsText(doc, request))) {
        result.messageId = str::kWriteFailed;
        result.message = FormatString(str::kWriteFailed, result.path);
        return result;
    }
    result.written = true;
    result.messageId = str::kCalendarExported;
    result.message = FormatString(str::kCalendarExported, folderOf(result.path), name);
    return result;
}

// Brother 0 exports everybody's duties. writeIcs sets a message on success and on failure, so the
// box is shown either way.
void ExportCalendar(CObDoc& doc, int firstWeek, int count)
{
    const IcsResult result = writeIcs(doc, doc.files(), kIcsFile, {firstWeek, count, 0});
    doc.prompt().ask(result.messageId, result.message, Prompt::Ok);
}
