// The summary page: week states, legend, window moves, row texts and the grid's click zones.
#include "support/DocEdits.h"
#include "support/DutySupport.h"

#include "rules/SummaryRules.h"

#include <functional>

using namespace week_flags;
using namespace week_state;

namespace {

class Summary : public DutyFixture
{
};

struct StateCase
{
    const char* name;
    bool hospitality, readers;
    // Null leaves the week empty. It is a std::function because the cases pass lambdas with
    // captures, which a plain function pointer cannot hold.
    std::function<void(HistoryRecord&)> week;
    int expected;
};

// A week with nothing missing, from which a case changes a field to show the effect of that
// change. The confirmation counts too: with it set to 0 the week is kUnconfirmed instead of
// kComplete.
void complete(HistoryRecord& r)
{
    r.incoming = DutyFixture::kEtienne, r.talk = 12, r.cong = DutyFixture::kOther, r.confirmed = 1;
    r.chairman = DutyFixture::kAlexis, r.host = 30001, r.reader = DutyFixture::kBaptiste;
}
// Fills one outgoing slot completely. Clearing its talk or its congregation afterwards gives
// kOutgoingIncomplete.
void sentOut(HistoryRecord& r)
{
    r.outSpeaker[0] = DutyFixture::kCharles, r.outCong[0] = DutyFixture::kOther, r.outTalk[0] = 5;
}

// Event weeks are judged before the speaker is looked at: an assembly is complete even with an
// absent speaker, but a brother sent out makes it a conflict. An overseer visit needs a chairman
// or host only if the matching keep flag is set. In ordinary weeks an absence wins over an
// unfinished outgoing slot. The remaining cases each lack one thing and show which state it gives.
TEST_F(Summary, WeekStateFirstMatchingRuleWins)
{
    // Dorval is away in row 0's week.
    doc->AddUnavailable(kDorval, x(0) + 1);
    // The fold applies the changes from left to right, so a later one overwrites what complete has
    // set. Putting complete last would undo the changes to its fields.
    const auto with = [](auto... changes) { return [=](HistoryRecord& r) { (changes(r), ...); }; };
    // Adds bits and leaves the others alone, so flags from several changes can be combined.
    const auto flags = [](std::uint16_t f) { return [f](HistoryRecord& r) { r.flags |= f; }; };
    // Works on single 16-bit fields through a pointer to member. Entries of the outgoing arrays
    // cannot be named that way, which is why those cases bring their own lambda.
    const auto set = [](std::uint16_t HistoryRecord::*field, int v) {
        return [=](HistoryRecord& r) { r.*field = static_cast<std::uint16_t>(v); };
    };
    // Dorval is the brother made absent above, so putting him in as speaker is enough to make the
    // speaker unavailable.
    const auto unavailableSpeaker = set(&HistoryRecord::incoming, kDorval);
    // The overseer visit shows how flags and options combine: with kKeepHost set and no host, the
    // week is complete while hospitality is off and incomplete while it is on. With neither keep
    // flag set, even a week without chairman and host is complete.
    const StateCase cases[] = {
        {"empty", true, true, nullptr, kEmpty},
        {"a host alone is something", true, true, set(&HistoryRecord::host, 30001), kIncomplete},
        {"assembly", true, true, flags(kAssembly), kComplete},
        {"assembly with a brother sent out", true, true, with(flags(kAssembly), sentOut), kConflict},
        {"other event with a brother sent out", true, true, with(flags(kOtherEvent), sentOut), kConflict},
        {"event rule before the speaker's", true, true, with(flags(kAssembly), unavailableSpeaker),
         kComplete},
        {"visit without chairman", true, true, flags(kOverseerVisit | kKeepChairman | kKeepHost),
         kIncomplete},
        {"visit with chairman and host", true, true,
         with(flags(kOverseerVisit | kKeepChairman | kKeepHost), set(&HistoryRecord::chairman, kAlexis),
              set(&HistoryRecord::host, 30001)),
         kComplete},
        {"visit without host while hospitality is off", false, true,
         with(flags(kOverseerVisit | kKeepChairman | kKeepHost), set(&HistoryRecord::chairman, kAlexis)),
         kComplete},
        {"visit without host while hospitality is on", true, true,
         with(flags(kOverseerVisit | kKeepChairman | kKeepHost), set(&HistoryRecord::chairman, kAlexis)),
         kIncomplete},
        {"visit keeping nobody", true, true, flags(kOverseerVisit), kComplete},
        {"speaker away", true, true, with(complete, unavailableSpeaker), kUnavailable},
        {"speaker also chairman", true, true, with(complete, set(&HistoryRecord::chairman, kEtienne)),
         kConflict},
        {"speaker away beats a slot without talk", true, true,
         with(complete, unavailableSpeaker, sentOut, [](HistoryRecord& r) { r.outTalk[0] = 0; }),
         kUnavailable},
        {"third slot away", true, true, with(complete, [](HistoryRecord& r) { r.outSpeaker[2] = kDorval; }),
         kUnavailable},
        {"sent out and reader", true, true, with(complete, sentOut, set(&HistoryRecord::reader, kCharles)),
         kConflict},
        {"slot without talk", true, true, with(complete, sentOut, [](HistoryRecord& r) { r.outTalk[0] = 0; }),
         kOutgoingIncomplete},
        {"slot without congregation", true, true,
         with(complete, sentOut, [](HistoryRecord& r) { r.outCong[0] = 0; }), kOutgoingIncomplete},
        {"complete", true, true, with(complete, sentOut), kComplete},
        {"not confirmed", true, true, with(complete, set(&HistoryRecord::confirmed, 0)), kUnconfirmed},
        {"speaker's congregation not needed", true, true, with(complete, set(&HistoryRecord::cong, 0)),
         kComplete},
        {"no host", true, true, with(complete, set(&HistoryRecord::host, 0)), kIncomplete},
        {"no host, hospitality off", false, true, with(complete, set(&HistoryRecord::host, 0)), kComplete},
        {"no reader", true, true, with(complete, set(&HistoryRecord::reader, 0)), kIncomplete},
        {"no reader, readers off", true, false, with(complete, set(&HistoryRecord::reader, 0)), kComplete},
        {"both off, unconfirmed", false, false,
         with(complete, set(&HistoryRecord::reader, 0), set(&HistoryRecord::host, 0),
              set(&HistoryRecord::confirmed, 0)),
         kUnconfirmed},
        {"no chairman", false, false, with(complete, set(&HistoryRecord::chairman, 0)), kIncomplete},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share row 0, so it is wiped first; otherwise fields of the previous case would
        // remain and change the result.
        clear(0);
        if (c.week)
            fill(0, c.week);
        // Both options are written for every case because they stay in the document between turns
        // of the loop.
        editOptions(*doc, [&](GeneralSettings& o) { o.hospitality = c.hospitality; });
        editOptions(*doc, [&](GeneralSettings& o) { o.readers = c.readers; });
        EXPECT_EQ(WeekState(*doc, x(0)), c.expected);
    }
}

TEST_F(Summary, LegendShowsExactlyThePresentStates)
{
    using Shown4 = std::array<bool, 4>; // 1134 Konplè, 1135 poko Konfime, 1136 Enkonplè, 1137 pa Disponib
    // An empty week and a conflict have no legend entry, so nothing is shown for them.
    EXPECT_EQ(legendShown({kEmpty, kConflict}), (Shown4{false, false, false, false}));
    // An unfinished outgoing slot lights the entry for incomplete weeks, which matches the palette
    // colour the two states share.
    EXPECT_EQ(legendShown({kComplete, kOutgoingIncomplete}), (Shown4{true, false, true, false}));
    EXPECT_EQ(legendShown({kUnconfirmed, kUnavailable, kIncomplete}), (Shown4{false, true, true, true}));
    // The index comes from subtracting addresses, so legendEntries() has to hand out the same
    // storage on each call; a fresh copy would make the subtraction meaningless.
    for (const LegendEntry& e : legendEntries())
        EXPECT_EQ(legendShown({e.colour})[&e - legendEntries().data()], true) << e.text;
    EXPECT_EQ(paletteColour(kOutgoingIncomplete), paletteColour(kIncomplete));
    EXPECT_EQ(paletteColour(kUnconfirmed), (Rgb{135, 220, 255}));
    EXPECT_EQ(nameRgb(NameColour::Conflict), (Rgb{200, 2, 200}));
    // A normal name has no colour of its own, which the empty optional tells the caller.
    EXPECT_EQ(nameRgb(NameColour::Normal), std::nullopt);

    EXPECT_EQ(viewButtonText(true), "Anvan");
    EXPECT_EQ(viewButtonText(false), "P - O - L");

    fill(3, [](HistoryRecord& r) { r.flags |= kAssembly; });
    // Takes the week number of the first row and returns one state for each of the 20 rows. The
    // assembly in row 3 counts as complete because nobody is sent out.
    const std::vector<int> states = summaryStates(*doc, x(0) + 1);
    ASSERT_EQ(states.size(), 20u);
    EXPECT_EQ(states[3], kComplete);
    EXPECT_EQ(states[4], kEmpty);
}

TEST_F(Summary, WindowMovesTenWeeksWithinBounds)
{
    const int base = 800, c = 1300;
    struct Move
    {
        int from, delta, to;
    };
    // One step of delta is ten weeks, and the result is cut to the range base to c + 150. From
    // base + 10 = 810, three steps back would reach 780 and are cut to 800; from c + 145 = 1445,
    // one step forward would reach 1455 and is cut to 1450.
    const Move moves[] = {
        {c, -1, c - 10},
        {base + 10, -3, base},
        {base + 9, -1, base},
        {base, -1, base},
        {c, 1, c + 10},
        {c + 140, 1, c + 150},
        {c + 150, 1, c + 150},
        {c + 145, 1, c + 150}, // from off the 10-week steps: never past the limit,
                               // never back
        {c + 7, 0, c + 7},
    };
    for (const Move& m : moves)
        EXPECT_EQ(movedFirstWeek(m.from, m.delta, base, c), m.to) << m.from << " " << m.delta;

    // The header names a second meeting year only when the grid's last row reaches it.
    const int week = doc->currentWeek(); // 6 January 2025
    // The last of the 20 rows lies 19 weeks after the first, here 19 May, so one year is enough.
    EXPECT_EQ(summaryHeaderYears(*doc, week), (std::vector<int>{2025}));
    EXPECT_EQ(summaryHeaderYears(*doc, week + 20), (std::vector<int>{2025}));       // 26 May .. 6 Oct
    EXPECT_EQ(summaryHeaderYears(*doc, week + 40), (std::vector<int>{2025, 2026})); // 13 Oct .. 23 Feb
}

// In the normal view a row has six columns, and a filled duty appears as X. The duties view has
// three columns and shows the names themselves. A colour tells why a name needs attention: absent,
// not confirmed or doubly assigned.
TEST_F(Summary, RowTextsAndColours)
{
    const int anne = addHost("Anne");
    // Absences are kept by week number, so this one falls in the week of row 1, where he is sent
    // out.
    doc->AddUnavailable(kCharles, x(1) + 1);
    // Row 0: a visit from Okap, not confirmed, the chairman also sent out, without talk.
    fill(0, [&](HistoryRecord& r) {
        r.incoming = kEtienne, r.cong = kOther, r.chairman = kAlexis, r.host = anne, r.reader = kBaptiste;
        r.outSpeaker[0] = kAlexis, r.outSpeaker[1] = kDorval;
    });
    // Row 1: a congregation without speaker; Charles away but sent out; an assembly.
    fill(1, [&](HistoryRecord& r) {
        // The event text takes the first column even though a congregation is set.
        r.cong = kOther, r.flags = kAssembly;
        r.outSpeaker[0] = kCharles;
    });
    // Row 2: an other event whose text names it.
    SpecialEventRecord e = zeroRecord<SpecialEventRecord>();
    // Events are tied to a week by its index, not by its number, so nothing is added here.
    e.weekIndex = static_cast<std::uint16_t>(x(2));
    e.flags = kOtherEvent;
    setText(e.name, "Dedikas");
    // The text expected for row 2 depends on this event, so the test stops if it is not stored.
    ASSERT_TRUE(doc->StoreEvent(e));

    using T = SummaryText;
    const auto red = NameColour::Unavailable, blue = NameColour::Unconfirmed, purple = NameColour::Conflict;
    SummaryRow row = summaryRow(*doc, x(0), false);
    EXPECT_EQ(row.date, date(0, kShortMonth));
    // The speaker is blue because confirmed was left at 0. The chairman is purple in both of his
    // places, since he also fills an outgoing slot, and the missing talk gives the question mark.
    EXPECT_EQ(row.columns, (std::vector<T>{{"Ricardo Etienne", blue},
                                           {" ?"},
                                           {"X", purple},
                                           {"X"},
                                           {"X"},
                                           {"Paul Alexis ( ??? )   + ...", purple}}));
    row = summaryRow(*doc, x(1), false);
    EXPECT_EQ(row.columns,
              (std::vector<T>{{"Asanble"}, {" ?"}, {""}, {""}, {""}, {"Marc Charles ( ??? ) ", red}}));
    EXPECT_EQ(summaryRow(*doc, x(2), false).columns[0], (T{"Dedikas"}));

    editOptions(*doc, [&](GeneralSettings& o) { o.hospitality = 0; });
    // The option hides the host from the row although the week still holds one; Anne is back in
    // the later check once hospitality is on again.
    EXPECT_EQ(summaryRow(*doc, x(0), false).columns[3], (T{""}));
    EXPECT_EQ(summaryRow(*doc, x(0), true).columns,
              (std::vector<T>{{"Paul Alexis", purple}, {""}, {"Rene Baptiste"}}));
    editOptions(*doc, [&](GeneralSettings& o) { o.hospitality = 1; });
    editOptions(*doc, [&](GeneralSettings& o) { o.readers = 0; });
    EXPECT_EQ(summaryRow(*doc, x(0), true).columns,
              (std::vector<T>{{"Paul Alexis", purple}, {"Anne"}, {""}}));
}

// Checks that clicks are resolved with the same geometry the texts are painted with. At this size
// the row is (y - 26) / 15 rounded down: y = 100 gives row 4 and y = 200 gives row 11. The column
// follows from which two lines x lies between.
TEST_F(Summary, ClicksFollowThePaintedColumns)
{
    const int w = 660, h = 315; // lines at 66, 292, 360, 390, 420, 450; rows 15 high below 26
    struct Click
    {
        int x, y;
        bool duties, hospitality, readers;
        std::optional<GridHit> hit;
    };
    // A click on a hidden host or reader column finds nothing, while its neighbours keep their
    // places. The first column opens the local talks page in the normal view, but in the duties
    // view the same edge holds the date and opens nothing.
    const Click clicks[] = {
        {10, 100, false, true, true, GridHit{SheetPage::LocalTalks, 4}},
        {300, 27, false, true, true, GridHit{SheetPage::LocalTalks, 0}},
        {375, 50, false, true, true, GridHit{SheetPage::Chairman, 1}},
        {375, 20, false, true, true, GridHit{SheetPage::Chairman, std::nullopt}}, // header: page only
        {360, 50, false, true, true, std::nullopt},                               // on a line
        {405, 50, false, true, true, GridHit{SheetPage::Hospitality, 1}},
        {405, 50, false, false, true, std::nullopt},
        {435, 314, false, true, true, GridHit{SheetPage::Reader, 19}},
        {435, 50, false, true, false, std::nullopt},
        {600, 200, false, false, false, GridHit{SheetPage::Outgoing, 11}},
        {660, 200, false, true, true, std::nullopt}, // outside
        {30, 100, true, true, true, std::nullopt},   // the date column of the P-O-L view
        {200, 100, true, true, true, GridHit{SheetPage::Chairman, 4}},
        {350, 100, true, true, true, GridHit{SheetPage::Hospitality, 4}},
        {350, 100, true, false, true, std::nullopt},
        {500, 100, true, true, true, GridHit{SheetPage::Reader, 4}},
        {500, 100, true, true, false, std::nullopt},
    };
    for (const Click& c : clicks)
        EXPECT_EQ(summaryHit(c.x, c.y, w, h, c.duties, c.hospitality, c.readers), c.hit)
            << c.x << "," << c.y << (c.duties ? " P-O-L" : "");

    // At any size a click just right of where a column's texts begin opens that column's page.
    const SheetPage normal[] = {SheetPage::LocalTalks,  SheetPage::LocalTalks, SheetPage::Chairman,
                                SheetPage::Hospitality, SheetPage::Reader,     SheetPage::Outgoing};
    const SheetPage duties[] = {SheetPage::Chairman, SheetPage::Hospitality, SheetPage::Reader};
    // Other widths than 660 are tried so that rounding of the column lines cannot move a text out
    // of its own click zone.
    for (const int width : {440, 610, 661, 1200}) {
        for (const bool pol : {false, true}) {
            const auto columns = summaryColumns(width, pol);
            for (std::size_t i = 0; i < columns.size(); ++i) {
                // Right-aligned text ends at textX and extends to the left, so the probe goes 2
                // pixels left of it; other text is probed 2 pixels to the right.
                const int at = columns[i].rightAligned ? columns[i].textX - 2 : columns[i].textX + 2;
                const auto hit = summaryHit(at, 100, width, 315, pol, true, true);
                // Stops the test on an empty result, because the next line reads through hit.
                ASSERT_TRUE(hit) << width << " column " << i;
                EXPECT_EQ(hit->page, pol ? duties[i] : normal[i]) << width << " column " << i;
            }
        }
    }
    // The right and bottom values go one pixel beyond the line at 66 and the next row's top at 41,
    // giving 67 and 42.
    EXPECT_EQ(summaryCell(0, w, h), (CellRect{0, 26, 67, 42}));
    // The outgoing band runs from the last column line at 450 to the full width.
    EXPECT_EQ(summaryOutgoingBand(0, w, h), (CellRect{450, 26, 660, 42}));
    EXPECT_EQ(summaryHeaderHeight(h), 27);
}

} // namespace
