#pragma once
// Rules of the special-events page and its editor that need no widget: the week box of 104
// weeks, the kinds with their default permissions and labels, which permission boxes each kind
// shows, the checks of the editor's OK and the conflict question. Qt-free; never shows a message.
#include "store/ScheduleRecords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Calendar;
class CObDoc;

constexpr int kEventWeeks = 104;
constexpr int kEventNameChars = 38;  // kept of the speaker or event text
constexpr int kEventTitleChars = 94; // kept of the talk title

// Entry 0 "Chwazi Semèn", then the 104 weeks after the current week number `currentWeek`.
std::vector<std::string> eventWeekEntries(Calendar& calendar, int currentWeek);
// Entry i (1..104) stands for week index currentWeek + i - 1; -1 for entry 0 or none.
int eventWeekIndex(int currentWeek, int entry);
// The entry that shows a week index: 0 for the current week, -1 when no entry shows it.
int eventWeekEntry(int currentWeek, int weekIndex);

// The kind bit of event flags (0 when none is chosen).
std::uint16_t eventKind(std::uint16_t flags);
// Choosing a kind replaces the kind and the permissions with the kind's defaults: a circuit
// overseer visit keeps chairman and host, an assembly or other event keeps nobody.
std::uint16_t chooseEventKind(std::uint16_t flags, std::uint16_t kind);
// String id of the label a kind puts into the speaker or event text.
int eventKindLabel(std::uint16_t kind);

// Permission boxes shown for a kind: chairman, host, reader.
using PermissionBoxes = std::array<bool, 3>;
// nullopt: no kind chosen yet, the boxes stay as they are.
std::optional<PermissionBoxes> permissionBoxesShown(std::uint16_t kind);
// The group box shows unless the event is an assembly.
bool permissionGroupShown(std::uint16_t kind);
// Permission bits read from the boxes that the kind shows; a hidden box reads as off.
std::uint16_t permissionsFromBoxes(std::uint16_t kind, const PermissionBoxes& checked);

// The message id refusing the editor's OK (no week 1085, no kind 1087), or 0.
int eventRefusal(int weekEntry, std::uint16_t flags);
// `base` with the week, flags and the texts cut to their lengths.
SpecialEventRecord makeEvent(SpecialEventRecord base, int weekIndex, std::uint16_t flags,
                             const std::string& name, const std::string& title);
// Whether the table can take an event for the week (replacing one there always can).
bool eventFits(const CObDoc& doc, int weekIndex);
// The question listing what an event with conflict bits `conflicts` would clear in its week.
std::string eventConflictQuestion(CObDoc& doc, const SpecialEventRecord& event, std::uint16_t conflicts);
// A line of the events list: week, tab, speaker or event text.
std::string eventListLine(Calendar& calendar, const SpecialEventRecord& event);
