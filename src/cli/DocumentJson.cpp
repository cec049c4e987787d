/*
 * Writes a loaded document as one JSON object in a single pass over its tables. documentJson opens
 * the outer object and calls one function per section; these add their keys through a shared
 * JsonStream, which appends to one string and places the commas. Texts are decoded to UTF-8 on the
 * way out. The order of the calls is the order of the keys in the output.
 */
#include "cli/DocumentJson.h"

#include "platform/Codec.h"
#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

using Json = nlohmann::json;

// Writes the document as it goes, value by value: the whole document held as one tree would take
// several times the memory of its text, and most of the time. nlohmann-json writes every text, so
// the escaping is its own; this class only places the keys, commas and brackets.
class JsonStream
{
  public:
    explicit JsonStream(std::string& out) : m_out(out) {}

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    // The key of the next member of the open object: one of this file's own names, plain letters,
    // so it needs no escaping.
    JsonStream& key(const char* name)
    {
        // The comma belongs before the key, so it is settled here; m_afterKey then tells the value
        // that follows to add none. A key must be followed by exactly one value, array or object.
        separate();
        m_out += '"';
        m_out += name;
        m_out += "\":";
        m_afterKey = true;
        return *this;
    }
    // Every number leaves as a JSON integer (flags included, never true/false).
    template <class T> void number(T value)
    {
        separate();
        // 24 bytes are enough: the longest 64-bit value takes 20 characters with its sign, so the
        // error code of to_chars needs no check. The cast lets bool through, which to_chars does
        // not accept, and keeps 32-bit unsigned values positive.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(value)).ptr;
        m_out.append(digits, end);
    }
    // A stored text, decoded from Windows-1252.
    void text(const std::string& cp1252)
    {
        separate();
        appendText(cp1252ToUtf8(cp1252));
    }
    void numbers(const std::vector<int>& values)
    {
        // An empty list still gives [], so the key before it is never left without a value.
        beginArray();
        for (int v : values)
            number(v);
        endArray();
    }

    template <class T> void field(const char* name, T value) { key(name).number(value); }
    void textField(const char* name, const std::string& cp1252) { key(name).text(cp1252); }

  private:
    void open(char bracket)
    {
        // The bracket is itself a value of the enclosing level, so the comma is settled there
        // before the new level is pushed.
        separate();
        m_out += bracket;
        m_first.push_back(true);
    }
    void close(char bracket)
    {
        // No separate call here, so no comma can stand before a closing bracket. Each close must
        // match an earlier open, since pop_back on an empty vector is undefined.
        m_out += bracket;
        m_first.pop_back();
    }
    // A comma before every value but the first of its object or array, and none after a key.
    void separate()
    {
        // For {"a":1,"b":2} the key a finds the level new and adds no comma, the 1 only clears
        // m_afterKey, and the key b finds the level in use and adds the comma.
        if (m_afterKey) {
            m_afterKey = false;
            return;
        }
        // The outermost value has no level around it and needs no comma.
        if (m_first.empty())
            return;
        if (!m_first.back())
            m_out += ',';
        m_first.back() = false;
    }
    // A text without a quote, backslash or control character goes out as it is (the codec gives
    // valid UTF-8); any other is escaped by nlohmann-json. Replacing is only a guard against a throw.
    void appendText(const std::string& utf8)
    {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
        // would count as control characters.
        const bool plain = std::none_of(utf8.begin(), utf8.end(), [](char c) {
            return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
        });
        if (!plain) {
            // dump writes the surrounding quotes itself. The -1 keeps the output compact, and
            // false leaves letters outside ASCII as UTF-8 instead of escaping them.
            m_out += Json(utf8).dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
        }
        m_out += '"';
        m_out += utf8;
        m_out += '"';
    }

    // The caller's string, which has to outlive the stream.
    std::string& m_out;
    // One entry per open bracket, innermost last: true until that level has received its first key
    // or value.
    std::vector<bool> m_first;
    bool m_afterKey = false;
};

void scalars(JsonStream& j, CObDoc& doc)
{
    j.textField("today", doc.TodayText());
    j.field("currentWeek", doc.currentWeek());
    j.field("historyBase", doc.historyBase());
    j.field("firstShownWeek", doc.firstShownWeek());
    j.field("localCongregation", doc.localCongregation());
    // An array of two, the odd offset before the even one.
    j.key("localDayOffsets").numbers({doc.localOffsetOdd(), doc.localOffsetEven()});
    j.field("congregationSlots", doc.congSlots());
    j.field("brotherSlots", doc.brotherSlots());
    j.field("extCount", doc.extCount());
    j.textField("languageCode", doc.languageCode());
}

void congregations(JsonStream& j, CObDoc& doc)
{
    j.key("congregations").beginArray();
    // The loop goes by index because ReadCong is given the position in the table, not the id or
    // the slot.
    for (std::size_t i = 0; i < doc.congs().size(); ++i) {
        const CongEntry& e = doc.congs()[i];
        CongRecord r;
        doc.ReadCong(static_cast<int>(i), r); // the map name lives only in the record
        j.beginObject();
        j.field("id", e.id);
        j.field("slot", e.slot);
        j.textField("name", getText(e.name));
        j.field("circuit", e.circuit);
        j.field("elderCoordinator", e.elderCoordinator);
        j.field("talkCoordinator", e.talkCoordinator);
        j.field("secretary", e.secretary);
        j.textField("timeOdd", getText(e.timeOdd));
        j.textField("timeEven", getText(e.timeEven));
        j.field("dayOdd", e.dayOdd);
        j.field("dayEven", e.dayEven);
        j.textField("map", getText(r.map));
        j.endObject();
    }
    j.endArray();
}

void brothers(JsonStream& j, const CObDoc& doc)
{
    j.key("brothers").beginArray();
    for (const BrotherEntry& b : doc.brothers()) {
        j.beginObject();
        j.field("id", b.id);
        j.field("slot", b.slot);
        j.textField("first", getText(b.first));
        j.textField("surname", getText(b.surname));
        j.field("congregation", b.congregation);
        j.field("ext", b.ext);
        j.field("flags", b.flags);
        j.key("talks").numbers(talksOf(b.talks));
        j.endObject();
    }
    j.endArray();
    j.key("localBrothers").beginArray();
    for (const LocalBrotherEntry& l : doc.localBrothers()) {
        j.beginObject();
        j.field("id", l.id);
        j.field("index", l.index);
        j.field("roles", l.roles);
        j.endObject();
    }
    j.endArray();
}

// Serves any table whose records have an id and a name that getText can read.
template <class R> void idNames(JsonStream& j, const char* name, const std::vector<R>& table)
{
    j.key(name).beginArray();
    for (const R& r : table) {
        j.beginObject();
        j.field("id", r.id);
        j.textField("name", getText(r.name));
        j.endObject();
    }
    j.endArray();
}

void talks(JsonStream& j, const CObDoc& doc)
{
    j.key("talks").beginArray();
    for (const TalkRecord& t : doc.talks()) {
        j.beginObject();
        j.field("index", t.index);
        j.textField("number", getText(t.number));
        j.textField("title", getText(t.title));
        j.key("topics").beginArray();
        // Zero entries are dropped, so 5, 0, 7 goes out as [5,7] and a place in the output does
        // not tell the place in the record.
        for (auto id : t.topics)
            if (id != 0)
                j.number(id);
        j.endArray();
        j.endObject();
    }
    j.endArray();
}

void week(JsonStream& j, const HistoryRecord& w)
{
    j.beginObject();
    j.field("week", w.week);
    j.field("incoming", w.incoming);
    j.field("talk", w.talk);
    j.field("cong", w.cong);
    j.field("requested", w.requested);
    j.field("confirmed", w.confirmed);
    j.field("reminded", w.reminded);
    j.field("chairman", w.chairman);
    j.field("reader", w.reader);
    j.field("host", w.host);
    j.field("flags", w.flags);
    j.key("out").beginArray();
    // Every slot is written, with or without a speaker, so the position in the array is the slot
    // number.
    for (int s = 0; s < kOutgoingSlots; ++s) {
        j.beginObject();
        j.field("speaker", w.outSpeaker[s]);
        j.field("cong", w.outCong[s]);
        j.field("talk", w.outTalk[s]);
        j.endObject();
    }
    j.endArray();
    j.endObject();
}

void weeks(JsonStream& j, const CObDoc& doc)
{
    j.key("weeks").beginArray();
    const WeekWindow& window = doc.weeks();
    for (int n = 0; n < window.rowCount(); ++n) {
        const HistoryRecord& w = window.rows()[n];
        // The blank record takes over the week number, which by itself does not make a week worth
        // showing. The comparison covers all bytes of the record, so a new field counts without a
        // change here. As blank weeks are left out, a reader of the output must go by the week
        // field and not by the position in the array.
        HistoryRecord empty = zeroRecord<HistoryRecord>();
        empty.week = w.week;
        if (std::memcmp(&w, &empty, sizeof w) != 0) // a week with nothing in it is not shown
            week(j, w);
    }
    j.endArray();
}

void schedule(JsonStream& j, const CObDoc& doc)
{
    j.key("unavailable").beginArray();
    for (const BlackoutRecord& b : doc.unavailable().entries()) {
        // An entry with brother 0 counts as unused.
        if (b.brother == 0)
            continue;
        j.beginObject();
        j.field("brother", b.brother);
        j.field("week", b.week);
        j.endObject();
    }
    j.endArray();
    // The three wish lists are always present, as empty arrays if there is nothing in them.
    j.key("wish").beginObject();
    j.key("wanted").numbers(talksOf(doc.wishList().wanted));
    j.key("high").numbers(talksOf(doc.wishList().high));
    j.key("low").numbers(talksOf(doc.wishList().low));
    j.endObject();
    j.key("events").beginArray();
    for (const SpecialEventRecord& e : doc.events().events()) {
        j.beginObject();
        j.field("weekIndex", e.weekIndex);
        j.field("flags", e.flags);
        j.textField("name", getText(e.name));
        j.textField("title", getText(e.title));
        j.endObject();
    }
    j.endArray();
}

void font(JsonStream& j, const ReportFont& f)
{
    j.beginObject();
    // The section is held as a string id. The looked-up text is Windows-1252 like the stored
    // texts, so it takes the same way through textField.
    j.textField("section", LoadString(f.section));
    j.field("height", f.height);
    j.field("weight", f.weight);
    j.field("italic", f.italic);
    j.field("underline", f.underline);
    j.field("pitchAndFamily", f.pitchAndFamily);
    j.textField("face", f.face);
    j.field("charset", f.charset);
    j.field("rgb", f.rgb);
    j.endObject();
}

// The options come from the document, but the fonts are loaded separately by the caller and passed
// in.
void settings(JsonStream& j, const GeneralSettings& s, const ReportFonts& fonts)
{
    j.key("settings").beginObject();
    j.field("dayFirst", s.dayFirst);
    j.field("hospitality", s.hospitality);
    j.field("readers", s.readers);
    j.field("showReader", s.showReader);
    j.field("noTalkNumbers", s.noTalkNumbers);
    j.field("noOutgoing", s.noOutgoing);
    j.field("barStyle", s.barStyle);
    j.field("barColor", s.barColor);
    j.field("printDate", s.printDate);
    j.field("topMargin", s.topMargin);
    j.field("leftMargin", s.leftMargin);
    j.textField("title", s.title);
    j.field("serviceYear", s.serviceYear);
    j.field("dialing", s.dialing);
    j.field("autoCap", s.autoCap);
    j.key("fonts").beginArray();
    // The output has exactly kStoredFonts fonts, in the order of the array.
    for (int f = 0; f < kStoredFonts; ++f)
        font(j, fonts.fonts[f]);
    j.endArray();
    j.endObject();
}

} // namespace

std::string documentJson(CObDoc& doc, const ReportFonts& fonts)
{
    // For 200 brothers and congregations together and 100 weeks the estimate below is 4096 + 32000
    // + 100000 = 136096 bytes. It is no limit: a longer text only makes the string grow again.
    std::string out;
    // About what a brother, a congregation and a week take as text: one allocation, not twenty.
    out.reserve(4096 + 160 * (doc.brothers().size() + doc.congs().size()) +
                1000 * static_cast<std::size_t>(doc.weeks().rowCount()));
    // The stream appends straight to out, which is complete JSON only after the last endObject.
    JsonStream j(out);
    j.beginObject();
    scalars(j, doc);
    congregations(j, doc);
    brothers(j, doc);
    idNames(j, "circuits", doc.circuits());
    idNames(j, "volunteers", doc.volunteers());
    idNames(j, "topics", doc.topics());
    talks(j, doc);
    weeks(j, doc);
    schedule(j, doc);
    settings(j, doc.options(), fonts);
    j.endObject();
    return out;
}
