// Record batches: an import of hundreds of brothers writes speaker.dat and xtend.dat once each,
// whole, instead of one record (with its sync) at a time and a re-read of the file for every free
// slot.
#include "store/CObDoc.h"
#include "store/DataFile.h"

#include <algorithm>

void CObDoc::makeRoomForBrothers(std::size_t more)
{
    m_cap.brothers = std::max(m_cap.brothers, std::min<std::size_t>(m_brothers.size() + more, kMaxSlot));
}

bool CObDoc::runRecordBatch(const std::function<bool()>& body)
{
    if (m_batch)
        return body();
    m_batch = std::make_unique<RecordBatch>();
    bool done = body();
    const std::unique_ptr<RecordBatch> batch = std::move(m_batch);
    if (batch->sortPending)
        SortBrothers();
    for (const auto& [name, bytes] : batch->files) {
        if (!done)
            break;
        if (!saveWhole(m_files, name, bytes)) {
            reportWriteFailure(name);
            done = false;
        }
    }
    return done;
}

// The batch's copy of `name`, read whole on first use; none outside a batch or when the file is
// there but cannot be read (its writes then fail, as they would on the file).
std::string* CObDoc::batchCopy(const std::string& name)
{
    if (!m_batch)
        return nullptr;
    const auto known = m_batch->files.find(name);
    if (known != m_batch->files.end())
        return &known->second;
    std::optional<std::string> bytes =
        m_files.exists(name) ? m_files.read(name, kMaxDataFileBytes) : std::string();
    if (!bytes)
        return nullptr;
    return &m_batch->files.emplace(name, std::move(*bytes)).first->second;
}

std::optional<std::string> CObDoc::readMasterAt(const std::string& name, std::uint64_t offset,
                                                std::size_t length)
{
    if (const std::string* copy = batchCopy(name))
        return offset >= copy->size() ? std::string()
                                      : copy->substr(static_cast<std::size_t>(offset), length);
    return m_files.readAt(name, offset, length);
}

bool CObDoc::writeMasterAt(const std::string& name, std::uint64_t offset, const std::string& bytes)
{
    if (!m_batch)
        return static_cast<bool>(writeRecordAt(m_files, name, offset, bytes));
    std::string* copy = batchCopy(name);
    if (!copy || m_files.readOnly(name) || offset + bytes.size() > kMaxDataFileBytes)
        return false;
    const auto at = static_cast<std::size_t>(offset);
    if (copy->size() < at + bytes.size())
        copy->resize(at + bytes.size(), '\0');
    copy->replace(at, bytes.size(), bytes);
    return true;
}
