#include "store/CObDoc.h"

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Prompt.h"
#include "store/DataFile.h"
#include "store/Journal.h"
#include "store/Profile.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"

#include <algorithm>

namespace {

// Where the slot-0 refusal asks the user to write; a setting so that a build can change it.
constexpr const char* kSupportSection = "Ombry";
constexpr const char* kSupportKey = "SupportAddress";
constexpr const char* kDefaultSupportAddress = "support@ombry.invalid";

// Room for additions beyond what the files hold at load (the unavailable weeks get two more
// entries for every brother on top of theirs).
constexpr std::size_t kSpareCongs = 305;
constexpr std::size_t kSpareBrothers = 305;
// The one capacity that is fixed instead of growing with a file's size.
constexpr std::size_t kLocalBrothers = 100;
constexpr std::size_t kSpareCircuits = 55;
constexpr std::size_t kSpareTopics = 105;
constexpr std::size_t kSpareVolunteers = 55;
constexpr std::size_t kSpareUnavailable = 1015;
constexpr std::size_t kSpareEvents = 105;

} // namespace

CObDoc::CObDoc(Files& files, const Clock& clock, Prompt& prompt, SettingsFile& settings)
    : m_files(files), m_clock(clock), m_prompt(prompt), m_settings(settings)
{
}

CObDoc::~CObDoc() = default;

std::string CObDoc::DataFileName(int stringId) const
{
    // The data folder is fixed at start-up and every access goes through Files with a bare name,
    // so nothing needs to move the current directory back.
    return LoadString(stringId);
}

void CObDoc::reportWriteFailure(const std::string& name)
{
    if (m_operationDepth > 0) {
        if (m_operationFailed)
            return; // one message tells it; the operation is put back whole
        m_operationFailed = true;
    }
    m_prompt.ask(str::kWriteFailed, FormatString(str::kWriteFailed, m_files.fullPath(name)), Prompt::Ok);
}

bool CObDoc::runOperation(SaveOp op, const std::function<bool()>& body, OnFailure onFailure,
                          const std::vector<std::string>& alsoJournaled)
{
    if (m_operationDepth > 0) {
        const bool ok = body();
        return ok && !m_operationFailed && !m_changedOnDisk;
    }
    RollbackJournal journal(m_files);
    // A journal still there belongs to an operation that could not be put back: never overwrite it.
    if (m_files.exists(kJournalName) && !recoverFolder(m_files).failed)
        ReloadAll();
    std::vector<std::string> names;
    for (const int id : saveOperation(op).files)
        names.push_back(DataFileName(id));
    names.insert(names.end(), alsoJournaled.begin(), alsoJournaled.end());
    if (m_files.exists(kJournalName) || !journal.begin(names)) {
        reportWriteFailure(kJournalName);
        return false;
    }
    m_operationDepth = 1;
    m_operationFailed = m_changedOnDisk = false;
    const bool ok = body();
    m_operationDepth = 0;
    if (ok && !m_operationFailed && !m_changedOnDisk) {
        // Complete: every file is written. A journal that cannot be removed would undo it at the
        // next start, so it is tried again before the failure is told.
        if (!journal.commit() && !journal.commit())
            reportWriteFailure(kJournalName);
        // Brothers may have joined or left the local congregation: only a brother's record says so.
        const std::vector<int>& files = saveOperation(op).files;
        if (std::find(files.begin(), files.end(), str::kSpeakerFile) != files.end())
            BuildLocalBrothers();
        return true;
    }
    rollBackOperation(journal, names, m_changedOnDisk ? OnFailure::Reload : onFailure);
    return false;
}

void CObDoc::rollBackOperation(RollbackJournal& journal, const std::vector<std::string>& names,
                               OnFailure onFailure)
{
    if (!journal.rollback())
        m_prompt.ask(str::kOperationNotUndone, LoadString(str::kOperationNotUndone), Prompt::Ok);
    m_operationFailed = m_changedOnDisk = false;
    if (onFailure == OnFailure::KeepEdits) {
        for (const std::string& name : names)
            noteStamp(name); // put back by this document, not changed by another program
        return;
    }
    ReloadAll();
    m_refreshNeeded = 1;
}

std::string CObDoc::readFile(const std::string& name)
{
    auto data = m_files.read(name, kMaxDataFileBytes);
    noteReadable(name, data.has_value());
    noteStamp(name);
    return data ? std::move(*data) : std::string();
}

void CObDoc::noteStamp(const std::string& name)
{
    m_stamps[name] = m_files.stamp(name);
}

bool CObDoc::changedSinceLoad(const std::string& name)
{
    // A file removed since holds nothing to overwrite: the save writes it again.
    const auto known = m_stamps.find(name);
    const std::optional<FileStamp> now = m_files.stamp(name);
    if (known == m_stamps.end() || !now || known->second == now)
        return false;
    m_prompt.ask(str::kChangedOnDisk, FormatString(str::kChangedOnDisk, m_files.fullPath(name)), Prompt::Ok);
    return true;
}

void CObDoc::noteReadable(const std::string& name, bool readable)
{
    // A file that does not exist is not blocked, so a first save can create it, and a later
    // successful read lifts an earlier block.
    if (readable || !m_files.exists(name))
        m_unreadable.erase(name);
    else
        m_unreadable.insert(name);
}

bool CObDoc::saveFile(const std::string& name, const std::string& bytes)
{
    // What another program wrote since this document read the file is never overwritten: the
    // tables are read again instead (after the running operation is put back).
    if (changedSinceLoad(name)) {
        if (m_operationDepth > 0) {
            m_changedOnDisk = true;
        } else {
            ReloadAll();
            m_refreshNeeded = 1;
        }
        return false;
    }
    // A file that is there but could not be read is never replaced by what little was loaded.
    const WriteResult written = m_unreadable.count(name) ? WriteResult{} : saveWhole(m_files, name, bytes);
    if (written || written.replaced)
        noteStamp(name); // the file holds what memory does
    if (written) {
        setRefreshNeeded();
        return true;
    }
    reportWriteFailure(name);
    return false;
}

// True means the addition must be refused, and the user has then been told. A table of 505 places
// takes its last entry at a count of 504.
bool CObDoc::refuseFull(std::size_t count, std::size_t capacity)
{
    if (count < capacity)
        return false;
    m_prompt.ask(str::kTableFull, LoadString(str::kTableFull), Prompt::Ok);
    return true;
}

// Also refreshes the stored year, month and day and the calendar's two-digit year, so the call
// matters even where the text is not used: 2031 gives 31.
std::string CObDoc::TodayText()
{
    const LocalDate d = m_clock.today();
    m_year = d.year;
    m_month = d.month;
    m_day = d.day;
    m_calendar.settings.currentYY = m_year - 2000;
    return makeDateText(m_year - 2000, m_month, m_day);
}

// The calendar works from its own copies of these values, so they are handed over after each read.
// The language code comes from m_languageCode, which must be set beforehand.
void CObDoc::readSettings()
{
    m_settings.load();
    const Profile& profile = m_settings.profile();
    m_options = ReadSettings(profile);
    m_supportAddress = profile.getString(kSupportSection, kSupportKey, kDefaultSupportAddress);
    m_calendar.settings.dayFirst = m_options.dayFirst != 0;
    m_calendar.settings.serviceYear = m_options.serviceYear;
    m_calendar.settings.languageCode = m_languageCode;
}

void CObDoc::allocateTables()
{
    const auto sizeOf = [&](int id) { return static_cast<std::size_t>(m_files.size(DataFileName(id))); };
    const std::size_t speakers = sizeOf(str::kSpeakerFile) / sizeof(BrotherRecord);
    m_cap.congs = sizeOf(str::kCongFile) / sizeof(CongRecord) + kSpareCongs;
    m_cap.brothers = speakers + kSpareBrothers;
    m_cap.local = kLocalBrothers;
    m_cap.circuits = sizeOf(str::kCircuitFile) / sizeof(CircuitRecord) + kSpareCircuits;
    m_cap.topics = sizeOf(str::kTopicFile) / sizeof(TopicRecord) + kSpareTopics;
    m_cap.volunteers = sizeOf(str::kHospitalFile) / sizeof(HospitalityRecord) + kSpareVolunteers;
    m_cap.unavailable =
        sizeOf(str::kBlackoutFile) / sizeof(BlackoutRecord) + 2 * speakers + kSpareUnavailable;
    m_cap.events = sizeOf(str::kSpecialFile) / sizeof(SpecialEventRecord) + kSpareEvents;

    m_congs.clear();
    m_brothers.clear();
    m_local.clear();
    m_circuits.clear();
    m_volunteers.clear();
    m_topics.clear();
    m_talks.assign(kTalkCount, zeroRecord<TalkRecord>());
    m_weeks.reset(m_weeks.base());
    m_unavailable.reset(m_cap.unavailable);
    m_events.reset(m_cap.events);
    m_wish = zeroRecord<WishRecord>();
    m_congSlots = m_brotherSlots = m_extCount = 0;
    m_unreadable.clear();
    m_stamps.clear();
    m_allocated = true;
}

// Empties only these lists; talks, weeks, unavailable weeks, events and the wish list keep their
// contents until allocateTables resets them.
bool CObDoc::FreeTables()
{
    m_congs = {};
    m_brothers = {};
    m_local = {};
    m_circuits = {};
    m_volunteers = {};
    m_topics = {};
    m_allocated = false;
    return true;
}

void CObDoc::loadAllFiles(bool startUp)
{
    if (m_loadMode == LoadMode::CreateMissing)
        MigrateLegacyFiles(startUp);
    LoadBrothers();
    LoadCongs();
    LoadCircuits();
    LoadVolunteers();
    LoadTalks();
    LoadTopics();
    if (!startUp)
        readSettings();
    BuildLocalBrothers();
    LoadHistory();
    LoadUnavailable();
    LoadWishList();
    LoadEvents();
}

bool CObDoc::OnNewDocument()
{
    m_languageCode = LoadString(str::kLanguageCode);
    const LocalDate now = m_clock.today();
    const std::uint16_t base = historyBaseOfYear(now.year);
    m_weeks.reset(base);

    readSettings();
    readSettings(); // read twice in a row, as the program always has
    if (m_languageCode != "ptg")
        m_nameOrder = 0;

    m_currentWeek = WeekOfDate(TodayText());
    m_firstShownWeek = m_currentWeek;

    allocateTables();
    loadAllFiles(true);
    m_refreshNeeded = 0; // the views are built from what was loaded
    return true;
}

void CObDoc::ReloadAll()
{
    FreeTables();
    allocateTables();
    loadAllFiles(false);
    setRefreshNeeded(); // every view shows the tables read again
}

bool CObDoc::WriteLocalCongregation(int id)
{
    // The settings file and the document agree: a refused write keeps the congregation there was.
    const int before = m_options.localCongregation;
    ::WriteLocalCongregation(m_settings.profile(), id);
    if (!m_settings.save()) {
        ::WriteLocalCongregation(m_settings.profile(), before);
        m_prompt.ask(str::kWriteFailed, FormatString(str::kWriteFailed, m_settings.path()), Prompt::Ok);
        return false;
    }
    m_options.localCongregation = id;
    BuildLocalBrothers();
    setRefreshNeeded();
    return true;
}

bool CObDoc::commitOptions(const GeneralSettings& options)
{
    const int local = m_options.localCongregation;
    if (!(options == m_options))
        setRefreshNeeded(); // the board's duty buttons, the Program's look
    m_options = options;
    m_options.localCongregation = local;
    ::WriteSettings(m_settings.profile(), m_options);
    m_calendar.settings.dayFirst = m_options.dayFirst != 0;
    m_calendar.settings.serviceYear = m_options.serviceYear;
    if (options.localCongregation != local)
        return WriteLocalCongregation(options.localCongregation); // writes the others with it
    if (m_settings.save())
        return true;
    m_prompt.ask(str::kWriteFailed, FormatString(str::kWriteFailed, m_settings.path()), Prompt::Ok);
    return false;
}
