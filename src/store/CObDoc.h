#pragma once
// The one document: owns every table of the program, loads them from the data
// files at start-up and writes every change back at once. Qt-free; questions and
// messages go through Prompt, file access through Files.
#include "platform/Files.h"
#include "store/Calendar.h"
#include "store/DocEntries.h"
#include "store/EventTable.h"
#include "store/IdIndex.h"
#include "store/MasterRecords.h"
#include "store/SaveOperations.h"
#include "store/ScheduleRecords.h"
#include "store/Settings.h"
#include "store/UnavailableTable.h"
#include "store/WeekWindow.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Clock;
class RollbackJournal;
class Profile;
class Prompt;
class SettingsFile;

// What TalkText writes around a talk's title; the parts combine with |.
enum class TalkParts : unsigned
{
    Title = 0,    // the title alone
    Number = 1,   // then " ( number ) "
    TalkWord = 2, // "Diskou - " before it, even for a talk that is not there
};
constexpr TalkParts operator|(TalkParts a, TalkParts b)
{
    return static_cast<TalkParts>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasPart(TalkParts parts, TalkParts part)
{
    return (static_cast<unsigned>(parts) & static_cast<unsigned>(part)) != 0;
}

class CObDoc
{
  public:
    CObDoc(Files& files, const Clock& clock, Prompt& prompt, SettingsFile& settings);
    ~CObDoc();
    CObDoc(const CObDoc&) = delete;
    CObDoc& operator=(const CObDoc&) = delete;

    // Start-up and reload. The program's load creates the missing master files and gives legacy files
    // their names; a reading load takes the folder as it is and never creates or changes a file.
    enum class LoadMode
    {
        CreateMissing,
        ReadOnly
    };
    void setLoadMode(LoadMode mode) { m_loadMode = mode; }
    bool OnNewDocument();
    void ReloadAll(); // every table read again; the views are to be refreshed
    bool FreeTables();
    std::string TodayText();

    // Files
    std::string DataFileName(int stringId) const;
    Files& files() { return m_files; }
    Prompt& prompt() { return m_prompt; }
    SettingsFile& settingsFile() { return m_settings; }
    // Shows the write-failure message for `name`; every failed write comes here. Inside an
    // operation only the first failure is shown, and it makes the operation fail.
    void reportWriteFailure(const std::string& name);
    // An operation over several files, all or nothing: the present bytes of the files the registry
    // names for `op` (store/SaveOperations.h) are journaled before `body` runs; when `body`
    // returns false or a write in it fails, every file is put back and the tables are read
    // again, so files and tables agree. A save of edits the user may try again (KeepEdits) keeps
    // the tables as they are instead. A call inside another operation joins it (the outer one
    // names every file). `alsoJournaled` names files beyond the registry's that this run writes (the
    // map pictures of a restore). True when the operation was complete.
    enum class OnFailure
    {
        Reload,
        KeepEdits,
    };
    bool runOperation(SaveOp op, const std::function<bool()>& body, OnFailure onFailure = OnFailure::Reload,
                      const std::vector<std::string>& alsoJournaled = {});
    bool inOperation() const { return m_operationDepth > 0; }
    // Inside an operation, for many additions at once (an import): the record writes of `body` to
    // the master files go to copies of those files in memory, each written whole once at the end,
    // and the brothers are sorted once. False when `body` returns false or a file could not be
    // written (the operation then puts every file back). A call inside another batch joins it.
    bool runRecordBatch(const std::function<bool()>& body);

    // Master files. Whole operations: each writes everything that must follow it; a refused
    // deciding record (the entry's own) leaves the files and the tables as they were.
    int ReadCong(int tableIndex, CongRecord& out);
    bool WriteCongAt(int slot, const CongRecord& r);
    bool RewriteCong(int tableIndex, const CongRecord& r);
    // Writes congregation `id` at its slot and refreshes its entry; false when it is not in the
    // table or the write failed.
    bool UpdateCong(int id, const CongRecord& r);
    // Adds the congregation and sorts the table: its new id, none when refused.
    std::optional<int> AddCong(CongRecord r);
    int ReadBrother(int tableIndex, BrotherRecord& out);
    bool WriteBrotherAt(int slot, const BrotherRecord& r);
    // Adds the brother (his talks are in `r`) with his contact record and his unavailable weeks
    // and sorts the table: his new id, none when refused.
    std::optional<int> AddBrother(BrotherRecord r, BrotherExtRecord ext,
                                  const std::vector<int>& unavailableWeeks = {});
    // Stores brother `id` and his contact record and sorts the table again after a new name: his
    // id, or the new one when his record was gone and he was added again; none when refused.
    std::optional<int> UpdateBrother(int id, BrotherRecord r, BrotherExtRecord ext);
    bool ReadExt(int recordNumber, int brotherId, BrotherExtRecord& out);
    void ClearExt(int recordNumber, int brotherId);
    bool SaveCircuits();
    bool SaveTalks();
    // Replaces the talk at table index `index` and writes the talks; false when there is no such
    // talk or the write failed (shown; the talk stays changed in memory).
    bool commitTalk(int index, const TalkRecord& talk);
    // Replaces every talk (the same count) and writes them: the talk titles' import.
    bool commitTalks(const std::vector<TalkRecord>& talks);
    bool SaveTopics();
    bool SaveVolunteers();
    void MigrateLegacyFiles(bool withConversion);

    // Schedule files
    const HistoryRecord& WeekRecord(int weekIndex) const { return m_weeks.WeekRecord(weekIndex); }
    void StoreWeek(int weekIndex, const HistoryRecord& r) { m_weeks.StoreWeek(weekIndex, r); }
    // Stores each (week index, record) and writes the weeks with the special events, all or
    // nothing; a failed write is shown once and keeps the stored weeks for another try.
    bool commitWeeks(const std::vector<std::pair<int, HistoryRecord>>& changed);
    // Drops what was stored in the weeks and the special events since they were last written:
    // both are read again from their files.
    void discardWeeks();
    bool LoadHistory();
    bool SaveHistory();
    bool AddUnavailable(int brother, int week);
    void RemoveUnavailable(int brother, int week) { m_unavailable.RemoveUnavailable(brother, week); }
    int UnavailableWeeks(int brother, int max, std::vector<int>& out) const
    {
        return m_unavailable.UnavailableWeeks(brother, max, out);
    }
    bool IsAvailable(int brother, int week) const { return m_unavailable.IsAvailable(brother, week); }
    bool SaveUnavailable();
    bool SaveWishList();
    // Frees brother `brother`'s weeks `freed`, marks him unavailable in `marked` (in order, up to
    // the first the full table refuses) and writes the table: false when refused or not written.
    bool commitAvailability(int brother, const std::vector<int>& freed, const std::vector<int>& marked);
    // Takes the wish list over and writes it; false (shown) when the write failed, the list kept.
    bool commitWishList(const WishRecord& wish);
    int PriorityOf(int talk) const;
    int FindEvent(int weekIndex) const { return m_events.FindEvent(weekIndex); }
    bool StoreEvent(const SpecialEventRecord& e);
    // Clears the assignments of the week that an event with `flagsWithConflicts` takes (in memory,
    // as StoreWeek).
    void ClearEventConflicts(int weekIndex, std::uint16_t flagsWithConflicts)
    {
        ApplyEvent(m_weeks, weekIndex, flagsWithConflicts);
    }
    void DeleteEvent(int position) { m_events.DeleteEvent(position, m_weeks); }
    bool SaveEvents();
    bool LoadEvents();

    // Lookups: indexes are 0-based table indexes; a Find gives none when nothing matches, and a
    // lookup that gives an id gives 0 (no entry's id).
    std::optional<int> FindCong(int id) const; // table index of congregation `id`
    std::string CongName(int index, bool withPrefix) const;
    std::string CongNameById(int id, bool withPrefix) const;
    int CongMeetingDayCode(int index, int weekIndex) const;
    std::string CongMeetingTime(int id, int weekIndex) const;
    std::string CongMeetingTimeByParity(int id, int n) const;
    // Whether congregation `id` meets on another weekday than the local one in that week; `code`
    // gets its day code (the local one when the congregation is not there).
    bool MeetingDayDiffers(int id, int weekIndex, int& code) const;
    int BrothersOfCong(int id) const;
    std::optional<int> FindBrother(int id) const; // table index of brother `id`
    std::string BrotherName(int index, bool surnameFirst) const;
    std::string BrotherNameById(int id, bool surnameFirst) const;
    // The table index of the brother whose "surname, first name" is exactly `text`.
    std::optional<int> BrotherIndexByName(const std::string& text) const;
    int BrotherIdAt(int index) const;
    std::string RemarksOf(int index);
    bool HasTalk(int index, int talk) const;
    bool IsLocalOutgoingSpeaker(int index) const;
    std::optional<int> FindLocalBrother(int id) const; // index in the local brothers list
    int CountLocalWithRole(int bit) const;
    int CircuitIdByName(const std::string& text) const;
    std::string CircuitName(int index) const;
    std::string CircuitNameById(int id) const;
    std::optional<int> FindCircuit(int id) const; // table index of circuit `id`
    std::string VolunteerName(int index, bool raw) const;
    std::string VolunteerNameById(int id) const;
    std::optional<int> FindVolunteer(int id) const;
    std::optional<int> FindTalk(int talk) const; // table index of talk number `talk`
    std::string TalkText(int talk, TalkParts parts = TalkParts::Title) const;
    // The number text ("%d" or "S-%d") of talk record talk - 1; empty for talk 0 or one past the table.
    std::string TalkNumberText(int talk) const;

    // Editing
    void SortCongs();
    void SortBrothers();
    void SortCircuits();
    void SortVolunteers();
    void SortTopics();
    // A rename: true when no congregation (brother, first name first) but `ownId` has the name;
    // otherwise the OK box naming the other one, and false.
    bool CheckCongName(const std::string& text, int ownId);
    bool CheckBrotherName(const std::string& text, int ownId);
    // An addition whose name is already there asks whether that entry takes the new data.
    struct NewNameCheck
    {
        enum Answer
        {
            Free,     // no entry has the name
            Replace,  // Yes: entry `id` takes the new data
            Declined, // No: nothing is stored
        } answer = Free;
        int id = 0;
    };
    NewNameCheck CheckNewCongName(const std::string& text);
    NewNameCheck CheckNewBrotherName(const std::string& text);
    // The id of the first entry with the name, without a message (the import).
    std::optional<int> CongIdByName(const std::string& text) const;
    std::optional<int> BrotherIdByName(const std::string& text) const;
    bool CheckCircuitName(const std::string& text, int exclude = -1);
    bool CheckVolunteerName(const std::string& text, int exclude = -1);
    // Deletes congregation `id`: its brothers are left without one and the weeks that name it
    // are cleared and written. False when it is not there or its zero record was refused.
    bool DeleteCong(int id);
    // Deletes brother `id` with everything that names him (coordinator fields, local entry,
    // contact record, unavailable weeks, assignments). False when not there or refused.
    bool DeleteBrother(int id);
    // Moves brother `id` into congregation `newCong` (asking first when `ask` and he has one);
    // his incoming weeks follow. False when declined, not there or refused.
    bool MoveBrother(int id, int newCong, bool ask);
    int AddCircuit(CircuitRecord r); // -> the new id, 0 when refused
    bool DeleteCircuit(int index);
    // Renames entry `index` (the table is sorted again and its file written); false when refused.
    bool RenameCircuit(int index, const std::string& name);
    bool RenameVolunteer(int index, const std::string& name);
    bool RenameTopic(int index, const std::string& name);
    int AddVolunteer(HospitalityRecord r);
    bool DeleteVolunteer(int index);
    int AddTopic(TopicRecord r);
    bool DeleteTopic(int index);
    void RemoveLocalBrother(int index);
    bool SaveLocalRoles();
    // Stores the local congregation in the settings file; false (and nothing changes) when refused.
    // Its brothers and meeting days follow.
    bool WriteLocalCongregation(int id);
    // Takes the options over and writes the settings file (a new local congregation as
    // WriteLocalCongregation does); false when the file could not be written (shown).
    bool commitOptions(const GeneralSettings& options);

    // Command enabling
    bool canOpenOurCongregation() const { return m_congs.size() > 1; }
    bool canScheduleChairman() const { return !m_local.empty(); }
    bool canScheduleHospitality() const { return m_options.hospitality != 0; }
    bool canScheduleReader() const { return m_options.readers != 0; }
    bool canBuildExchangeFile() const { return m_brothers.size() > 1 && m_congs.size() > 1; }
    bool canWriteIncomingLetter() const { return m_options.localCongregation != 0; }
    bool canEditHistory() const { return m_options.localCongregation != 0; }

    // Tables (read access; change them only through the operations above)
    const std::vector<CongEntry>& congs() const { return m_congs; }
    const std::vector<BrotherEntry>& brothers() const { return m_brothers; }
    const std::vector<LocalBrotherEntry>& localBrothers() const { return m_local; }
    const std::vector<CircuitRecord>& circuits() const { return m_circuits; }
    const std::vector<HospitalityRecord>& volunteers() const { return m_volunteers; }
    const std::vector<TopicRecord>& topics() const { return m_topics; }
    const std::vector<TalkRecord>& talks() const { return m_talks; }
    const WeekWindow& weeks() const { return m_weeks; }
    const UnavailableTable& unavailable() const { return m_unavailable; }
    const EventTable& events() const { return m_events; }
    const WishRecord& wishList() const { return m_wish; }
    const GeneralSettings& options() const { return m_options; }
    Calendar& calendar() { return m_calendar; }
    const Calendar& calendar() const { return m_calendar; }

    int currentWeek() const { return m_currentWeek; }
    int firstShownWeek() const { return m_firstShownWeek; }
    void setFirstShownWeek(int week) { m_firstShownWeek = week; }
    std::uint16_t historyBase() const { return m_weeks.base(); }
    int localCongregation() const { return m_options.localCongregation; }
    std::uint8_t localOffsetOdd() const { return m_calendar.settings.localOffsetOdd; }
    std::uint8_t localOffsetEven() const { return m_calendar.settings.localOffsetEven; }
    int congSlots() const { return m_congSlots; }
    int brotherSlots() const { return m_brotherSlots; }
    int extCount() const { return m_extCount; }
    const std::string& languageCode() const { return m_languageCode; }
    // Set by every change to a data file: the views show something else. Taking it clears it
    // (the views have been refreshed).
    bool refreshNeeded() const { return m_refreshNeeded != 0; }
    bool takeRefreshNeeded() { return std::exchange(m_refreshNeeded, 0) != 0; }
    bool tablesAllocated() const { return m_allocated; }

    // Capacities computed at allocation from the file sizes.
    struct Capacities
    {
        std::size_t congs, brothers, local, circuits, topics, volunteers, unavailable, events;
    };
    const Capacities& capacities() const { return m_cap; }
    // The brother table takes `more` additions besides those its capacity at load leaves room for
    // (an import larger than that room), up to what the ids can name.
    void makeRoomForBrothers(std::size_t more);

    // Outgoing speakers page
    // Replaces the prepared talks of brother id `brother` in his record and his table entry; false
    // when he is not in the table or his record could not be read or written (a failed write is
    // reported and the entry keeps the new talks).
    bool RewriteBrotherTalks(int brother, const std::uint8_t (&talks)[32]);

    // Local roles
    // Takes the role flags of every local brother (one value per entry of localBrothers(), in its
    // order) and writes them to the brother records; false when the count differs (nothing
    // changes) or a write failed.
    bool StoreLocalRoles(const std::vector<std::uint16_t>& roles);

  private:
    // The weeks and the special events together, all or nothing.
    bool SaveSchedule();
    void setRefreshNeeded() { m_refreshNeeded = 1; }
    void BuildLocalBrothers();
    void allocateTables();
    void loadAllFiles(bool startUp);
    void readSettings();
    std::string readFile(const std::string& name);
    void noteReadable(const std::string& name, bool readable);
    bool saveFile(const std::string& name, const std::string& bytes);
    // Remembers the file's stamp as it is now: after this document read or wrote it.
    void noteStamp(const std::string& name);
    // True (after saying so) when another program changed the file since this document read it.
    bool changedSinceLoad(const std::string& name);
    // Puts the folder right after a failed or changed-on-disk operation and reads every table again.
    void rollBackOperation(RollbackJournal& journal, const std::vector<std::string>& names,
                           OnFailure onFailure);
    bool refuseFull(std::size_t count, std::size_t capacity);

    void LoadCongs();
    void LoadBrothers();
    void LoadCircuits();
    void LoadVolunteers();
    void LoadTalks();
    void LoadTopics();
    void LoadUnavailable();
    void LoadWishList();
    CongEntry congEntryOf(const CongRecord& r, int slot);
    void refreshBrotherEntry(BrotherEntry& e, const BrotherRecord& r);
    int freeSlot(const std::string& file, std::size_t idOffset, int slotCount, bool emptyTable);
    void cleanupBrotherReferences(int id, int congId);
    // The steps of the operations of the same names, run inside their journal.
    std::optional<int> addBrotherSteps(BrotherRecord r, BrotherExtRecord ext, const std::vector<int>& weeks);
    std::optional<int> updateBrotherSteps(int id, BrotherRecord r, BrotherExtRecord ext);
    bool deleteBrotherSteps(int id);
    bool moveBrotherSteps(int id, int newCong);
    bool saveLocalRolesSteps();
    bool deleteCongSteps(int id);
    bool deleteCircuitSteps(int index);
    bool deleteTopicSteps(int index);
    bool writeMasterRecord(const std::string& file, int slot, const std::string& bytes);
    int freeExtNumber();
    bool writeExtRecord(int recordNumber, const BrotherExtRecord& ext);
    void setLocalOffsets();
    std::string nameExistsText(const std::string& found) const;
    // The name checks of congregations and brothers: `nameAt(i)` is entry i's name, `idAt(i)` its id.
    bool checkExistingName(int count, const std::function<std::string(int)>& nameAt, const std::string& text,
                           std::optional<int> own);
    NewNameCheck checkNewName(int count, const std::function<std::string(int)>& nameAt,
                              const std::function<int(int)>& idAt, const std::string& text);
    // The index of the first of `count` entries whose name matches `text`, skipping `skip`.
    std::optional<int> findName(int count, const std::function<std::string(int)>& nameAt,
                                const std::string& text, std::optional<int> skip = std::nullopt) const;

    Files& m_files;
    const Clock& m_clock;
    Prompt& m_prompt;
    SettingsFile& m_settings;

    int m_month = 1, m_day = 1, m_year = 2000;
    std::string m_languageCode;
    std::string m_supportAddress;
    GeneralSettings m_options;
    Calendar m_calendar;
    std::uint32_t m_refreshNeeded = 0;
    std::uint8_t m_nameOrder = 0; // first name first in sorted lists; only the "ptg" build offers it
    int m_currentWeek = 0;
    int m_firstShownWeek = 0;
    bool m_allocated = false;
    LoadMode m_loadMode = LoadMode::CreateMissing;

    Capacities m_cap{};
    std::vector<CongEntry> m_congs;
    std::vector<BrotherEntry> m_brothers;
    IdIndex m_congIndex, m_brotherIndex; // FindCong / FindBrother
    // The master files as a running record batch has them, and where their next free slot may be.
    struct RecordBatch
    {
        std::map<std::string, std::string> files;
        std::map<std::string, int> freeFrom; // slots and contact records below are taken
        bool sortPending = false;
    };
    std::unique_ptr<RecordBatch> m_batch;
    // Master file reads and record writes, through the running batch when there is one.
    std::optional<std::string> readMasterAt(const std::string& name, std::uint64_t offset,
                                            std::size_t length);
    bool writeMasterAt(const std::string& name, std::uint64_t offset, const std::string& bytes);
    std::string* batchCopy(const std::string& name);
    std::vector<LocalBrotherEntry> m_local;
    std::vector<CircuitRecord> m_circuits;
    std::vector<HospitalityRecord> m_volunteers;
    std::vector<TopicRecord> m_topics;
    std::vector<TalkRecord> m_talks;
    WeekWindow m_weeks;
    UnavailableTable m_unavailable;
    EventTable m_events;
    WishRecord m_wish{};
    int m_congSlots = 0;
    int m_brotherSlots = 0;
    int m_extCount = 0;
    std::set<std::string> m_unreadable; // files that exist but could not be read at load
    // The stamp of each data file as this document last read or wrote it (nothing: it was missing),
    // so that a whole-file save never overwrites what another program wrote since.
    std::map<std::string, std::optional<FileStamp>> m_stamps;
    int m_operationDepth = 0;
    bool m_operationFailed = false; // a write inside the running operation failed
    bool m_changedOnDisk = false;   // a save inside the running operation found its file changed
};
