// Congregations, talks, topics and circuits: loading, record writes, legacy files.
#include "store/CObDoc.h"

#include "platform/Files.h"
#include "platform/Prompt.h"
#include "store/DataFile.h"
#include "store/NameCompare.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Default categories of talks 1..162: topic id -> the talks in it.
constexpr std::initializer_list<int> kDefaultTopics[10] = {
    {4, 26, 54, 80, 88, 99, 100, 101, 114, 124, 133, 137, 139, 145, 150},
    {7, 10, 12, 14, 15, 48, 68, 69, 72, 76, 77, 78, 103, 112, 144, 148, 157},
    {17, 63, 65, 66, 81},
    {1, 9, 16, 18, 22, 31, 39, 46, 67, 70, 71, 74, 87, 142, 147, 149, 151, 158, 159},
    {5, 13, 27, 28, 29, 30, 104, 110, 113, 118, 146},
    {19, 21, 23, 24, 35,  37,  42,  44,  47,  49,  60,  61,  62,
     75, 85, 90, 91, 109, 111, 120, 122, 130, 132, 140, 154, 162},
    {2, 6, 20, 34, 38, 40, 41, 84, 93, 102, 106, 108, 121, 152, 153, 156},
    {3,  8,  36, 43,  45,  52,  55,  56,  58,  82,  83,  86,  89, 92,
     94, 95, 96, 125, 126, 127, 128, 129, 134, 135, 136, 155, 161},
    {32, 50, 57, 73, 105, 117, 141, 143},
    {11, 25, 33, 51, 53, 59, 64, 79, 97, 98, 107, 115, 116, 119, 123, 131, 138, 160},
};

// Older talk files number talks 161 up to the last numbered talk as special talks ("S-"); they
// are plain numbered talks now, and their blank titles take the built-in ones.
constexpr int kFirstRenumberedTalk = 161;

// Each pair is the old name and the one used now. \xE8 is one Windows-1252 byte, and toUtf8Name
// supplies the UTF-8 spelling of the same name.
const char* const kLegacyNames[][2] = {
    {"Orat\xE8.dat", "speaker.dat"}, {"Kong.dat", "cong.dat"},        {"Sikonskripsyon.dat", "circuit.dat"},
    {"Ospital.dat", "hospital.dat"}, {"Sij\xE8.dat", "topic.dat"},    {"Istwa.dat", "history.dat"},
    {"Nou vle.dat", "wishlist.dat"}, {"espesyal.dat", "special.dat"},
};

std::string toUtf8Name(const std::string& cp1252);

} // namespace

// Copies into the in-memory entry the fields of the record that the table keeps, and notes the
// slot, because sorting breaks the link between table position and file position. For the local
// congregation it also refreshes the calendar's day offsets, so loading, adding and rewriting all
// keep the calendar in step.
CongEntry CObDoc::congEntryOf(const CongRecord& r, int slot)
{
    CongEntry e{};
    std::memcpy(e.name, r.name, sizeof e.name);
    e.id = r.id;
    e.circuit = r.circuit;
    e.elderCoordinator = r.elderCoordinator;
    e.talkCoordinator = r.talkCoordinator;
    e.secretary = r.secretary;
    e.slot = static_cast<std::uint16_t>(slot);
    std::memcpy(e.timeOdd, r.timeOdd, sizeof e.timeOdd);
    std::memcpy(e.timeEven, r.timeEven, sizeof e.timeEven);
    e.dayOdd = r.dayOdd;
    e.dayEven = r.dayEven;
    // With no local congregation set the option is 0; the first test keeps a record without an id
    // from matching it.
    if (e.id != 0 && e.id == m_options.localCongregation) {
        m_calendar.settings.localOffsetOdd = dayOffsetOfCode(e.dayOdd);
        m_calendar.settings.localOffsetEven = dayOffsetOfCode(e.dayEven);
    }
    return e;
}

void CObDoc::LoadCongs()
{
    const std::string name = DataFileName(str::kCongFile);
    const auto data = m_files.read(name, kMaxDataFileBytes);
    if (!data) {
        // Slot 0 is counted though nothing is there yet, so that the first congregation goes to
        // slot 1.
        m_congSlots = 1;
        // There but unreadable: never replaced with an empty file; a reading load creates nothing.
        if (m_files.exists(name) || m_loadMode == LoadMode::ReadOnly)
            return;
        if (!saveWhole(m_files, name, bytesOf(zeroRecord<CongRecord>())))
            reportWriteFailure(name);
        return;
    }
    // Slots past the last one an id can name are never loaded.
    const std::size_t slots =
        std::min<std::size_t>((data->size() + sizeof(CongRecord) - 1) / sizeof(CongRecord), kMaxSlot + 1u);
    m_congSlots = static_cast<int>(slots);
    for (std::size_t slot = 0; slot < slots; ++slot) {
        const auto r = recordAt<CongRecord>(*data, slot * sizeof(CongRecord));
        if (r.id != 0 && m_congs.size() < m_cap.congs)
            m_congs.push_back(congEntryOf(r, static_cast<int>(slot)));
    }
    // Must follow changes to the table, since FindCong might otherwise answer from old positions.
    m_congIndex.invalidate();
    if (m_congs.size() > 1)
        SortCongs();
}

// Reads the full record from the entry's slot. Returns the slot, or 0 for failure, so callers can
// test the result as a bool.
int CObDoc::ReadCong(int tableIndex, CongRecord& out)
{
    out = zeroRecord<CongRecord>();
    if (tableIndex < 0 || tableIndex >= static_cast<int>(m_congs.size()))
        return 0;
    const CongEntry& e = m_congs[tableIndex];
    const auto bytes = readMasterAt(DataFileName(str::kCongFile), std::uint64_t(e.slot) * sizeof(CongRecord),
                                    sizeof(CongRecord));
    if (!bytes)
        return 0;
    out = recordAt<CongRecord>(*bytes, 0); // a cut last record reads zero-filled, as at load
    // The id must still match the table's. On a mismatch out holds the other record, so it must
    // not be used when 0 is returned.
    return out.id == e.id ? e.slot : 0;
}

// The file offset is the slot times the length of bytes, so bytes must be exactly one record. A
// failure is reported here; callers need not report it again.
bool CObDoc::writeMasterRecord(const std::string& file, int slot, const std::string& bytes)
{
    if (writeMasterAt(file, std::uint64_t(slot) * bytes.size(), bytes)) {
        setRefreshNeeded();
        return true;
    }
    reportWriteFailure(file);
    return false;
}

bool CObDoc::WriteCongAt(int slot, const CongRecord& r)
{
    return writeMasterRecord(DataFileName(str::kCongFile), slot, bytesOf(r));
}

bool CObDoc::RewriteCong(int tableIndex, const CongRecord& r)
{
    if (tableIndex < 0 || tableIndex >= static_cast<int>(m_congs.size()))
        return false;
    CongEntry& e = m_congs[tableIndex];
    const bool written = WriteCongAt(e.slot, r);
    e = congEntryOf(r, e.slot); // a failed write is reported; the change stays in memory
    return written;
}

bool CObDoc::UpdateCong(int id, const CongRecord& r)
{
    const auto index = FindCong(id);
    if (!index)
        return false;
    CongRecord stored = r;
    stored.id = static_cast<std::uint16_t>(id); // its slot and entry keep their id
    return RewriteCong(*index, stored);
}

// Finds the slot for a new record of either master file by looking for a zero 16-bit id at
// idOffset. Returns 1 or more, or -1 when the file cannot be read.
int CObDoc::freeSlot(const std::string& file, std::size_t idOffset, int slotCount, bool emptyTable)
{
    if (emptyTable)
        return 1;
    std::optional<std::string> read;
    const std::string* data = batchCopy(file); // a batch's copy is searched where it is
    if (!data && !(read = m_files.read(file, kMaxDataFileBytes)))
        return -1;
    if (!data)
        data = &*read;
    // Both master files hold records of this size.
    static_assert(sizeof(CongRecord) == sizeof(BrotherRecord));
    const std::size_t recordSize = sizeof(CongRecord);
    // A batch fills the slots it finds: the next search starts after the last one.
    int* from = m_batch ? &m_batch->freeFrom.try_emplace(file, 1).first->second : nullptr;
    // Outside a batch from is null and each search starts at slot 1. In a batch, finding slot 5
    // makes the next search start at 6, so slot 5 is not handed out twice.
    const auto found = [from](int slot) {
        if (from)
            *from = slot + 1;
        return slot;
    };
    for (int slot = from ? *from : 1; slot < slotCount; ++slot) {
        const std::size_t at = std::size_t(slot) * recordSize + idOffset;
        // The data may be shorter than slotCount suggests; reading an id past its end would throw.
        if (at + 2 > data->size())
            break;
        if (data->at(at) == 0 && data->at(at + 1) == 0)
            return found(slot);
    }
    // No gap found: the record goes behind the last slot. With slotCount 4 and slots 1 to 3 in use
    // this gives 4, and AddCong then raises the count to 5.
    return found(std::max(slotCount, 1));
}

// Adds a congregation whose id is its slot number; the id passed in r is overwritten. Returns the
// new id, or nothing when the table is full, the slot is too high or the write fails.
std::optional<int> CObDoc::AddCong(CongRecord r)
{
    if (refuseFull(m_congs.size(), m_cap.congs))
        return std::nullopt;
    int slot = freeSlot(DataFileName(str::kCongFile), offsetof(CongRecord, id), m_congSlots, m_congs.empty());
    if (slot < 0)
        slot = static_cast<int>(m_congs.size()) + 1;
    if (slot > kMaxSlot) {
        refuseFull(1, 0);
        return std::nullopt;
    }
    r.id = static_cast<std::uint16_t>(slot);
    // The file comes first: when it refuses the record, table and slot count stay as they were.
    if (!WriteCongAt(slot, r))
        return std::nullopt;
    if (slot >= m_congSlots)
        m_congSlots = slot + 1;
    m_congs.push_back(congEntryOf(r, slot));
    m_congIndex.invalidate();
    SortCongs();
    return slot;
}

void CObDoc::SortCongs()
{
    sortByName(m_congs, [](const CongEntry& e, std::size_t) { return getText(e.name); });
}

// Compares nameKey forms rather than the raw texts. An empty skip is unequal to every i, so then
// no entry is left out.
std::optional<int> CObDoc::findName(int count, const std::function<std::string(int)>& nameAt,
                                    const std::string& text, std::optional<int> skip) const
{
    const std::string key = nameKey(text);
    for (int i = 0; i < count; ++i)
        if (i != skip && nameKey(nameAt(i)) == key)
            return i;
    return std::nullopt;
}

std::string CObDoc::nameExistsText(const std::string& found) const
{
    return found + " " + LoadString(str::kNameExists) + "\n\n";
}

// True means the name may be used. own leaves out the entry being edited, which would otherwise
// clash with itself when its name is kept.
bool CObDoc::checkExistingName(int count, const std::function<std::string(int)>& nameAt,
                               const std::string& text, std::optional<int> own)
{
    const auto found = findName(count, nameAt, text, own);
    if (!found)
        return true;
    m_prompt.ask(str::kNameExists, nameExistsText(nameAt(*found)), Prompt::Ok);
    return false;
}

// A free name returns the default result without asking. Otherwise the answer decides: Yes returns
// Replace with the id of the existing entry, anything else Declined with id 0. Nothing is replaced
// here; that is left to the caller.
CObDoc::NewNameCheck CObDoc::checkNewName(int count, const std::function<std::string(int)>& nameAt,
                                          const std::function<int(int)>& idAt, const std::string& text)
{
    const auto found = findName(count, nameAt, text);
    if (!found)
        return {};
    const std::string question = nameExistsText(nameAt(*found)) + LoadString(str::kReplaceWithNew);
    if (m_prompt.ask(str::kNameExists, question, Prompt::YesNoDefaultNo) != Prompt::AnswerYes)
        return {NewNameCheck::Declined, 0};
    return {NewNameCheck::Replace, idAt(*found)};
}

bool CObDoc::CheckCongName(const std::string& text, int ownId)
{
    return checkExistingName(
        static_cast<int>(m_congs.size()), [&](int i) { return CongName(i, false); }, text, FindCong(ownId));
}

CObDoc::NewNameCheck CObDoc::CheckNewCongName(const std::string& text)
{
    return checkNewName(
        static_cast<int>(m_congs.size()), [&](int i) { return CongName(i, false); },
        [&](int i) { return static_cast<int>(m_congs[i].id); }, text);
}

std::optional<int> CObDoc::CongIdByName(const std::string& text) const
{
    const auto found = findName(
        static_cast<int>(m_congs.size()), [&](int i) { return CongName(i, false); }, text);
    return found ? std::optional<int>(m_congs[*found].id) : std::nullopt;
}

bool CObDoc::DeleteCong(int id)
{
    if (!FindCong(id))
        return false;
    // The local congregation's id leaves the settings first, or the next congregation added would
    // take the freed id and silently become the local one.
    const bool local = id == m_options.localCongregation;
    if (local && !WriteLocalCongregation(0))
        return false;
    const bool deleted = runOperation(SaveOp::DeleteCong, [&] { return deleteCongSteps(id); });
    if (local && !deleted)
        WriteLocalCongregation(id);
    return deleted;
}

bool CObDoc::deleteCongSteps(int id)
{
    const auto index = FindCong(id);
    if (!index)
        return false;
    // Its own slot first: when that write is refused its brothers and weeks stay as they are.
    if (!WriteCongAt(m_congs[*index].slot, zeroRecord<CongRecord>()))
        return false;
    m_congs.erase(m_congs.begin() + *index);
    for (std::size_t b = 0; b < m_brothers.size(); ++b) {
        if (m_brothers[b].congregation != id)
            continue;
        // The whole record is read back so that the write changes the congregation and keeps the
        // other fields.
        BrotherRecord r;
        if (ReadBrother(static_cast<int>(b), r)) {
            r.congregation = 0;
            WriteBrotherAt(m_brothers[b].slot, r);
        }
        m_brothers[b].congregation = 0;
    }
    // Both the row's own congregation and its outCong entries can hold the id; 0 means none.
    HistoryRecord* rows = m_weeks.rows();
    for (int n = 0; n < m_weeks.rowCount(); ++n) {
        if (rows[n].cong == id)
            rows[n].cong = 0;
        for (auto& c : rows[n].outCong)
            if (c == id)
                c = 0;
    }
    // history.dat must never keep an id whose slot may be given to another congregation.
    return SaveHistory(); // its brothers leave the local list when the operation is complete
}

void CObDoc::LoadCircuits()
{
    for (const auto& r : wholeRecords<CircuitRecord>(readFile(DataFileName(str::kCircuitFile))))
        if (m_circuits.size() < m_cap.circuits)
            m_circuits.push_back(r);
}

void CObDoc::LoadVolunteers()
{
    for (const auto& r : wholeRecords<HospitalityRecord>(readFile(DataFileName(str::kHospitalFile))))
        if (m_volunteers.size() < m_cap.volunteers)
            m_volunteers.push_back(r);
}

void CObDoc::LoadTopics()
{
    const std::string name = DataFileName(str::kTopicFile);
    // Without a file the ten built-in topics are made in memory and not saved. Their ids must stay
    // 1 to 10, because the default talk lists refer to topics by these numbers.
    if (!m_files.exists(name)) {
        for (int i = 1; i <= 10; ++i) {
            TopicRecord t = zeroRecord<TopicRecord>();
            setText(t.name, LoadString(str::kTopicNameBase + i));
            t.id = static_cast<std::uint16_t>(i);
            m_topics.push_back(t);
        }
    } else {
        for (const auto& r : wholeRecords<TopicRecord>(readFile(name)))
            if (m_topics.size() < m_cap.topics)
                m_topics.push_back(r);
    }
    if (!m_topics.empty())
        SortTopics();
}

void CObDoc::LoadTalks()
{
    // The table has kTalkCount rows whatever the file holds, so talk n is at position n - 1.
    m_talks.assign(kTalkCount, zeroRecord<TalkRecord>());
    // The read limit is the size of the full table, which keeps the copy further down within its
    // rows.
    const auto data = m_files.read(DataFileName(str::kTalkFile), kTalkCount * sizeof(TalkRecord));
    noteReadable(DataFileName(str::kTalkFile), data.has_value());
    if (!data) {
        for (int i = 1; i <= kTalkCount; ++i) {
            TalkRecord& t = m_talks[i - 1];
            t.index = static_cast<std::uint16_t>(i);
            setText(t.title, LoadString(str::kTalkTitleBase + i));
            char number[8];
            const bool numbered = i <= kLastNumberedTalk;
            std::snprintf(number, sizeof number, numbered ? "%d" : "S-%d",
                          numbered ? i : i - kSpecialTalkOffset);
            setText(t.number, number);
        }
        // Only the first topic field is filled. Talk 4 stands in the first list, so
        // m_talks[3].topics[0] becomes 1.
        for (int topic = 1; topic <= 10; ++topic)
            for (int talk : kDefaultTopics[topic - 1])
                m_talks[talk - 1].topics[0] = static_cast<std::uint16_t>(topic);
        return;
    }
    const auto records = wholeRecords<TalkRecord>(*data);
    // A shorter file leaves the rows behind it zero. Their index is 0, so FindTalk does not find
    // them by talk number.
    std::copy(records.begin(), records.end(), m_talks.begin());
    for (int i = kFirstRenumberedTalk; i <= kLastNumberedTalk; ++i) {
        TalkRecord& t = m_talks[i - 1];
        // A number starting with S is replaced by the talk's own: "S-1" in row 160 becomes "161".
        // The change is in memory until the talks are saved.
        if (t.number[0] == 'S')
            setText(t.number, std::to_string(i));
        if (isBlank(getText(t.title)) && !isBlank(LoadString(str::kTalkTitleBase + i)))
            setText(t.title, LoadString(str::kTalkTitleBase + i));
    }
}

bool CObDoc::SaveTalks()
{
    return saveFile(DataFileName(str::kTalkFile), bytesOfAll(m_talks));
}

bool CObDoc::commitTalk(int index, const TalkRecord& talk)
{
    if (index < 0 || index >= static_cast<int>(m_talks.size()))
        return false;
    m_talks[index] = talk;
    setRefreshNeeded(); // kept in memory even when the file could not take it
    return SaveTalks();
}

bool CObDoc::commitTalks(const std::vector<TalkRecord>& talks)
{
    // The number of rows must not change, as lookups rely on talk n being at n - 1.
    if (talks.size() != m_talks.size())
        return false;
    m_talks = talks;
    setRefreshNeeded();
    return SaveTalks();
}

// An empty table counts as saved and leaves the file alone, so a load that gave no rows cannot
// lead to an emptied file here.
bool CObDoc::SaveCircuits()
{
    return m_circuits.empty() || saveFile(DataFileName(str::kCircuitFile), bytesOfAll(m_circuits));
}

bool CObDoc::SaveTopics()
{
    return m_topics.empty() || saveFile(DataFileName(str::kTopicFile), bytesOfAll(m_topics));
}

bool CObDoc::SaveVolunteers()
{
    return m_volunteers.empty() || saveFile(DataFileName(str::kHospitalFile), bytesOfAll(m_volunteers));
}

namespace {

std::string toUtf8Name(const std::string& cp1252)
{
    std::string out;
    for (char c : cp1252) {
        // char may be signed; without the cast bytes from 0x80 up would be negative and pass the
        // ASCII test.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else { // these names only hold Latin-1 letters
            // One byte becomes two: 0xE8 gives 0xC3 from its top two bits and 0xA8 from its low
            // six.
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

} // namespace

// Must run before the tables are loaded: LoadCongs may create a missing congregation file, and a
// file under the new name stops the rename.
void CObDoc::MigrateLegacyFiles(bool withConversion)
{
    if (m_languageCode == "HT") {
        for (const auto& pair : kLegacyNames) {
            if (m_files.exists(pair[1]))
                continue;
            // Older folders carry the name in Windows-1252; copied onto Linux they are usually UTF-8.
            for (const std::string& old : {std::string(pair[0]), toUtf8Name(pair[0])}) {
                if (m_files.exists(old)) {
                    if (m_files.rename(old, pair[1]))
                        m_files.syncFolder(pair[1]);
                    break;
                }
            }
        }
    }
    if (!withConversion)
        return;
    const std::string ext = DataFileName(str::kExtFile);
    // Extension data already in the new format is never overwritten by the old.
    if (m_files.exists(ext))
        return;
    const auto legacy = wholeRecords<LegacyExtRecord>(readFile("extend.dat"));
    if (legacy.empty())
        return;
    std::vector<BrotherExtRecord> converted;
    converted.reserve(legacy.size());
    for (const LegacyExtRecord& old : legacy) {
        // One new record for each old one, in the same order; fields not set below stay zero.
        BrotherExtRecord r = zeroRecord<BrotherExtRecord>();
        r.owner = old.owner;
        setText(r.phone2, getText(old.phone2));
        setText(r.phone3, getText(old.phone3));
        setText(r.email, getText(old.email));
        converted.push_back(r);
    }
    if (!saveWhole(m_files, ext, bytesOfAll(converted)))
        reportWriteFailure(ext);
}
