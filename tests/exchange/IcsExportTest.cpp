// The iCalendar export: folding and escaping of content lines, and the events of the hand-made
// Program folder: days, times, whole-day events, addresses, stable UIDs, one brother's duties.
#include "exchange/IcsExport.h"
#include "store/StringIds.h"
#include "support/DocEdits.h"
#include "support/DocFixture.h"
#include "support/ProgramSample.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <vector>

namespace {

// Cuts the text at CR LF pairs and returns the pieces without them. A lone LF stays inside its
// piece, so a wrong line end shows up as a wrong line. The cut position must land on the end of
// the text: an unterminated last line is reported as a failure and is not returned. Empty text
// gives no lines.
std::vector<std::string> physicalLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    EXPECT_EQ(from, text.size()) << "text after the last line end";
    return lines;
}

// Reverses the fold so a test can compare with the input: one leading space is dropped from each
// later piece, and the rest is kept because it belongs to the value. While nothing has been
// gathered yet, a leading space is kept as content. The result has no line end.
std::string unfolded(const std::string& folded)
{
    std::string line;
    for (const std::string& piece : physicalLines(folded))
        line += piece.empty() || piece[0] != ' ' || line.empty() ? piece : piece.substr(1);
    return line;
}

// clang-format off
struct FoldCase { const char* name; std::string line; std::size_t pieces; };
// clang-format on

TEST(IcsFold, KeepsLinesWithin75OctetsAndNeverSplitsACharacter)
{
    // Spelled as octets because the limit counts octets, not characters: 74 letters and this
    // accent are 75 characters but 76 octets.
    const std::string e = "\xC3\xA9"; // é, two octets
    std::string longAccents;
    for (int i = 0; i < 100; ++i)
        longAccents += "D" + e; // 300 octets, a sequence on every possible cut
    // The long case is 8 + 300 = 308 octets. Continuation lines spend one octet on their space, so
    // they hold at most 74. Cutting only between characters gives 75 + 74 + 73 + 74 + 12, which is
    // five pieces. In the third case the accent takes octets 75 and 76, so the first line must
    // stop at 74.
    const std::vector<FoldCase> cases{
        {"exactly 75", std::string(75, 'a'), 1},
        {"76", std::string(76, 'a'), 2},
        {"accent across octet 75", std::string(74, 'a') + e + "b", 2},
        {"long with accents", "SUMMARY:" + longAccents, 5},
        {"empty", "", 1},
    };
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folded = icsFold(c.line);
        const auto lines = physicalLines(folded);
        EXPECT_EQ(lines.size(), c.pieces);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), 75u) << "line " << i;
            if (i > 0) {
                // Must stop the test here, because the next checks read the first two octets. It
                // also refuses a continuation that holds nothing but its space.
                ASSERT_FALSE(lines[i].size() < 2);
                EXPECT_EQ(lines[i][0], ' ');
                // In UTF-8 the later octets of a character have the top bits 10. The accent's
                // second octet, 0xA9, masked with 0xC0 gives 0x80, so a line starting with it
                // would fail.
                EXPECT_NE(static_cast<unsigned char>(lines[i][1]) & 0xC0, 0x80)
                    << "starts inside a character";
            }
        }
        // The length checks alone would accept a fold that loses or doubles octets at a cut; the
        // round trip does not.
        EXPECT_EQ(unfolded(folded), c.line);
    }
}

// Backslash, comma and semicolon each gain a backslash, while a colon passes unchanged. A CR LF
// pair counts as one break and gives a single \n, and a tab becomes a space.
TEST(IcsEscape, EscapesTheTextSpecials)
{
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Ri Kapwa, 45; P\xC3\xB2toprens", "Ri Kapwa\\, 45\\; P\xC3\xB2toprens"},
        {"a\\b", "a\\\\b"},
        {"one\ntwo", "one\\ntwo"},
        {"one\r\ntwo", "one\\ntwo"},
        {"tab\there", "tab here"},
        {"plain: text", "plain: text"},
    };
    // clang-format on
    for (const auto& [in, expected] : cases)
        EXPECT_EQ(icsEscape(in), expected) << in;
}

using Event = std::map<std::string, std::string>; // property (with its parameters) -> value

// Reads an export back into one map per event, in file order. Keys keep their parameters, so
// "DTSTART" and "DTSTART;VALUE=DATE" are different entries and tests can tell a timed event from a
// whole-day one. Values stay escaped. A property that occurs twice in an event keeps its last
// value.
std::vector<Event> eventsOf(const std::string& text)
{
    std::vector<Event> events;
    std::string logical;
    const auto lines = physicalLines(text);
    std::vector<std::string> unfoldedLines;
    for (const std::string& l : lines) {
        // Folded lines are joined before any property is read, since a cut may fall inside a name
        // or a value.
        if (!l.empty() && l[0] == ' ' && !unfoldedLines.empty())
            unfoldedLines.back() += l.substr(1);
        else
            unfoldedLines.push_back(l);
    }
    for (const std::string& l : unfoldedLines) {
        // The calendar's own header lines come before the first event, when the list is still
        // empty, and are skipped for that reason.
        if (l == "BEGIN:VEVENT")
            events.emplace_back();
        else if (!events.empty() && l != "END:VEVENT" && l.rfind("END:", 0) != 0) {
            // The first colon ends the name, so further colons in the value are kept:
            // "DESCRIPTION:Prezidan: X" gives the value "Prezidan: X".
            const auto colon = l.find(':');
            events.back()[l.substr(0, colon)] = l.substr(colon + 1);
        }
    }
    return events;
}

// Each test starts from a freshly built sample folder. The expected UIDs are put together from the
// week, the role and the suffix, which is read once from a real export during set-up and then
// kept, even when a test edits the folder.
class IcsExport : public DocFixture
{
  protected:
    ProgramSample s;
    std::string suffix; // the folder's part of every UID, "-<token>@ombry"
    void SetUp() override
    {
        // The sample must be built before the suffix is taken, because that lookup exports the
        // open document from the sample's first week.
        s = buildProgramSample(open());
        suffix = folderSuffix();
    }

    // Brother 0 means the whole folder's calendar; another id asks for that brother's duties
    // alone.
    std::vector<Event> export12(int brother = 0) { return eventsOf(icsText(*doc, {s.first, 12, brother})); }
    // The pointer refers into the given vector. Keep the export in a named variable for as long as
    // the event is read; a temporary is good only for a null check.
    static const Event* byUid(const std::vector<Event>& events, const std::string& uid)
    {
        for (const Event& e : events)
            if (e.at("UID") == uid)
                return &e;
        return nullptr;
    }
    // UIDs count weeks from one while the document's week indexes count from zero, hence the added
    // 1: offset 2 from the first week gives the number s.first + 3.
    std::string week(int r) const { return "w" + std::to_string(s.first + r + 1); }
    std::string localUid(int r) const { return week(r) + "-local" + suffix; }
    // Built from week and brother alone, without the slot or the destination, so a test can look
    // up the same talk after either has changed.
    std::string outUid(int r, int brother) const
    {
        return week(r) + "-out-b" + std::to_string(brother) + suffix;
    }
    // What follows "-local" in the UID of the first week's meeting.
    std::string folderSuffix() const
    {
        // Cuts the known head off the UID of the first local meeting found in a one-week export.
        // If there is none, the text returned cannot match the pattern expected of a suffix.
        const std::string head = week(0) + "-local";
        for (const Event& e : eventsOf(icsText(*doc, {s.first, 1, 0})))
            if (e.at("UID").rfind(head, 0) == 0)
                return e.at("UID").substr(head.size());
        return "-(no local meeting)";
    }
};

TEST_F(IcsExport, CalendarHeaderAndOneEventPerPlannedWeekAndOutgoingTalk)
{
    const std::string text = icsText(*doc, {s.first, 12, 0});
    EXPECT_EQ(text.rfind("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:", 0), 0u);
    EXPECT_NE(text.find("\r\nCALSCALE:GREGORIAN\r\n"), std::string::npos);
    // "END:VCALENDAR" is 13 octets and its CR LF two more, so the last 15 octets are compared.
    EXPECT_EQ(text.substr(text.size() - 15), "END:VCALENDAR\r\n");
    const auto events = eventsOf(text);
    EXPECT_EQ(events.size(), 12u + 10u); // every week is planned; ten outgoing talks
    std::set<std::string> uids;
    for (const Event& e : events) {
        uids.insert(e.at("UID"));
        // The stamp is the same for every event and does not come from the clock; otherwise two
        // exports of an unchanged folder could differ.
        EXPECT_EQ(e.at("DTSTAMP"), "20250106T000000Z");
    }
    EXPECT_EQ(uids.size(), events.size()) << "UIDs repeat";
    EXPECT_EQ(icsText(*doc, {s.first, 12, 0}), text) << "a second export differs";
}

TEST_F(IcsExport, LocalWeeksAtTheHallsDayAndTimeWithTheProgramsNames)
{
    const auto events = export12();
    const Event* w0 = byUid(events, localUid(0));
    ASSERT_TRUE(w0);
    EXPECT_EQ(w0->at("DTSTART"), "20250112T093000"); // Sunday, the odd year's time
    // The searched text is 18 octets long, so finding it at size - 18 means the speaker's name
    // closes the summary, whatever title comes before it.
    EXPECT_EQ(w0->at("SUMMARY").find(" - Dieunel Charles"), w0->at("SUMMARY").size() - 18);
    // The value is still escaped: each \\n here is a backslash and the letter n in the file, not a
    // real line break.
    EXPECT_EQ(w0->at("DESCRIPTION"), "Kongregasyon: Jakm\xC3\xA8l\\nPrezidan: Wilner Joseph\\nLekt\xC3\xA8: "
                                     "Frantz Louis\\nOspitalite: Marie Ang\xC3\xA8le Bastien");
    // Week offset 2 is Sunday 12 January plus 14 days, the 26th. The date-only key shows that the
    // assembly is a whole-day event.
    const Event* assembly = byUid(events, localUid(2));
    ASSERT_TRUE(assembly);
    EXPECT_EQ(assembly->at("DTSTART;VALUE=DATE"), "20250126");
    EXPECT_EQ(assembly->at("SUMMARY"), "Asanble Sikonskripsyon");
    const Event* visit = byUid(events, localUid(4));
    ASSERT_TRUE(visit);
    EXPECT_EQ(visit->at("SUMMARY"), "Kenbe Lafwa nou Vivan - Fr. Alexis D\xC3\xA9sir");
    EXPECT_EQ(visit->at("DTSTART"), "20250209T093000");
    // The local hall's address, as outgoing talks carry theirs; an assembly is not held there.
    EXPECT_EQ(w0->at("LOCATION"), "45\\, Ri Kapwa\\, P\xC3\xB2toprens");
    EXPECT_EQ(visit->at("LOCATION"), w0->at("LOCATION"));
    EXPECT_EQ(assembly->count("LOCATION"), 0u);
}

TEST_F(IcsExport, OutgoingTalksAtTheDestinationWithItsAddress)
{
    const auto events = export12();
    const Event* okap = byUid(events, outUid(0, s.pierre));
    ASSERT_TRUE(okap);
    EXPECT_EQ(okap->at("DTSTART"), "20250112T100000");
    EXPECT_EQ(okap->at("LOCATION"), "7\\, Ri 24-B\\, Okap-Ayisyen");
    // The day comes from the destination: Sunday of week offset 1 is the 19th, but this meeting is
    // on the 18th. The afternoon time is turned into 24-hour form, 15:00.
    const Event* gonayiv = byUid(events, outUid(1, s.jeanLouis));
    ASSERT_TRUE(gonayiv);
    EXPECT_EQ(gonayiv->at("DTSTART"), "20250118T150000");     // Saturday, "3:00 PM"
    const Event* senmak = byUid(events, outUid(5, s.pierre)); // no time known: the whole day
    ASSERT_TRUE(senmak);
    EXPECT_EQ(senmak->at("DTSTART;VALUE=DATE"), "20250216");
    // The end date of a whole-day event is exclusive, so one day on the 16th ends on the 17th.
    EXPECT_EQ(senmak->at("DTEND;VALUE=DATE"), "20250217");
    EXPECT_EQ(senmak->count("DTSTART"), 0u);
}

TEST_F(IcsExport, OneBrothersDutiesOnly)
{
    const auto events = export12(s.pierre);
    std::set<std::string> uids;
    for (const Event& e : events)
        uids.insert(e.at("UID"));
    // Four talks away and two local duties. Comparing complete sets catches a missing duty as well
    // as an event that belongs to somebody else.
    const std::set<std::string> expected{outUid(0, s.pierre), localUid(1),         outUid(5, s.pierre),
                                         localUid(6),         outUid(9, s.pierre), outUid(11, s.pierre)};
    EXPECT_EQ(uids, expected);
}

TEST_F(IcsExport, UidsKeepTheirEventWhenTheDestinationOrSlotChanges)
{
    EXPECT_TRUE(std::regex_match(suffix, std::regex("-ptoprenssant-[0-9a-f]{8}@ombry"))) << suffix;
    // Joseph goes to Kenskoff instead, written in the fifth slot instead of the first.
    HistoryRecord r = doc->WeekRecord(s.first + 1);
    // Speaker and talk move together, so the fifth slot holds the complete assignment and the
    // first takes over what the fifth held.
    std::swap(r.outSpeaker[0], r.outSpeaker[4]);
    std::swap(r.outTalk[0], r.outTalk[4]);
    r.outCong[0] = 0, r.outCong[4] = static_cast<std::uint16_t>(s.kenskoff);
    doc->StoreWeek(s.first + 1, r);
    auto events = export12();
    // The same total as before the edit: moving a talk neither drops an event nor leaves one
    // behind in the old slot.
    EXPECT_EQ(events.size(), 22u);
    const Event* moved = byUid(events, outUid(1, s.joseph));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->at("LOCATION"), "Wout Kenskoff km 14\\, Kenskoff");
    // The same brother written twice in one week still gives each talk its own UID.
    r.outSpeaker[5] = static_cast<std::uint16_t>(s.joseph), r.outCong[5] = static_cast<std::uint16_t>(s.okap);
    doc->StoreWeek(s.first + 1, r);
    events = export12();
    std::set<std::string> uids;
    for (const Event& e : events)
        uids.insert(e.at("UID"));
    EXPECT_EQ(uids.size(), events.size());
    // The brother's plain UID must survive the second talk; only the additional one may need a
    // different form.
    EXPECT_TRUE(uids.count(outUid(1, s.joseph)));
}

TEST_F(IcsExport, FoldersOfOtherCongregationsGiveOtherUids)
{
    // The same letters and digits in another name still give another token.
    const int sant1 = addHall(*doc, "Sant 1", "", "", "9:30", "9:30", 0, 0);
    const int sant1Dash = addHall(*doc, "Sant-1", "", "", "9:30", "9:30", 0, 0);
    std::set<std::string> uids;
    std::size_t events = 0;
    // The last value, 0, stands for a folder with no local congregation, which must also get a
    // suffix of its own.
    for (const int local : {s.local, s.jakmel, sant1, sant1Dash, 0}) {
        editOptions(*doc, [&](GeneralSettings& o) { o.localCongregation = local; });
        for (const Event& e : eventsOf(icsText(*doc, {s.first, 2, 0}))) {
            EXPECT_TRUE(std::regex_match(e.at("UID"), std::regex("w[0-9]+-[a-z0-9-]+@ombry"))) << e.at("UID");
            uids.insert(e.at("UID"));
            ++events;
        }
    }
    // Five folders with six events each make 30. Without this count, an export that gave nothing
    // would pass the uniqueness check below.
    EXPECT_EQ(events, 5u * 6u);
    EXPECT_EQ(uids.size(), events) << "two folders share a UID";
}

TEST_F(IcsExport, EverySummarySaysWhatTheWeekHoldsOrWhatTheBrotherDoes)
{
    // Reads the week, edits the copy and stores it whole, so fields the edit leaves alone keep
    // their sample values. Later edits of the same week build on earlier ones.
    auto change = [&](int w, auto edit) {
        HistoryRecord r = doc->WeekRecord(s.first + w);
        edit(r);
        doc->StoreWeek(s.first + w, r);
    };
    change(10, [](HistoryRecord& r) { r.incoming = r.talk = r.cong = r.host = 0; }); // chairman and reader
    change(9,
           [](HistoryRecord& r) { r.incoming = r.talk = r.cong = r.reader = r.host = 0, r.chairman = 997; });
    change(3, [](HistoryRecord& r) { r.flags |= week_flags::kOverseerVisit; }); // no event record
    change(7, [&](HistoryRecord& r) { r.incoming = static_cast<std::uint16_t>(s.baptiste); });
    const std::string talk47 = "Diskou Piblik 47 - Ricardo Etienne";
    // clang-format off
    struct Case { int brother; int week; std::string summary; };
    // Brother 0 gets the week's content, and falls back to duties with names when there is no
    // talk. A brother's own calendar starts with his duty: the chairman of week 1 gets "Prezidan -
    // Diskou Piblik 47 - Ricardo Etienne", but just "Prezidan" in week 10, where title and speaker
    // were cleared.
    const std::vector<Case> cases{
        {0,           10, "Prezidan: Frantz Louis\\, Lekt\xC3\xA8: Roodly Baptiste"},
        {0,            9, "Prezidan"}, // a chairman no longer in the list
        {0,            3, "Vizit Siveyan"},
        {s.louis,     10, "Prezidan"},
        {s.baptiste,  10, "Lekt\xC3\xA8"},
        {s.pierre,     1, "Prezidan - " + talk47},
        {s.joseph,     1, "Lekt\xC3\xA8 - " + talk47},
        {s.hostAnne,   1, "Ospitalite - " + talk47},
        {s.joseph,     4, "Prezidan - Kenbe Lafwa nou Vivan - Fr. Alexis D\xC3\xA9sir"},
        {s.baptiste,   7, "Orat\xC3\xA8 - Diskou Piblik 88"}, // his own name is not repeated
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.brother) + " in week " + std::to_string(c.week));
        const auto events = export12(c.brother);
        const Event* e = byUid(events, localUid(c.week));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->at("SUMMARY"), c.summary);
    }
    // Every event of every calendar has its UID, a start and a summary that is not empty.
    std::vector<int> who{0, 99};
    for (const int id : {s.pierre, s.joseph, s.louis, s.augustin, s.baptiste, s.jeanLouis, s.hostMarie,
                         s.hostAnne, s.hostRose})
        who.push_back(id);
    // An id without any duties gives an empty calendar and passes, as the rules apply to events
    // that exist.
    for (const int brother : who)
        for (const Event& e : export12(brother)) {
            EXPECT_FALSE(e.at("UID").empty());
            EXPECT_TRUE(e.count("DTSTART") || e.count("DTSTART;VALUE=DATE")) << e.at("UID");
            EXPECT_FALSE(e.at("SUMMARY").empty()) << e.at("UID") << " of " << brother;
        }
    // A reader who is not scheduled names nothing on the Program, but still reads in his calendar.
    change(10, [](HistoryRecord& r) { r.chairman = 0; });
    // Relies on the edits above: week 10 had lost its talk, speaker and host, and now its chairman
    // too, so the reader is all that is left.
    editOptions(*doc, [&](GeneralSettings& o) { o.readers = 0; });
    EXPECT_FALSE(byUid(export12(), localUid(10)));
    const std::vector<Event> his = export12(s.baptiste);
    const Event* reading = byUid(his, localUid(10));
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->at("SUMMARY"), "Lekt\xC3\xA8");
}

TEST_F(IcsExport, GoneNamesGiveEmptyFieldsAndWeeksOutsideTheWindowAreLeftOut)
{
    HistoryRecord r = doc->WeekRecord(s.first);
    r.incoming = 999, r.cong = 998, r.chairman = 997, r.outCong[0] = 996;
    doc->StoreWeek(s.first, r);
    const auto events = eventsOf(icsText(*doc, {s.first, 1, 0}));
    // Must stop on a wrong count, because both events are read by position: the local meeting
    // first, then the outgoing talk.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].at("SUMMARY").find(" - "), std::string::npos); // the title alone
    // The description may be missing altogether. That case is mapped to npos, so it passes just
    // like a description without a chairman.
    EXPECT_EQ(events[0].count("DESCRIPTION") ? events[0].at("DESCRIPTION").find("Prezidan")
                                             : std::string::npos,
              std::string::npos);
    EXPECT_EQ(events[1].count("LOCATION"), 0u);
    EXPECT_EQ(events[1].count("DTSTART;VALUE=DATE"), 1u); // a gone congregation has no time
    // A start beyond the stored weeks gives no events, and an oversized count from week 0 is cut
    // to what is stored, giving the sample's usual 22.
    EXPECT_TRUE(eventsOf(icsText(*doc, {60000, 65535, 0})).empty());
    EXPECT_EQ(eventsOf(icsText(*doc, {0, 65535, 0})).size(), 22u);
}

TEST_F(IcsExport, AFileThatCannotBeWrittenGivesTheWriteFailure)
{
    files.failWritesTo(kIcsFile);
    const IcsResult result = writeIcs(*doc, files, kIcsFile, {s.first, 12, 0});
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.messageId, str::kWriteFailed);
    EXPECT_NE(result.message.find(result.path), std::string::npos);
    EXPECT_FALSE(files.exists(kIcsFile));
    // Clearing the failure and repeating the same call shows that the blocked path was the sole
    // cause and that the failed attempt left nothing in the way.
    files.failWritesTo("");
    EXPECT_TRUE(writeIcs(*doc, files, kIcsFile, {s.first, 12, 0}).written);
    EXPECT_EQ(files.read(kIcsFile, 1 << 20), icsText(*doc, {s.first, 12, 0}));
}

} // namespace

namespace {

// Kept apart from the fixture above because the command needs no expected UIDs; its test builds
// the sample itself.
class IcsCommand : public DocFixture
{
};

TEST_F(IcsCommand, ExportCalendarWritesOmbryIcsAndSaysWhere)
{
    buildProgramSample(open());
    // The expected message is set before the call, because the command reports through the prompt
    // while it runs.
    prompt.expect(str::kCalendarExported);
    ExportCalendar(*doc, doc->currentWeek() - 1, 12);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_NE(prompt.asked[0].text.find(kIcsFile), std::string::npos) << prompt.asked[0].text;
    EXPECT_TRUE(files.exists(kIcsFile));
    files.failWritesTo(kIcsFile);
    prompt.expect(str::kWriteFailed);
    ExportCalendar(*doc, doc->currentWeek() - 1, 12);
}

} // namespace
