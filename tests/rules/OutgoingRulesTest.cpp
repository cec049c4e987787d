/*
 * Checks the rules behind the list of speakers sent out, whose assignments sit in six slots of
 * each week's record. The tests fill weeks with slots() and flags(), call a rule with a week index
 * and often an entry number, then compare the returned texts or read the stored record back. An
 * entry counts the slots in use, so it equals the slot number only once a week is packed, and
 * several tests depend on that difference. Steps within a test build on each other: weeks keep
 * what earlier calls stored, and flag bits are only added.
 */
#include "rules/OutgoingRules.h"

#include "support/PageSupport.h"

#include "store/StringTable.h"

#include <cstring>

using namespace week_flags;

namespace {

// One slot in the order speaker, congregation, talk. An empty pair of braces gives three zeros,
// and speaker 0 means that the slot is free.
struct SlotFill
{
    int speaker, cong, talk;
};

class Outgoing : public PageFixture
{
  protected:
    // Sets the six slots of a week, slot k from slots[k] (the rest cleared).
    void slots(int row, std::vector<SlotFill> slots)
    {
        // Padding with zero slots is what clears the rest: a list holding only joseph empties
        // slots 1 to 5, whatever an earlier step of the test left there.
        slots.resize(kOutgoingSlots, SlotFill{0, 0, 0});
        fill(row, [&](HistoryRecord& r) {
            for (int k = 0; k < kOutgoingSlots; ++k) {
                r.outSpeaker[k] = static_cast<std::uint16_t>(slots[k].speaker);
                r.outCong[k] = static_cast<std::uint16_t>(slots[k].cong);
                r.outTalk[k] = static_cast<std::uint16_t>(slots[k].talk);
            }
        });
    }
    // Returns a copy of the six speaker ids in slot order, free slots included as 0, so that a
    // test sees gaps as well as names.
    std::vector<int> speakers(int row)
    {
        const HistoryRecord& r = week(row);
        return {std::begin(r.outSpeaker), std::end(r.outSpeaker)};
    }
    void flags(int row, std::uint16_t f)
    {
        // The bits are added to those already set. A week flagged once stays special for the rest
        // of the test, even after slots() has emptied it.
        fill(row, [&](HistoryRecord& r) { r.flags |= f; });
    }
    bool sameWeek(int row, const HistoryRecord& before)
    {
        // Compares the whole record byte by byte, so a change to a field that has nothing to do
        // with the slots shows up too.
        return std::memcmp(&week(row), &before, sizeof before) == 0;
    }

    // The talk numbers differ from one another, so a test can tell by the talk alone whose data
    // ended up in a slot. noel has talk 0, which means none chosen.
    const SlotFill charles{kCharles, kJakmel, 12}, etienne{kEtienne, kOkap, 40}, joseph{kJoseph, kOkap, 35},
        louis{kLouis, kJakmel, 8}, noel{kNoel, kLocal, 0};
};

// A line is made of the week label, the talk, the speaker and the congregation, separated by tabs.
// Each row below sets up one reason for a different text or mark, and the table then lists the
// expected result by row.
TEST_F(Outgoing, LineShowsTheShownSlotAndTheWeeksEvents)
{
    slots(0, {charles, etienne});
    // Talk 240 is there for its special form: the line shows it as S-40 and not as a plain number.
    slots(1, {{kJoseph, kJakmel, 240}});
    flags(2, kAssembly);
    slots(3, {joseph});
    flags(3, kAssembly); // sent out in an assembly week
    slots(4, {charles});
    flags(4, kOverseerVisit);
    flags(5, kOtherEvent);
    slots(6, {louis});
    // The number passed is one above the week index of row 6, yet it is row 6 that gets the star.
    // Passing x(6) itself would not name the same week.
    doc->AddUnavailable(kLouis, x(6) + 1);
    slots(7, {joseph});
    // Joseph is reader in the week in which he is also sent out, which earns row 7 its # without
    // any event flag.
    fill(7, [](HistoryRecord& r) { r.reader = kJoseph; });
    // Ids that no table holds must read like an empty slot: the expected text is the same as for
    // row 9, which is never filled.
    slots(8, {{kMissing, kMissing, kMissing}});
    // Weeks that are not packed yet (they are when selected) show their slot 0.
    slots(10, {{}, {}, joseph});
    // Compare with row 3: there slot 0 has a speaker, who is shown with a conflict mark. Here slot
    // 0 is empty, so the event is named and Joseph in slot 2 counts for nothing.
    flags(10, kAssembly);
    slots(11, {{}, louis});
    flags(11, kOtherEvent);
    slots(12, {{}, {}, charles});

    constexpr std::optional<int> other; // not the selected week: slot 0
    struct Case
    {
        int row;
        std::optional<int> selectedEntry;
        const char* rest; // after the week label and its tab
        bool star, conflict;
    };
    // Row 12 shows both ways of reading a week that is not packed. Unselected, it shows slot 0,
    // which is empty. With entry 0 selected, the first used slot counts, which is slot 2 with
    // Charles. He gets no (+...) because no other slot is in use, unlike Charles in row 0, who
    // shares his week with Etienne.
    for (const Case& c : {
             Case{0, other, "12\tDieunel Charles (+...)\tJakm\xE8l", false, false},
             Case{0, 1, "40\tRicardo Etienne (+...)\tOkap", false, false},
             Case{1, other, "S-40\tWilner Joseph\tJakm\xE8l", false, false},
             Case{2, other, "\tAsanble", false, false},
             Case{3, other, "35\t# Wilner Joseph\tOkap", false, true},
             Case{4, other, "\tVizit Siveyan", false, false}, // its slots are not shown
             Case{5, other, "\tEv\xE8nman Espesyal", false, false},
             Case{6, other, "8\t* Frantz Louis\tJakm\xE8l", true, false},
             Case{7, other, "35\t# Wilner Joseph\tOkap", false, true},
             Case{8, other, "   \t\t", false, false}, Case{9, other, "   \t\t", false, false},
             Case{10, other, "\tAsanble", false, false},
             Case{11, other, "\tEv\xE8nman Espesyal", false, false}, Case{12, other, "   \t\t", false, false},
             Case{12, 0, "12\tDieunel Charles\tJakm\xE8l", false, false}, // during an exchange
         }) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " entry " << c.selectedEntry.value_or(-1));
        const WeekLine line = outgoingLine(*doc, x(c.row), c.selectedEntry);
        EXPECT_EQ(line.text, lineDate(c.row) + "\t" + c.rest);
        EXPECT_EQ(line.star, c.star);
        EXPECT_EQ(line.conflict, c.conflict);
    }
    const PageLines page = outgoingLines(*doc, first(), x(0), 1); // the selected week shows its selected slot
    ASSERT_EQ(page.lines.size(), 26u);
    EXPECT_EQ(page.lines[0], outgoingLine(*doc, x(0), 1).text);
    EXPECT_EQ(page.lines[1], outgoingLine(*doc, x(1), std::nullopt).text);
    EXPECT_EQ(page.lines[10], lineDate(10) + "\t\tAsanble");
    // The page flags sum up its lines: row 6 supplies the star, rows 3 and 7 the conflict.
    EXPECT_TRUE(page.starSeen && page.conflictSeen);
}

TEST_F(Outgoing, InitialRowIsTheFirstWeekWithoutSpeakerOrTalkInItsFirstSlot)
{
    // Every week on the page starts out planned, so each open week found later is one that the
    // test opened itself.
    for (int row = 0; row < 26; ++row)
        slots(row, {charles});
    EXPECT_EQ(outgoingInitialRow(*doc, first()), 0); // none open
    // A speaker without a talk still leaves the week open.
    slots(2, {{kCharles, kJakmel, 0}});
    flags(1, kAssembly); // special weeks are not skipped: this one is planned
    EXPECT_EQ(outgoingInitialRow(*doc, first()), 2);
    // Emptying the slots leaves the assembly bit in place, so row 1 is now an open special week,
    // and it is found before row 2.
    slots(1, {});
    EXPECT_EQ(outgoingInitialRow(*doc, first()), 1);
    slots(1, {charles});
    slots(2, {charles});
    slots(4, {{}, {}, charles}); // planned in slot 2 only: its slot 0 is open
    flags(4, kAssembly);
    EXPECT_EQ(outgoingInitialRow(*doc, first()), 4);
}

TEST_F(Outgoing, SlotListPacksTheWeekOutsideAnExchange)
{
    struct Case
    {
        const char* name;
        std::vector<SlotFill> before;
        std::vector<int> after; // speakers of the six slots
    };
    // A slot counts as used by its speaker alone. In the first case slot 0 holds a congregation
    // and talk 40 but no speaker, so Charles takes its place.
    for (const Case& c : {
             Case{"slot 2 becomes slot 0", {{0, kOkap, 40}, {0, 0, 0}, charles}, {kCharles, 0, 0, 0, 0, 0}},
             Case{"gaps everywhere",
                  {{}, etienne, {}, louis, {}, charles},
                  {kEtienne, kLouis, kCharles, 0, 0, 0}},
             Case{"already packed", {charles, etienne}, {kCharles, kEtienne, 0, 0, 0, 0}},
         }) {
        SCOPED_TRACE(c.name);
        slots(0, c.before);
        // Asking for the list also rewrites the week, which is why the stored speakers are read
        // back after the call. Entry 5 lies past the end of each list and comes back as the last
        // entry: 0, 2 and 1 in the three cases.
        const SlotList list = outgoingSlotList(*doc, x(0), 5, false);
        EXPECT_EQ(speakers(0), c.after);
        EXPECT_EQ(list.entries.size(), static_cast<std::size_t>(std::count_if(c.after.begin(), c.after.end(),
                                                                              [](int s) { return s != 0; })));
        EXPECT_EQ(list.selectedEntry, static_cast<int>(list.entries.size()) - 1); // kept within the list
    }
    // Congregation and talk move with their speaker; a slot without speaker is dropped.
    slots(0, {{0, kOkap, 40}, {}, charles});
    // Called only for its packing; the returned list is not needed.
    outgoingSlotList(*doc, x(0), 0, false);
    EXPECT_EQ(week(0).outCong[0], kJakmel);
    EXPECT_EQ(week(0).outTalk[0], 12);
    // Both numbers are unsigned, so the sum is 0 only if each of them is. Slot 2 must not keep a
    // copy of what moved to slot 0.
    EXPECT_EQ(week(0).outCong[2] + week(0).outTalk[2], 0);

    slots(1, {{}, charles});
    // During an exchange the week is not packed, because the source is remembered by its entry.
    // Charles stays in slot 1 but is still entry 0 of the list, and the additional last entry
    // stands for a free slot.
    const SlotList during = outgoingSlotList(*doc, x(1), 0, true);
    EXPECT_EQ(speakers(1), (std::vector<int>{0, kCharles, 0, 0, 0, 0})); // the source must stay put
    EXPECT_EQ(during.entries, (std::vector<std::string>{"Dieunel Charles - Samdi", " +..."}));
    EXPECT_EQ(outgoingSlotList(*doc, x(2), 3, true).entries, (std::vector<std::string>{" +..."}));
    EXPECT_TRUE(outgoingSlotList(*doc, x(2), 3, false).entries.empty());
}

TEST_F(Outgoing, SlotEntriesNameTheWeekdayOfTheVisitedCongregation)
{
    // Jakmèl meets on Saturday in odd years and on Monday in even ones; Okap on Sunday.
    slots(0, {charles, etienne, {kJoseph, kMissing, 0}});
    EXPECT_EQ(outgoingSlotList(*doc, x(0), 0, false).entries,
              (std::vector<std::string>{"Dieunel Charles - Samdi", "Ricardo Etienne", "Wilner Joseph"}));
    // The record index is one below the number that WeekOfDate gives for the week of 5 January
    // 2026.
    const int in2026 = WeekOfDate("260105") - 1;
    HistoryRecord r = doc->WeekRecord(in2026);
    r.outSpeaker[0] = kCharles;
    r.outCong[0] = kJakmel;
    doc->StoreWeek(in2026, r);
    // The same speaker and congregation as in the first check now give Monday, so the weekday has
    // to come from the year of the week and not from the congregation alone.
    EXPECT_EQ(outgoingSlotList(*doc, in2026, 0, false).entries,
              (std::vector<std::string>{"Dieunel Charles - Lendi"}));
}

TEST_F(Outgoing, AddReplaceAndRemoveKeepTheSlotsPacked)
{
    slots(0, {charles, etienne, joseph});
    // Three slots are in use, so the new speaker becomes entry 3 and the returned entry can be
    // selected as it is.
    const AddedSlot added = addOutgoingSpeaker(*doc, x(0), kLouis);
    EXPECT_TRUE(added.added);
    EXPECT_EQ(added.entry, 3);
    EXPECT_EQ(speakers(0), (std::vector<int>{kCharles, kEtienne, kJoseph, kLouis, 0, 0}));

    EXPECT_EQ(removeOutgoingSlot(*doc, x(0), 1), 1); // the later ones move up
    EXPECT_EQ(speakers(0), (std::vector<int>{kCharles, kJoseph, kLouis, 0, 0, 0}));
    // Talk 35 and Okap belong to Joseph: they must move from slot 2 to slot 1 together with him.
    EXPECT_EQ(week(0).outTalk[1], 35);
    EXPECT_EQ(week(0).outCong[1], kOkap);
    // The return value is the entry to select next. Removing entry 2 of three leaves entries 0 and
    // 1, so it steps back to 1, whereas removing entry 1 before kept 1.
    EXPECT_EQ(removeOutgoingSlot(*doc, x(0), 2), 1); // the last one: the one before is selected
    EXPECT_EQ(speakers(0), (std::vector<int>{kCharles, kJoseph, 0, 0, 0, 0}));
    EXPECT_EQ(week(0).outCong[2] + week(0).outTalk[2], 0);

    EXPECT_TRUE(
        replaceOutgoingSpeaker(*doc, x(0), 0, kNoel)); // his own congregation and talk are to be chosen
    EXPECT_EQ(week(0).outSpeaker[0], kNoel);
    EXPECT_EQ(week(0).outCong[0] + week(0).outTalk[0], 0);
    // Choosing the speaker who is already there counts as no change.
    EXPECT_FALSE(replaceOutgoingSpeaker(*doc, x(0), 0, kNoel));
    EXPECT_FALSE(replaceOutgoingSpeaker(*doc, x(0), 2, kLouis)); // no slot there
    EXPECT_TRUE(setSlotCongregation(*doc, x(0), 1, kJakmel));
    EXPECT_EQ(week(0).outCong[1], kJakmel);
    EXPECT_FALSE(setSlotCongregation(*doc, x(0), 1, kMissing));

    // A free slot keeps nothing of what an unpacked week left in it.
    slots(1, {{0, kOkap, 40}, charles});
    // Adding does not pack the week first. Louis goes into slot 0, the first one without a
    // speaker, ahead of Charles in slot 1, and the old Okap and talk 40 must be wiped or they
    // would become his.
    EXPECT_EQ(addOutgoingSpeaker(*doc, x(1), kLouis).entry, 0);
    EXPECT_EQ(week(1).outCong[0] + week(1).outTalk[0], 0);
}

TEST_F(Outgoing, AddIsRefusedInAFullWeekAVisitWeekAndForAMissingBrother)
{
    slots(0, {charles, etienne, joseph, louis, noel, charles});
    flags(1, kOverseerVisit);
    struct Case
    {
        int row, brother;
    };
    // One reason for refusal per row: all six slots used, a visit week, and a brother id that the
    // table does not hold.
    for (const Case& c : {Case{0, kLouis}, Case{1, kLouis}, Case{2, kMissing}}) {
        SCOPED_TRACE(c.row);
        const HistoryRecord before = week(c.row);
        const AddedSlot added = addOutgoingSpeaker(*doc, x(c.row), c.brother);
        EXPECT_FALSE(added.added);
        // Entry 0 is also a valid position, so a caller has to look at added before using it.
        EXPECT_EQ(added.entry, 0);
        EXPECT_TRUE(sameWeek(c.row, before));
    }
}

TEST_F(Outgoing, ExchangeSwapsSlotsOrMovesIntoTheNextFreeSlot)
{
    slots(0, {charles, etienne});
    slots(3, {joseph, louis});
    // Each reference is a week index and an entry. Entry 1 of row 0 is Etienne and entry 0 of row
    // 3 is Joseph; talk and congregation change weeks with them.
    EXPECT_EQ(exchangeOutgoingSlots(*doc, {x(0), 1}, {x(3), 0}), OutgoingExchange::Swapped);
    EXPECT_EQ(speakers(0), (std::vector<int>{kCharles, kJoseph, 0, 0, 0, 0}));
    EXPECT_EQ(week(0).outTalk[1], 35);
    EXPECT_EQ(speakers(3), (std::vector<int>{kEtienne, kLouis, 0, 0, 0, 0}));
    EXPECT_EQ(week(3).outCong[0], kOkap);

    // " +..." is the entry after the listed slots: the speaker moves, his week closes the gap.
    EXPECT_EQ(exchangeOutgoingSlots(*doc, {x(0), 0}, {x(3), 2}), OutgoingExchange::Swapped);
    EXPECT_EQ(speakers(0), (std::vector<int>{kJoseph, 0, 0, 0, 0, 0}));
    EXPECT_EQ(speakers(3), (std::vector<int>{kEtienne, kLouis, kCharles, 0, 0, 0}));
    EXPECT_EQ(week(3).outTalk[2], 12);
    EXPECT_EQ(week(3).outCong[2], kJakmel);

    // In an empty week the free-slot entry is entry 0. Joseph was the last one in row 0, so that
    // week ends up with no slot in use.
    EXPECT_EQ(exchangeOutgoingSlots(*doc, {x(0), 0}, {x(5), 0}),
              OutgoingExchange::Swapped); // into an empty week
    EXPECT_EQ(speakers(5)[0], kJoseph);
    EXPECT_EQ(usedSlotCount(week(0)), 0);
}

TEST_F(Outgoing, ExchangeIsRefusedWithoutTouchingEitherWeek)
{
    slots(0, {charles});
    slots(1, {etienne, joseph, louis, noel, etienne, joseph});
    slots(2, {louis});
    flags(2, kOverseerVisit);
    struct Case
    {
        const char* name;
        SlotRef source, target;
        OutgoingExchange expected;
        int message;
    };
    // The free-slot entry has the same number as the count of used slots. Row 4 is empty, so only
    // entry 0 would do there and 3 is too far; row 2 has one speaker, so entry 1 is its free slot
    // and the visit is what stops the move.
    for (const Case& c : {
             Case{"six slots used",
                  {x(0), 0},
                  {x(1), 6},
                  OutgoingExchange::NoFreeSlot,
                  str::kNoFreeOutgoingSlot},
             Case{"past the free-slot entry",
                  {x(0), 0},
                  {x(4), 3},
                  OutgoingExchange::NoFreeSlot,
                  str::kNoFreeOutgoingSlot},
             Case{"free slot of a visit week",
                  {x(0), 0},
                  {x(2), 1},
                  OutgoingExchange::OverseerVisit,
                  str::kNoOutgoingInVisit},
             Case{"its own week", {x(0), 0}, {x(0), 1}, OutgoingExchange::SameWeek, 0},
             Case{"source slot emptied", {x(3), 0}, {x(0), 0}, OutgoingExchange::NoSource, 0},
         }) {
        SCOPED_TRACE(c.name);
        // These must be copies: week() gives access to the stored record itself, which would
        // always equal itself after the call.
        const HistoryRecord a = week(0), b = week(1), v = week(2), e = week(4);
        EXPECT_EQ(exchangeOutgoingSlots(*doc, c.source, c.target), c.expected);
        // The last two refusals map to 0 instead of a string id, as there is no text for them.
        EXPECT_EQ(outgoingExchangeRefusal(c.expected), c.message);
        EXPECT_TRUE(sameWeek(0, a) && sameWeek(1, b) && sameWeek(2, v) && sameWeek(4, e));
    }
    EXPECT_FALSE(LoadString(str::kNoFreeOutgoingSlot).empty());
    // A listed slot of a visit week can still be swapped: nobody is added there.
    EXPECT_EQ(exchangeOutgoingSlots(*doc, {x(0), 0}, {x(2), 0}), OutgoingExchange::Swapped);
    EXPECT_EQ(speakers(2)[0], kCharles);
}

TEST_F(Outgoing, ConflictTextNamesTheOtherDutyOrTheEvent)
{
    slots(0, {charles});
    flags(0, kAssembly);
    slots(1, {charles, etienne});
    flags(1, kOtherEvent);
    slots(2, {joseph});
    // Joseph has two reasons for a conflict at once, a duty of his own and the assembly, so that
    // the order of the two can be checked.
    fill(2, [](HistoryRecord& r) { r.chairman = kJoseph, r.flags |= kAssembly; });
    slots(3, {louis});

    struct Case
    {
        int row, entry;
        const char* name;
        const char* label; // nullptr: no conflict
    };
    for (const Case& c : {
             Case{0, 0, "Dieunel Charles", "Asanble"},
             Case{1, 1, "Ricardo Etienne", "Ev\xE8nman Espesyal"},
             Case{2, 0, "Wilner Joseph", "Prezidan"}, // his own other duty comes first
             Case{3, 0, "", nullptr},
         }) {
        SCOPED_TRACE(c.row);
        const auto text = outgoingConflictText(*doc, x(c.row), c.entry);
        // Without a conflict there is no text at all, yet the control still shows its bare heading
        // when the last argument is true.
        if (!c.label) {
            EXPECT_EQ(text, std::nullopt);
            EXPECT_EQ(outgoingControls(*doc, x(c.row), c.entry, std::nullopt, false, true).conflict,
                      (Shown{true, "# Konfli Or\xE8"}));
            continue;
        }
        // Three lines: the heading with the date, the speaker of the selected entry, and the clash
        // followed by the outgoing duty. Row 1 selects entry 1, so it must name Etienne and not
        // Charles.
        const std::string expected = "# Konfli Or\xE8  " + date(c.row, kShortMonth) + "\n" + c.name + "\n" +
                                     c.label + " - Orat\xE8 kap Soti";
        EXPECT_EQ(text, expected);
        EXPECT_EQ(outgoingControls(*doc, x(c.row), c.entry, std::nullopt, false, true).conflict,
                  (Shown{true, expected}));
        // With the last argument false the control stays hidden, even for a real conflict.
        EXPECT_EQ(outgoingControls(*doc, x(c.row), c.entry, std::nullopt, false, false).conflict, (Shown{}));
    }
}

TEST_F(Outgoing, ControlsOfTheSelectedSlot)
{
    slots(0, {charles, {kEtienne, 0, 0}});
    flags(1, kOverseerVisit);

    OutgoingControls c = outgoingControls(*doc, x(0), 0, std::nullopt, false, false);
    EXPECT_TRUE(c.add && c.replace && c.remove && c.contact);
    EXPECT_EQ(c.talk, (Shown{true, doc->TalkText(12, TalkParts::TalkWord | TalkParts::Number)}));
    EXPECT_EQ(c.congregation, (Shown{true, "Kongregasyon - Jakm\xE8l"}));
    EXPECT_EQ(c.exchange, (Shown{true, "Echanje"}));
    EXPECT_EQ(c.perform, (Shown{}));
    EXPECT_EQ(c.date, date(0, kShortMonth));

    // Etienne's slot has neither congregation nor talk, so both captions lose their second part
    // and the contact control is off.
    c = outgoingControls(*doc, x(0), 1, std::nullopt, false, false);
    EXPECT_EQ(c.talk, (Shown{true, "Diskou"}));
    EXPECT_EQ(c.congregation, (Shown{true, "Kongregasyon"}));
    EXPECT_FALSE(c.contact);

    c = outgoingControls(*doc, x(1), 0, std::nullopt, false, false);
    EXPECT_FALSE(c.add); // nobody is sent out during a visit
    EXPECT_FALSE(c.replace || c.remove || c.talk.visible || c.congregation.visible || c.exchange.visible);

    // Waiting with slot 0 of week 0 as the source, on the free-slot entry of week 2.
    const std::string source = "Dieunel Charles (" + date(0, kShortMonth) + ")";
    // The third argument is the source of a waiting exchange. The target is a free slot without a
    // name, which explains the two spaces before the date in the perform caption.
    c = outgoingControls(*doc, x(2), 0, SlotRef{x(0), 0}, false, false);
    EXPECT_EQ(c.exchangePrompt, (Shown{true, FormatString(str::kExchangeWith, source)}));
    EXPECT_EQ(c.exchange, (Shown{true, "Anile Echanj la"}));
    EXPECT_EQ(c.perform, (Shown{true, "Echanje " + source + " <->  (" + date(2, kShortMonth) + ")"}));
    EXPECT_FALSE(c.add || c.replace || c.remove || c.talk.visible);
    EXPECT_EQ(outgoingControls(*doc, x(0), 1, SlotRef{x(0), 0}, false, false).perform,
              (Shown{})); // same week
    // On the source's own week the exchange cannot be carried out, but it can still be cancelled.
    EXPECT_EQ(outgoingControls(*doc, x(0), 1, SlotRef{x(0), 0}, false, false).exchange.text,
              "Anile Echanj la");

    doc->AddUnavailable(kCharles, x(0) + 1);
    // Charles is unavailable and is himself the selected speaker, so he gets the button with his
    // name in place of the star legend. On Etienne's entry it is the other way round.
    c = outgoingControls(*doc, x(0), 0, std::nullopt, true, false);
    EXPECT_EQ(c.availability, (Shown{true, "Montre Disponibilite - Dieunel Charles"}));
    EXPECT_FALSE(c.starLegend);
    EXPECT_TRUE(outgoingControls(*doc, x(0), 1, std::nullopt, true, false).starLegend);
    slots(4, {etienne});
    EXPECT_EQ(outgoingControls(*doc, x(4), 0, std::nullopt, false, false).speakerHistory,
              (Shown{true, "Montre Istwa - Ricardo Etienne"}));
}

TEST_F(Outgoing, TalkChoiceSetsTheSlotAndWritesOnlyAChangedTalkSet)
{
    slots(0, {{kCharles, kOkap, 0}});
    const auto record = slotSpeakerRecord(*doc, x(0), 0);
    ASSERT_TRUE(record);
    EXPECT_TRUE(hasTalkBit(record->talks, 40));

    // The result tells whether the brother's talk set has to be written. Talk 40 was already his,
    // so the slot changes and no write is asked for.
    EXPECT_EQ(setSlotTalk(*doc, x(0), 0, 40, *record), std::nullopt); // his talks as they were
    EXPECT_EQ(week(0).outTalk[0], 40);
    EXPECT_EQ(setSlotTalk(*doc, x(0), 0, 0, *record), std::nullopt); // cancelled: the talk stays
    EXPECT_EQ(week(0).outTalk[0], 40);

    BrotherRecord edited = *record; // the talk list added talk 77 and then chose it
    setTalkBit(edited.talks, 77, true);
    // Bit 77 makes the edited set differ from the stored one, so the new set comes back together
    // with his id. The slot is set at once; the brother file is left to the caller.
    const auto write = setSlotTalk(*doc, x(0), 0, 77, edited);
    ASSERT_TRUE(write);
    EXPECT_EQ(write->brother, kCharles);
    EXPECT_EQ(week(0).outTalk[0], 77);

    const std::string before = files.get("speaker.dat");
    ASSERT_TRUE(doc->RewriteBrotherTalks(write->brother, write->talks));
    // The expected record is the old one with a single bit added, so any other byte changed by the
    // rewrite fails the comparison. Records are 256 bytes long and a brother's id gives his
    // position in the file.
    BrotherRecord expected = slotOf<BrotherRecord>(before, kCharles);
    setTalkBit(expected.talks, 77, true);
    const std::string after = files.get("speaker.dat");
    EXPECT_TRUE(sameBytes(after.substr(256 * kCharles, 256), bytesOf(expected)));
    EXPECT_TRUE(sameBytes(after.substr(0, 256 * kCharles), before.substr(0, 256 * kCharles)));
    // HasTalk wants a position in brothers(), not an id, hence the pointer subtraction.
    EXPECT_TRUE(doc->HasTalk(static_cast<int>(brotherById(*doc, kCharles) - doc->brothers().data()), 77));
    EXPECT_FALSE(doc->RewriteBrotherTalks(kMissing, write->talks));
}

TEST_F(Outgoing, TalksThatCannotBeWrittenAreReportedAndKeptInMemory)
{
    // 32 bytes hold 256 bits, one per talk number. Only 77 is set, so talk 40 must be gone
    // afterwards: the array replaces the set and is not merged into it.
    std::uint8_t talks[32]{};
    setTalkBit(talks, 77, true);
    const std::string before = files.get("speaker.dat");
    // The write step fails, so the file has to keep its old content and the user has to get the
    // message expected below, while memory already holds the new set.
    files.failAt(MemoryFiles::Step::Write);
    prompt.expect(str::kWriteFailed);
    EXPECT_FALSE(doc->RewriteBrotherTalks(kEtienne, talks));
    EXPECT_EQ(files.get("speaker.dat"), before);
    const int index = static_cast<int>(brotherById(*doc, kEtienne) - doc->brothers().data());
    EXPECT_TRUE(doc->HasTalk(index, 77));
    EXPECT_FALSE(doc->HasTalk(index, 40));
}

TEST_F(Outgoing, MissingIdsGiveEmptyTextsAndNothingToChoose)
{
    slots(0, {{kMissing, kMissing, kMissing}});
    // An unknown speaker still occupies his slot, so the list has one entry with an empty text and
    // not zero entries. That is what allows him to be selected and removed below.
    EXPECT_EQ(outgoingSlotList(*doc, x(0), 0, false).entries, (std::vector<std::string>{""}));
    EXPECT_EQ(slotSpeakerRecord(*doc, x(0), 0), std::nullopt);
    // Without a brother record the choice is dropped altogether: the slot keeps its old talk
    // number and does not become 12.
    EXPECT_EQ(setSlotTalk(*doc, x(0), 0, 12, zeroRecord<BrotherRecord>()), std::nullopt);
    EXPECT_EQ(week(0).outTalk[0], kMissing);
    const OutgoingControls c = outgoingControls(*doc, x(0), 0, std::nullopt, true, true);
    EXPECT_EQ(c.talk.text, "Diskou");
    EXPECT_EQ(c.congregation.text, "Kongregasyon");
    EXPECT_FALSE(c.contact || c.availability.visible || c.speakerHistory.visible);
    EXPECT_EQ(removeOutgoingSlot(*doc, x(0), 0), 0); // and it can be taken out
    EXPECT_EQ(usedSlotCount(week(0)), 0);
    // Entries past the list and weeks outside the window read as empty slots.
    EXPECT_EQ(outgoingLine(*doc, x(0), 9).text, lineDate(0) + "\t   \t\t");
    // The week just before the first one held in the document: adding there is refused.
    EXPECT_FALSE(addOutgoingSpeaker(*doc, doc->historyBase() - 1, kCharles).added);
}

} // namespace
