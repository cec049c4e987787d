// The schedule text export over the sample schedule: the file's shape, the columns of event weeks,
// talk numbers, lookups that find nothing, and the two outcomes of the write.
#include "exchange/ScheduleTextExport.h"
#include "store/StringTable.h"
#include "support/DocFixture.h"
#include "support/SampleSchedule.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

// Returns the lines without their CR LF and reports a failure if anything follows the last one.
// Empty lines are kept, which matters because the second line of an export is empty.
std::vector<std::string> crlfLines(const std::string& text)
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

// Splits at tabs and keeps empty fields, so positions match the header's columns. An empty line
// gives no fields.
Fields fieldsOf(const std::string& line)
{
    Fields fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    // getline reports no field after a final tab. Without this step, a week with an empty last
    // column would count 32 fields instead of 33.
    if (!line.empty() && line.back() == '\t')
        fields.push_back({});
    return fields;
}

class ScheduleTextExport : public DocFixture
{
  protected:
    SampleSchedule s;
    void SetUp() override { s = buildSampleSchedule(open()); }

    // The fields of week index `weekIndex` in an export of that week alone.
    Fields weekFields(int weekIndex)
    {
        // An export of one week is three lines: header, empty line, week. On any other count the
        // helper returns no fields rather than those of a wrong line.
        const auto lines = crlfLines(scheduleText(*doc, weekIndex, 1));
        EXPECT_EQ(lines.size(), 3u);
        return lines.size() == 3 ? fieldsOf(lines[2]) : Fields{};
    }
    // Replaces the flags outright and clears speaker and talk unless they are given. The week's
    // other fields, such as chairman and outgoing slots, keep their values.
    void setWeek(int weekIndex, std::uint16_t flags, int incoming = 0, int talk = 0)
    {
        HistoryRecord r = doc->WeekRecord(weekIndex);
        r.flags = flags;
        r.incoming = static_cast<std::uint16_t>(incoming);
        r.talk = static_cast<std::uint16_t>(talk);
        doc->StoreWeek(weekIndex, r);
    }
};

TEST_F(ScheduleTextExport, ThreeWeeksGiveHeaderEmptyLineAndThirtyThreeFieldsPerWeek)
{
    const std::string text = scheduleText(*doc, s.week(0), 3);
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "every line ends in CR LF";
    const auto lines = crlfLines(text);
    ASSERT_EQ(lines.size(), 5u);
    const Fields header = fieldsOf(lines[0]);
    // Eight columns for the week and its meeting, six outgoing slots of four columns, and the talk
    // number: 8 + 24 + 1 = 33. Slot n, counted from zero, starts at 8 + 4n, so the second speaker
    // is at 12 and the sixth talk at 8 + 20 + 3 = 31.
    ASSERT_EQ(header.size(), 33u);
    EXPECT_EQ(header[0], "Week");
    EXPECT_EQ(header[8], "OutSpeaker");
    EXPECT_EQ(header[12], "OutSpeaker2");
    EXPECT_EQ(header[31], "OutTalk6");
    EXPECT_EQ(header[32], "InTalk");
    EXPECT_EQ(lines[1], "");
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(fieldsOf(lines[i]).size(), 33u) << lines[i];

    const Fields first = fieldsOf(lines[2]);
    // The export takes a week index counted from zero, while FormatWeek is given the index plus
    // one.
    EXPECT_EQ(first[0], doc->calendar().FormatWeek(s.week(0) + 1, kShortMonth | kWithYear, 0));
    EXPECT_EQ(first[1], doc->TalkText(12));
    EXPECT_EQ(first[2], "Dieunel Charles");
    // Accents are single octets in this export, here 0xE8, unlike the two-octet UTF-8 sequences of
    // the calendar export.
    EXPECT_EQ(first[4], "Jakm\xE8l");
    EXPECT_EQ(first[5], "Wilner Joseph");
    EXPECT_EQ(first[6], "Frantz Louis");
    EXPECT_EQ(first[7], "Marie Ang\xE8le Bastien");
    EXPECT_EQ((Fields{first[8], first[9], first[11], first[12]}),
              (Fields{"Jean-Baptiste Pierre", "Okap N\xF2", "35", ""}));
    EXPECT_EQ(first[32], "12");
}

TEST_F(ScheduleTextExport, EventWeeksNameTheEventInTheTitleAndSpeakerColumns)
{
    using namespace week_flags;
    // The assembly shows its name (not its title) and no speaker until one is set.
    Fields assembly = weekFields(s.week(2));
    EXPECT_EQ(assembly[1], "Asanble Sikonskripsyon");
    EXPECT_EQ(assembly[2], "");
    // Setting the speaker fills a column that was empty before, so an assembly's speaker comes
    // from the week and not from its event record.
    setWeek(s.week(2), kAssembly, s.etienne, 47);
    assembly = weekFields(s.week(2));
    EXPECT_EQ(assembly[2], "Ricardo Etienne");
    EXPECT_EQ(assembly[32], "47") << "the talk number is written for event weeks too";

    const Fields visit = weekFields(s.week(4));
    EXPECT_EQ(visit[1], "Kenbe Lafwa nou Vivan");
    EXPECT_EQ(visit[2], "Fr. Alexis D\xE9sir");

    // Event weeks without an event record fall back to the kind of the week.
    setWeek(s.week(10), kOverseerVisit);
    // With neither a record nor a speaker, the kind of week fills both columns. In the next case a
    // speaker is set, so only the title falls back.
    EXPECT_EQ(weekFields(s.week(10))[1], LoadString(str::kOverseerVisit));
    EXPECT_EQ(weekFields(s.week(10))[2], LoadString(str::kOverseerVisit));
    setWeek(s.week(11), kOtherEvent, s.charles);
    EXPECT_EQ(weekFields(s.week(11))[1], LoadString(str::kSpecialEvent));
    EXPECT_EQ(weekFields(s.week(11))[2], "Dieunel Charles");
}

TEST_F(ScheduleTextExport, OutgoingSlotsFollowEachOtherWithTheirMeetingTimes)
{
    CongRecord r;
    // The congregation is looked up by id first, because ReadCong works on the position that
    // FindCong returns. A failed lookup passes -1 and must stop the test before the record is
    // edited.
    ASSERT_NE(doc->ReadCong(doc->FindCong(s.jakmel).value_or(-1), r), 0);
    setText(r.timeOdd, "9:30");
    // The two years get different times, so picking the wrong one cannot go unnoticed.
    setText(r.timeEven, "15:00");
    ASSERT_TRUE(doc->UpdateCong(s.jakmel, r));
    const Fields f = weekFields(s.week(1));
    // The first slot's destination gives no time. Its column stays empty but is still written,
    // which keeps the talk number in column 11.
    EXPECT_EQ((Fields{f[8], f[9], f[10], f[11]}), (Fields{"Wilner Joseph", "Ley\xF2gann", "", "8"}));
    const std::string time = doc->calendar().ParityOfWeek(s.week(1)) == Parity::Odd ? "9:30" : "15:00";
    EXPECT_EQ((Fields{f[12], f[13], f[14], f[15]}), (Fields{"Frantz Louis", "Jakm\xE8l", time, "101"}));
    EXPECT_EQ(f[14], doc->CongMeetingTime(s.jakmel, s.week(1)));
    EXPECT_EQ(f[16], "");
}

TEST_F(ScheduleTextExport, TalkNumbersAndTitles)
{
    setWeek(s.week(12), 0, s.noel, 256);
    const Fields last = weekFields(s.week(12));
    EXPECT_EQ(last[1], "") << "talk 256 has no title";
    // The number is written even though the title is empty, and 256 appears as S- followed by the
    // number less 200. Talk 0 means none and gives an empty field, not "0".
    EXPECT_EQ(last[32], "S-56");
    setWeek(s.week(12), 0, s.noel, 0);
    EXPECT_EQ(weekFields(s.week(12))[32], "");
}

TEST_F(ScheduleTextExport, EmptyAndUnknownGiveEmptyFields)
{
    // Ten rows past the end of the stored window, so there is no record to read. Such a week still
    // gets a full row with its date, exactly like a stored week with nothing planned.
    const int outside = doc->historyBase() + WeekWindow::kRows + 10;
    for (int week : {s.week(5), outside}) {
        SCOPED_TRACE(week);
        const Fields f = weekFields(week);
        ASSERT_EQ(f.size(), 33u);
        EXPECT_EQ(f[0], doc->calendar().FormatWeek(week + 1, kShortMonth | kWithYear, 0));
        for (int i = 1; i < 33; ++i)
            EXPECT_EQ(f[i], "") << "column " << i + 1;
    }
    HistoryRecord r = doc->WeekRecord(s.week(5));
    // None of these ids can be found. Each must give an empty field, and the unknown speaker must
    // leave the phone in column index 3 empty as well.
    r.incoming = 999, r.cong = 998, r.chairman = 997, r.host = 30999, r.outSpeaker[0] = 996;
    doc->StoreWeek(s.week(5), r);
    const Fields f = weekFields(s.week(5));
    for (int i : {2, 3, 4, 5, 7, 8})
        EXPECT_EQ(f[i], "") << "column " << i + 1;
}

TEST_F(ScheduleTextExport, PhoneComesFromTheSpeakerFileAndTabsInTextsKeepTheColumns)
{
    BrotherRecord b = brotherRecord("Paul", "Jules", s.okap);
    setText(b.phone, "509 3712 4455");
    const int jules = doc->AddBrother(b, zeroRecord<BrotherExtRecord>()).value_or(0);
    // Zero stands for a brother who was not added; going on would test a week without a speaker.
    ASSERT_NE(jules, 0);
    setWeek(s.week(13), 0, jules, 5);
    EXPECT_EQ(weekFields(s.week(13))[3], "509 3712 4455");

    ASSERT_TRUE(
        doc->StoreEvent(sampleEvent(s.week(14), week_flags::kOverseerVisit, "Fr.\tAlexis", "Tit\r\nde")));
    const Fields visit = weekFields(s.week(14));
    // The count comes first: a tab copied as it stands would split the speaker's name and shift
    // every later column by one.
    ASSERT_EQ(visit.size(), 33u);
    // Each control character becomes one space, so CR LF leaves two. Nothing is merged or dropped.
    EXPECT_EQ(visit[1], "Tit  de");
    EXPECT_EQ(visit[2], "Fr. Alexis");
}

TEST_F(ScheduleTextExport, WritesTheFileAndTellsWhere)
{
    // A count of zero is not an error: the message id stays 0 and the file is not created.
    EXPECT_EQ(writeScheduleText(*doc, s.week(0), 0).messageId, 0);
    EXPECT_FALSE(files.exists(kScheduleTextFile)) << "no weeks write nothing";

    prompt.expect(str::kScheduleExported);
    ExportScheduleText(*doc, s.week(0), 3);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text,
              "Pwogram la te eksp\xF2te nan yon dosye separe ki rele\n\n/mem/ptsched.txt.");
    // The command's file must hold the very text that scheduleText returns, so the checks on that
    // text apply to the file too.
    EXPECT_EQ(files.get(kScheduleTextFile), scheduleText(*doc, s.week(0), 3));
}

TEST_F(ScheduleTextExport, AFileThatCannotBeWrittenIsNamedAndKeepsTheOldOne)
{
    // The earlier content is there to show that a failed write neither empties nor replaces an
    // existing export.
    files.put(kScheduleTextFile, "old");
    files.failWritesTo(kScheduleTextFile);
    const ScheduleTextResult r = writeScheduleText(*doc, s.week(0), 3);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.messageId, str::kWriteFailed);
    EXPECT_EQ(r.message, FormatString(str::kWriteFailed, "/mem/ptsched.txt"));
    EXPECT_EQ(files.get(kScheduleTextFile), "old");
}

} // namespace
