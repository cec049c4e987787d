// Lines and controls of the chairman, reader and hospitality pages.
#include "support/DutySupport.h"

#include "rules/DutyPageRules.h"
#include "store/StringTable.h"

using namespace week_flags;

namespace {

class DutyPage : public DutyFixture
{
  protected:
    // Builds the whole page anew on each call, so a test sees the document as it is at that
    // moment.
    std::string line(Duty duty, int row) { return dutyPageLines(*doc, duty, first()).lines[row]; }
    std::string label(int row) { return date(row, kShortMonth | kWithYear) + "\t  "; }
    std::string button(int row) { return date(row, kShortMonth); }
};

TEST_F(DutyPage, LinesShowTheEventOrTheMarkedHolder)
{
    // The leading tilde marks an inactive volunteer. It isn't part of the name shown, so row 5
    // reads just "Anne".
    const int anne = addHost("~Anne");
    event(1, kOverseerVisit | kKeepReader); // no reader ever, no chairman without permission
    // The permission opens the visit week for the chairman only. The reader stored below stays in
    // the record, but his page shows the event in his place.
    event(2, kOverseerVisit | kKeepChairman);
    hold(2, Duty::Chairman, kAlexis);
    hold(2, Duty::Reader, kBaptiste); // left from before the visit
    hold(3, Duty::Chairman, kCharles);
    hold(3, Duty::Reader, kCharles); // two duties: "# " on both pages
    // Unavailable weeks are numbered one higher than the week indexes x() returns, hence the + 1.
    doc->AddUnavailable(kBaptiste, x(4) + 1);
    hold(4, Duty::Chairman, kBaptiste);
    fill(4, [](HistoryRecord& r) { r.outSpeaker[0] = kBaptiste; }); // starred wins over "# "
    hold(5, Duty::Host, anne);
    // Permission to keep the host doesn't help in an assembly week, so row 6 shows the event.
    event(6, kAssembly | kKeepHost);

    EXPECT_EQ(line(Duty::Chairman, 1), label(1) + "Vizit Siveyan");
    EXPECT_EQ(line(Duty::Reader, 1), label(1) + "Vizit Siveyan");
    EXPECT_EQ(line(Duty::Chairman, 2), label(2) + "Paul Alexis");
    EXPECT_EQ(line(Duty::Reader, 2), label(2) + "Vizit Siveyan");
    EXPECT_EQ(line(Duty::Chairman, 3), label(3) + "# Marc Charles");
    EXPECT_EQ(line(Duty::Reader, 3), label(3) + "# Marc Charles");
    EXPECT_EQ(line(Duty::Chairman, 4), label(4) + "* Rene Baptiste");
    EXPECT_EQ(line(Duty::Host, 5), label(5) + "Anne");
    EXPECT_EQ(line(Duty::Host, 6), label(6) + "Asanble");

    const PageLines chair = dutyPageLines(*doc, Duty::Chairman, first());
    // Row 4 supplies the star and row 3 the conflict mark.
    EXPECT_TRUE(chair.starSeen && chair.conflictSeen);
    EXPECT_EQ(chair.lines.size(), 26u);
    const PageLines hosts = dutyPageLines(*doc, Duty::Host, first());
    EXPECT_FALSE(hosts.starSeen || hosts.conflictSeen);

    // The page opens on its first open week.
    hold(0, Duty::Chairman, kAlexis);
    // Rows 0, 2, 3 and 4 have a chairman and row 1 is a visit without permission, so row 5 is the
    // first open week. The other two pages have row 0 open.
    EXPECT_EQ(dutyInitialRow(*doc, Duty::Chairman, first()), 5);
    EXPECT_EQ(dutyInitialRow(*doc, Duty::Reader, first()), 0);
    EXPECT_EQ(dutyInitialRow(*doc, Duty::Host, first()), 0);
}

TEST_F(DutyPage, RunButtonNamesTheRunItWouldFillOrClear)
{
    // For the chairman this leaves rows 1 and 2 open, 3 to 6 held, 7 and 8 open, 9 closed and the
    // rows from 10 on open.
    hold(0, Duty::Chairman, kAlexis);
    for (int r = 3; r <= 6; ++r)
        hold(r, Duty::Chairman, kBaptiste);
    event(9, kAssembly);
    hold(0, Duty::Host, addHost("Anne"));

    struct Case
    {
        Duty duty;
        int row;
        std::string text;
    };
    // A held row offers to clear from itself to the end of the held run: row 3 gives 3 - 6, row 6
    // a single date. An open row offers to fill from the run's start down to itself: row 8 gives 7
    // - 8 and row 11 gives 10 - 11. The reader's row 0 is open, yet his run starts at row 1, since
    // with no closed week before it the first listed week is left out.
    const Case cases[] = {
        {Duty::Chairman, 3, "Efase " + button(3) + " - " + button(6)},
        {Duty::Chairman, 6, "Efase " + button(6)},
        {Duty::Chairman, 1, "Chwazi Otomatikman " + button(1)},
        {Duty::Chairman, 2, "Chwazi Otomatikman " + button(1) + " - " + button(2)},
        {Duty::Chairman, 8, "Chwazi Otomatikman " + button(7) + " - " + button(8)},
        {Duty::Chairman, 11, "Chwazi Otomatikman " + button(10) + " - " + button(11)},
        {Duty::Reader, 2, "Chwazi Otomatikman " + button(1) + " - " + button(2)},
        {Duty::Host, 2, "Chwazi Otomatikman " + button(1) + " - " + button(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DutyControls controls = dutyControls(*doc, c.duty, x(c.row), std::nullopt, false, false);
        EXPECT_EQ(controls.run, (Shown{true, c.text}));
        EXPECT_TRUE(controls.manual);
    }
    // An assembly week offers neither choice.
    const DutyControls assembly = dutyControls(*doc, Duty::Chairman, x(9), std::nullopt, false, false);
    EXPECT_FALSE(assembly.run.visible || assembly.manual);
}

TEST_F(DutyPage, SwapLegendAndConflictControls)
{
    hold(1, Duty::Chairman, kAlexis);
    hold(2, Duty::Chairman, kBaptiste);
    doc->AddUnavailable(kBaptiste, x(2) + 1);
    // Being sent out in the week he is chairman gives Baptiste the conflict, while the line above
    // makes him unavailable; each has its own control.
    fill(2, [](HistoryRecord& r) { r.outSpeaker[1] = kBaptiste; });

    DutyControls c = dutyControls(*doc, Duty::Chairman, x(1), std::nullopt, true, true);
    // Alexis is available and has one duty, so the legend and conflict texts stay general. For row
    // 2 below they name the brother and the week.
    EXPECT_EQ(c.swap, (Shown{true, "Chanje Paul Alexis"}));
    EXPECT_EQ(c.swapPrompt, "");
    EXPECT_EQ(c.legend, (Shown{true, "* = Prezidan ki Pwograme pa Disponib !"}));
    EXPECT_EQ(c.conflict, (Shown{true, "# Konfli Or\xE8"}));

    c = dutyControls(*doc, Duty::Chairman, x(2), std::nullopt, true, true);
    EXPECT_EQ(c.legend, (Shown{true, "Rene Baptiste - pa Disponib - " + date(2, kWithYear)}));
    EXPECT_EQ(c.conflict, (Shown{true, "# Konfli Or\xE8  " + date(2, kShortMonth) +
                                           "\nRene Baptiste\nOrat\xE8 kap Soti - Prezidan"}));

    // During a swap only the cancel button and the prompt remain.
    c = dutyControls(*doc, Duty::Chairman, x(3), x(1), false, false);
    EXPECT_EQ(c.swap, (Shown{true, "Anile Echanj la"}));
    // The prompt names the holder of row 1, where the swap began, and not the selected row 3,
    // which nobody holds.
    EXPECT_EQ(c.swapPrompt, "Chanje ak yon l\xF2t Prezidan\nPaul Alexis\noubyen");
    EXPECT_FALSE(c.run.visible || c.manual || c.legend.visible || c.conflict.visible);

    // The reader page has its own words; the hospitality page has no swap, marks or conflicts.
    hold(4, Duty::Reader, kCharles);
    hold(4, Duty::Chairman, kCharles);
    c = dutyControls(*doc, Duty::Reader, x(4), std::nullopt, true, true);
    EXPECT_EQ(c.legend.text, "* = Lekt\xE8 ki Pwograme pa Disponib !");
    // Only the text after the last line break is compared, the part that names the two clashing
    // duties.
    EXPECT_EQ(c.conflict.text.substr(c.conflict.text.rfind('\n') + 1), "Prezidan - Lekt\xE8");
    hold(4, Duty::Host, addHost("Anne"));
    // A swap source is passed here as well, but the hospitality page ignores it: the run and
    // manual choices stay, unlike on the chairman's page during a swap.
    c = dutyControls(*doc, Duty::Host, x(4), x(1), true, true);
    EXPECT_FALSE(c.swap.visible || c.legend.visible || c.conflict.visible);
    EXPECT_TRUE(c.run.visible && c.manual);

    addHost("Berthe");
    // The result is an index into the volunteer list and not an id, so Anne is 0 and Berthe 1.
    // Index 0 is also the fallback, so it doesn't prove that the first volunteer holds the week.
    EXPECT_EQ(hostChoiceRow(*doc, x(4)), 0); // Anne
    hold(5, Duty::Host, doc->volunteers()[1].id);
    EXPECT_EQ(hostChoiceRow(*doc, x(5)), 1); // Berthe
    EXPECT_EQ(hostChoiceRow(*doc, x(6)), 0); // nobody: the first entry
    hold(7, Duty::Host, 30999);              // no longer in the list
    EXPECT_EQ(hostChoiceRow(*doc, x(7)), 0);

    const RoleListSetup setup = manualChoiceSetup(*doc, Duty::Reader, x(4));
    EXPECT_EQ(setup.roleCode, 4);
    // The manual list opens on the brother who already holds the week, here the reader of row 4.
    EXPECT_EQ(setup.preselected, kCharles);
    EXPECT_EQ(setup.markWeek, x(4));
}

} // namespace
