#include "store/IdIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

namespace {

struct Entry
{
    int id = 0;
};

std::optional<int> searchFromTheTop(const std::vector<Entry>& table, int id)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (id != 0 && table[i].id == id)
            return static_cast<int>(i);
    return std::nullopt;
}

// The index answers as a search from the top does, whatever the table went through: entries
// added (with the table's invalidate), erased, sorted and shuffled, looked up or not between the
// changes; in the second half ids may repeat, as in damaged files.
TEST(IdIndex, AnswersAsASearchFromTheTopThroughEveryChange)
{
    std::mt19937 random(20270103);
    std::vector<Entry> table;
    IdIndex index;
    for (int step = 0; step < 4000; ++step) {
        const bool repeats = step >= 2000;
        switch (random() % 5) {
        case 0:
        case 1: {
            const int id = static_cast<int>(random() % 300);
            if (repeats || !searchFromTheTop(table, id))
                table.push_back({id});
            index.invalidate();
            break;
        }
        case 2:
            if (!table.empty())
                table.erase(table.begin() + static_cast<long>(random() % table.size()));
            break;
        case 3:
            std::sort(table.begin(), table.end(), [](Entry a, Entry b) { return a.id > b.id; });
            break;
        default:
            std::shuffle(table.begin(), table.end(), random);
        }
        for (int look = 0; look < 3; ++look) {
            const int id = static_cast<int>(random() % 310);
            ASSERT_EQ(index.find(table, id), searchFromTheTop(table, id)) << "step " << step << " id " << id;
        }
    }
}

TEST(IdIndex, IdsOutsideTheRangeFindNothing)
{
    const std::vector<Entry> table{{1}, {65535}};
    IdIndex index;
    for (int id : {0, -1, 65536, 1 << 30})
        EXPECT_EQ(index.find(table, id), std::nullopt) << id;
    EXPECT_EQ(index.find(table, 65535), 1);
}

// A table that gains an entry without saying so is still searched again when its size changed.
TEST(IdIndex, AGrownTableIsSearchedAgain)
{
    std::vector<Entry> table{{4}};
    IdIndex index;
    EXPECT_EQ(index.find(table, 9), std::nullopt);
    table.push_back({9});
    EXPECT_EQ(index.find(table, 9), 1);
}

} // namespace
