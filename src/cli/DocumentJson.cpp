#include "cli/DocumentJson.h"

#include "platform/Codec.h"
#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>

namespace {

// Keys leave in the order they are set.
using Json = nlohmann::ordered_json;

// Every number leaves as a JSON integer (flags included, never true/false), every text as UTF-8.
template <class T> std::int64_t num(T value)
{
    return static_cast<std::int64_t>(value);
}

std::string text(const std::string& cp1252)
{
    return cp1252ToUtf8(cp1252);
}

Json talkNumbers(const std::uint8_t (&bits)[kTalkBitBytes])
{
    Json talks = Json::array();
    for (int byte = 0; byte < kTalkBitBytes; ++byte) {
        if (bits[byte] == 0) // most brothers give a few talks: skip the empty bytes whole
            continue;
        for (int talk = byte * 8 + 1; talk <= byte * 8 + 8; ++talk)
            if (hasTalkBit(bits, talk))
                talks.push_back(talk);
    }
    return talks;
}

// Writes the document member by member and its long lists element by element: the whole
// document as one tree would take several times the memory of its text, and time to build.
class Writer
{
  public:
    explicit Writer(std::string& out) : m_out(out) { m_out += '{'; }
    void close() { m_out += '}'; }

    void member(const char* key, const Json& value)
    {
        name(key);
        append(value);
    }
    // `each(emit)` calls emit(element) once per element, in order.
    template <class Each> void list(const char* key, Each each)
    {
        name(key);
        m_out += '[';
        bool first = true;
        each([&](const Json& element) {
            if (!first)
                m_out += ',';
            first = false;
            append(element);
        });
        m_out += ']';
    }

  private:
    void name(const char* key)
    {
        if (m_members++ > 0)
            m_out += ',';
        append(Json(key));
        m_out += ':';
    }
    // The codec gives valid UTF-8 for every byte; replacing is only a guard against a throw.
    void append(const Json& value)
    {
        m_out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    std::string& m_out;
    int m_members = 0;
};

void scalars(Writer& w, CObDoc& doc)
{
    w.member("today", text(doc.TodayText()));
    w.member("currentWeek", num(doc.currentWeek()));
    w.member("historyBase", num(doc.historyBase()));
    w.member("firstShownWeek", num(doc.firstShownWeek()));
    w.member("localCongregation", num(doc.localCongregation()));
    w.member("localDayOffsets", Json::array({num(doc.localOffsetOdd()), num(doc.localOffsetEven())}));
    w.member("congregationSlots", num(doc.congSlots()));
    w.member("brotherSlots", num(doc.brotherSlots()));
    w.member("extCount", num(doc.extCount()));
    w.member("languageCode", text(doc.languageCode()));
}

template <class Emit> void congregations(CObDoc& doc, Emit emit)
{
    for (std::size_t i = 0; i < doc.congs().size(); ++i) {
        const CongEntry& e = doc.congs()[i];
        CongRecord r;
        doc.ReadCong(static_cast<int>(i), r); // the map name lives only in the record
        Json c = Json::object();
        c["id"] = num(e.id);
        c["slot"] = num(e.slot);
        c["name"] = text(getText(e.name));
        c["circuit"] = num(e.circuit);
        c["elderCoordinator"] = num(e.elderCoordinator);
        c["talkCoordinator"] = num(e.talkCoordinator);
        c["secretary"] = num(e.secretary);
        c["timeOdd"] = text(getText(e.timeOdd));
        c["timeEven"] = text(getText(e.timeEven));
        c["dayOdd"] = num(e.dayOdd);
        c["dayEven"] = num(e.dayEven);
        c["map"] = text(getText(r.map));
        emit(c);
    }
}

void brothers(Writer& w, const CObDoc& doc)
{
    w.list("brothers", [&](auto emit) {
        for (const BrotherEntry& b : doc.brothers()) {
            Json o = Json::object();
            o["id"] = num(b.id);
            o["slot"] = num(b.slot);
            o["first"] = text(getText(b.first));
            o["surname"] = text(getText(b.surname));
            o["congregation"] = num(b.congregation);
            o["ext"] = num(b.ext);
            o["flags"] = num(b.flags);
            o["talks"] = talkNumbers(b.talks);
            emit(o);
        }
    });
    w.list("localBrothers", [&](auto emit) {
        for (const LocalBrotherEntry& l : doc.localBrothers())
            emit(Json{{"id", num(l.id)}, {"index", num(l.index)}, {"roles", num(l.roles)}});
    });
}

template <class R> Json idNames(const std::vector<R>& table)
{
    Json list = Json::array();
    for (const R& r : table)
        list.push_back(Json{{"id", num(r.id)}, {"name", text(getText(r.name))}});
    return list;
}

Json talks(const CObDoc& doc)
{
    Json list = Json::array();
    for (const TalkRecord& t : doc.talks()) {
        Json topics = Json::array();
        for (auto id : t.topics)
            if (id != 0)
                topics.push_back(num(id));
        list.push_back(Json{{"index", num(t.index)},
                            {"number", text(getText(t.number))},
                            {"title", text(getText(t.title))},
                            {"topics", std::move(topics)}});
    }
    return list;
}

Json week(const HistoryRecord& w)
{
    Json o;
    o["week"] = num(w.week);
    o["incoming"] = num(w.incoming);
    o["talk"] = num(w.talk);
    o["cong"] = num(w.cong);
    o["requested"] = num(w.requested);
    o["confirmed"] = num(w.confirmed);
    o["reminded"] = num(w.reminded);
    o["chairman"] = num(w.chairman);
    o["reader"] = num(w.reader);
    o["host"] = num(w.host);
    o["flags"] = num(w.flags);
    Json& out = o["out"] = Json::array();
    for (int s = 0; s < kOutgoingSlots; ++s)
        out.push_back(Json{
            {"speaker", num(w.outSpeaker[s])}, {"cong", num(w.outCong[s])}, {"talk", num(w.outTalk[s])}});
    return o;
}

template <class Emit> void weeks(const CObDoc& doc, Emit emit)
{
    const WeekWindow& window = doc.weeks();
    for (int n = 0; n < window.rowCount(); ++n) {
        const HistoryRecord& w = window.rows()[n];
        HistoryRecord empty = zeroRecord<HistoryRecord>();
        empty.week = w.week;
        if (std::memcmp(&w, &empty, sizeof w) != 0) // a week with nothing in it is not shown
            emit(week(w));
    }
}

void schedule(Writer& w, const CObDoc& doc)
{
    w.list("unavailable", [&](auto emit) {
        for (const BlackoutRecord& b : doc.unavailable().entries())
            if (b.brother != 0)
                emit(Json{{"brother", num(b.brother)}, {"week", num(b.week)}});
    });
    w.member("wish", Json{{"wanted", talkNumbers(doc.wishList().wanted)},
                          {"high", talkNumbers(doc.wishList().high)},
                          {"low", talkNumbers(doc.wishList().low)}});
    w.list("events", [&](auto emit) {
        for (const SpecialEventRecord& e : doc.events().events())
            emit(Json{{"weekIndex", num(e.weekIndex)},
                      {"flags", num(e.flags)},
                      {"name", text(getText(e.name))},
                      {"title", text(getText(e.title))}});
    });
}

Json font(const ReportFont& f)
{
    Json o;
    o["section"] = text(LoadString(f.section));
    o["height"] = num(f.height);
    o["weight"] = num(f.weight);
    o["italic"] = num(f.italic);
    o["underline"] = num(f.underline);
    o["pitchAndFamily"] = num(f.pitchAndFamily);
    o["face"] = text(f.face);
    o["charset"] = num(f.charset);
    o["rgb"] = num(f.rgb);
    return o;
}

Json settings(const GeneralSettings& s, const ReportFonts& fonts)
{
    Json o;
    o["dayFirst"] = num(s.dayFirst);
    o["hospitality"] = num(s.hospitality);
    o["readers"] = num(s.readers);
    o["showReader"] = num(s.showReader);
    o["noTalkNumbers"] = num(s.noTalkNumbers);
    o["noOutgoing"] = num(s.noOutgoing);
    o["barStyle"] = num(s.barStyle);
    o["barColor"] = num(s.barColor);
    o["printDate"] = num(s.printDate);
    o["topMargin"] = num(s.topMargin);
    o["leftMargin"] = num(s.leftMargin);
    o["title"] = text(s.title);
    o["serviceYear"] = num(s.serviceYear);
    o["dialing"] = num(s.dialing);
    o["autoCap"] = num(s.autoCap);
    Json& list = o["fonts"] = Json::array();
    for (int f = 0; f < kStoredFonts; ++f)
        list.push_back(font(fonts.fonts[f]));
    return o;
}

} // namespace

std::string documentJson(CObDoc& doc, const ReportFonts& fonts)
{
    std::string out;
    // About what a brother, a congregation and a week take as text: one allocation, not twenty.
    out.reserve(4096 + 160 * (doc.brothers().size() + doc.congs().size()) +
                1000 * static_cast<std::size_t>(doc.weeks().rowCount()));
    Writer w(out);
    scalars(w, doc);
    w.list("congregations", [&](auto emit) { congregations(doc, emit); });
    brothers(w, doc);
    w.member("circuits", idNames(doc.circuits()));
    w.member("volunteers", idNames(doc.volunteers()));
    w.member("topics", idNames(doc.topics()));
    w.member("talks", talks(doc));
    w.list("weeks", [&](auto emit) { weeks(doc, emit); });
    schedule(w, doc);
    w.member("settings", settings(doc.options(), fonts));
    w.close();
    return out;
}
