// The assignment notice and the letter to a visiting speaker on the recording surface at 96 dpi,
// over the report sample: where each text stands, the contact-phone rule, the weekday line, the
// letter's preconditions, its body wrapped and cut before the closing, the maps, and the rules
// beside them (the meeting time sentence, the weekday line, the word wrap).
#include "reports/LetterReport.h"

#include "reports/RecordingSurface.h"
#include "store/Settings.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "support/DocEdits.h"
#include "support/ReportFixture.h"
#include "support/ReportSample.h"

#include <gtest/gtest.h>

namespace {

using Op = RecordingSurface::Op;
using Kind = RecordingSurface::Kind;

// At 96 dpi with the default margins: Lm and left X 19, T (the body top) 80, rows of 24.
constexpr int X = 96, Lm = 19, T = 80, R = 24;

class LetterReport : public ReportFixture
{
  protected:
    SampleSchedule s;

    void SetUp() override { s = buildReportSample(openWithFonts()); }
    int notice(int week, int slot) { return DrawOutgoingNotice(screen, context(), week, slot); }
    int letter(int week) { return DrawIncomingLetter(screen, context(), week); }
    bool drawn(const std::string& text) const { return screen.findText(text) != nullptr; }
    void changeCong(int id, const std::function<void(CongRecord&)>& change)
    {
        CongRecord r;
        ASSERT_NE(doc->ReadCong(doc->FindCong(id).value_or(-1), r), 0);
        change(r);
        ASSERT_TRUE(doc->UpdateCong(id, r));
    }
    void changeWeek(int week, const std::function<void(HistoryRecord&)>& change)
    {
        HistoryRecord r = doc->WeekRecord(week);
        change(r);
        doc->StoreWeek(week, r);
    }
    // The brother's contact record gets these phones.
    void setExtPhones(int brother, const std::string& phone2, const std::string& phone3)
    {
        BrotherRecord r;
        ASSERT_NE(doc->ReadBrother(doc->FindBrother(brother).value_or(-1), r), 0);
        BrotherExtRecord ext;
        doc->ReadExt(r.ext, r.id, ext);
        setText(ext.phone2, phone2);
        setText(ext.phone3, phone3);
        ASSERT_TRUE(doc->UpdateBrother(brother, r, ext).has_value());
    }
    // Spoils the record of congregation `id` in the file: its id no longer matches the table's.
    void spoilCongRecord(int id)
    {
        const std::string name = "cong.dat";
        std::string bytes = files.read(name, 1 << 20).value_or("");
        const std::size_t slot = doc->congs()[*doc->FindCong(id)].slot;
        ASSERT_GE(bytes.size(), (slot + 1) * sizeof(CongRecord));
        bytes[slot * sizeof(CongRecord) + offsetof(CongRecord, id)] ^= 0x40;
        files.put(name, bytes);
    }
    static std::string text(int id) { return LoadString(id); }
};

TEST_F(LetterReport, NoticeStandsWhereItsLayoutPutsIt)
{
    ASSERT_EQ(notice(s.week(0), 0), 1); // Jean-Baptiste Pierre to Okap Nò, talk 35
    const std::string date = doc->calendar().FormatWeek(s.week(0) + 1, kShortMonth | kWithYear, 7);
    // clang-format off
    const struct { std::string text; int x, y; } expected[] = {
        {text(str::kTalkAssignment),                         X * 4,             T},
        {date,                                               Lm,                T + X / 2},
        {"Jean-Baptiste Pierre",                             Lm + 2 * X,        T + X / 2},
        {"nan Okap N\xF2",                                   Lm + 7 * X + X / 2, T + X / 2},
        {"10:00 AM",                                         Lm + X / 10,       T + X - X / 10},
        {"Diskou - " + doc->TalkText(35) + " ( 35 ) ",       Lm + X + X / 3,    T + X - X / 10},
        {text(str::kCoordinatorOf) + " ( P\xF2toprens Sant )", Lm + X / 10,     T + X + 2 * R},
        {text(str::kCoordinatorOf) + " ( Okap N\xF2 )",      Lm + 4 * X,        T + X + 2 * R},
        {"Jean-Baptiste Pierre",                             Lm + 2 * X,        T + X / 2},
        {"Ricardo Etienne",                                  Lm + 4 * X + X / 10, T + X + 3 * R},
        {"3712-4455",                                        Lm + X / 10 + X / 5, T + X + 4 * R},
        {"2940-1180",                                        Lm + X / 10 + X / 5, T + X + 5 * R},
        {"3109-5566",                                        Lm + 4 * X + X / 5, T + X + 4 * R},
        {text(str::kKingdomHall),                            Lm + X / 10,       T + X + 8 * R},
        {"2262-0345",                                        Lm + 3 * X,        T + X + 8 * R},
        {"Sal Way\xF2m, Ri 12 B",                            Lm + X / 5,        T + X + 9 * R},
        {"Okap Ayisyen",                                     Lm + X / 5,        T + X + 10 * R},
    };
    // clang-format on
    for (const auto& e : expected)
        EXPECT_EQ(at(e.text), std::pair(e.x, e.y)) << e.text;
    // The local coordinator's name stands under his column's heading.
    const auto names = screen.texts();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Jean-Baptiste Pierre"), 2);
    EXPECT_TRUE(screen.ofKind(Kind::Image).empty()); // Okap has no map
}

// Jakmèl meets on Saturday, the local congregation on Sunday: the date moves to the Saturday and the
// weekday line shows under the time; Okap meets on the local day and shows none.
TEST_F(LetterReport, NoticeNamesAnotherMeetingDay)
{
    notice(s.week(1), 1); // Frantz Louis to Jakmèl
    EXPECT_EQ(at("( Samdi )"), std::pair(Lm + X / 3, T + X + X / 8));
    EXPECT_TRUE(drawn(doc->calendar().FormatWeek(s.week(1) + 1, kShortMonth | kWithYear, 6)));
    screen.clear();
    notice(s.week(0), 0);
    for (const Op* op : screen.ofKind(Kind::Text))
        EXPECT_EQ(op->text.rfind("( ", 0), std::string::npos) << op->text;
}

// Phones need 6 characters after trimming: a 5-character second phone gives way to the third.
TEST_F(LetterReport, CoordinatorPhonesFollowTheContactRule)
{
    setExtPhones(s.pierre, "12345", "555-1234");
    notice(s.week(0), 0);
    EXPECT_EQ(at("3712-4455"), std::pair(Lm + X / 10 + X / 5, T + X + 4 * R));
    EXPECT_EQ(at("555-1234"), std::pair(Lm + X / 10 + X / 5, T + X + 5 * R));
    EXPECT_FALSE(drawn("12345"));
}

TEST_F(LetterReport, NoticeMapAndHallNeedTheDestinationsRecord)
{
    changeCong(s.okap, [](CongRecord& r) { setText(r.map, "  okap.jpg "); });
    notice(s.week(0), 0);
    const auto maps = screen.ofKind(Kind::Image);
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0]->text, "okap.jpg");
    EXPECT_EQ(maps[0]->rect, (Rect{Lm + X / 4, T + 4 * X + X / 2, Lm + 7 * X + X / 4, T + 9 * X + X / 2}));

    spoilCongRecord(s.okap);
    screen.clear();
    notice(s.week(0), 0);
    EXPECT_TRUE(screen.ofKind(Kind::Image).empty());
    EXPECT_FALSE(drawn(text(str::kKingdomHall)));
    EXPECT_FALSE(drawn("2262-0345"));
    EXPECT_TRUE(drawn("nan Okap N\xF2")); // the table still names it
}

TEST_F(LetterReport, NoticeOfAnEmptyPlaceDrawsOnlyItsTitle)
{
    for (int slot : {3, -1, 6}) {
        screen.clear();
        EXPECT_EQ(notice(s.week(0), slot), 1) << slot;
        EXPECT_EQ(screen.texts(), std::vector<std::string>{text(str::kTalkAssignment)}) << slot;
    }
    EXPECT_EQ(outgoingNoticeProblem(*doc, s.week(0), 0), "");
    EXPECT_NE(outgoingNoticeProblem(*doc, s.week(0), 1), "");
}

TEST_F(LetterReport, LetterStandsWhereItsLayoutPutsIt)
{
    changeCong(s.local, [](CongRecord& r) { setText(r.map, "lakay.jpg"); });
    fonts.fonts[report_font::kSpeaker].height = -8; // a body of three lines leaves the closing in place
    ASSERT_EQ(letter(s.week(0)), 1);                // Dieunel Charles of Jakmèl, talk 12
    const int head = T + X / 8;
    // clang-format off
    const struct { std::string text; int x, y; } expected[] = {
        {"Jean-Baptiste Pierre",          Lm + X / 3, head + R},
        {"14, Ri Kapwa",                  Lm + X / 3, head + 2 * R},
        {"P\xF2toprens",                  Lm + X / 3, head + 3 * R},
        {text(str::kPhone) + ":",         Lm + 5 * X, head + R},
        {"3712-4455",                     Lm + 6 * X, head + R},
        {"2940-1180",                     Lm + 6 * X, head + 2 * R},
        {"jb.pierre@example.ht",          Lm + 7 * X, head + 4 * R},
        {"Janvye 06, 2025",               Lm + X / 3, head + 4 * R},
        {"Dieunel Charles",               Lm + X / 2, head + 4 * R + X},
        {"3, Ri Baranquilla",             Lm + X / 2, head + 5 * R + X},
        {"Jakm\xE8l",                     Lm + X / 2, head + 6 * R + X},
        {"Ch\xE8 Fr\xE8 Charles,",        Lm + X / 3, T + X + X / 5 + 8 * R},
        {text(str::kBrotherly),           Lm + X / 3, T + X + X / 5 + 13 * R},
        {"Jean-Baptiste Pierre, Kow\xF2" "dinat\xE8 Diskou, P\xF2toprens Sant Kongregasyon",
                                          Lm + X / 3, T + X + X / 5 + 14 * R},
    };
    // clang-format on
    for (const auto& e : expected)
        EXPECT_EQ(at(e.text), std::pair(e.x, e.y)) << e.text;
    EXPECT_EQ(screen.findText("jb.pierre@example.ht")->h, HAlign::Right);
    // The body starts at the top of its box, with the week's date at the local meeting day.
    const Op* first = nullptr;
    for (const Op* op : screen.ofKind(Kind::Text))
        if (op->v == VAlign::Top && !first)
            first = op;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::pair(first->x, first->y), std::pair(Lm + X / 3, T + X + 10 * R));
    EXPECT_EQ(first->text.rfind("Nou kontan ke ou pral vin vizite kongregasyon nou", 0), 0u);
    const auto maps = screen.ofKind(Kind::Image);
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0]->rect, (Rect{Lm + X / 4, T + 5 * X, Lm + 7 * X + X / 4, T + 10 * X - X / 5}));
    for (const Op* op : screen.ofKind(Kind::Text))
        EXPECT_EQ(op->color, kBlack) << op->text;
}

// Whole lines only. A long body moves the closing and the signature down below it, as far as the
// map leaves room; what does not fit above them is left out.
TEST_F(LetterReport, LetterBodyIsWrappedAndCutBeforeTheClosing)
{
    changeCong(s.local, [](CongRecord& r) {
        setText(r.map, "lakay.jpg");
        setText(r.address1, std::string(40, 'A'));
        setText(r.address2, "Ri " + std::string(30, 'B') + " ak Ri Ka");
    });
    fonts.fonts[report_font::kSpeaker].height = -24; // 12 pixels a character, 27 a line
    letter(s.week(0));
    std::string body;
    int bottom = 0, lines = 0;
    for (const Op* op : screen.ofKind(Kind::Text)) {
        if (op->v != VAlign::Top)
            continue;
        ++lines;
        body += op->text + " ";
        bottom = op->y + RecordingSurface::measureWith(op->font, op->text).height;
        EXPECT_LE(RecordingSurface::measureWith(op->font, op->text).width, 7 * X - X / 3) << op->text;
    }
    const Op* closing = screen.findText(text(str::kBrotherly));
    ASSERT_NE(closing, nullptr);
    EXPECT_GE(lines, 2);
    const int row = RecordingSurface::measureWith(closing->font, "X").height;
    EXPECT_EQ(closing->y, bottom + row + row / 2); // half a line below the body
    EXPECT_GT(closing->y, T + X + X / 5 + 13 * R);
    const Op* signature = screen.ofKind(Kind::Text).back();
    EXPECT_EQ(signature->y, closing->y + R);
    EXPECT_LE(signature->y, T + 5 * X); // above the map
    EXPECT_EQ(body.rfind("Nou kontan ke ou pral vin vizite", 0), 0u);
    EXPECT_EQ(body.find("Nou antisipe"), std::string::npos); // the last sentence is cut
}

TEST_F(LetterReport, LetterIsDrawnOnlyWhenItsPreconditionsHold)
{
    struct Case
    {
        const char* what;
        std::function<void()> spoil;
        const char* problem;
    };
    const int w = s.week(0);
    const Case cases[] = {
        {"talk 0", [&] { changeWeek(w, [](HistoryRecord& r) { r.talk = 0; }); }, "the week has no talk"},
        {"no speaker", [&] { changeWeek(w, [](HistoryRecord& r) { r.incoming = 0; }); },
         "the week has no visiting speaker"},
        {"unknown speaker", [&] { changeWeek(w, [](HistoryRecord& r) { r.incoming = 999; }); },
         "the visiting speaker's record cannot be read"},
        {"local record", [&] { spoilCongRecord(s.local); }, "the local congregation's record cannot be read"},
        {"no local congregation",
         [&] { editOptions(*doc, [](GeneralSettings& o) { o.localCongregation = 0; }); },
         "no local congregation is chosen"},
    };
    EXPECT_EQ(incomingLetterProblem(*doc, w), "");
    const HistoryRecord week = doc->WeekRecord(w);
    const std::string congs = files.read("cong.dat", 1 << 20).value_or("");
    for (const Case& c : cases) {
        editOptions(*doc, [&](GeneralSettings& o) { o.localCongregation = s.local; });
        doc->StoreWeek(w, week);
        files.put("cong.dat", congs);
        c.spoil();
        screen.clear();
        EXPECT_EQ(letter(w), 1) << c.what;
        EXPECT_TRUE(screen.ops().empty()) << c.what;
        EXPECT_EQ(incomingLetterProblem(*doc, w), c.problem) << c.what;
    }
}

// Without a local coordinator: no sender block, no phone label, no map; the signature keeps the
// coordinator's title and the congregation.
TEST_F(LetterReport, LetterWithoutCoordinatorHasNoSenderBlock)
{
    changeCong(s.local, [](CongRecord& r) {
        r.talkCoordinator = 0;
        setText(r.map, "lakay.jpg");
    });
    letter(s.week(0));
    EXPECT_FALSE(drawn(text(str::kPhone) + ":"));
    EXPECT_FALSE(drawn("3712-4455"));
    EXPECT_TRUE(screen.ofKind(Kind::Image).empty());
    EXPECT_TRUE(drawn("Kow\xF2"
                      "dinat\xE8 Diskou, P\xF2toprens Sant Kongregasyon"));
    EXPECT_TRUE(drawn("Dieunel Charles"));
}

TEST(LetterRules, MeetingTimeSentenceDropsTheSOnlyInPtg)
{
    const std::string head = "L\xE8 Reyinyon Wikenn nou a ";
    // clang-format off
    const struct { const char* language; std::string time, expected; } cases[] = {
        {"ptg", "\xE0s 1:30",  head + "\xE0 1:30.  "},  // one o'clock
        {"ptg", "\xE0s 10:00", head + "\xE0s 10:00.  "}, // ten o'clock keeps it
        {"ptg", "\xE0s 12:30", head + "\xE0s 12:30.  "},
        {"ptg", "\xE0s 1",     head + "\xE0 1.  "},
        {"HT",  "\xE0s 1:30",  head + "\xE0s 1:30.  "},
        {"ptg", "9:30 AM",     head + "9:30 AM.  "},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(meetingTimeSentence(c.time, c.language), c.expected) << c.language << " " << c.time;
}

TEST(LetterRules, WeekdayLineOnlyForAnotherDay)
{
    // clang-format off
    const struct { int destination, local; std::string expected; } cases[] = {
        {6, 0, "( Samdi )"}, {6, 7, "( Samdi )"}, {1, 7, "( Lendi )"}, {0, 6, "( Dimanch )"},
        {0, 7, ""}, {7, 0, ""}, {0, 0, ""}, {6, 6, ""}, {9, 0, ""},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(weekdayLine(c.destination, c.local), c.expected) << c.destination << " " << c.local;
}

// The recording surface's characters are 8 wide in a 16-pixel font.
TEST(LetterRules, WrapBreaksAtBlanks)
{
    RecordingSurface target(96, 96);
    target.setFont({"Arial", -16});
    // clang-format off
    const struct { std::string text; int chars; std::vector<std::string> lines; } cases[] = {
        {"one two three",        7,  {"one two", "three"}},
        {"A sentence.  Another", 12, {"A sentence.", "Another"}},     // blanks at a break go
        {"A b.  C",              12, {"A b.  C"}},                    // blanks inside a line stay
        {"abcdefghij kl",        4,  {"abcd", "efgh", "ij", "kl"}},   // a long word is broken
        {"  lead",               10, {"lead"}},
        {"",                     10, {}},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(wrapText(target, c.text, c.chars * 8), c.lines) << c.text;
}

} // namespace
