// Automatic choices of chairman, reader and host, runs of weeks, clearing and swapping.
#include "support/DocEdits.h"
#include "support/DutySupport.h"

#include "rules/DutyRules.h"

#include <functional>

using namespace week_flags;

namespace {

class DutyRules : public DutyFixture
{
};

// A run chosen on the selected row fills every open week from the run's start up to that row.
struct RunCase
{
    const char* name;
    Duty duty;
    int selectedRow;
    std::function<void(DutyFixture&)> setup;
    std::vector<int> expected; // holders of rows 0.. after the choice; 0 = left open
};

TEST_F(DutyRules, AutomaticRunsRotateFromTheRunStart)
{
    onlyThreeCandidates();
    const int hostA = addHost("Anne"), hostB = addHost("Berthe");
    const int a = kAlexis, b = kBaptiste, c = kCharles;
    const RunCase cases[] = {
        // No closed week before the window: the chairman and reader runs leave the first listed week out.
        {"chairman rotates", Duty::Chairman, 5, nullptr, {0, a, b, c, a, b, 0}},
        {"reader rotates", Duty::Reader, 5, nullptr, {0, a, b, c, a, b, 0}},
        // ... the host run takes it in.
        {"host rotates", Duty::Host, 3, nullptr, {hostA, hostB, hostA, hostB, 0}},
        // A closed week just before the window: the run starts at the first listed week.
        {"closed week before the window",
         Duty::Chairman,
         2,
         [](DutyFixture& f) { f.hold(-1, Duty::Chairman, kCharles); },
         {a, b, c, 0}},
        // A held week stops the scan back: the run starts after it, and the earlier turns count.
        {"run after a held week",
         Duty::Chairman,
         4,
         [](DutyFixture& f) {
             f.hold(1, Duty::Chairman, kBaptiste);
             f.hold(0, Duty::Chairman, kAlexis);
         },
         {a, b, c, a, b}},
        // The earliest last turn wins once everybody has served.
        {"furthest back",
         Duty::Chairman,
         4,
         [](DutyFixture& f) {
             f.hold(1, Duty::Chairman, kCharles);
             f.hold(2, Duty::Chairman, kAlexis);
             f.hold(3, Duty::Chairman, kBaptiste);
         },
         {0, c, a, b, c}},
        // A visit week without the chairman's permission is closed: the run stops after it.
        {"visit closes the run",
         Duty::Chairman,
         4,
         [](DutyFixture& f) { f.event(2, kOverseerVisit); },
         {0, 0, 0, a, b}},
        // With the permission it is open and gets a chairman.
        {"visit with permission",
         Duty::Chairman,
         3,
         [](DutyFixture& f) { f.event(2, kOverseerVisit | kKeepChairman); },
         {0, a, b, c}},
        // The reader page never schedules a visit week, even with the reader permission.
        {"reader skips visits",
         Duty::Reader,
         4,
         [](DutyFixture& f) { f.event(2, kOverseerVisit | kKeepReader | kKeepChairman); },
         {0, 0, 0, a, b}},
        {"reader in other event with permission",
         Duty::Reader,
         3,
         [](DutyFixture& f) { f.event(2, kOtherEvent | kKeepReader); },
         {0, a, b, c}},
        {"host in visit with permission",
         Duty::Host,
         2,
         [](DutyFixture& f) { f.event(1, kOverseerVisit | kKeepHost); },
         {hostA, hostB, hostA}},
        {"host never in an assembly week",
         Duty::Host,
         2,
         [](DutyFixture& f) { f.event(1, kAssembly | kKeepHost); },
         {0, 0, hostA}},
    };
    for (const RunCase& rc : cases) {
        SCOPED_TRACE(rc.name);
        for (int r = -1; r < 8; ++r)
            clear(r);
        if (rc.setup)
            rc.setup(*this);
        chooseRun(*doc, rc.duty, x(rc.selectedRow));
        EXPECT_EQ(holders(rc.duty, static_cast<int>(rc.expected.size())), rc.expected);
        // Nothing outside the run: the other duties stay empty.
        for (const Duty other : {Duty::Chairman, Duty::Reader, Duty::Host}) {
            if (other != rc.duty) {
                EXPECT_EQ(holders(other, 8), std::vector<int>(8, 0));
            }
        }
    }
}

// Who is left out of the chairman's or reader's choice for row 3.
struct SkipCase
{
    const char* name;
    Duty duty;
    std::function<void(DutyFixture&)> setup;
    int expected;
};

TEST_F(DutyRules, ChoiceSkipsUnavailableBusyAndUnqualifiedBrothers)
{
    const SkipCase cases[] = {
        {"first of the table, suspended Aaron left out", Duty::Chairman, nullptr, kAlexis},
        {"unavailable", Duty::Chairman, [](DutyFixture& f) { f.d().AddUnavailable(kAlexis, f.x(3) + 1); },
         kBaptiste},
        {"already reader", Duty::Chairman, [](DutyFixture& f) { f.hold(3, Duty::Reader, kAlexis); },
         kBaptiste},
        {"already chairman", Duty::Reader, [](DutyFixture& f) { f.hold(3, Duty::Chairman, kAlexis); },
         kBaptiste},
        {"sent out", Duty::Chairman,
         [](DutyFixture& f) { f.fill(3, [](HistoryRecord& r) { r.outSpeaker[2] = kAlexis; }); }, kBaptiste},
        {"visiting speaker", Duty::Chairman,
         [](DutyFixture& f) { f.fill(3, [](HistoryRecord& r) { r.incoming = kAlexis; }); }, kBaptiste},
        {"unavailable the week after only", Duty::Chairman,
         [](DutyFixture& f) { f.d().AddUnavailable(kAlexis, f.x(4) + 1); }, kAlexis},
        {"never held beats held long ago", Duty::Chairman,
         [](DutyFixture& f) {
             f.hold(-10, Duty::Chairman, kAlexis);
             f.hold(-9, Duty::Chairman, kBaptiste);
             f.hold(-8, Duty::Chairman, kCharles);
         },
         kDorval},
        {"reader role missing", Duty::Reader,
         [](DutyFixture& f) {
             f.hold(0, Duty::Reader, kAlexis);
             f.hold(1, Duty::Reader, kBaptiste);
             f.hold(2, Duty::Reader, kCharles);
         },
         kAlexis}, // Dorval may not read: the furthest back of the readers
        {"assembly", Duty::Chairman, [](DutyFixture& f) { f.event(3, kAssembly | kKeepChairman); }, 0},
        {"other event without permission", Duty::Chairman, [](DutyFixture& f) { f.event(3, kOtherEvent); },
         0},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int r = -10; r < 8; ++r)
            clear(r);
        for (const int b : {kAlexis, kBaptiste})
            for (int r = 0; r < 8; ++r)
                doc->RemoveUnavailable(b, x(r) + 1);
        if (c.setup)
            c.setup(*this);
        EXPECT_EQ(chooseFor(*doc, c.duty, x(3)), c.expected);
        EXPECT_EQ(ChooseAutomatically(*doc, x(3), dutyTraits(c.duty).roleCode), c.expected);
    }
}

TEST_F(DutyRules, InactiveVolunteersAreShownButNeverChosen)
{
    const int anne = addHost("Anne");
    const int berthe = addHost("Berthe");
    hold(0, Duty::Host, anne);
    ASSERT_TRUE(doc->RenameVolunteer(*doc->FindVolunteer(anne), "~Anne"));
    EXPECT_EQ(holderName(*doc, Duty::Host, anne), "Anne");
    for (int r = 1; r < 4; ++r)
        EXPECT_EQ(ChooseHost(*doc, x(r)), berthe);
    ASSERT_TRUE(doc->RenameVolunteer(*doc->FindVolunteer(berthe), "~Berthe"));
    EXPECT_EQ(ChooseHost(*doc, x(1)), 0);
}

TEST_F(DutyRules, NoCandidatesLeaveEveryWeekOpen)
{
    // A local congregation id no longer in the table counts as none, even when brothers still name it.
    files.put("speaker.dat", slotFile(std::vector{brotherRecord("Paul", "Alexis", 7, kAlexis, kBoth)}));
    iniFiles.put("ombry.INI", "[Congregation]\r\nNumber=7\r\n");
    open();
    editOptions(*doc, [&](GeneralSettings& o) { o.hospitality = o.readers = 1; });
    ASSERT_EQ(doc->localBrothers().size(), 1u);
    const auto before = doc->weeks().serialize();
    EXPECT_TRUE(chooseRun(*doc, Duty::Chairman, x(5)).empty());
    EXPECT_TRUE(chooseRun(*doc, Duty::Reader, x(5)).empty());
    EXPECT_TRUE(chooseRun(*doc, Duty::Host, x(5)).empty()); // no volunteers
    EXPECT_TRUE(planWeeks(*doc, Duty::Chairman, x(0), 26).empty());
    EXPECT_EQ(doc->weeks().serialize(), before);
    EXPECT_TRUE(effectiveLocalBrothers(*doc).empty());
}

TEST_F(DutyRules, ClearingRemovesTheHeldRunFromTheSelectedWeek)
{
    for (int r = 1; r <= 5; ++r)
        hold(r, Duty::Chairman, kAlexis);
    hold(7, Duty::Chairman, kBaptiste);
    EXPECT_EQ(heldRunEnd(*doc, Duty::Chairman, x(2)), x(5));
    clearRun(*doc, Duty::Chairman, x(2));
    EXPECT_EQ(holders(Duty::Chairman, 8), (std::vector<int>{0, kAlexis, 0, 0, 0, 0, 0, kBaptiste}));

    // A run held up to the last listed week is cleared up to it.
    for (int r = 10; r < 26; ++r)
        hold(r, Duty::Reader, kCharles);
    hold(26, Duty::Reader, kCharles); // beyond the window: not part of the run
    EXPECT_EQ(heldRunEnd(*doc, Duty::Reader, x(10)), x(25));
    clearRun(*doc, Duty::Reader, x(10));
    EXPECT_EQ(holders(Duty::Reader, 26), std::vector<int>(26, 0));
    EXPECT_EQ(holderOf(week(26), Duty::Reader), kCharles);
}

TEST_F(DutyRules, PlanningFillsOnlyOpenWeeksOfTheRange)
{
    onlyThreeCandidates();
    hold(2, Duty::Chairman, kCharles);
    event(3, kAssembly);
    const auto planned = planWeeks(*doc, Duty::Chairman, x(1), 4);
    ASSERT_EQ(planned.size(), 2u);
    EXPECT_EQ(planned[0].week, x(1));
    EXPECT_EQ(planned[1].week, x(4));
    EXPECT_EQ(holders(Duty::Chairman, 6), (std::vector<int>{0, kAlexis, kCharles, 0, kBaptiste, 0}));
}

TEST_F(DutyRules, SwapNeedsTwoHeldWeeks)
{
    hold(1, Duty::Chairman, kAlexis);
    hold(4, Duty::Chairman, kBaptiste);
    EXPECT_EQ(toggleSwap(*doc, Duty::Chairman, std::nullopt, x(2)), std::nullopt); // no holder
    const auto source = toggleSwap(*doc, Duty::Chairman, std::nullopt, x(1));
    ASSERT_EQ(source, x(1));
    EXPECT_EQ(toggleSwap(*doc, Duty::Chairman, source, x(4)), std::nullopt); // pressed again: cancels
    EXPECT_EQ(completeSwap(*doc, Duty::Chairman, *source, x(3)), source);    // waits
    EXPECT_EQ(completeSwap(*doc, Duty::Chairman, *source, x(4)), std::nullopt);
    EXPECT_EQ(holders(Duty::Chairman, 5), (std::vector<int>{0, kBaptiste, 0, 0, kAlexis}));
    EXPECT_EQ(week(4).flags & kInUse, kInUse); // stored
}

} // namespace
