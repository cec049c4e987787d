#include "cli/DocumentJson.h"

#include "cli/JsonWriter.h"
#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <cstring>

namespace {

void talkNumbers(JsonWriter& j, const char* name, const std::uint8_t (&bits)[32])
{
    j.key(name);
    j.beginArray();
    for (int talk = 1; talk <= 256; ++talk)
        if (hasTalkBit(bits, talk))
            j.value(talk);
    j.endArray();
}

void scalars(JsonWriter& j, CObDoc& doc)
{
    j.textField("today", doc.TodayText());
    j.field("currentWeek", doc.currentWeek());
    j.field("historyBase", doc.historyBase());
    j.field("firstShownWeek", doc.firstShownWeek());
    j.field("localCongregation", doc.localCongregation());
    j.key("localDayOffsets");
    j.beginArray();
    j.value(doc.localOffsetOdd());
    j.value(doc.localOffsetEven());
    j.endArray();
    j.field("congregationSlots", doc.congSlots());
    j.field("brotherSlots", doc.brotherSlots());
    j.field("extCount", doc.extCount());
    j.textField("languageCode", doc.languageCode());
}

void congregations(JsonWriter& j, CObDoc& doc)
{
    j.key("congregations");
    j.beginArray();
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

void brothers(JsonWriter& j, const CObDoc& doc)
{
    j.key("brothers");
    j.beginArray();
    for (const BrotherEntry& b : doc.brothers()) {
        j.beginObject();
        j.field("id", b.id);
        j.field("slot", b.slot);
        j.textField("first", getText(b.first));
        j.textField("surname", getText(b.surname));
        j.field("congregation", b.congregation);
        j.field("ext", b.ext);
        j.field("flags", b.flags);
        talkNumbers(j, "talks", b.talks);
        j.endObject();
    }
    j.endArray();
    j.key("localBrothers");
    j.beginArray();
    for (const LocalBrotherEntry& l : doc.localBrothers()) {
        j.beginObject();
        j.field("id", l.id);
        j.field("index", l.index);
        j.field("roles", l.roles);
        j.endObject();
    }
    j.endArray();
}

template <class R> void idNames(JsonWriter& j, const char* name, const std::vector<R>& table)
{
    j.key(name);
    j.beginArray();
    for (const R& r : table) {
        j.beginObject();
        j.field("id", r.id);
        j.textField("name", getText(r.name));
        j.endObject();
    }
    j.endArray();
}

void talks(JsonWriter& j, const CObDoc& doc)
{
    j.key("talks");
    j.beginArray();
    for (const TalkRecord& t : doc.talks()) {
        j.beginObject();
        j.field("index", t.index);
        j.textField("number", getText(t.number));
        j.textField("title", getText(t.title));
        j.key("topics");
        j.beginArray();
        for (auto id : t.topics)
            if (id != 0)
                j.value(id);
        j.endArray();
        j.endObject();
    }
    j.endArray();
}

void weeks(JsonWriter& j, const CObDoc& doc)
{
    j.key("weeks");
    j.beginArray();
    const WeekWindow& window = doc.weeks();
    for (int n = 0; n < window.rowCount(); ++n) {
        const HistoryRecord& w = window.rows()[n];
        HistoryRecord empty = zeroRecord<HistoryRecord>();
        empty.week = w.week;
        if (std::memcmp(&w, &empty, sizeof w) == 0)
            continue;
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
        j.key("out");
        j.beginArray();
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
    j.endArray();
}

void schedule(JsonWriter& j, const CObDoc& doc)
{
    j.key("unavailable");
    j.beginArray();
    for (const BlackoutRecord& b : doc.unavailable().entries()) {
        if (b.brother == 0)
            continue;
        j.beginObject();
        j.field("brother", b.brother);
        j.field("week", b.week);
        j.endObject();
    }
    j.endArray();
    j.key("wish");
    j.beginObject();
    talkNumbers(j, "wanted", doc.wishList().wanted);
    talkNumbers(j, "high", doc.wishList().high);
    talkNumbers(j, "low", doc.wishList().low);
    j.endObject();
    j.key("events");
    j.beginArray();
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

void settings(JsonWriter& j, const GeneralSettings& s, const ReportFonts& fonts)
{
    j.key("settings");
    j.beginObject();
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
    j.field("serviceYear", s.serviceYear ? 1 : 0);
    j.field("dialing", s.dialing);
    j.field("autoCap", s.autoCap);
    j.key("fonts");
    j.beginArray();
    for (int f = 0; f < 7; ++f) {
        const ReportFont& font = fonts.fonts[f];
        j.beginObject();
        j.textField("section", LoadString(font.section));
        j.field("height", font.height);
        j.field("weight", font.weight);
        j.field("italic", font.italic);
        j.field("underline", font.underline);
        j.field("pitchAndFamily", font.pitchAndFamily);
        j.textField("face", font.face);
        j.field("charset", font.charset);
        j.field("rgb", font.rgb);
        j.endObject();
    }
    j.endArray();
    j.endObject();
}

} // namespace

std::string documentJson(CObDoc& doc, const ReportFonts& fonts)
{
    JsonWriter j;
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
    return j.str();
}
