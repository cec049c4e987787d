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
    if (m_languageCode == "italian" && m_files.size("oratori.dat") > m_files.size(name))
        m_files.rename("oratori.dat", name); // replaces the smaller file in one step

    if (const auto data = m_files.read(name, kMaxDataFileBytes)) {
        const std::size_t slots = std::min<std::size_t>((data->size() + 255) / 256, 0x10000);
        m_brotherSlots = static_cast<int>(std::max<std::size_t>(slots, 1));
        for (std::size_t slot = 1; slot < slots; ++slot) {
            const auto r = recordAt<BrotherRecord>(*data, slot * 256);
            if (r.id == 0 || m_brothers.size() >= m_cap.brothers)
                continue;
            BrotherEntry e{};
            refreshBrotherEntry(e, r);
            e.slot = static_cast<std::uint16_t>(slot);
            m_brothers.push_back(e);
        }
        if (m_brothers.size() > 1)
            SortBrothers();
    } else {
        m_brotherSlots = 1;
        // A file that is there but cannot be read is never replaced with an empty one.
        if (!m_files.exists(name) && !saveWhole(m_files, name, bytesOf(zeroRecord<BrotherRecord>())))
            reportWriteFailure(name);
    }

    const std::string ext = DataFileName(str::kExtFile);
    if (m_files.exists(ext)) {
        m_extCount = static_cast<int>(std::min<std::uint64_t>(m_files.size(ext) / 128, 0xFFFF));
    } else {
        m_extCount = 0;
        if (!saveWhole(m_files, ext, bytesOf(zeroRecord<BrotherExtRecord>())))
            reportWriteFailure(ext);
    }
}

int CObDoc::ReadBrother(int tableIndex, BrotherRecord& out)
{
    out = zeroRecord<BrotherRecord>();
    if (tableIndex < 0 || tableIndex >= static_cast<int>(m_brothers.size()))
        return 0;
    const BrotherEntry& e = m_brothers[tableIndex];
    const auto bytes = m_files.readAt(DataFileName(str::kSpeakerFile), std::uint64_t(e.slot) * 256, 256);
    if (!bytes)
        return 0;
    out = recordAt<BrotherRecord>(*bytes, 0); // a cut last record reads zero-filled, as at load
    return out.id == e.id ? e.slot : 0;
}

bool CObDoc::WriteBrotherAt(int slot, const BrotherRecord& r)
{
    if (slot == 0) {
        m_prompt.ask(str::kSlotZeroRefused, FormatString(str::kSlotZeroRefused, m_supportAddress),
                     Prompt::Ok);
        return false;
    }
    return writeMasterRecord(DataFileName(str::kSpeakerFile), slot, bytesOf(r));
}

int CObDoc::AddBrother(BrotherRecord r, BrotherExtRecord ext)
{
    if (refuseFull(m_brothers.size(), m_cap.brothers))
        return -1;
    int slot = freeSlot(DataFileName(str::kSpeakerFile), offsetof(BrotherRecord, id), m_brotherSlots,
                        m_brothers.empty());
    if (slot < 0)
        slot = static_cast<int>(m_brothers.size()) + 1;
    if (slot > 0xFFFF) {
        refuseFull(1, 0);
        return -1;
    }
    r.id = static_cast<std::uint16_t>(slot);
    r.ext = 0;
    if (hasExtText(ext)) {
        ext.owner = r.id;
        r.ext = static_cast<std::uint16_t>(FindOrAppendExt(ext));
    }
    if (!WriteBrotherAt(slot, r))
        return -1;
    if (slot >= m_brotherSlots)
        m_brotherSlots = slot + 1;
    BrotherEntry e{};
    refreshBrotherEntry(e, r);
    e.slot = static_cast<std::uint16_t>(slot);
    m_brothers.push_back(e);
    SortBrothers();
    return BrotherIndex(r.id);
}

int CObDoc::UpdateBrother(int tableIndex, BrotherRecord r, BrotherExtRecord ext)
{
    BrotherRecord stored;
    if (!ReadBrother(tableIndex, stored))
        return AddBrother(r, ext);
    BrotherEntry& e = m_brothers[tableIndex];
    r.id = stored.id;
    r.ext = stored.ext;
    if (hasExtText(ext)) {
        ext.owner = r.id;
        // Only his own record is rewritten: a number that points at someone else's takes a new one.
        BrotherExtRecord current;
        if (r.ext == 0 || !ReadExt(r.ext, r.id, current) || !WriteExt(r.ext, ext))
            r.ext = static_cast<std::uint16_t>(FindOrAppendExt(ext));
    } else if (r.ext != 0) {
        // No contact data left: free the record rather than keep it orphaned on disk.
        ClearExt(r.ext, r.id);
        r.ext = 0;
    }
    if (!WriteBrotherAt(e.slot, r))
        return -1;
    refreshBrotherEntry(e, r);
    return tableIndex;
}

int CObDoc::FindOrAppendExt(const BrotherExtRecord& ext)
{
    const std::string name = DataFileName(str::kExtFile);
    int number = 0;
    if (const auto data = m_files.read(name, std::uint64_t(m_extCount) * 128)) {
        for (int r = 0; r < m_extCount && std::size_t(r + 1) * 128 <= data->size(); ++r)
            if (recordAt<BrotherExtRecord>(*data, std::size_t(r) * 128).owner == 0) {
                number = r + 1;
                break;
            }
    }
    if (number == 0) {
        if (m_extCount >= 0xFFFF)
            return 0;
        number = ++m_extCount;
    }
    return WriteExt(number, ext);
}

bool CObDoc::ReadExt(int recordNumber, int brotherId, BrotherExtRecord& out)
{
    out = zeroRecord<BrotherExtRecord>();
    if (recordNumber <= 0 || brotherId == 0)
        return false;
    const auto bytes =
        m_files.readAt(DataFileName(str::kExtFile), std::uint64_t(recordNumber - 1) * 128, 128);
    if (!bytes || bytes->size() != 128)
        return false;
    const auto r = recordAt<BrotherExtRecord>(*bytes, 0);
    if (r.owner != brotherId)
        return false;
    out = r;
    return true;
}

int CObDoc::WriteExt(int recordNumber, const BrotherExtRecord& ext)
{
    if (recordNumber <= 0 || ext.owner == 0 || recordNumber > m_extCount)
        return 0;
    const std::string name = DataFileName(str::kExtFile);
    if (!writeRecordAt(m_files, name, std::uint64_t(recordNumber - 1) * 128, bytesOf(ext))) {
        reportWriteFailure(name);
        return 0;
    }
    return recordNumber;
}

void CObDoc::ClearExt(int recordNumber, int brotherId)
{
    BrotherExtRecord stored;
    if (!ReadExt(recordNumber, brotherId, stored))
        return;
    const std::string name = DataFileName(str::kExtFile);
    if (!writeRecordAt(m_files, name, std::uint64_t(recordNumber - 1) * 128,
                       bytesOf(zeroRecord<BrotherExtRecord>())))
        reportWriteFailure(name);
}

void CObDoc::SortBrothers()
{
    const bool surnameFirst = m_nameOrder == 0;
    sortByName(m_brothers, [&](const BrotherEntry&, std::size_t i) {
        return BrotherName(static_cast<int>(i), surnameFirst);
    });
    // Local entries point into the brother table: keep them on the same brothers.
    for (LocalBrotherEntry& l : m_local)
        l.index = static_cast<std::uint16_t>(BrotherIndex(l.id));
}

int CObDoc::CheckBrotherName(const std::string& text, bool ask, int exclude)
{
    return checkName(
        static_cast<int>(m_brothers.size()), [&](int i) { return BrotherName(i, false); }, text, ask,
        exclude);
}

void CObDoc::cleanupBrotherReferences(int index, int congId)
{
    const std::uint16_t id = m_brothers[index].id;
    for (std::size_t c = 0; c < m_congs.size(); ++c) {
        CongEntry& e = m_congs[c];
        if (congId != 0 && e.id != congId)
            continue;
        if (e.elderCoordinator != id && e.talkCoordinator != id && e.secretary != id)
            continue;
        CongRecord r;
        if (ReadCong(static_cast<int>(c), r)) {
            for (std::uint16_t* field : {&r.elderCoordinator, &r.talkCoordinator, &r.secretary})
                if (*field == id)
                    *field = 0;
            WriteCongAt(e.slot, r);
        }
        for (std::uint16_t* field : {&e.elderCoordinator, &e.talkCoordinator, &e.secretary})
            if (*field == id)
                *field = 0;
    }
    if (const int local = LocalBrotherPosition(id))
        RemoveLocalBrother(local - 1);
    if (congId != 0)
        return;
    ClearExt(m_brothers[index].ext, id);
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

bool CObDoc::DeleteBrother(int index, BrotherRecord& buffer)
{
    if (index < 0 || index >= static_cast<int>(m_brothers.size()))
        return false;
    cleanupBrotherReferences(index, 0);
    buffer = zeroRecord<BrotherRecord>();
    const bool written = WriteBrotherAt(m_brothers[index].slot, buffer);
    m_brothers.erase(m_brothers.begin() + index);
    // Local entries point into the brother table: keep them on the same brothers.
    for (LocalBrotherEntry& l : m_local)
        if (l.index > index)
            --l.index;
    return written;
}

bool CObDoc::MoveBrother(int index, int newCong, bool ask)
{
    if (index < 0 || index >= static_cast<int>(m_brothers.size()))
        return false;
    BrotherEntry& e = m_brothers[index];
    if (ask && e.congregation != 0) {
        const std::string text =
            FormatString(str::kMoveBrother, BrotherName(index, false), CongNameById(e.congregation, false));
        if (m_prompt.ask(str::kMoveBrother, text, Prompt::YesNo) != Prompt::AnswerYes)
            return false;
    }
    if (e.congregation != 0)
        cleanupBrotherReferences(index, e.congregation);
    BrotherRecord r;
    if (ReadBrother(index, r)) {
        r.congregation = static_cast<std::uint16_t>(newCong);
        WriteBrotherAt(e.slot, r);
    }
    e.congregation = static_cast<std::uint16_t>(newCong);
    HistoryRecord* rows = m_weeks.rows();
    for (int n = 0; n < m_weeks.rowCount(); ++n)
        if (rows[n].incoming == e.id)
            rows[n].cong = static_cast<std::uint16_t>(newCong);
    return SaveHistory();
}

void CObDoc::setLocalOffsets()
{
    m_calendar.settings.localOffsetOdd = m_calendar.settings.localOffsetEven = 6;
    if (const int pos = CongPosition(m_options.localCongregation)) {
        m_calendar.settings.localOffsetOdd = dayOffsetOfCode(m_congs[pos - 1].dayOdd);
        m_calendar.settings.localOffsetEven = dayOffsetOfCode(m_congs[pos - 1].dayEven);
    }
}

void CObDoc::BuildLocalBrothers()
{
    setLocalOffsets();
    m_local.clear();
    const int local = m_options.localCongregation;
    if (local == 0)
        return;
    const std::string speakers = readFile(DataFileName(str::kSpeakerFile));
    for (std::size_t i = 0; i < m_brothers.size(); ++i) {
        const BrotherEntry& b = m_brothers[i];
        if (b.congregation != local)
            continue;
        const auto r = recordAt<BrotherRecord>(speakers, std::size_t(b.slot) * 256);
        m_local.push_back(
            {b.id, static_cast<std::uint16_t>(i), r.id == b.id ? std::uint16_t(r.roles) : std::uint16_t(0)});
    }
}

void CObDoc::RemoveLocalBrother(int index)
{
    if (index >= 0 && index < static_cast<int>(m_local.size()))
        m_local.erase(m_local.begin() + index);
}

bool CObDoc::SaveLocalRoles()
{
    bool ok = true;
    for (const LocalBrotherEntry& l : m_local) {
        BrotherRecord r;
        if (!ReadBrother(l.index, r))
            continue;
        r.roles = static_cast<std::uint8_t>(l.roles);
        ok = WriteBrotherAt(m_brothers[l.index].slot, r) && ok;
    }
    return ok;
}
