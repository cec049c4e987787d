#pragma once
// Rules of the meeting history editor (CHistoryEditDlg) that need no widget: the week list, a
// working copy of the weeks shown so far, the six outgoing places shown as one list without gaps,
// adding, replacing and removing a place, clearing a week, and the texts of the dialog's controls.
// Nothing reaches the document while the dialog is open: on OK the dialog hands changedWeeks() to
// CObDoc::commitWeeks. Qt-free; never shows a message.
//
// A line of the outgoing list stands for the place of the line-th outgoing speaker, so a week read
// with gaps between its places shows them squeezed out without being rewritten just by being seen.
#include "rules/WeekEdits.h"
#include "rules/WeekPageRules.h"
#include "store/MasterRecords.h"
#include "store/ScheduleRecords.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class CObDoc;

// The week list holds at most this many entries and ends this many entries after the selected one.
constexpr int kHistoryWeekEntries = 590;
constexpr int kHistoryWeeksAfterSelected = 31;

// Consecutive week indexes from `firstWeekIndex`, one entry each.
struct HistoryWeekList
{
    int firstWeekIndex = 0;
    int count = 0;
    int selected = 0; // the entry shown at opening
    bool operator==(const HistoryWeekList&) const = default;
};
// The weeks of the window from its first row on. The selected entry is the week before the current
// week: two rows before the first row whose week number exceeds the current one, the first row
// when there is no such row or it is too near the start. The list ends 31 entries after the
// selected one; when that would pass 590 entries it starts later, so the selected week stays listed.
HistoryWeekList historyWeekList(const CObDoc& doc);
// The long date (with year) of every entry.
std::vector<std::string> historyWeekTexts(CObDoc& doc, const HistoryWeekList& list);

enum class OutgoingAdd
{
    Added,
    Full,         // six places are used: nothing changes
    AlreadyListed // he goes out that week already: nothing changes
};

class HistoryEditor
{
  public:
    explicit HistoryEditor(const CObDoc& doc);

    const HistoryWeekList& list() const { return m_list; }
    int entry() const { return m_entry; }
    int weekIndex() const { return m_list.firstWeekIndex + m_entry; }
    // The working copy of the shown week.
    const HistoryRecord& week() const;

    // Week list, "Anvan", "Apre": shows another entry (its copy as last left, if it was shown
    // before) with the first outgoing line selected; false for an entry outside the list, and
    // "Anvan" / "Apre" stop at the ends.
    bool showEntry(int entry);
    bool step(int delta);

    void setVisiting(int brother, int cong);
    void setTalk(int talk);
    void setChairman(int brother);
    void setReader(int brother);
    void setHost(int volunteer);

    // The outgoing list: one line per used place, in place order.
    int outgoingCount() const;
    int line() const { return m_line; }
    // Selects a line, kept within the list.
    void selectLine(int line);
    // The place (0..5) of the selected line; nullopt when the list is empty.
    std::optional<int> selectedPlace() const;

    // "Ajoute": into the first empty place; the new line is selected.
    OutgoingAdd addOutgoing(int brother);
    // "Ranplase": another brother takes the selected place, whose talk and destination are
    // cleared; false (nothing changes) for the same brother, for one who holds another place of
    // the week and for an empty list.
    bool replaceOutgoing(int brother);
    // "Efase" of the list: the later places move up, the last one is cleared.
    void removeOutgoing();
    void setOutgoingTalk(int talk);
    void setDestination(int cong);
    // "Efase" of the week: every assignment and mark goes; the week number stays, and so do the
    // event bits of the flags, which belong to the week's special event.
    void clearWeek();
    // The week has a speaker, a talk, a chairman, a reader, a host or an outgoing speaker.
    bool clearable() const;

    // Every week whose copy differs from the document's record, in week order.
    std::vector<std::pair<int, HistoryRecord>> changedWeeks() const;

  private:
    HistoryRecord& copy();

    const CObDoc& m_doc;
    HistoryWeekList m_list;
    int m_entry = 0;
    int m_line = 0;
    WeekEdits m_edits; // a copy of each week shown
};

// After the talk list on an outgoing speaker's record closed: writes his set of prepared talks,
// when the list changed it, through the document's brother update (his stored record and contact
// data stay as they are). True when nothing had to be written or the write succeeded.
bool writeBackSpeakerTalks(CObDoc& doc, const BrotherRecord& edited);

struct HistoryEditTexts
{
    std::string caption;               // the local congregation " - " the week's date
    std::string visiting;              // 1042
    std::string talk;                  // 1040
    std::string chairman;              // 1039
    Shown reader;                      // 1041, with reader scheduling on
    Shown host;                        // 1038, with hospitality scheduling on
    bool clear = false;                // 1092
    std::vector<std::string> outgoing; // 1028
    int line = 0;
    bool placeControls = false; // "Ranplase", "Efase", 1043, 1044: the list is not empty
    bool spin = false;          // 1052: two lines or more
    std::string outgoingTalk;   // 1043
    std::string destination;    // 1044
};
HistoryEditTexts historyEditTexts(CObDoc& doc, const HistoryEditor& editor);
