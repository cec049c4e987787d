// The congregation chooser's rules: its lines in the three modes, the circuit filter and when its
// box shows, the line selected at opening and how far the list scrolls, and what OK returns.
#include "rules/CongChooserRules.h"
#include "store/StringTable.h"
#include "support/DocEdits.h"
#include "support/DocFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Gonayiv (Nò), Jakmèl (Sid, local), Jeremi, Leyogàn, Okap (Nò), Pòtoprens (Sid), in table order.
class CongChooserRules : public DocFixture
{
  protected:
    // Ids handed out by the document in SetUp. A congregation whose circuit is 0 belongs to none,
    // as Leyogàn and Jeremi do.
    int north = 0, south = 0;
    int gonayiv = 0, jakmel = 0, jeremi = 0, leyogan = 0, okap = 0, potoprens = 0;

    void SetUp() override
    {
        open();
        north = doc->AddCircuit(namedRecord<CircuitRecord>("N\xF2", 0));
        south = doc->AddCircuit(namedRecord<CircuitRecord>("Sid", 0));
        // The congregations go in out of name order, so the alphabetical lines the tests expect
        // cannot simply be the order of entry.
        okap = add("Okap", north);
        gonayiv = add("Gonayiv", north);
        jakmel = add("Jakm\xE8l", south);
        potoprens = add("P\xF2toprens", south);
        leyogan = add("Leyog\xE0n", 0);
        jeremi = add("Jeremi", 0);
        doc->WriteLocalCongregation(jakmel);
    }
    int add(const std::string& name, int circuit)
    {
        CongRecord r = congRecord(name);
        r.circuit = static_cast<std::uint16_t>(circuit);
        return *doc->AddCong(r);
    }
    static std::vector<std::string> texts(const CongChooser& c)
    {
        std::vector<std::string> out;
        for (const CongChooserLine& line : c.lines())
            out.push_back(line.text);
        return out;
    }
    // Makes a congregation the destination of one outgoing speaker, offset weeks from the current
    // one. currentWeek() counts from 1 and the edited index from 0, hence the - 1: offset 0 is the
    // current week and -1 the one before it.
    void setOutCong(int offset, int slot, int cong)
    {
        editWeek(*doc, doc->currentWeek() - 1 + offset,
                 [&](HistoryRecord& r) { r.outCong[slot] = static_cast<std::uint16_t>(cong); });
    }
};

TEST_F(CongChooserRules, AnyModeOffersAllThenEveryCongregation)
{
    CongChooser c(*doc, CongChooserMode::Any);
    EXPECT_EQ(texts(c), (std::vector<std::string>{LoadString(str::kAllCongs), "Gonayiv", "Jakm\xE8l",
                                                  "Jeremi", "Leyog\xE0n", "Okap", "P\xF2toprens"}));
    EXPECT_EQ(c.selectedLine(), 0);
    EXPECT_EQ(c.result(0), 0) << "all congregations";
    EXPECT_EQ(c.result(5), okap);
    EXPECT_EQ(c.result(-1), std::nullopt);
    EXPECT_EQ(c.result(7), std::nullopt);
}

TEST_F(CongChooserRules, ExportModeSelectsTheLocalCongregationAndFollowsTheCircuit)
{
    CongChooser c(*doc, CongChooserMode::Export);
    ASSERT_TRUE(c.showsCircuits());
    EXPECT_EQ(texts(c).size(), 6u);
    EXPECT_EQ(c.selectedLine(), 1);
    EXPECT_EQ(c.result(c.selectedLine()), jakmel);
    EXPECT_EQ(c.circuitFilter(), 0);

    ASSERT_EQ(c.circuits().size(), 3u);
    EXPECT_EQ(c.circuits()[0].text, LoadString(str::kAllCircuits));
    // The order of the two circuits is left open. They hold entries 1 and 2 after the one for all
    // circuits, so 3 - northEntry is the southern one either way.
    const int northEntry = c.circuits()[1].data == north ? 1 : 2;
    c.chooseCircuit(northEntry);
    EXPECT_EQ(texts(c), (std::vector<std::string>{"Gonayiv", "Okap"}));
    EXPECT_EQ(c.selectedLine(), 0) << "without the local congregation the first line";
    EXPECT_EQ(c.circuitFilter(), north);
    c.chooseCircuit(3 - northEntry);
    EXPECT_EQ(texts(c), (std::vector<std::string>{"Jakm\xE8l", "P\xF2toprens"}));
    EXPECT_EQ(c.selectedLine(), 0);
    c.chooseCircuit(0);
    EXPECT_EQ(c.circuitFilter(), 0);
    EXPECT_EQ(c.selectedLine(), 1);
}

// The visiting congregation or a destination of an outgoing speaker, in the 156 weeks from the
// current one; never the local congregation.
TEST_F(CongChooserRules, ScheduledModeOffersTheCongregationsOfTheComingWeeks)
{
    editWeek(*doc, doc->currentWeek() - 1 + 0,
             [&](HistoryRecord& r) { r.cong = static_cast<std::uint16_t>(okap); });
    // The current week and offset 155 are the two ends of the 156 weeks, and both count.
    setOutCong(155, 5, potoprens);
    editWeek(*doc, doc->currentWeek() - 1 + 40,
             [&](HistoryRecord& r) { r.cong = static_cast<std::uint16_t>(jakmel); });
    // Week 40 lies well inside the window and names Jakmèl in both roles, so it can be missing
    // from the list only because it is the local congregation.
    setOutCong(40, 0, jakmel);
    editWeek(*doc, doc->currentWeek() - 1 + 156,
             [&](HistoryRecord& r) { r.cong = static_cast<std::uint16_t>(gonayiv); }); // one week too late
    setOutCong(-1, 2, jeremi);                                                         // already past
    CongChooser c(*doc, CongChooserMode::Scheduled);
    EXPECT_EQ(texts(c), (std::vector<std::string>{"Okap", "P\xF2toprens"}));
    EXPECT_FALSE(c.showsCircuits());
    c.chooseCircuit(1); // a hidden box filters nothing
    EXPECT_EQ(texts(c).size(), 2u);
    EXPECT_EQ(c.circuitFilter(), 0);
    EXPECT_EQ(c.result(1), potoprens);
}

TEST_F(CongChooserRules, TheCircuitBoxNeedsTwoCircuits)
{
    EXPECT_TRUE(CongChooser(*doc, CongChooserMode::Any).showsCircuits());
    // One circuit is left, and the entry for all circuits does not make up for the missing second
    // one.
    ASSERT_TRUE(doc->DeleteCircuit(0));
    CongChooser c(*doc, CongChooserMode::Any);
    EXPECT_FALSE(c.showsCircuits());
    c.chooseCircuit(1);
    EXPECT_EQ(c.circuitFilter(), 0);
    // The choice in the hidden box changed nothing: the line for all congregations and the six
    // others remain.
    EXPECT_EQ(texts(c).size(), 7u);
}

TEST_F(CongChooserRules, TheListScrollsTenLinesAboveADeepSelection)
{
    for (int i = 101; i <= 120; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "Z%d", i);
        add(name, 0);
    }
    struct Case
    {
        const char* local;
        int line, top;
    };
    const Case cases[] = {
        {"Gonayiv", 0, 0}, {"Z100", -1, 0}, {"Z104", 9, 0}, {"Z106", 11, 1}, {"Z120", 25, 15}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.local);
        const auto id = doc->CongIdByName(k.local);
        // The setting outlasts each case, so it is written anew before the chooser is built; an
        // unknown name writes 0, which stands for no local congregation.
        doc->WriteLocalCongregation(id.value_or(0));
        CongChooser c(*doc, CongChooserMode::Export);
        EXPECT_EQ(c.selectedLine(), k.line < 0 ? 0 : k.line); // no local congregation: the first line
        EXPECT_EQ(c.topLine(), k.top);
    }
}

} // namespace
