// The local congregation dialog and the role lists: counts, marks, editing and what OK stores.
#include "support/DocEdits.h"
#include "support/DutySupport.h"

#include "rules/RoleListRules.h"

namespace {

// Works on the five brothers of the local congregation, whose position from 0 to 4 is the local
// number used by the role lists.
class RoleLists : public DutyFixture
{
  protected:
    // Reduces a view to its captions, so that order and marks can be compared in one step.
    std::vector<std::string> texts(const RoleListView& v)
    {
        std::vector<std::string> out;
        for (const RoleListEntry& e : v.entries)
            out.push_back(e.text);
        return out;
    }
    using Texts = std::vector<std::string>;
};

TEST_F(RoleLists, OurCongregationButtonsNeedALocalCongregation)
{
    addHost("Anne");
    OurCongControls c = ourCongControls(*doc);
    EXPECT_TRUE(c.enabled);
    EXPECT_EQ(c.title, "P\xF2toprens");
    EXPECT_EQ(c.chooseButton, "Chanje Kongregasyon");
    EXPECT_EQ(c.outgoing, (Shown{true, "Orat\xE8 kap Soti  ( 0 )"}));
    EXPECT_EQ(c.chairman, (Shown{true, "Prezidan  ( 5 )"}));
    EXPECT_EQ(c.reader, (Shown{true, "Lekt\xE8  ( 4 )"}));
    EXPECT_EQ(c.hospitality, (Shown{true, "Ospitalite  ( 1 )"}));

    // The reader and hospitality buttons each depend on their own option, while the other two stay
    // whatever the options say.
    editOptions(*doc, [&](GeneralSettings& o) { o.readers = 0; });
    editOptions(*doc, [&](GeneralSettings& o) { o.hospitality = 0; });
    c = ourCongControls(*doc);
    EXPECT_FALSE(c.reader.visible || c.hospitality.visible);
    EXPECT_TRUE(c.chairman.visible && c.outgoing.visible);

    // No local congregation, or one the table no longer holds: only the choice works.
    for (const int local : {0, 9}) {
        // Id 0 means none chosen, and 9 is an id without a congregation behind it. Both must end
        // in the same state, with captions that carry no count.
        SCOPED_TRACE(local);
        openWithLocal(local);
        c = ourCongControls(*doc);
        EXPECT_FALSE(c.enabled);
        EXPECT_EQ(c.title, "");
        EXPECT_EQ(c.chooseButton, "Chwazi Kongregasyon");
        EXPECT_EQ(c.chairman.text, "Prezidan");
        EXPECT_FALSE(localCongregationIndex(*doc));
    }
}

TEST_F(RoleLists, MembersViewMarksSuspendedAndUnavailableBrothers)
{
    doc->AddUnavailable(kAlexis, x(3) + 1);
    // The setup holds the role, the brother now assigned, the week and whether the list is for
    // choosing only.
    RoleListSetup setup{2, kBaptiste, x(3), false};
    RoleListView v = roleMembers(*doc, localRoles(*doc), setup);
    EXPECT_EQ(texts(v), (Texts{"* Jean Aaron (Kanpe)", "* Paul Alexis", "Rene Baptiste", "Marc Charles",
                               "Luc Dorval"}));
    // The position of Baptiste within the view, counted from 0.
    EXPECT_EQ(v.current, 2);
    EXPECT_EQ(v.note, (Shown{true, "* pa Disponib - " + date(3, kWithYear)}));
    EXPECT_EQ(v.entries[4].local, 4);

    // The reader list, in another week: nobody starred, no note.
    setup = RoleListSetup{4, 0, x(4), false};
    v = roleMembers(*doc, localRoles(*doc), setup);
    // Aaron keeps his star in a week in which he is not unavailable, since it comes with his
    // (Kanpe) mark. The note depends on unavailability alone.
    EXPECT_EQ(texts(v), (Texts{"* Jean Aaron (Kanpe)", "Paul Alexis", "Rene Baptiste", "Marc Charles"}));
    EXPECT_FALSE(v.note.visible);
    EXPECT_EQ(v.current, -1);

    EXPECT_EQ(roleListCaption({1, 0, {}, false}), "Orat\xE8 kap Soti");
    EXPECT_EQ(roleListCaption({2, 0, {}, false}), "Prezidan");
    EXPECT_EQ(roleListCaption({3, 0, {}, false}), "Lekt\xE8");
    EXPECT_EQ(roleListCaption({2, 0, {}, true}), "Chwazi");
    // With a brother assigned the button chooses, which makes no sense while the list is being
    // edited, so it is hidden then. Without one it is a plain OK.
    EXPECT_EQ(roleListOkButton({2, kAlexis, {}, false}, false), (Shown{true, "Chwazi"}));
    EXPECT_FALSE(roleListOkButton({2, kAlexis, {}, false}, true).visible);
    EXPECT_EQ(roleListOkButton({2, 0, {}, false}, true), (Shown{true, "&OK"}));
    EXPECT_EQ(roleListToggleButton({2, 0, {}, false}, false), (Shown{true, "Chanje Lis"}));
    EXPECT_EQ(roleListToggleButton({2, 0, {}, false}, true), (Shown{true, "Gade Lis la"}));
    EXPECT_FALSE(roleListToggleButton({2, 0, {}, true}, false).visible);
}

TEST_F(RoleLists, EditingChangesACopyThatOnlyOkStores)
{
    // Holds one set of role bits per local brother. Everything up to roleListOk changes this copy
    // only.
    std::vector<std::uint16_t> roles = localRoles(*doc);
    const RoleListView editing = roleEditing(*doc, roles, role::kOutgoing);
    EXPECT_EQ(texts(editing),
              (Texts{"Jean Aaron (Kanpe)", "Paul Alexis", "Rene Baptiste", "Marc Charles", "Luc Dorval"}));
    // Nobody is an outgoing speaker yet, so none of the five is preselected.
    EXPECT_EQ(editing.selected, std::vector<bool>(5, false));

    // Three brothers selected as outgoing speakers: the members view follows, the document not yet.
    for (const int local : {1, 2, 4})
        setLocalRole(roles, local, role::kOutgoing, true);
    setLocalRole(roles, 3, role::kChairman, false);
    const RoleListSetup setup{role::kOutgoing, 0, {}, false};
    EXPECT_EQ(texts(roleMembers(*doc, roles, setup)), (Texts{"Paul Alexis", "Rene Baptiste", "Luc Dorval"}));
    EXPECT_EQ(ourCongControls(*doc).outgoing.text, "Orat\xE8 kap Soti  ( 0 )");

    // The last argument is a local number, not a row of the list: 2 is Baptiste, whereas row 2 of
    // the three members would be Dorval. The call stores all roles in the copy, so the chairman
    // count drops from 5 to 4 as well.
    const RoleListResult result = roleListOk(*doc, roles, setup, 2);
    EXPECT_TRUE(result.stored);
    EXPECT_EQ(result.brother, kBaptiste);
    EXPECT_EQ(ourCongControls(*doc).outgoing.text, "Orat\xE8 kap Soti  ( 3 )");
    EXPECT_EQ(ourCongControls(*doc).chairman.text, "Prezidan  ( 4 )");
    // Written to the brother records: a fresh load sees them.
    open();
    EXPECT_EQ(localRoles(*doc), roles);
    EXPECT_EQ(roleListOk(*doc, roles, setup, std::nullopt).brother, std::nullopt);
}

TEST_F(RoleLists, ChooseOnlyListsBrothersWithAssignmentsAhead)
{
    // Rows 0 and 56 lie just outside the range that counts and rows 1 and 55 inside it. The four
    // weeks use different kinds of duty, so a brother is found by any of these.
    hold(0, Duty::Chairman, kBaptiste); // the current week itself does not count
    hold(1, Duty::Reader, kAlexis);
    fill(55, [](HistoryRecord& r) { r.outSpeaker[3] = kCharles; });
    fill(56, [](HistoryRecord& r) { r.incoming = kDorval; }); // past the 55 weeks
    const RoleListSetup setup{0, kCharles, {}, true};
    const RoleListView v = roleChooseOnly(*doc, setup);
    EXPECT_EQ(texts(v), (Texts{"Paul Alexis", "Marc Charles"}));
    EXPECT_EQ(v.current, 1);
    const auto before = files.get("speaker.dat");
    // One role set is altered on purpose: if choosing stored the roles, the file comparison at the
    // end would fail.
    std::vector<std::uint16_t> changed = localRoles(*doc);
    changed[0] = 0;
    const RoleListResult result = roleListOk(*doc, changed, setup, v.entries[1].local);
    EXPECT_EQ(result.brother, kCharles);
    EXPECT_EQ(files.get("speaker.dat"), before); // choosing stores no roles
}

} // namespace
