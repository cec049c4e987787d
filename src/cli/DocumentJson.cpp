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

Json talkNumbers(const std::uint8_t (&bits)[32])
{
    Json talks = Json::array();
    for (int talk = 1; talk <= 256; ++talk)
        if (hasTalkBit(bits, talk))
            talks.push_back(talk);
    return talks;
}

void scalars(Json& j, CObDoc& doc)
{
    j["today"] = text(doc.TodayText());
    j["currentWeek"] = num(doc.currentWeek());
    j["historyBase"] = num(doc.historyBase());
    j["firstShownWeek"] = num(doc.firstShownWeek());
    j["localCongregation"] = num(doc.localCongregation());
    j["localDayOffsets"] = Json::array({num(doc.localOffsetOdd()), num(doc.localOffsetEven())});
    j["congregationSlots"] = num(doc.congSlots());
    j["brotherSlots"] = num(doc.brotherSlots());
    j["extCount"] = num(doc.extCount());
    j["languageCode"] = text(doc.languageCode());
}

Json congregations(CObDoc& doc)
{
    Json list = Json::array();
    for (std::size_t i = 0; i < doc.congs().size(); ++i) {
        const CongEntry& e = doc.congs()[i];
        CongRecord r;
        doc.ReadCong(static_cast<int>(i), r); // the map name lives only in the record
        Json& c = list.emplace_back(Json::object());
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
    }
    return list;
}

void brothers(Json& j, const CObDoc& doc)
{
    Json& list = j["brothers"] = Json::array();
    for (const BrotherEntry& b : doc.brothers()) {
        Json& o = list.emplace_back(Json::object());
        o["id"] = num(b.id);
        o["slot"] = num(b.slot);
        o["first"] = text(getText(b.first));
        o["surname"] = text(getText(b.surname));
        o["congregation"] = num(b.congregation);
        o["ext"] = num(b.ext);
        o["flags"] = num(b.flags);
        o["talks"] = talkNumbers(b.talks);
    }
    Json& local = j["localBrothers"] = Json::array();
    for (const LocalBrotherEntry& l : doc.localBrothers())
        local.push_back(Json{{"id", num(l.id)}, {"index", num(l.index)}, {"roles", num(l.roles)}});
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

Json weeks(const CObDoc& doc)
{
    Json list = Json::array();
    const WeekWindow& window = doc.weeks();
    for (int n = 0; n < window.rowCount(); ++n) {
        const HistoryRecord& w = window.rows()[n];
        HistoryRecord empty = zeroRecord<HistoryRecord>();
        empty.week = w.week;
        if (std::memcmp(&w, &empty, sizeof w) != 0) // a week with nothing in it is not shown
            list.push_back(week(w));
    }
    return list;
}

void schedule(Json& j, const CObDoc& doc)
{
    Json& unavailable = j["unavailable"] = Json::array();
    for (const BlackoutRecord& b : doc.unavailable().entries())
        if (b.brother != 0)
            unavailable.push_back(Json{{"brother", num(b.brother)}, {"week", num(b.week)}});
    j["wish"] = Json{{"wanted", talkNumbers(doc.wishList().wanted)},
                     {"high", talkNumbers(doc.wishList().high)},
                     {"low", talkNumbers(doc.wishList().low)}};
    Json& events = j["events"] = Json::array();
    for (const SpecialEventRecord& e : doc.events().events())
        events.push_back(Json{{"weekIndex", num(e.weekIndex)},
                              {"flags", num(e.flags)},
                              {"name", text(getText(e.name))},
                              {"title", text(getText(e.title))}});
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
    Json j = Json::object();
    scalars(j, doc);
    j["congregations"] = congregations(doc);
    brothers(j, doc);
    j["circuits"] = idNames(doc.circuits());
    j["volunteers"] = idNames(doc.volunteers());
    j["topics"] = idNames(doc.topics());
    j["talks"] = talks(doc);
    j["weeks"] = weeks(doc);
    schedule(j, doc);
    j["settings"] = settings(doc.options(), fonts);
    // The codec gives valid UTF-8 for every byte; replacing is only a guard against a throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
