// Brothers, their extended records and the local brothers list.
#include "store/CObDoc.h"

#include "platform/Files.h"
#include "platform/Prompt.h"
#include "store/DataFile.h"
#include "store/NameCompare.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>
#include <cstring>

namespace {

// Decides whether an extended record is worth a place in the file. The owner field does not count,
// and a text of blanks counts as empty, so a record with nothing but spaces in its four texts
// gives false.
bool hasExtText(const BrotherExtRecord& x)
{
    return !isBlank(getText(x.phone2)) || !isBlank(getText(x.phone3)) || !isBlank(getText(x.email)) ||
           !isBlank(getText(x.remarks));
}

} // namespace

void CObDoc::refreshBrotherEntry(BrotherEntry& e, const BrotherRecord& r)
{
    std::memcpy(e.first, r.first, sizeof e.first);
    std::memcpy(e.surname, r.surname, sizeof e.surname);
    std::memcpy(e.talks, r.talks, sizeof e.talks);
    if (e.id != r.id) // a new entry, or one that takes another id: the index no longer holds it
        m_brotherIndex.invalidate();
    e.id = r.id;
    e.congregation = r.congregation;
    e.ext = r.ext;
    // The entry shows the office the record holds now (a demoted elder is no longer shown as one).
    e.flags =
        static_cast<std::uint8_t>(((r.status & kOfficeMask) << kEntryOfficeShift) | (r.status & kInactive));
}

void CObDoc::LoadBrothers()
{
    const std::string name = DataFileName(str::kSpeakerFile);
    const bool create = m_loadMode == LoadMode::CreateMissing;
    if (create && m_languageCode == "italian" && m_files.size("oratori.dat") > m_files.size(name)) {
        if (m_files.rename("oratori.dat", name)) // replaces the smaller file in one step
            m_files.syncFolder(name);
    }

    // Read a thousand records at a time: the file is the folder's largest, and a fresh program would
    // otherwise spend longer on the memory for a copy of it than on the records.
    constexpr std::size_t size = sizeof(BrotherRecord);
    constexpr std::size_t kPiece = 1024 * size;
    std::size_t slots = 0; // record slots read, the last one perhaps cut short
    m_brothers.reserve(std::min<std::size_t>(m_files.size(name) / size, m_cap.brothers));
    const bool read = m_files.readPieces(name, kMaxDataFileBytes, kPiece, [&](const std::string& piece) {
        for (std::size_t at = 0; at < piece.size() && slots <= kMaxSlot; at += size, ++slots) {
            const auto r = recordAt<BrotherRecord>(piece, at); // a cut last record reads zero-filled
            if (slots == 0 || r.id == 0 || m_brothers.size() >= m_cap.brothers)
                continue;
            BrotherEntry e{};
            refreshBrotherEntry(e, r);
            e.slot = static_cast<std::uint16_t>(slots);
            m_brothers.push_back(e);
        }
    });
    if (read) {
        m_brotherSlots = static_cast<int>(std::max<std::size_t>(slots, 1));
        if (m_brothers.size() > 1)
            SortBrothers();
    } else {
        m_brotherSlots = 1;
        // A file that is there but cannot be read is never replaced with an empty one.
        if (create && !m_files.exists(name) &&
            !saveWhole(m_files, name, bytesOf(zeroRecord<BrotherRecord>())))
            reportWriteFailure(name);
    }

    const std::string ext = DataFileName(str::kExtFile);
    if (m_files.exists(ext)) {
        m_extCount = static_cast<int>(
            std::min<std::uint64_t>(m_files.size(ext) / sizeof(BrotherExtRecord), kMaxExtRecords));
    } else {
        m_extCount = 0;
        if (create && !saveWhole(m_files, ext, bytesOf(zeroRecord<BrotherExtRecord>())))
            reportWriteFailure(ext);
    }
}

int CObDoc::ReadBrother(int tableIndex, BrotherRecord& out)
{
    out = zeroRecord<BrotherRecord>();
    if (tableIndex < 0 || tableIndex >= static_cast<int>(m_brothers.size()))
        return 0;
    const BrotherEntry& e = m_brothers[tableIndex];
    const auto bytes = readMasterAt(DataFileName(str::kSpeakerFile),
                                    std::uint64_t(e.slot) * sizeof(BrotherRecord), sizeof(BrotherRecord));
    if (!bytes)
        return 0;
    out = recordAt<BrotherRecord>(*bytes, 0); // a cut last record reads zero-filled, as at load
    return out.id == e.id ? e.slot : 0;
}

// Writes the file only. Callers update m_brothers and m_brotherSlots themselves, once the write
// has succeeded.
bool CObDoc::WriteBrotherAt(int slot, const BrotherRecord& r)
{
    if (slot == 0) {
        m_prompt.ask(str::kSlotZeroRefused, FormatString(str::kSlotZeroRefused, m_supportAddress),
                     Prompt::Ok);
        return false;
    }
    return writeMasterRecord(DataFileName(str::kSpeakerFile), slot, bytesOf(r));
}

std::optional<int> CObDoc::AddBrother(BrotherRecord r, BrotherExtRecord ext,
                                      const std::vector<int>& unavailableWeeks)
{
    if (refuseFull(m_brothers.size(), m_cap.brothers))
        return std::nullopt;
    std::optional<int> added;
    if (!runOperation(SaveOp::AddBrother,
                      [&] { return (added = addBrotherSteps(r, ext, unavailableWeeks)).has_value(); }))
        return std::nullopt;
    return added;
}

std::optional<int> CObDoc::addBrotherSteps(BrotherRecord r, BrotherExtRecord ext,
                                           const std::vector<int>& unavailableWeeks)
{
    int slot = freeSlot(DataFileName(str::kSpeakerFile), offsetof(BrotherRecord, id), m_brotherSlots,
                        m_brothers.empty());
    if (slot < 0)
        slot = static_cast<int>(m_brothers.size()) + 1;
    if (slot > kMaxSlot) {
        refuseFull(1, 0);
        return std::nullopt;
    }
    r.id = static_cast<std::uint16_t>(slot);
    r.ext = 0;
    if (hasExtText(ext)) {
        ext.owner = r.id;
        r.ext = static_cast<std::uint16_t>(freeExtNumber());
    }
    // His own record first: when it is refused, nothing else is written.
    if (!WriteBrotherAt(slot, r))
        return std::nullopt;
    if (slot >= m_brotherSlots)
        m_brotherSlots = slot + 1;
    if (r.ext != 0 && !writeExtRecord(r.ext, ext))
        return std::nullopt; // the operation is put back whole
    BrotherEntry e{};
    refreshBrotherEntry(e, r);
    e.slot = static_cast<std::uint16_t>(slot);
    m_brothers.push_back(e);
    SortBrothers();
    bool added = false;
    for (const int week : unavailableWeeks) {
        if (!AddUnavailable(r.id, week))
            break; // the full table has been reported
        added = true;
    }
    if (added && !SaveUnavailable())
        return std::nullopt;
    return static_cast<int>(r.id); // a value: the record is packed
}

std::optional<int> CObDoc::UpdateBrother(int id, BrotherRecord r, BrotherExtRecord ext)
{
    std::optional<int> stored;
    if (!runOperation(SaveOp::UpdateBrother,
                      [&] { return (stored = updateBrotherSteps(id, r, ext)).has_value(); }))
        return std::nullopt;
    return stored;
}

std::optional<int> CObDoc::updateBrotherSteps(int id, BrotherRecord r, BrotherExtRecord ext)
{
    const auto index = FindBrother(id);
    BrotherRecord stored;
    if (!index || !ReadBrother(*index, stored))
        return addBrotherSteps(r, ext, {});
    r.id = stored.id;
    r.ext = stored.ext;
    int freed = 0; // his contact record, when nothing is left to keep in it
    if (hasExtText(ext)) {
        ext.owner = r.id;
        // Only his own record is rewritten: a number that points at someone else's takes a new one.
        BrotherExtRecord current;
        if (r.ext == 0 || !ReadExt(r.ext, r.id, current))
            r.ext = static_cast<std::uint16_t>(freeExtNumber());
    } else if (r.ext != 0) {
        // No contact data left: free the record rather than keep it orphaned on disk.
        freed = r.ext;
        r.ext = 0;
    }
    const int slot = m_brothers[*index].slot;
    if (!WriteBrotherAt(slot, r))
        return std::nullopt;
    if (r.ext != 0 && !writeExtRecord(r.ext, ext))
        return std::nullopt; // the operation is put back whole
    if (freed != 0)
        ClearExt(freed, r.id);
    const std::string oldName = BrotherName(*index, true);
    refreshBrotherEntry(m_brothers[*index], r);
    if (BrotherName(*index, true) != oldName)
        SortBrothers();
    return static_cast<int>(r.id);
}

int CObDoc::freeExtNumber()
{
    // The first free record of xtend.dat, else one past its end; 0 when no number is left.
    constexpr std::size_t size = sizeof(BrotherExtRecord);
    const std::string name = DataFileName(str::kExtFile);
    // A batch fills the records it finds: the next search starts after the last one.
    int* from = m_batch ? &m_batch->freeFrom.try_emplace(name, 1).first->second : nullptr;
    const auto found = [from](int number) {
        if (from && number > 0)
            *from = number + 1;
        return number;
    };
    std::optional<std::string> read;
    const std::string* data = batchCopy(name); // a batch's copy is searched where it is
    if (!data && (read = m_files.read(name, std::uint64_t(m_extCount) * size)))
        data = &*read;
    if (data) {
        for (int r = from ? *from - 1 : 0; r < m_extCount && std::size_t(r + 1) * size <= data->size(); ++r)
            if (recordAt<BrotherExtRecord>(*data, std::size_t(r) * size).owner == 0)
                return found(r + 1);
    }
    return found(m_extCount < kMaxExtRecords ? m_extCount + 1 : 0);
}

bool CObDoc::writeExtRecord(int recordNumber, const BrotherExtRecord& ext)
{
    if (recordNumber <= 0 || ext.owner == 0 || recordNumber > m_extCount + 1)
        return false;
    const std::string name = DataFileName(str::kExtFile);
    if (!writeMasterAt(name, std::uint64_t(recordNumber - 1) * sizeof(BrotherExtRecord), bytesOf(ext))) {
        reportWriteFailure(name);
        return false;
    }
    m_extCount = std::max(m_extCount, recordNumber);
    return true;
}

bool CObDoc::ReadExt(int recordNumber, int brotherId, BrotherExtRecord& out)
{
    out = zeroRecord<BrotherExtRecord>();
    if (recordNumber <= 0 || brotherId == 0)
        return false;
    constexpr std::size_t size = sizeof(BrotherExtRecord);
    const auto bytes =
        readMasterAt(DataFileName(str::kExtFile), std::uint64_t(recordNumber - 1) * size, size);
    if (!bytes || bytes->size() != size)
        return false;
    const auto r = recordAt<BrotherExtRecord>(*bytes, 0);
    if (r.owner != brotherId)
        return false;
    out = r;
    return true;
}

void CObDoc::ClearExt(int recordNumber, int brotherId)
{
    BrotherExtRecord stored;
    if (!ReadExt(recordNumber, brotherId, stored))
        return;
    const std::string name = DataFileName(str::kExtFile);
    if (!writeMasterAt(name, std::uint64_t(recordNumber - 1) * sizeof(BrotherExtRecord),
                       bytesOf(zeroRecord<BrotherExtRecord>())))
        reportWriteFailure(name);
}

void CObDoc::SortBrothers()
{
    if (m_batch) {
        m_batch->sortPending = true; // once, when the batch is complete
        return;
    }
    const bool surnameFirst = m_nameOrder == 0;
    sortByName(m_brothers, [&](const BrotherEntry&, std::size_t i) {
        return BrotherName(static_cast<int>(i), surnameFirst);
    });
    // Local entries point into the brother table: keep them on the same brothers.
    for (LocalBrotherEntry& l : m_local)
        if (const auto index = FindBrother(l.id))
            l.index = static_cast<std::uint16_t>(*index);
}

// His own entry is left out of the search, so keeping his present name is no clash. Names are
// compared with the first name in front.
bool CObDoc::CheckBrotherName(const std::string& text, int ownId)
{
    return checkExistingName(
        static_cast<int>(m_brothers.size()), [&](int i) { return BrotherName(i, false); }, text,
        FindBrother(ownId));
}

CObDoc::NewNameCheck CObDoc::CheckNewBrotherName(const std::string& text)
{
    return checkNewName(
        static_cast<int>(m_brothers.size()), [&](int i) { return BrotherName(i, false); },
        [&](int i) { return static_cast<int>(m_brothers[i].id); }, text);
}

std::optional<int> CObDoc::BrotherIdByName(const std::string& text) const
{
    const auto found = findName(
        static_cast<int>(m_brothers.size()), [&](int i) { return BrotherName(i, false); }, text);
    return found ? std::optional<int>(m_brothers[*found].id) : std::nullopt;
}

// With congId 0 he is removed from everything that names him. With another value only his offices
// in that congregation and his place in the local list are cleared, as a move requires.
void CObDoc::cleanupBrotherReferences(int id, int congId)
{
    for (std::size_t c = 0; c < m_congs.size(); ++c) {
        CongEntry& e = m_congs[c];
        if (congId != 0 && e.id != congId)
            continue;
        // The table tells whether he holds an office here, so the file is read only for
        // congregations that name him.
        if (e.elderCoordinator != id && e.talkCoordinator != id && e.secretary != id)
            continue;
        CongRecord r;
        if (ReadCong(static_cast<int>(c), r)) {
            for (std::uint16_t* field : {&r.elderCoordinator, &r.talkCoordinator, &r.secretary})
                if (*field == id)
                    *field = 0;
            WriteCongAt(e.slot, r);
        }
        // The entry is cleared even when the record could not be read.
        for (std::uint16_t* field : {&e.elderCoordinator, &e.talkCoordinator, &e.secretary})
            if (*field == id)
                *field = 0;
    }
    if (const auto local = FindLocalBrother(id))
        RemoveLocalBrother(*local);
    if (congId != 0)
        return;
    // Needs his entry for the contact number, so this must run before he is erased from
    // m_brothers.
    if (const auto index = FindBrother(id))
        ClearExt(m_brothers[*index].ext, id);
    // His unavailable weeks go with him: a brother added later may be given the same id.
    std::vector<int> weeks;
    m_unavailable.UnavailableWeeks(id, static_cast<int>(m_unavailable.capacity()) + 1, weeks);
    for (const int w : weeks)
        m_unavailable.RemoveUnavailable(id, w);
    if (!weeks.empty())
        SaveUnavailable();
    HistoryRecord* rows = m_weeks.rows();
    for (int n = 0; n < m_weeks.rowCount(); ++n) {
        HistoryRecord& w = rows[n];
        for (std::uint16_t* field : {&w.incoming, &w.chairman, &w.reader})
            if (*field == id)
                *field = 0;
        for (auto& s : w.outSpeaker)
            if (s == id)
                s = 0;
    }
    SaveHistory();
}

bool CObDoc::DeleteBrother(int id)
{
    if (!FindBrother(id))
        return false;
    return runOperation(SaveOp::DeleteBrother, [&] { return deleteBrotherSteps(id); });
}

bool CObDoc::deleteBrotherSteps(int id)
{
    const auto index = FindBrother(id);
    if (!index)
        return false;
    // His own slot first: when that write is refused everything that names him stays.
    if (!WriteBrotherAt(m_brothers[*index].slot, zeroRecord<BrotherRecord>()))
        return false;
    cleanupBrotherReferences(id, 0);
    m_brothers.erase(m_brothers.begin() + *index);
    // Local entries point into the brother table: keep them on the same brothers.
    for (LocalBrotherEntry& l : m_local)
        if (l.index > *index)
            --l.index;
    return true;
}

bool CObDoc::MoveBrother(int id, int newCong, bool ask)
{
    const auto index = FindBrother(id);
    if (!index)
        return false;
    const int oldCong = m_brothers[*index].congregation;
    if (ask && oldCong != 0) {
        const std::string text =
            FormatString(str::kMoveBrother, BrotherName(*index, false), CongNameById(oldCong, false));
        if (m_prompt.ask(str::kMoveBrother, text, Prompt::YesNo) != Prompt::AnswerYes)
            return false;
    }
    return runOperation(SaveOp::MoveBrother, [&] { return moveBrotherSteps(id, newCong); });
}

bool CObDoc::moveBrotherSteps(int id, int newCong)
{
    const auto index = FindBrother(id);
    if (!index)
        return false;
    const int oldCong = m_brothers[*index].congregation;
    BrotherRecord r;
    if (!ReadBrother(*index, r))
        return false;
    r.congregation = static_cast<std::uint16_t>(newCong);
    // His record first: when it is refused he stays where he was.
    if (!WriteBrotherAt(m_brothers[*index].slot, r))
        return false;
    m_brothers[*index].congregation = static_cast<std::uint16_t>(newCong);
    if (oldCong != 0)
        cleanupBrotherReferences(id, oldCong);
    HistoryRecord* rows = m_weeks.rows();
    for (int n = 0; n < m_weeks.rowCount(); ++n)
        if (rows[n].incoming == id)
            rows[n].cong = static_cast<std::uint16_t>(newCong);
    return SaveHistory();
}

void CObDoc::setLocalOffsets()
{
    // Offset 6 applies to both parities when no local congregation is found.
    m_calendar.settings.localOffsetOdd = m_calendar.settings.localOffsetEven = 6;
    if (const auto index = FindCong(m_options.localCongregation)) {
        m_calendar.settings.localOffsetOdd = dayOffsetOfCode(m_congs[*index].dayOdd);
        m_calendar.settings.localOffsetEven = dayOffsetOfCode(m_congs[*index].dayEven);
    }
}

// Rebuilds the list from nothing, in the order of m_brothers. The offsets are set before the early
// return, so they are right without a local congregation too.
void CObDoc::BuildLocalBrothers()
{
    setLocalOffsets();
    m_local.clear();
    const int local = m_options.localCongregation;
    if (local == 0)
        return;
    // Roles are not kept in the brother table. The file is read once here instead of once for each
    // brother.
    const std::string speakers = readFile(DataFileName(str::kSpeakerFile));
    for (std::size_t i = 0; i < m_brothers.size(); ++i) {
        const BrotherEntry& b = m_brothers[i];
        if (b.congregation != local)
            continue;
        // If the file holds another id in his slot, he is listed with no roles.
        const auto r = recordAt<BrotherRecord>(speakers, std::size_t(b.slot) * sizeof(BrotherRecord));
        m_local.push_back(
            {b.id, static_cast<std::uint16_t>(i), r.id == b.id ? std::uint16_t(r.roles) : std::uint16_t(0)});
    }
}

void CObDoc::RemoveLocalBrother(int index)
{
    if (index >= 0 && index < static_cast<int>(m_local.size()))
        m_local.erase(m_local.begin() + index);
}

// All or nothing: the first failed write puts every record back, and one message tells it.
bool CObDoc::SaveLocalRoles()
{
    return runOperation(SaveOp::StoreLocalRoles, [&] { return saveLocalRolesSteps(); });
}

bool CObDoc::saveLocalRolesSteps()
{
    for (const LocalBrotherEntry& l : m_local) {
        BrotherRecord r;
        if (!ReadBrother(l.index, r))
            continue;
        r.roles = static_cast<std::uint8_t>(l.roles);
        if (!WriteBrotherAt(m_brothers[l.index].slot, r))
            return false;
    }
    return true;
}
