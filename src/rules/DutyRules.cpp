/*
 * Decides who holds the chairman, reader and host duties and writes the choices into the week
 * records. Each duty's differences sit in a DutyTraits row, so the run, planning and swap
 * functions serve all three. An automatic choice gathers the eligible people for a week and passes
 * them to rotate, which reads earlier weeks to find whose turn it is. Weeks must therefore be
 * filled oldest first, each stored before the next is chosen. Holder id 0 means nobody.
 */
#include "rules/DutyRules.h"

#include "rules/ScheduleQueries.h"
#include "rules/ScheduleRules.h"
#include "store/CObDoc.h"
#include "store/StringIds.h"
#include "store/TextField.h"

#include <algorithm>

using namespace week_flags;

namespace {

// The rotation looks back no further than this week index.
constexpr int kOldestTurn = 101;

// clang-format off
constexpr DutyTraits kChairmanTraits{2, kRoleChairman, duty::kChairman, kKeepChairman, false,
                                     str::kAssemblyLegend, str::kChairmanSwapPrompt, str::kDutyBase + duty::kChairman};
// The true value makes a week with an overseer visit go without a reader even when its keep flag
// is set.
constexpr DutyTraits kReaderTraits{4, kRoleReader, duty::kReader, kKeepReader, true,
                                   str::kEventLegend, str::kReaderSwapPrompt, str::kDutyBase + duty::kReader};
// The zero swap prompt removes the swap and mark controls from the host page, and kNone switches
// off its conflict lookup.
constexpr DutyTraits kHostTraits{0, 0, duty::kNone, kKeepHost, false, 0, 0, 0};
// clang-format on

const std::vector<LocalBrotherEntry> kNoLocalBrothers;

// Rotation shared by both choices: the first candidate who never held the duty from `week` back to
// week index 101, else the one whose last turn lies furthest back, ties to the earlier candidate.
int rotate(const CObDoc& doc, Duty duty, int week, const std::vector<int>& candidates)
{
    // For week 210, with A's last turn at 207 and B's at 203, best moves from 210 to 207 to 203
    // and B is chosen; a later candidate without a turn still wins at once. Someone who already
    // holds `week` itself is passed over, and no candidates give 0.
    const WeekWindow& weeks = doc.weeks();
    const int oldest = std::max(kOldestTurn, int(weeks.base()));
    int best = week;
    int choice = 0;
    for (const int c : candidates) {
        int f = week;
        // The bound is tested first, so no record before the start of the window is read.
        while (f >= oldest && holderOf(weeks.WeekRecord(f), duty) != c)
            --f;
        if (f < oldest)
            return c; // never held it in the stored history
        if (f < best) {
            best = f;
            choice = c;
        }
    }
    return choice;
}

} // namespace

const DutyTraits& dutyTraits(Duty duty)
{
    switch (duty) {
    case Duty::Chairman:
        return kChairmanTraits;
    case Duty::Reader:
        return kReaderTraits;
    case Duty::Host:
        break;
    }
    return kHostTraits;
}

// Host is not among the results, since hosts are chosen through ChooseHost and not by role code.
std::optional<Duty> dutyOfRoleCode(int roleCode)
{
    if (roleCode == kChairmanTraits.roleCode)
        return Duty::Chairman;
    if (roleCode == kReaderTraits.roleCode)
        return Duty::Reader;
    return std::nullopt;
}

int holderOf(const HistoryRecord& r, Duty duty)
{
    switch (duty) {
    case Duty::Chairman:
        return r.chairman;
    case Duty::Reader:
        return r.reader;
    case Duty::Host:
        break;
    }
    return r.host;
}

void setHolderOf(HistoryRecord& r, Duty duty, int id)
{
    const auto value = static_cast<std::uint16_t>(id);
    switch (duty) {
    case Duty::Chairman:
        r.chairman = value;
        break;
    case Duty::Reader:
        r.reader = value;
        break;
    case Duty::Host:
        r.host = value;
        break;
    }
}

// Hosts are looked up among the volunteers and the other duties among the brothers, so an id has
// meaning only together with its duty.
std::string holderName(const CObDoc& doc, Duty duty, int id)
{
    if (id == 0)
        return {};
    return duty == Duty::Host ? doc.VolunteerNameById(id) : doc.BrotherNameById(id, false);
}

bool dutyNeeded(std::uint16_t flags, Duty duty)
{
    // The order of the tests counts: an assembly cancels the duty whatever other flags are set,
    // then a visit cancels it for the reader. In remaining visit or event weeks the duty's keep
    // flag decides, and an ordinary week needs it.
    const DutyTraits& t = dutyTraits(duty);
    if (flags & kAssembly)
        return false;
    if ((flags & kOverseerVisit) && t.visitNeverNeeds)
        return false;
    if (flags & (kOverseerVisit | kOtherEvent))
        return (flags & t.permission) != 0;
    return true;
}

// A week that does not need the duty counts as closed just like a held one, so either kind ends an
// open run.
bool isOpenWeek(const CObDoc& doc, Duty duty, int weekIndex)
{
    const HistoryRecord& r = doc.weeks().WeekRecord(weekIndex);
    return holderOf(r, duty) == 0 && dutyNeeded(r.flags, duty);
}

// The empty list lives at namespace scope, so the returned reference stays valid in both cases.
const std::vector<LocalBrotherEntry>& effectiveLocalBrothers(const CObDoc& doc)
{
    // A local congregation id the table no longer holds counts as none.
    return doc.localCongregation() != 0 && doc.FindCong(doc.localCongregation()) ? doc.localBrothers()
                                                                                 : kNoLocalBrothers;
}

int adjustedRunStart(const CObDoc& doc, Duty duty, int week)
{
    // With f = 200 the search goes down to index 198. If 202 is the nearest closed week, the run
    // starts at 203; if all are open, it starts at 200 for chairman and reader and at 199 for the
    // host.
    const int f = doc.firstShownWeek();
    for (int w = week; w >= std::max(f - 2, 0); --w)
        if (!isOpenWeek(doc, duty, w))
            return w + 1;
    // No closed week before the window: the chairman and reader pages leave the first listed week
    // out of the run, the hospitality page takes it in.
    return duty == Duty::Host ? f - 1 : f;
}

int heldRunEnd(const CObDoc& doc, Duty duty, int week)
{
    // The run stops at the last listed week, so clearing does not reach weeks the page does not
    // show. `week` itself is not tested; both callers make sure it has a holder.
    const int last = weekIndexOfRow(doc.firstShownWeek(), kShownWeeks - 1);
    int w = week;
    while (w < last && holderOf(doc.weeks().WeekRecord(w + 1), duty) != 0)
        ++w;
    return std::max(w, week);
}

int ChooseAutomatically(const CObDoc& doc, int week, int roleCode)
{
    const auto duty = dutyOfRoleCode(roleCode);
    if (!duty || !dutyNeeded(doc.weeks().WeekRecord(week).flags, *duty))
        return 0;
    const std::uint16_t flag = dutyTraits(*duty).roleFlag;
    std::vector<int> candidates;
    for (const LocalBrotherEntry& l : effectiveLocalBrothers(doc)) {
        if (l.index >= doc.brothers().size() || (doc.brothers()[l.index].flags & kEntryInactive))
            continue;
        // kNone leaves no role out of the conflict test, so a brother with any duty it finds that
        // week is dropped. List order matters, as rotate takes the first candidate without a turn.
        if ((l.roles & flag) && doc.IsAvailable(l.id, week + 1) &&
            ConflictRole(doc, l.id, week, duty::kNone) == duty::kNone)
            candidates.push_back(l.id);
    }
    return rotate(doc, *duty, week, candidates);
}

int ChooseHost(const CObDoc& doc, int week)
{
    if (!dutyNeeded(doc.weeks().WeekRecord(week).flags, Duty::Host))
        return 0;
    std::vector<int> candidates;
    for (const HospitalityRecord& v : doc.volunteers())
        if (getText(v.name).rfind('~', 0) != 0) // '~' marks an inactive volunteer
            candidates.push_back(v.id);
    return rotate(doc, Duty::Host, week, candidates);
}

int chooseFor(const CObDoc& doc, Duty duty, int week)
{
    return duty == Duty::Host ? ChooseHost(doc, week)
                              : ChooseAutomatically(doc, week, dutyTraits(duty).roleCode);
}

std::vector<int> chooseRun(CObDoc& doc, Duty duty, int week)
{
    std::vector<int> changed;
    // A week outside the stored window or already held changes nothing.
    if (!doc.weeks().inWindow(week) || holderOf(doc.WeekRecord(week), duty) != 0)
        return changed;
    // The minimum covers the first listed week: with f = 200 and `week` 199, an open 198 makes the
    // run start 200, past the selected week, and the loop would do nothing.
    for (int w = std::min(adjustedRunStart(doc, duty, week), week); w <= week; ++w) {
        const int id = chooseFor(doc, duty, w);
        if (id == 0 || holderOf(doc.WeekRecord(w), duty) != 0)
            continue;
        setHolder(doc, duty, w, id);
        changed.push_back(w);
    }
    return changed;
}

void clearRun(CObDoc& doc, Duty duty, int week)
{
    if (holderOf(doc.WeekRecord(week), duty) == 0)
        return;
    // The end is computed once, before any week is cleared; computing it again during the loop
    // would see the gaps just made.
    for (int w = heldRunEnd(doc, duty, week); w >= week; --w)
        setHolder(doc, duty, w, 0);
}

void setHolder(CObDoc& doc, Duty duty, int week, int id)
{
    // Changes a copy of the whole record and stores it back, so the week's other fields keep their
    // values.
    HistoryRecord r = doc.WeekRecord(week);
    setHolderOf(r, duty, id);
    doc.StoreWeek(week, r);
}

std::vector<PlannedWeek> planWeeks(CObDoc& doc, Duty duty, int first, int count)
{
    std::vector<PlannedWeek> planned;
    for (int w = first; w < first + count; ++w) {
        if (!doc.weeks().inWindow(w) || !isOpenWeek(doc, duty, w))
            continue;
        if (const int id = chooseFor(doc, duty, w)) {
            // Stored at once so that the choice for the next week counts this turn. Weeks with no
            // eligible person stay open and are left out of the result.
            setHolder(doc, duty, w, id);
            planned.push_back({w, id});
        }
    }
    return planned;
}

// Changes no week: it returns the new swap source. A pending swap is cancelled whichever week is
// selected, and a week without a holder cannot start one.
std::optional<int> toggleSwap(const CObDoc& doc, Duty duty, std::optional<int> source, int week)
{
    if (source || holderOf(doc.weeks().WeekRecord(week), duty) == 0)
        return std::nullopt;
    return week;
}

std::optional<int> completeSwap(CObDoc& doc, Duty duty, int source, int week)
{
    const int target = holderOf(doc.WeekRecord(week), duty);
    if (target == 0)
        return source; // waits for a week with a holder
    // Both holders are read before either week is written, otherwise the second write would copy
    // the first. Holders 12 and 31 become 31 and 12; choosing the source week itself leaves it as
    // it was.
    const int from = holderOf(doc.WeekRecord(source), duty);
    setHolder(doc, duty, week, from);
    setHolder(doc, duty, source, target);
    return std::nullopt;
}
