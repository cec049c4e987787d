// The bulk read of brothers' records gives, entry for entry, what ReadBrother and ReadExt give one at
// a time, for all of them or a few, also when the files changed on disk after the load.
#include "store/BrotherRecords.h"
#include "support/DocFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

class BrotherRecordsRead : public DocFixture
{
  protected:
    void SetUp() override
    {
        std::vector<BrotherRecord> brothers;
        const int exts[] = {1, 2, 0, 9, 4};
        for (int id = 1; id <= 5; ++id) {
            BrotherRecord r = brotherRecord("Jan" + std::to_string(id), "Pyè", 1, id);
            setText(r.phone, "555-010" + std::to_string(id));
            r.ext = static_cast<std::uint16_t>(exts[id - 1]);
            brothers.push_back(r);
        }
        files.put("cong.dat", slotFile(std::vector{congRecord("Lakay", 1)}));
        files.put("speaker.dat", slotFile(brothers));
        // Record 2 belongs to nobody listed, record 9 is past the end, record 4 is cut short.
        const std::string ext = bytesOf(extRecord(1, "555-0201", "jan1@example.org")) +
                                bytesOf(extRecord(7, "555-0202")) + bytesOf(zeroRecord<BrotherExtRecord>()) +
                                bytesOf(extRecord(5, "555-0205", "jan5@example.org"));
        files.put("xtend.dat", ext.substr(0, ext.size() - 10));
        open();
    }

    // Compares the bulk read of all entries, and of a few out of order, with the reads one brother
    // at a time.
    void expectSameAsOneByOne(const std::string& when)
    {
        for (const std::vector<int>& indexes :
             {std::vector<int>{0, 1, 2, 3, 4}, std::vector<int>{3, 1, 9, -1}}) {
            const std::vector<BrotherRecords> read = readBrotherRecords(*doc, indexes);
            ASSERT_EQ(read.size(), indexes.size()) << when;
            for (std::size_t k = 0; k < indexes.size(); ++k) {
                const int i = indexes[k];
                BrotherRecord r;
                const bool found = doc->ReadBrother(i, r) != 0;
                BrotherExtRecord x = zeroRecord<BrotherExtRecord>();
                if (found)
                    doc->ReadExt(r.ext, r.id, x);
                EXPECT_EQ(read[k].found, found) << when << ", entry " << i;
                EXPECT_EQ(bytesOf(read[k].record), bytesOf(r)) << when << ", entry " << i;
                EXPECT_EQ(bytesOf(read[k].ext), bytesOf(x)) << when << ", entry " << i;
            }
        }
    }
};

TEST_F(BrotherRecordsRead, GivesWhatTheSingleReadsGive)
{
    const std::vector<BrotherRecords> loaded = readBrotherRecords(*doc, {0, 1, 2, 3, 4});
    ASSERT_EQ(loaded.size(), 5u);
    int withContact = 0;
    for (const BrotherRecords& r : loaded)
        withContact += r.ext.owner != 0;
    EXPECT_EQ(withContact, 1); // only brother 1 owns the contact record he names
    expectSameAsOneByOne("as loaded");

    const std::string speakers = files.get("speaker.dat");
    const std::function<void()> changes[] = {
        [&] { files.put("speaker.dat", speakers.substr(0, 4 * sizeof(BrotherRecord) + 100)); },
        [&] {
            // Slot 2 now holds another brother, who owns record 2.
            std::string s = speakers;
            BrotherRecord other = brotherRecord("Lòt", "Moun", 1, 7);
            other.ext = 2;
            s.replace(2 * sizeof(BrotherRecord), sizeof(BrotherRecord), bytesOf(other));
            files.put("speaker.dat", s);
        },
        [&] { files.remove("xtend.dat"); },
        [&] { files.remove("speaker.dat"); },
    };
    const char* names[] = {"speaker.dat cut in record 4", "slot 2 taken by another id", "no xtend.dat",
                           "no speaker.dat"};
    for (int c = 0; c < 4; ++c) {
        changes[c]();
        expectSameAsOneByOne(names[c]);
        files.put("speaker.dat", speakers);
    }
}

} // namespace
