#include "store/BrotherRecords.h"

#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/StringIds.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace {

// Reads the records numbered in `wanted` ((record number, place in the answer) pairs) from file
// `name`, record n at (n - base) * size, in runs of near numbers: one read for a whole table, one
// for each of a few scattered records. `use` gets each place with its run's bytes and the record's
// offset in them; a run that cannot be read gives nothing.
void readRuns(Files& files, const std::string& name, std::size_t size, int base,
              std::vector<std::pair<int, std::size_t>>& wanted,
              const std::function<void(std::size_t, const std::string&, std::size_t)>& use)
{
    constexpr int kGap = 64; // records skipped rather than read again: 16 kB of speaker.dat
    std::sort(wanted.begin(), wanted.end());
    for (std::size_t a = 0; a < wanted.size();) {
        std::size_t b = a + 1;
        while (b < wanted.size() && wanted[b].first - wanted[b - 1].first <= kGap)
            ++b;
        const int first = wanted[a].first, last = wanted[b - 1].first;
        const std::optional<std::string> bytes =
            files.readAt(name, std::uint64_t(first - base) * size, std::size_t(last - first + 1) * size);
        if (bytes)
            for (std::size_t c = a; c < b; ++c)
                use(wanted[c].second, *bytes, std::size_t(wanted[c].first - first) * size);
        a = b;
    }
}

} // namespace

std::vector<BrotherRecords> readBrotherRecords(CObDoc& doc, const std::vector<int>& tableIndexes)
{
    const auto& entries = doc.brothers();
    std::vector<BrotherRecords> out(tableIndexes.size());
    std::vector<std::pair<int, std::size_t>> slots;
    for (std::size_t k = 0; k < tableIndexes.size(); ++k) {
        out[k].record = zeroRecord<BrotherRecord>();
        out[k].ext = zeroRecord<BrotherExtRecord>();
        const int i = tableIndexes[k];
        if (i >= 0 && i < static_cast<int>(entries.size()))
            slots.emplace_back(int{entries[i].slot}, k);
    }
    Files& files = doc.files();
    std::vector<std::pair<int, std::size_t>> exts;
    readRuns(files, doc.DataFileName(str::kSpeakerFile), sizeof(BrotherRecord), 0, slots,
             [&](std::size_t k, const std::string& bytes, std::size_t at) {
                 const BrotherEntry& e = entries[tableIndexes[k]];
                 // A cut last record reads zero-filled, as at load.
                 out[k].record = recordAt<BrotherRecord>(bytes, at);
                 out[k].found = e.slot != 0 && out[k].record.id == e.id;
                 if (out[k].found && out[k].record.ext != 0 && out[k].record.id != 0)
                     exts.emplace_back(int{out[k].record.ext}, k); // copied: the record is packed
             });
    readRuns(files, doc.DataFileName(str::kExtFile), sizeof(BrotherExtRecord), 1, exts,
             [&](std::size_t k, const std::string& bytes, std::size_t at) {
                 if (at + sizeof(BrotherExtRecord) > bytes.size())
                     return; // a cut record is none
                 const auto e = recordAt<BrotherExtRecord>(bytes, at);
                 if (e.owner == out[k].record.id)
                     out[k].ext = e;
             });
    return out;
}
