/*
 * Checks the page of local talks: the text line of a week, the ticks in its boxes, the choice of
 * talk, speaker and congregation, the exchange of two visits, and what the buttons show. The tests
 * plant weeks through visit, marks and flags, call a rule, and read the week back from the
 * document, where the change is stored at once. The rules take a week index, or the first index of
 * the page with a row. A running exchange is kept by the caller, who hands in the source week.
 */
#include "rules/LocalTalkRules.h"

#include "support/PageSupport.h"

#include "store/StringTable.h"

#include <cstring>
#include <sstream>

using namespace week_flags;

namespace {

// Splits a line at its tabs and keeps empty fields between them. An empty field after a last tab
// would be dropped, which does not matter here because the lines passed in end in a closing
// bracket.
std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '\t');)
        fields.push_back(f);
    return fields;
}

// Plants weeks by row, where row 0 is the first shown week. x(row) gives the week index, while
// AddUnavailable takes the week number, so the tests add 1 there.
class LocalTalks : public PageFixture
{
  protected:
    // A whole visit: talk, speaker and his congregation.
    void visit(int row, int talk, int speaker, int cong)
    {
        fill(row, [&](HistoryRecord& r) {
            r.talk = static_cast<std::uint16_t>(talk);
            r.incoming = static_cast<std::uint16_t>(speaker);
            r.cong = static_cast<std::uint16_t>(cong);
        });
    }
    // A mark is a number, with 0 for an empty box. The tests plant 900 so that a mark that was
    // kept can be told from one that was ticked anew.
    void marks(int row, int requested, int confirmed, int reminded)
    {
        fill(row, [&](HistoryRecord& r) {
            r.requested = static_cast<std::uint16_t>(requested);
            r.confirmed = static_cast<std::uint16_t>(confirmed);
            r.reminded = static_cast<std::uint16_t>(reminded);
        });
    }
    // Adds bits and leaves those already set, so a week can be flagged before or after it is
    // filled with a visit.
    void flags(int row, std::uint16_t f)
    {
        fill(row, [&](HistoryRecord& r) { r.flags |= f; });
    }
};

// An ordinary week has ten fields: date, talk, speaker, congregation, then an opening and a
// closing field for each of the three boxes. A special week stops after the third field, with its
// event in the speaker's column.
TEST_F(LocalTalks, LineShowsColumnsMarksAndSpecialWeeks)
{
    visit(0, 12, kCharles, kJakmel);
    marks(0, 900, 900, 0);
    visit(1, 240, kEtienne, kOkap); // a special talk: its number text is not its index
    marks(1, 0, 0, 900);
    flags(2, kAssembly);
    visit(3, 40, kNoel, kOkap);
    flags(3, kOverseerVisit); // a visit left in the week is not shown
    flags(4, kOtherEvent);
    visit(5, kMissing, kMissing, kMissing); // ids no table holds any more
    doc->AddUnavailable(kNoel, x(6) + 1);
    visit(6, 8, kNoel, kOkap);
    visit(7, 35, kJoseph, kLocal);
    // The speaker is also chairman in the same week, which is the conflict; for Louis below, who
    // speaks and reads, being unavailable comes on top of it.
    fill(7, [](HistoryRecord& r) { r.chairman = kJoseph; });
    doc->AddUnavailable(kLouis, x(8) + 1);
    visit(8, 0, kLouis, kLocal);
    fill(8, [](HistoryRecord& r) { r.reader = kLouis; });

    struct Case
    {
        int row;
        const char* rest; // after the week label and its tab
        bool star, conflict;
    };
    for (const Case& c : {
             Case{0, "12\tDieunel Charles\tJakm\xE8l\t[ X\t]\t[ X\t]\t[\t]", false, false},
             Case{1, "S-40\tRicardo Etienne\tOkap\t[\t]\t[\t]\t[ X\t]", false, false},
             Case{2, "\tAsanble", false, false},
             Case{3, "\tVizit Siveyan", false, false},
             Case{4, "\tEv\xE8nman Espesyal", false, false},
             Case{5, "  \t\t\t[\t]\t[\t]\t[\t]", false, false},
             Case{6, "8\t* Emmanuel No\xEBl\tOkap\t[\t]\t[\t]\t[\t]", true, false},
             Case{7, "35\t# Wilner Joseph\tP\xF2toprens Sant\t[\t]\t[\t]\t[\t]", false, true},
             Case{8, "  \t* Frantz Louis\tP\xF2toprens Sant\t[\t]\t[\t]\t[\t]", true, true}, // the star wins
             Case{9, "  \t\t\t[\t]\t[\t]\t[\t]", false, false},
         }) {
        SCOPED_TRACE(c.row);
        const WeekLine line = localTalkLine(*doc, x(c.row));
        EXPECT_EQ(line.text, lineDate(c.row) + "\t" + c.rest);
        EXPECT_EQ(line.star, c.star);
        EXPECT_EQ(line.conflict, c.conflict);
    }
    const PageLines page = localTalkLines(*doc, first());
    ASSERT_EQ(page.lines.size(), 26u);
    EXPECT_EQ(page.lines[6], localTalkLine(*doc, x(6)).text);
    EXPECT_TRUE(page.starSeen);
    EXPECT_TRUE(page.conflictSeen);
}

TEST_F(LocalTalks, EveryLineFieldHasATabStopAndEachBoxIsTheColumnOfItsMark)
{
    visit(0, 12, kCharles, kJakmel);
    const auto fields = fieldsOf(localTalkLine(*doc, x(0)).text);
    EXPECT_EQ(fields.size(), localTalkTabStops().size() + 1); // field k starts at stop k - 1
    EXPECT_EQ(localTalkHeadings().size(), fields.size());

    // The column is found through talkMarkOfColumn and not by a fixed number, so the loop follows
    // a change in the layout as long as line, headings and clicks agree.
    for (const TalkMark mark : {TalkMark::Requested, TalkMark::Confirmed, TalkMark::Reminder}) {
        marks(0, 0, 0, 0);
        int column = -1;
        for (int c = 0; c < static_cast<int>(fields.size()); ++c)
            if (talkMarkOfColumn(c) == mark)
                column = c;
        ASSERT_GE(column, 0);
        EXPECT_EQ(fields[column], "[");
        EXPECT_EQ(localTalkHeadings()[column].empty(), false);
        ASSERT_TRUE(toggleTalkMark(*doc, first(), 0, mark));
        EXPECT_EQ(fieldsOf(localTalkLine(*doc, x(0)).text)[column], "[ X");
    }
    EXPECT_EQ(talkMarkOfColumn(0), std::nullopt);
    EXPECT_EQ(talkMarkOfColumn(5), std::nullopt); // the "]" that closes a box
}

// At 1.5 pixels a unit the boxes take clicks at x 480..500, 540..560 and 600..620, and "[ X" fits.
TEST_F(LocalTalks, EachBoxIsWideEnoughToShowItsMarkAndTakeItsClicks)
{
    const std::vector<int> stops = localTalkTabStops();
    for (const int pixels : {480, 500, 540, 560, 600, 620}) {
        // Dividing by 1.5 in integers rounds down: 500 becomes 333. The number of stops at or
        // before that unit is the field under the click, since field k starts at stop k - 1.
        const int unit = pixels * 2 / 3;
        int column = 0;
        while (column < static_cast<int>(stops.size()) && stops[column] <= unit)
            ++column;
        EXPECT_TRUE(talkMarkOfColumn(column).has_value()) << pixels;
    }
    // The opening field starts at stops[column - 1] and the closing bracket at stops[column], so
    // the difference is the room for the mark: at least 13 units, or 19.5 pixels.
    for (const int column : {4, 6, 8})
        EXPECT_GE(stops[column] - stops[column - 1], 13) << column;
}

// The row to start on is the first week that lacks a talk or a speaker and is neither an assembly
// nor an overseer visit. A week of another event is not skipped, which is why the fourth case
// gives 3; with all rows planned the result falls back to 0.
TEST_F(LocalTalks, InitialRowSkipsPlannedWeeksAssembliesAndVisitsOnly)
{
    struct Week
    {
        int talk, speaker;
        std::uint16_t flags;
    };
    struct Case
    {
        const char* name;
        std::vector<Week> weeks; // rows 0..n-1, every other row is planned
        int expected;
    };
    const Week planned{12, kCharles, 0};
    for (const Case& c : {
             Case{"talk and speaker are planned", {planned, planned, {0, 0, 0}}, 2},
             Case{"a talk alone is not", {planned, {12, 0, 0}}, 1},
             Case{"a speaker alone is not", {{0, kCharles, 0}}, 0},
             Case{"assembly and visit skipped",
                  {planned, {0, 0, kAssembly}, {0, 0, kOverseerVisit}, {0, 0, kOtherEvent}},
                  3},
             Case{"none open: row 0", std::vector<Week>(26, planned), 0},
         }) {
        SCOPED_TRACE(c.name);
        // All 26 rows are written in each case, and the flags are assigned and not added, so an
        // event from the case before is gone.
        for (int row = 0; row < 26; ++row) {
            const Week w = row < static_cast<int>(c.weeks.size()) ? c.weeks[row] : planned;
            fill(row, [&](HistoryRecord& r) {
                r.talk = static_cast<std::uint16_t>(w.talk);
                r.incoming = static_cast<std::uint16_t>(w.speaker);
                r.flags = w.flags;
            });
        }
        EXPECT_EQ(localTalkInitialRow(*doc, first()), c.expected);
    }
}

// Ticking sets one mark alone, to the number of the first shown week and not of the row that is
// clicked. Unticking also clears the marks after it: with all three set, a click on Confirmed
// leaves 900, 0, 0.
TEST_F(LocalTalks, MarksTickWithTheFirstShownWeekAndUntickDownTheChain)
{
    const int v = first() + 1; // the first shown week number
    struct Marks
    {
        int requested, confirmed, reminded;
        bool operator==(const Marks&) const = default;
    };
    struct Case
    {
        Marks before;
        TalkMark toggled;
        Marks after;
    };
    for (const Case& c : {
             Case{{0, 0, 0}, TalkMark::Requested, {v, 0, 0}},
             Case{{900, 900, 900}, TalkMark::Requested, {0, 0, 0}},
             Case{{0, 0, 0}, TalkMark::Confirmed, {0, v, 0}}, // "Mande" is not touched
             Case{{900, 900, 900}, TalkMark::Confirmed, {900, 0, 0}},
             Case{{900, 900, 0}, TalkMark::Reminder, {900, 900, v}},
             Case{{900, 900, 900}, TalkMark::Reminder, {900, 900, 0}},
         }) {
        SCOPED_TRACE(testing::Message() << c.before.requested << c.before.confirmed << c.before.reminded
                                        << " toggle " << static_cast<int>(c.toggled));
        visit(3, 12, kCharles, kJakmel);
        marks(3, c.before.requested, c.before.confirmed, c.before.reminded);
        EXPECT_TRUE(toggleTalkMark(*doc, first(), 3, c.toggled));
        const HistoryRecord& r = week(3);
        EXPECT_EQ((Marks{r.requested, r.confirmed, r.reminded}), c.after);
    }
}

// An empty week takes a mark, while a special week refuses it: the call returns false and the
// stored mark stays.
TEST_F(LocalTalks, MarkOnAnEmptyWeekIsSavedAndASpecialWeekHasNoBoxes)
{
    ASSERT_TRUE(toggleTalkMark(*doc, first(), 2, TalkMark::Requested));
    EXPECT_TRUE(week(2).flags & kInUse); // stored at once: the next save writes it

    flags(4, kAssembly);
    const HistoryRecord before = week(4);
    EXPECT_FALSE(toggleTalkMark(*doc, first(), 4, TalkMark::Requested));
    EXPECT_EQ(week(4).requested, before.requested);
}

// One week goes through the choices in turn, so each step starts from what the one before left.
// Marks and chairman must come through the choices, and the chairman must outlast the clearing
// too.
TEST_F(LocalTalks, ChoicesKeepTheRestOfTheWeek)
{
    visit(0, 12, kCharles, kJakmel);
    marks(0, 900, 900, 900);
    fill(0, [](HistoryRecord& r) { r.chairman = kJoseph; });

    ASSERT_TRUE(setIncomingSpeaker(*doc, x(0), kEtienne)); // his congregation comes with him
    EXPECT_EQ(week(0).incoming, kEtienne);
    EXPECT_EQ(week(0).cong, kOkap);
    EXPECT_EQ(week(0).talk, 12);
    EXPECT_EQ(week(0).requested, 900);

    ASSERT_TRUE(setIncomingTalk(*doc, x(0), 40));
    EXPECT_EQ(week(0).talk, 40);
    ASSERT_TRUE(setIncomingTalk(*doc, x(0), 0)); // OK in the picker without a talk
    EXPECT_EQ(week(0).talk, 0);
    EXPECT_EQ(week(0).incoming, kEtienne);

    ASSERT_TRUE(setIncomingCongregation(*doc, x(0), kOkap)); // his own: he stays
    EXPECT_EQ(week(0).incoming, kEtienne);
    ASSERT_TRUE(setIncomingCongregation(*doc, x(0), kJakmel)); // another: he cannot come from there
    EXPECT_EQ(week(0).incoming, 0);
    EXPECT_EQ(week(0).cong, kJakmel);
    EXPECT_EQ(week(0).confirmed, 900);
    EXPECT_EQ(week(0).chairman, kJoseph);

    // A copy, because week() returns a reference and would show the later state. Unknown ids and
    // talk 257 must be refused without changing a byte of the week.
    const HistoryRecord before = week(0);
    EXPECT_FALSE(setIncomingSpeaker(*doc, x(0), kMissing));
    EXPECT_FALSE(setIncomingCongregation(*doc, x(0), kMissing));
    EXPECT_FALSE(setIncomingTalk(*doc, x(0), 257));
    EXPECT_EQ(std::memcmp(&before, &week(0), sizeof before), 0);

    flags(1, kOtherEvent);
    EXPECT_FALSE(setIncomingSpeaker(*doc, x(1), kCharles));
    EXPECT_EQ(week(1).incoming, 0);
    EXPECT_FALSE(setIncomingTalk(*doc, doc->historyBase() - 1, 12)); // before the window: lost anyway

    clearIncomingWeek(*doc, x(0));
    const HistoryRecord& r = week(0);
    EXPECT_EQ(r.talk + r.incoming + r.cong + r.requested + r.confirmed + r.reminded, 0);
    EXPECT_EQ(r.chairman, kJoseph);
    EXPECT_TRUE(r.flags & kInUse); // a week once in use stays in use
}

// The visit is talk, speaker and congregation, and these change places. The chairman belongs to
// the week and stays in it.
TEST_F(LocalTalks, ExchangeSwapsTheVisitsAndClearsTheMarksOfBoth)
{
    visit(1, 12, kCharles, kJakmel);
    marks(1, 900, 900, 900);
    visit(4, 40, kEtienne, kOkap);
    marks(4, 900, 0, 0);
    fill(4, [](HistoryRecord& r) { r.chairman = kJoseph; });
    ASSERT_TRUE(canStartLocalExchange(*doc, x(1)));

    EXPECT_EQ(completeLocalExchange(*doc, x(1), x(4)), LocalExchange::Swapped);
    EXPECT_EQ(week(1).talk, 40);
    EXPECT_EQ(week(1).incoming, kEtienne);
    EXPECT_EQ(week(1).cong, kOkap);
    EXPECT_EQ(week(4).talk, 12);
    EXPECT_EQ(week(4).incoming, kCharles);
    EXPECT_EQ(week(4).cong, kJakmel);
    for (int row : {1, 4})
        EXPECT_EQ(week(row).requested + week(row).confirmed + week(row).reminded, 0) << row;
    EXPECT_EQ(week(4).chairman, kJoseph);

    // Into an empty week: the visit moves.
    EXPECT_EQ(completeLocalExchange(*doc, x(4), x(6)), LocalExchange::Swapped);
    EXPECT_EQ(week(6).incoming, kCharles);
    EXPECT_EQ(week(4).incoming, 0);
    // The visit has moved on to row 6, and an empty week has nothing to exchange.
    EXPECT_FALSE(canStartLocalExchange(*doc, x(4)));
}

// A special week as the target swaps nothing and keeps the exchange open for another pick; the
// source week itself gives SameWeek.
TEST_F(LocalTalks, ExchangeWaitsOverSpecialWeeksAndIgnoresItsOwnWeek)
{
    visit(1, 12, kCharles, kJakmel);
    marks(1, 900, 900, 0);
    flags(2, kAssembly);
    const HistoryRecord source = week(1);

    EXPECT_EQ(completeLocalExchange(*doc, x(1), x(2)), LocalExchange::KeepWaiting);
    EXPECT_EQ(completeLocalExchange(*doc, x(1), x(1)), LocalExchange::SameWeek);
    EXPECT_EQ(std::memcmp(&source, &week(1), sizeof source), 0); // the marks survive a slip

    visit(3, 12, kCharles, 0);
    EXPECT_FALSE(canStartLocalExchange(*doc, x(3))); // talk, speaker and congregation are needed
    visit(2, 12, kCharles, kJakmel);
    EXPECT_FALSE(canStartLocalExchange(*doc, x(2))); // the assembly week's buttons are hidden
}

TEST_F(LocalTalks, ControlsOfTheSelectedWeek)
{
    visit(0, 12, kCharles, kJakmel);
    visit(1, 0, kEtienne, kOkap);
    flags(2, kAssembly);

    // The arguments after the index are the source of a running exchange, if there is one, and
    // whether the page has a star and a conflict.
    LocalTalkControls c = localTalkControls(*doc, x(0), std::nullopt, false, false);
    EXPECT_EQ(c.talkHistory, (Shown{true, "Montre Istwa - Diskou 12"}));
    EXPECT_EQ(c.speakerHistory, (Shown{})); // nothing before this week
    // One button has two uses: a whole visit can be exchanged, while a week that lacks the talk,
    // as row 1 below, gets the choice of a congregation.
    EXPECT_EQ(c.congOrExchange, (Shown{true, "Echanje"}));
    EXPECT_EQ(c.clearOrCancel, (Shown{true, "Efase Chwa a"}));
    EXPECT_TRUE(c.chooseTalk && c.chooseSpeaker && c.contact);
    EXPECT_EQ(c.date, date(0, kShortMonth));
    EXPECT_EQ(c.talk, doc->TalkText(12, TalkParts::Number));
    EXPECT_FALSE(c.exchangePrompt.visible);
    EXPECT_EQ(c.conflict, (Shown{}));

    c = localTalkControls(*doc, x(1), std::nullopt, false, true);
    EXPECT_EQ(c.talkHistory, (Shown{})); // no talk: hidden, never the last week's button
    EXPECT_EQ(c.congOrExchange, (Shown{true, "Chwazi Kongregasyon"}));
    EXPECT_EQ(c.speakerHistory, (Shown{}));
    EXPECT_EQ(c.conflict, (Shown{true, "# Konfli Or\xE8"}));

    c = localTalkControls(*doc, x(2), std::nullopt, false, false);
    EXPECT_FALSE(c.chooseTalk || c.chooseSpeaker || c.congOrExchange.visible || c.clearOrCancel.visible);

    c = localTalkControls(*doc, x(1), x(0), false, false); // waiting with week 0 as the source
    EXPECT_EQ(c.exchangePrompt, (Shown{true, FormatString(str::kExchangeWith, "Dieunel Charles")}));
    // While an exchange waits, the choosing buttons are hidden and the clear button becomes the
    // way to cancel.
    EXPECT_FALSE(c.chooseTalk || c.chooseSpeaker || c.congOrExchange.visible);
    EXPECT_EQ(c.clearOrCancel, (Shown{true, "Anile Echanj la"}));

    visit(5, 40, kEtienne, kOkap); // a week later he was here before
    EXPECT_EQ(localTalkControls(*doc, x(5), std::nullopt, false, false).speakerHistory,
              (Shown{true, "Montre Istwa - Ricardo Etienne"}));
}

TEST_F(LocalTalks, UnavailableChairmanShowsTheAvailabilityButtonAndNamesTheDuty)
{
    visit(3, 12, kCharles, kJakmel);
    // Makes Charles chairman of the week he speaks in, and the next line makes him unavailable, so
    // the page has a star and a conflict at once.
    fill(3, [](HistoryRecord& r) { r.chairman = kCharles; });
    doc->AddUnavailable(kCharles, x(3) + 1);

    const PageLines page = localTalkLines(*doc, first());
    ASSERT_TRUE(page.starSeen && page.conflictSeen);
    EXPECT_NE(page.lines[3].find("\t* Dieunel"), std::string::npos);

    const LocalTalkControls c = localTalkControls(*doc, x(3), std::nullopt, page.starSeen, page.conflictSeen);
    EXPECT_EQ(c.availability, (Shown{true, "Montre Disponibilite - Dieunel Charles"}));
    EXPECT_FALSE(c.starLegend); // the button takes the legend's place
    EXPECT_EQ(c.conflict.text, "# Konfli Or\xE8 - " + date(3, kShortMonth) + " - Prezidan - Orat\xE8");
    EXPECT_TRUE(localTalkControls(*doc, x(4), std::nullopt, true, true).starLegend);

    // Moves the clash to the outgoing places, where he is found although the first two are empty.
    // The text now names the outgoing duty before the speaker's.
    fill(3, [](HistoryRecord& r) { r.chairman = 0, r.outSpeaker[2] = kCharles; });
    EXPECT_EQ(localTalkConflictText(*doc, x(3)),
              "# Konfli Or\xE8 - " + date(3, kShortMonth) + " - Orat\xE8 kap Soti - Orat\xE8");
}

// Ids that no table holds must give neither a name nor a button, even with both page flags on. The
// pickers then open as for an empty week, with the bare date as title, 0 for each choice and
// wantedOnly set.
TEST_F(LocalTalks, MissingIdsGiveEmptyTextsAndNoButtons)
{
    visit(0, kMissing, kMissing, kMissing);
    doc->AddUnavailable(kMissing, x(0) + 1);
    fill(0, [](HistoryRecord& r) { r.chairman = kMissing; });
    const LocalTalkControls c = localTalkControls(*doc, x(0), std::nullopt, true, true);
    EXPECT_EQ(c.availability, (Shown{}));
    EXPECT_EQ(c.talk, "");
    EXPECT_EQ(c.talkHistory, (Shown{}));

    const TalkPickSetup t = talkPickSetup(*doc, x(0));
    EXPECT_EQ(t.title, date(0, kWithYear));
    EXPECT_EQ(t.speaker + t.congregation, 0);
    EXPECT_TRUE(t.wantedOnly);
    const SpeakerPickSetup p = speakerPickSetup(*doc, x(0));
    EXPECT_EQ(p.title, date(0, kWithYear));
    EXPECT_EQ(p.talk + p.speaker + p.congregation, 0);
    EXPECT_FALSE(c.contact);
}

// The title of the talk picker names the speaker, or the congregation when there is no speaker.
// Either one turns wantedOnly off; a week with neither keeps it on.
TEST_F(LocalTalks, PickersOpenWithTheWeeksChoices)
{
    visit(0, 12, kCharles, kJakmel);
    visit(1, 0, 0, kOkap);
    struct Case
    {
        int row;
        std::string titleTail;
        int speaker, cong;
        bool wantedOnly;
    };
    for (const Case& c : {Case{0, " - Dieunel Charles", kCharles, 0, false},
                          Case{1, " - Okap", 0, kOkap, false}, Case{2, "", 0, 0, true}}) {
        SCOPED_TRACE(c.row);
        const TalkPickSetup t = talkPickSetup(*doc, x(c.row));
        EXPECT_EQ(t.title, date(c.row, kWithYear) + c.titleTail);
        EXPECT_EQ(t.speaker, c.speaker);
        EXPECT_EQ(t.congregation, c.cong);
        EXPECT_EQ(t.wantedOnly, c.wantedOnly);
    }
    const SpeakerPickSetup s = speakerPickSetup(*doc, x(0));
    EXPECT_EQ(s.title, date(0, kWithYear) + " - Diskou 12");
    EXPECT_EQ(s.talk, 12);
    EXPECT_EQ(s.speaker, kCharles);
    EXPECT_EQ(s.congregation, kJakmel);
    EXPECT_EQ(congPickTitle(*doc, x(1)), date(1, kWithYear));
}

} // namespace
