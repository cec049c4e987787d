/*
 * Turns the choices made in the event editor into an event record, and records back into text. A
 * list entry is mapped to a week index, the chosen kind resets the permission bits, the boxes are
 * read back into bits for that kind, and week and kind can be checked before the record is built.
 * Kind and permissions share one flags word, so they are changed by masks that leave its other
 * bits alone. Weeks are stored as indexes, while the calendar is given week numbers, which are one
 * higher.
 */
#include "rules/EventRules.h"

#include "store/CObDoc.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "store/TextField.h"

using namespace week_flags;

namespace {
constexpr unsigned kEntryOptions = kWithYear | kShortMonth;

// A line of the question; a name no longer in the tables leaves "%1" as it stands.
std::string nameLine(int stringId, const std::string& name)
{
    return (name.empty() ? LoadString(stringId) : FormatString(stringId, name)) + "\n";
}

} // namespace

std::vector<std::string> eventWeekEntries(Calendar& calendar, int currentWeek)
{
    std::vector<std::string> entries{LoadString(str::kChooseWeek)};
    // Entry i shows week number currentWeek + i, whose index is one lower. With currentWeek 200,
    // entry 1 shows number 201, and eventWeekIndex returns 200 for it.
    for (int i = 1; i <= kEventWeeks; ++i)
        entries.push_back(calendar.FormatWeek(currentWeek + i, kEntryOptions, 0));
    return entries;
}

int eventWeekIndex(int currentWeek, int entry)
{
    return entry >= 1 && entry <= kEventWeeks ? currentWeek + entry - 1 : -1;
}

int eventWeekEntry(int currentWeek, int weekIndex)
{
    // Inverse of eventWeekIndex, except that the current week lands on the prompt entry. With
    // currentWeek 200, index 199 gives 0, index 303 gives 104, and 304 gives -1.
    const int entry = weekIndex - currentWeek + 1;
    return entry >= 0 && entry <= kEventWeeks ? entry : -1;
}

std::uint16_t eventKind(std::uint16_t flags)
{
    // The order of the tests decides when several kind bits are set: assembly wins over an
    // overseer visit, and that over another event.
    if (flags & kAssembly)
        return kAssembly;
    if (flags & kOverseerVisit)
        return kOverseerVisit;
    if (flags & kOtherEvent)
        return kOtherEvent;
    return 0;
}

std::uint16_t chooseEventKind(std::uint16_t flags, std::uint16_t kind)
{
    const std::uint16_t permissions = kKeepChairman | kKeepHost | kKeepReader;
    // The complement is computed as int, so it is cast back to 16 bits. Old permissions go
    // together with the old kind; otherwise a change from a visit to an assembly would still keep
    // the chairman and host.
    std::uint16_t f = flags & static_cast<std::uint16_t>(~(kEventKinds | permissions));
    f |= kind;
    if (kind == kOverseerVisit)
        f |= kKeepChairman | kKeepHost;
    return f;
}

int eventKindLabel(std::uint16_t kind)
{
    switch (kind) {
    case kAssembly:
        return str::kAssembly;
    case kOverseerVisit:
        return str::kOverseerVisit;
    default:
        return str::kSpecialEvent;
    }
}

std::optional<PermissionBoxes> permissionBoxesShown(std::uint16_t kind)
{
    switch (kind) {
    case kAssembly:
        return PermissionBoxes{false, false, false};
    case kOverseerVisit:
        return PermissionBoxes{true, true, false};
    case kOtherEvent:
        return PermissionBoxes{true, true, true};
    default:
        return std::nullopt;
    }
}

bool permissionGroupShown(std::uint16_t kind)
{
    return kind != kAssembly;
}

std::uint16_t permissionsFromBoxes(std::uint16_t kind, const PermissionBoxes& checked)
{
    const auto shown = permissionBoxesShown(kind).value_or(PermissionBoxes{false, false, false});
    // Same order as the boxes: chairman, host, reader. The loop pairs the two arrays by position,
    // so they must be reordered together.
    const std::uint16_t bits[3] = {kKeepChairman, kKeepHost, kKeepReader};
    std::uint16_t f = 0;
    for (int i = 0; i < 3; ++i)
        if (shown[i] && checked[i])
            f |= bits[i];
    return f;
}

int eventRefusal(int weekEntry, std::uint16_t flags)
{
    // The week is checked first, so its message is the one returned when both week and kind are
    // missing.
    if (weekEntry < 1 || weekEntry > kEventWeeks)
        return str::kNoWeek;
    if (!eventKind(flags))
        return str::kNoEventKind;
    return 0;
}

SpecialEventRecord makeEvent(SpecialEventRecord base, int weekIndex, std::uint16_t flags,
                             const std::string& name, const std::string& title)
{
    // Fields of `base` that are not set here pass through unchanged.
    base.weekIndex = static_cast<std::uint16_t>(weekIndex);
    base.flags = flags;
    setText(base.name, name.substr(0, kEventNameChars));
    setText(base.title, title.substr(0, kEventTitleChars));
    return base;
}

bool eventFits(const CObDoc& doc, int weekIndex)
{
    return doc.FindEvent(weekIndex) != 0 || doc.events().events().size() < doc.events().capacity();
}

std::string eventConflictQuestion(CObDoc& doc, const SpecialEventRecord& event, std::uint16_t conflicts)
{
    // The names come from the week's record as it stands, so the question has to be built before
    // the conflicting holders are cleared.
    const HistoryRecord& r = doc.WeekRecord(event.weekIndex);
    const std::string week = doc.calendar().FormatWeek(event.weekIndex + 1, kWithYear, 0);
    std::string text = FormatString(str::kScheduleChangeHead, getText(event.name), week);
    if (conflicts & kConflictIncoming)
        text += nameLine(str::kDropIncoming, doc.BrotherNameById(r.incoming, false));
    if (conflicts & kConflictChairman)
        text += nameLine(str::kDropChairman, doc.BrotherNameById(r.chairman, false));
    if (conflicts & kConflictHost)
        text += nameLine(str::kDropHost, doc.VolunteerNameById(r.host));
    if (conflicts & kConflictReader)
        text += nameLine(str::kDropReader, doc.BrotherNameById(r.reader, false));
    return text + "\n" + LoadString(str::kScheduleChangeTail) + "\n\n";
}

std::string eventListLine(Calendar& calendar, const SpecialEventRecord& event)
{
    return calendar.FormatWeek(event.weekIndex + 1, kEntryOptions, 0) + "\t" + getText(event.name);
}
