#pragma once
// Rules of the local congregation dialog (COurCongDlg) and of the role lists (CRoleListDlg) that
// need no widget: role counts and which buttons work, the members and editing views of a role with
// their marks, the choose-only list, and what OK stores. The lists edit a copy of the role flags;
// only OK hands them to the document. Qt-free; never shows a message.
#include "rules/WeekPageRules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CObDoc;

// Bit numbers of the role flags (a role list's mode).
namespace role {
constexpr int kOutgoing = 1;
constexpr int kChairman = 2;
constexpr int kReader = 4;
} // namespace role
constexpr std::uint16_t roleFlagOf(int roleCode)
{
    return static_cast<std::uint16_t>(1u << roleCode);
}

// What a role list is opened with.
struct RoleListSetup
{
    int roleCode = 0;            // bit number of the role flags
    int preselected = 0;         // brother id, 0 none; the OK button then reads "Chwazi"
    std::optional<int> markWeek; // week index whose unavailable brothers get "* "
    bool chooseOnly = false;     // the assignments report: brothers with assignments only
};

// A row of a role list: its text and the local brother it stands for (position in localBrothers()).
struct RoleListEntry
{
    std::string text;
    int local = 0;
    bool operator==(const RoleListEntry&) const = default;
};

struct RoleListView
{
    std::vector<RoleListEntry> entries;
    std::vector<bool> selected; // editing view: who has the role
    Shown note;                 // 1129: "* pa Disponib - date" when a member was starred
    int current = -1;           // the entry of the preselected brother, -1 none
};

// The role flags of the local brothers, in their order: the copy a list edits.
std::vector<std::uint16_t> localRoles(const CObDoc& doc);
// Sets or clears the role of local brother `local` in the copy.
void setLocalRole(std::vector<std::uint16_t>& roles, int local, int roleCode, bool on);

// Caption of the list: the role's name (1031, 1032, 1033; 3 and above read as the reader), "Chwazi"
// when choosing only.
std::string roleListCaption(const RoleListSetup& setup);
// Text of button 1: "Chwazi" when a brother is preselected, else "&OK"; hidden while editing then.
Shown roleListOkButton(const RoleListSetup& setup, bool editing);
// Button 1021: "Chanje Lis" in the members view, "Gade Lis la" in the editing view; hidden when
// choosing only.
Shown roleListToggleButton(const RoleListSetup& setup, bool editing);

// List 188: the local brothers who have the role in `roles`, "* " and " (Kanpe)" for a suspended
// one, a further "* " for one not available in the marked week. Brothers without a name are left out.
RoleListView roleMembers(const CObDoc& doc, const std::vector<std::uint16_t>& roles,
                         const RoleListSetup& setup);
// List 187: every local brother, suspended ones with " (Kanpe)", selected when he has the role.
RoleListView roleEditing(const CObDoc& doc, const std::vector<std::uint16_t>& roles, int roleCode);
// List 188 when choosing only: the local brothers with a duty in the 55 weeks after the current week.
RoleListView roleChooseOnly(const CObDoc& doc, const RoleListSetup& setup);

// OK: in membership mode the roles go to the document (false when writing failed); the chosen
// brother is the one of local entry `selectedLocal`, none without a selection.
struct RoleListResult
{
    bool stored = true;
    std::optional<int> brother; // brother id
};
RoleListResult roleListOk(CObDoc& doc, const std::vector<std::uint16_t>& roles, const RoleListSetup& setup,
                          std::optional<int> selectedLocal);

// The local congregation's table index; none also for an id the table no longer holds.
std::optional<int> localCongregationIndex(const CObDoc& doc);

// COurCongDlg after opening and after every button.
struct OurCongControls
{
    std::string title;        // the local congregation's name, empty without one
    std::string chooseButton; // 5: "Chanje Kongregasyon" / "Chwazi Kongregasyon"
    bool enabled = false;     // 6, 7, 1035, 1036, 1037, 1038: only with a local congregation
    Shown outgoing;           // 1037 "Oratè kap Soti  ( n )"
    Shown chairman;           // 1035 "Prezidan  ( n )"
    Shown reader;             // 1036 "Lektè  ( n )", hidden when reader scheduling is off
    Shown hospitality;        // 1038 "Ospitalite  ( n )", hidden when hospitality scheduling is off
};
OurCongControls ourCongControls(const CObDoc& doc);
