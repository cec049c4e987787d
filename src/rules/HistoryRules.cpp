/*
 * Builds the rows, filter choices and captions of the talk and speaker histories from the
 * document's week window and tables. The choice functions supply filter values, a query or a
 * brother's table position comes back, and the result is a list of HistoryLine values that carry
 * both the text and the ids behind it. The title and destination functions work from such a line
 * without reading the week record again. Week ranges go through clip before row reads a record,
 * because row itself checks nothing. No function here writes a week record.
 */
#include "rules/HistoryRules.h"

#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>
#include <cstdint>

namespace {

// Limits only the choices of the talk filter; an unfiltered history still lists talks with higher
// numbers.
constexpr int kMaxFilterTalk = 200;
// The talk histories reach this many weeks past the first shown week (the chooser lists the
// weeks from the one before it); a brother's own history a year past it.
constexpr int kHistoryWeeksAhead = 20;
constexpr int kBrotherHistoryWeeksAhead = 52;
constexpr unsigned kWeekOptions = 26; // short month and year

// Id -> table index of brothers and congregations, and talk number -> talk table position, built
// once per fill: the document's own lookups scan their tables.
class IdMaps
{
  public:
    // Each map has 65536 slots of four bytes, about 768 KiB for the three, so one object should
    // serve a whole fill. It holds a reference to the document and stores table positions, so it
    // must not outlive the document or a change to those tables.
    explicit IdMaps(const CObDoc& doc)
        : m_doc(doc), m_brother(0x10000, -1), m_cong(0x10000, -1), m_talk(0x10000, -1)
    {
        const auto& brothers = doc.brothers();
        for (int i = static_cast<int>(brothers.size()) - 1; i >= 0; --i)
            m_brother[brothers[i].id] = i; // backwards, so the first of equal ids wins
        const auto& congs = doc.congs();
        for (int i = static_cast<int>(congs.size()) - 1; i >= 0; --i)
            m_cong[congs[i].id] = i;
        const auto& talks = doc.talks();
        for (int i = static_cast<int>(talks.size()) - 1; i >= 0; --i)
            m_talk[talks[i].index] = i;
    }

    // Id 0 stands for nobody and an id above 65535 would index past the map, so both give -1, as
    // does an id that has no table entry.
    int brotherIndex(int id) const { return id > 0 && id < 0x10000 ? m_brother[id] : -1; }
    int congIndex(int id) const { return id > 0 && id < 0x10000 ? m_cong[id] : -1; }
    std::string brotherName(int id) const
    {
        const int i = brotherIndex(id);
        return i < 0 ? std::string() : m_doc.BrotherName(i, false);
    }
    std::string congName(int id) const
    {
        const int i = congIndex(id);
        return i < 0 ? std::string() : getText(m_doc.congs()[i].name);
    }
    // An unknown talk gives an empty text rather than a failure, so the line that asked for it
    // still appears.
    std::string talkNumber(int talk) const
    {
        const int pos = talk > 0 && talk < 0x10000 ? m_talk[talk] : -1;
        return pos < 0 ? std::string() : getText(m_doc.talks()[pos].number);
    }

  private:
    const CObDoc& m_doc;
    std::vector<std::int32_t> m_brother, m_cong, m_talk;
};

// The rows of the window for week indexes low..high (both included, clipped to the window).
struct WeekRange
{
    int low, high;
};
// With base 1000 and 60 rows, a request for 0..1075 becomes 1000..1059. An empty window gives high
// below low, so the callers' loops do not run.
WeekRange clip(const CObDoc& doc, int low, int high)
{
    const int base = doc.weeks().base();
    return {std::max(low, base), std::min(high, base + doc.weeks().rowCount() - 1)};
}

// The week index must lie inside the window: the subtraction gives a plain vector subscript with
// no check. Callers get their indexes from clip.
const HistoryRecord& row(const CObDoc& doc, int weekIndex)
{
    return doc.weeks().rows()[weekIndex - doc.weeks().base()];
}

// FormatWeek takes a week number, one more than the week index: index 1200 is formatted as week
// 1201.
std::string weekText(CObDoc& doc, int weekIndex, unsigned options)
{
    return doc.calendar().FormatWeek(weekIndex + 1, options, 0); // copied out of the shared text
}

// Under a talk filter each line would repeat the same number, so callers ask for it only when
// q.talk is 0.
std::string talkPart(const IdMaps& maps, int talk, bool withTalk)
{
    return withTalk ? " ( " + maps.talkNumber(talk) + " )" : std::string();
}

// Adds at most one line. Filter 7 keeps a week with talk 7; filter 0 keeps a week with some talk,
// even if no speaker is entered, and his name then stays blank. q.speaker plays no part here.
void addLocalLine(CObDoc& doc, const IdMaps& maps, const LocalHistoryQuery& q, int x,
                  std::vector<HistoryLine>& out)
{
    const HistoryRecord& r = row(doc, x);
    if (q.talk ? r.talk != q.talk : r.talk == 0)
        return;
    HistoryLine line;
    line.weekIndex = x;
    line.talk = r.talk;
    line.speaker = r.incoming;
    line.cong = r.cong;
    line.text = weekText(doc, x, kWeekOptions) + "\t" + maps.brotherName(r.incoming) +
                talkPart(maps, r.talk, q.talk == 0) + "\t" + maps.congName(r.cong);
    out.push_back(std::move(line));
}

// Both filters must match in the same place. If speaker 12 has talk 7 in place 0 and talk 9 in
// place 3, asking for speaker 12 and talk 9 gives only the line of place 3. A place without a talk
// gives no line, even when a speaker is entered.
void addOutgoingLines(CObDoc& doc, const IdMaps& maps, const LocalHistoryQuery& q, int x,
                      std::vector<HistoryLine>& out)
{
    const HistoryRecord& r = row(doc, x);
    for (int p = 0; p < kOutgoingSlots; ++p) {
        if (q.speaker && r.outSpeaker[p] != q.speaker)
            continue;
        if (q.talk ? r.outTalk[p] != q.talk : r.outTalk[p] == 0)
            continue;
        HistoryLine line;
        line.weekIndex = x;
        line.place = p;
        line.talk = r.outTalk[p];
        line.speaker = r.outSpeaker[p];
        line.cong = r.outCong[p];
        line.text = weekText(doc, x, kWeekOptions) + "\t" + maps.brotherName(r.outSpeaker[p]) +
                    talkPart(maps, r.outTalk[p], q.talk == 0) + "\t" + maps.congName(r.outCong[p]);
        out.push_back(std::move(line));
    }
}

} // namespace

std::vector<HistoryLine> localHistoryLines(CObDoc& doc, const LocalHistoryQuery& q)
{
    const IdMaps maps(doc);
    std::vector<HistoryLine> out;
    const int first = doc.firstShownWeek();
    auto add = [&](int x) {
        if (q.outgoing)
            addOutgoingLines(doc, maps, q, x, out);
        else
            addLocalLine(doc, maps, q, x, out);
    };
    // With first shown week 1200 and a window wide enough, the chooser runs from 1199 up to 1219,
    // while the normal list runs from 1220 down to the start of the window.
    if (q.chooser) {
        const WeekRange w = clip(doc, first - 1, first + kHistoryWeeksAhead - 1);
        for (int x = w.low; x <= w.high; ++x)
            add(x);
    } else {
        const WeekRange w = clip(doc, 0, first + kHistoryWeeksAhead);
        for (int x = w.high; x >= w.low; --x)
            add(x);
    }
    return out;
}

// Looks at the speaker alone, so a week that names him without a talk counts here although
// localHistoryLines leaves it out.
int visitingWeekCount(const CObDoc& doc, int speaker)
{
    // Id 0 is what a week without a visiting speaker holds; without this test such weeks would be
    // counted.
    if (speaker == 0)
        return 0;
    int count = 0;
    const WeekRange w = clip(doc, 0, doc.firstShownWeek() + kHistoryWeeksAhead);
    for (int x = w.low; x <= w.high; ++x)
        count += row(doc, x).incoming == speaker;
    return count;
}

std::vector<HistoryChoice> historyTalkChoices(const CObDoc& doc)
{
    const IdMaps maps(doc);
    std::vector<HistoryChoice> out{{LoadString(str::kAll), 0}};
    for (int talk = 1; talk <= kMaxFilterTalk; ++talk) {
        const auto pos = doc.FindTalk(talk);
        // The size is in bytes: a title of nine is left out, one of ten is kept. A number missing
        // from the talk table is skipped by the test of pos.
        if (pos && getText(doc.talks()[*pos].title).size() > 9)
            out.push_back({maps.talkNumber(talk), talk});
    }
    return out;
}

// The data values fit LocalHistoryQuery::speaker directly, where 0 switches the filter off.
std::vector<HistoryChoice> outgoingSpeakerChoices(const CObDoc& doc)
{
    std::vector<HistoryChoice> out{{LoadString(str::kAllSpeakers), 0}};
    for (const LocalBrotherEntry& l : doc.localBrothers())
        if (l.roles & kRoleOutgoing)
            out.push_back({doc.BrotherName(l.index, false), l.id});
    return out;
}

std::string lineTalkTitle(const CObDoc& doc, const HistoryLine& line)
{
    return doc.TalkText(line.talk, TalkParts::Number);
}

std::string showHistoryText(const CObDoc& doc, int speaker)
{
    return FormatString(str::kShowHistory, doc.BrotherNameById(speaker, false));
}

std::vector<HistoryChoice> circuitChoices(const CObDoc& doc)
{
    std::vector<HistoryChoice> out{{LoadString(str::kAllCircuits), 0}};
    for (const CircuitRecord& c : doc.circuits())
        out.push_back({getText(c.name), c.id});
    return out;
}

std::vector<HistoryChoice> congregationChoices(const CObDoc& doc, int circuit)
{
    std::vector<HistoryChoice> out{{std::string(), 0}};
    const auto& congs = doc.congs();
    // The data is a table position plus one, not an id, so it must be translated before it can
    // serve as the cong argument of historyBrotherChoices, which compares ids.
    for (int i = 0; i < static_cast<int>(congs.size()); ++i)
        if (circuit == 0 || congs[i].circuit == circuit)
            out.push_back({getText(congs[i].name), i + 1});
    // The first text is set last because it needs the count: with three matches the list has four
    // entries and the text begins with 3.
    out[0].text = circuit == 0 ? LoadString(str::kAllCongs)
                               : std::to_string(out.size() - 1) + " " +
                                     FormatString(str::kCongsInCircuit, doc.CircuitNameById(circuit));
    return out;
}

std::vector<HistoryChoice> historyBrotherChoices(const CObDoc& doc, int circuit, int cong)
{
    const IdMaps maps(doc);
    const int local = doc.localCongregation();
    const std::string servant = " ( " + LoadString(str::kServantWord) + " ) ";
    std::vector<HistoryChoice> out;
    const auto& brothers = doc.brothers();
    for (int i = 0; i < static_cast<int>(brothers.size()); ++i) {
        const BrotherEntry& b = brothers[i];
        if (cong && b.congregation != cong)
            continue;
        // A brother whose congregation is not in the table has no known circuit, so a circuit
        // filter drops him; with circuit 0 he stays.
        if (circuit) {
            const int c = maps.congIndex(b.congregation);
            if (c < 0 || doc.congs()[c].circuit != circuit)
                continue;
        }
        if (local && b.congregation == local && !anyTalkBit(b.talks))
            continue;
        std::string text = getText(b.surname) + ", " + getText(b.first);
        if (b.flags & (1u << kEntryOfficeShift))
            text += servant;
        // The table position, not the id, is what brotherHistoryLines and brotherHistoryCaption
        // expect.
        out.push_back({std::move(text), i});
    }
    return out;
}

std::vector<HistoryLine> brotherHistoryLines(CObDoc& doc, int brotherIndex)
{
    std::vector<HistoryLine> out;
    if (brotherIndex < 0 || brotherIndex >= static_cast<int>(doc.brothers().size()))
        return out;
    const IdMaps maps(doc);
    const BrotherEntry& b = doc.brothers()[brotherIndex];
    // The test against 0 matters when no local congregation is set: otherwise a brother with
    // congregation 0 would count as local.
    const bool local = doc.localCongregation() != 0 && b.congregation == doc.localCongregation();
    const std::string outgoingMark = LoadString(str::kOutgoingMark);
    const WeekRange w = clip(doc, 0, doc.firstShownWeek() + kBrotherHistoryWeeksAhead);
    for (int x = w.high; x >= w.low; --x) {
        const HistoryRecord& r = row(doc, x);
        // The week is listed even when its talk is 0; the number column is then empty.
        if (r.incoming == b.id) {
            HistoryLine line;
            line.weekIndex = x;
            line.talk = r.talk;
            line.speaker = b.id;
            line.cong = r.cong;
            line.text = weekText(doc, x, kWeekOptions) + "\t" + maps.talkNumber(r.talk);
            out.push_back(std::move(line));
        }
        // The loop condition includes local, so the places are not read for a brother from
        // elsewhere. Within one week the visiting line comes first, then the places in rising
        // order.
        for (int p = 0; local && p < kOutgoingSlots; ++p) {
            if (r.outSpeaker[p] != b.id)
                continue;
            HistoryLine line;
            line.weekIndex = x;
            line.place = p;
            line.talk = r.outTalk[p];
            line.speaker = b.id;
            line.cong = r.outCong[p];
            line.text = weekText(doc, x, kWeekOptions) + outgoingMark + "\t" + maps.talkNumber(r.outTalk[p]);
            out.push_back(std::move(line));
        }
    }
    return out;
}

std::string brotherHistoryCaption(const CObDoc& doc, int brotherIndex)
{
    if (brotherIndex < 0 || brotherIndex >= static_cast<int>(doc.brothers().size()))
        return {};
    std::string caption = LoadString(str::kHistoryWord) + " - " + doc.BrotherName(brotherIndex, false);
    const std::string cong = doc.CongNameById(doc.brothers()[brotherIndex].congregation, false);
    if (!cong.empty())
        caption += " - " + cong;
    return caption;
}

std::string historyLineTitle(CObDoc& doc, const HistoryLine& line)
{
    return weekText(doc, line.weekIndex, kWithYear) + " - " + doc.TalkText(line.talk, TalkParts::Number);
}

std::string historyLineDestination(const CObDoc& doc, const HistoryLine& line)
{
    return line.place < 0 ? std::string()
                          : LoadString(str::kInWord) + " " + doc.CongNameById(line.cong, false);
}
