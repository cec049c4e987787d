// Sorting by name: the same order as a stable sort of the name keys, whatever the keys share.
#include "store/NameCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Names with equal keys may read differently or be exact copies, so order is what tells such
// entries apart and shows whether their sequence was kept.
struct Named
{
    std::string name;
    int order; // where it stood before the sort
};

// Takes the table by value, so the caller's copy stays unsorted and can be handed to
// stableReference as the same input.
std::vector<Named> sortedByName(std::vector<Named> table)
{
    sortByName(table, [](const Named& n, std::size_t) { return n.name; });
    return table;
}

// Compares whole keys from nameKey, so it settles the expected order of the entries and does not
// check what a key contains.
std::vector<Named> stableReference(std::vector<Named> table)
{
    std::stable_sort(table.begin(), table.end(),
                     [](const Named& a, const Named& b) { return nameKey(a.name) < nameKey(b.name); });
    return table;
}

void expectSameOrder(const std::vector<Named>& got, const std::vector<Named>& want)
{
    // The loop indexes want by the size of got, so a difference in size has to end the comparison
    // here.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].order, want[i].order) << i << ": " << got[i].name << " / " << want[i].name;
}

TEST(SortByName, KeysSharingSixteenBytesOrderByTheRestAndEqualOnesKeepTheirPlace)
{
    // "Jan Batis, Emman" is exactly 16 bytes and "Jan Batis, Emma" is 15, so the longer variants
    // differ only past byte 16. Entries 0 and 13 are the same text, so 0 must come out first.
    const std::vector<std::string> names = {"Jan Batis, Emmanuel",
                                            "Jan Batis, Emmanue",
                                            "jan batis, emmanuel",
                                            " Jan Batis, Emmanuel ",
                                            "Jan Batis, Emmanuelle",
                                            "Jan Batis, Emman",
                                            "Jan Batis, Emma",
                                            "Jan",
                                            "",
                                            "\xE8le",
                                            "Ab",
                                            "ab",
                                            "AB ",
                                            "Jan Batis, Emmanuel",
                                            "Jan Batis, Emmanuek"};
    std::vector<Named> table;
    for (std::size_t i = 0; i < names.size(); ++i)
        table.push_back({names[i], static_cast<int>(i)});
    expectSameOrder(sortedByName(table), stableReference(table));
}

TEST(SortByName, ManyNamesFromFewPartsSortAsTheStableReference)
{
    const char* const parts[] = {"Jozef", "Jan Batis", "Sen F\xF2", "Desalin", "a", "Florestal"};
    // A fixed seed gives the same table on each run, so a failure can be repeated.
    std::uint64_t state = 7;
    const auto next = [&](int bound) {
        // The multiplication wraps modulo 2^64 by design of the unsigned type. The shift by 33
        // leaves the upper 31 bits, and the remainder gives 0 to bound - 1.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(bound));
    };
    std::vector<Named> table;
    for (int i = 0; i < 3000; ++i) {
        std::string name = parts[next(6)];
        // Zero to three further parts allow at most 6 + 36 + 216 + 1296 = 1554 different names, so
        // 3000 entries are sure to hold repeats.
        for (int k = next(4); k > 0; --k)
            name += std::string(", ") + parts[next(6)];
        table.push_back({name, i});
    }
    expectSameOrder(sortedByName(table), stableReference(table));
}

} // namespace
