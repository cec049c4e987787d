/*
 * Turns the document's local brothers and their role flags into the rows, marks and button texts
 * of the role lists and of the local congregation dialog. A list starts with localRoles, changes
 * that copy through setLocalRole, draws it with roleMembers or roleEditing and ends in roleListOk,
 * which writes it back when it differs. What ties these steps together is the position in
 * effectiveLocalBrothers: the copy is indexed by it and every row carries it, so that order must
 * not change while a list is open.
 */
#include "rules/RoleListRules.h"

#include "rules/DutyRules.h"
#include "rules/ScheduleQueries.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"

namespace {

constexpr unsigned kNoteDate = kWithYear;

std::string trimmedRight(std::string text)
{
    // Text without a non-blank character is erased whole; in "Jan  " the last one is at 2, so the
    // cut starts at 3.
    const auto end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

bool suspended(const CObDoc& doc, const LocalBrotherEntry& l)
{
    // The range test has to come first, because it guards the table access; an index past the
    // table counts as not suspended.
    return l.index < doc.brothers().size() && (doc.brothers()[l.index].flags & kEntryInactive);
}

// The shown name of a local brother, "" for one without a name (he is left out of the lists).
std::string localName(const CObDoc& doc, const LocalBrotherEntry& l)
{
    // Leading blanks stay in the shown name; only the right side is trimmed.
    const std::string name = trimmedRight(doc.BrotherName(l.index, false));
    return name.find_first_not_of(' ') == std::string::npos ? std::string() : name;
}

std::string suspendedSuffix()
{
    return " (" + LoadString(str::kInactiveWord) + ")";
}

std::string countText(int textId, int count)
{
    return LoadString(textId) + "  ( " + std::to_string(count) + " )";
}

} // namespace

std::vector<std::uint16_t> localRoles(const CObDoc& doc)
{
    std::vector<std::uint16_t> roles;
    // Exactly one element per brother, nameless and suspended ones included, so that element i
    // keeps belonging to local brother i.
    for (const LocalBrotherEntry& l : effectiveLocalBrothers(doc))
        roles.push_back(l.roles);
    return roles;
}

void setLocalRole(std::vector<std::uint16_t>& roles, int local, int roleCode, bool on)
{
    // A position outside the copy, such as -1 for no row, changes nothing.
    if (local < 0 || local >= static_cast<int>(roles.size()))
        return;
    const std::uint16_t flag = roleFlagOf(roleCode);
    // Only the one bit changes: role code 2 gives flag 4, so 6 becomes 2 when switched off and 2
    // becomes 6 when switched on.
    roles[local] = static_cast<std::uint16_t>(on ? roles[local] | flag : roles[local] & ~flag);
}

std::string roleListCaption(const RoleListSetup& setup)
{
    if (setup.chooseOnly)
        return LoadString(str::kChoose);
    // Code 0, the default of the setup, also lands here and reads as outgoing speakers.
    if (setup.roleCode <= role::kOutgoing)
        return LoadString(str::kOutgoingSpeakers);
    if (setup.roleCode == role::kChairman)
        return LoadString(str::kChairman);
    return LoadString(str::kReader);
}

Shown roleListOkButton(const RoleListSetup& setup, bool editing)
{
    // The choose-only list keeps a visible "&OK" even with a preselected brother, since it has no
    // editing view to hide the button for.
    if (setup.preselected == 0 || setup.chooseOnly)
        return {true, "&OK"};
    return {!editing, LoadString(str::kChoose)};
}

Shown roleListToggleButton(const RoleListSetup& setup, bool editing)
{
    if (setup.chooseOnly)
        return {};
    return {true, LoadString(editing ? str::kShowList : str::kChangeList)};
}

RoleListView roleMembers(const CObDoc& doc, const std::vector<std::uint16_t>& roles,
                         const RoleListSetup& setup)
{
    RoleListView view;
    const auto& local = effectiveLocalBrothers(doc);
    const std::uint16_t flag = roleFlagOf(setup.roleCode);
    bool starred = false;
    // Both sizes bound the loop, so a copy shorter than the table ends the list early and is not
    // read past its end.
    for (int i = 0; i < static_cast<int>(local.size()) && i < static_cast<int>(roles.size()); ++i) {
        std::string text = localName(doc, local[i]);
        if (!(roles[i] & flag) || text.empty())
            continue;
        // This star is not recorded in `starred`: a suspended brother alone does not bring up the
        // note about unavailability.
        if (suspended(doc, local[i]))
            text = "* " + text + suspendedSuffix();
        // The setup holds a week index while IsAvailable takes a week number, hence + 1. A brother
        // both suspended and unavailable ends up with "* * " before his name.
        if (setup.markWeek && !doc.IsAvailable(local[i].id, *setup.markWeek + 1)) {
            text = "* " + text;
            starred = true;
        }
        // Taken before the push, the size is the row he is about to get: with two rows present he
        // becomes row 2.
        if (local[i].id == setup.preselected)
            view.current = static_cast<int>(view.entries.size());
        // Skipped brothers make row numbers and local positions drift apart, so the row stores i
        // and not its own number.
        view.entries.push_back({text, i});
    }
    if (starred) {
        Calendar calendar = doc.calendar(); // FormatWeek writes into its shared text
        // `starred` is set only when a marked week exists, which makes reading *setup.markWeek
        // valid here.
        view.note = {true, FormatString(str::kUnavailableMark,
                                        calendar.FormatWeek(*setup.markWeek + 1, kNoteDate, 0))};
    }
    return view;
}

RoleListView roleEditing(const CObDoc& doc, const std::vector<std::uint16_t>& roles, int roleCode)
{
    RoleListView view;
    const auto& local = effectiveLocalBrothers(doc);
    for (int i = 0; i < static_cast<int>(local.size()) && i < static_cast<int>(roles.size()); ++i) {
        std::string text = localName(doc, local[i]);
        if (text.empty())
            continue;
        if (suspended(doc, local[i]))
            text += suspendedSuffix();
        view.entries.push_back({text, i});
        // Pushed together with the entry, so selected[k] always speaks of entries[k].
        view.selected.push_back((roles[i] & roleFlagOf(roleCode)) != 0);
    }
    return view;
}

RoleListView roleChooseOnly(const CObDoc& doc, const RoleListSetup& setup)
{
    RoleListView view;
    const auto& local = effectiveLocalBrothers(doc);
    for (int i = 0; i < static_cast<int>(local.size()); ++i) {
        std::string text = localName(doc, local[i]);
        // Roles play no part in this list. The name is tested first, which spares nameless
        // brothers the scan over 55 weeks.
        if (text.empty() || AssignedWeekCount(doc, local[i].id) == 0)
            continue;
        if (suspended(doc, local[i]))
            text = "* " + text + suspendedSuffix();
        if (local[i].id == setup.preselected)
            view.current = static_cast<int>(view.entries.size());
        view.entries.push_back({text, i});
    }
    return view;
}

RoleListResult roleListOk(CObDoc& doc, const std::vector<std::uint16_t>& roles, const RoleListSetup& setup,
                          std::optional<int> selectedLocal)
{
    RoleListResult result;
    // An unchanged copy is not written, and `stored` then keeps its default true; false therefore
    // means a store that was tried and failed.
    if (!setup.chooseOnly && roles != localRoles(doc))
        result.stored = doc.StoreLocalRoles(roles);
    const auto& local = effectiveLocalBrothers(doc);
    // The selection is the `local` value of a row, not its row number. Anything out of range
    // leaves `brother` empty, as no selection does.
    if (selectedLocal && *selectedLocal >= 0 && *selectedLocal < static_cast<int>(local.size()))
        result.brother = local[*selectedLocal].id;
    return result;
}

std::optional<int> localCongregationIndex(const CObDoc& doc)
{
    // Id 0 stands for no local congregation and is answered without a search.
    return doc.localCongregation() == 0 ? std::nullopt : doc.FindCong(doc.localCongregation());
}

OurCongControls ourCongControls(const CObDoc& doc)
{
    OurCongControls c;
    const auto local = localCongregationIndex(doc);
    c.enabled = local.has_value();
    c.chooseButton =
        FormatString(local ? str::kChangeFormat : str::kChooseFormat, LoadString(str::kCongregation));
    if (local)
        c.title = doc.CongName(*local, false);
    // Counts appear only with a local congregation; without one the button shows its bare name,
    // and the count passed in is dropped.
    const auto button = [&](int textId, int count) {
        return Shown{true, local ? countText(textId, count) : LoadString(textId)};
    };
    c.outgoing = button(str::kOutgoingSpeakers, doc.CountLocalWithRole(roleFlagOf(role::kOutgoing)));
    c.chairman = button(str::kChairman, doc.CountLocalWithRole(roleFlagOf(role::kChairman)));
    c.reader = button(str::kReader, doc.CountLocalWithRole(roleFlagOf(role::kReader)));
    c.hospitality = button(str::kHospitality, static_cast<int>(doc.volunteers().size()));
    // `button` returns every button as visible, so these two switches must come after the
    // assignments above or they would be overwritten.
    c.reader.visible = doc.canScheduleReader();
    c.hospitality.visible = doc.canScheduleHospitality();
    return c;
}
