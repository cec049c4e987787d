#include "store/BrotherRecords.h"

#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/StringIds.h"

#include <algorithm>
#include <string>

std::vector<BrotherRecords> readAllBrotherRecords(CObDoc& doc)
{
    const auto& entries = doc.brothers();
    std::vector<BrotherRecords> out(entries.size());
    for (BrotherRecords& r : out) {
        r.record = zeroRecord<BrotherRecord>();
        r.ext = zeroRecord<BrotherExtRecord>();
    }
    if (entries.empty())
        return out;
    Files& files = doc.files();
    // Only as far as the highest slot and contact record named: slots and record numbers are 16 bits.
    int lastSlot = 0;
    for (const BrotherEntry& e : entries)
        lastSlot = std::max<int>(lastSlot, e.slot);
    const auto speakers = files.readAt(doc.DataFileName(str::kSpeakerFile), 0,
                                       std::size_t(lastSlot + 1) * sizeof(BrotherRecord));
    if (!speakers)
        return out;
    int lastExt = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t at = std::size_t(entries[i].slot) * sizeof(BrotherRecord);
        if (at >= speakers->size())
            continue; // past the end: ReadBrother reads nothing there
        // A cut last record reads zero-filled, as at load.
        const auto r = recordAt<BrotherRecord>(*speakers, at);
        out[i].record = r;
        out[i].found = entries[i].slot != 0 && r.id == entries[i].id;
        if (out[i].found)
            lastExt = std::max<int>(lastExt, r.ext);
    }
    if (lastExt == 0)
        return out;
    const auto ext =
        files.readAt(doc.DataFileName(str::kExtFile), 0, std::size_t(lastExt) * sizeof(BrotherExtRecord));
    if (!ext)
        return out;
    for (BrotherRecords& r : out) {
        const int number = r.record.ext, owner = r.record.id;
        if (!r.found || number <= 0 || owner == 0)
            continue;
        const std::size_t at = std::size_t(number - 1) * sizeof(BrotherExtRecord);
        if (at + sizeof(BrotherExtRecord) > ext->size())
            continue; // a cut record is none
        const auto e = recordAt<BrotherExtRecord>(*ext, at);
        if (e.owner == owner)
            r.ext = e;
    }
    return out;
}
