#pragma once
// How names compare: blanks trimmed at both ends, case folded over ASCII only,
// then byte order (the collation of the "HT" build). Qt-free.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The key two names are compared by.
std::string nameKey(const std::string& name);
bool sameName(const std::string& a, const std::string& b);

// Sorts `table` by the name key of each entry, keeping equal names in their order: the order of
// an insertion pass with the same comparison, without its quadratic cost.
template <class T, class NameOf> void sortByName(std::vector<T>& table, NameOf nameOf)
{
    // Most comparisons are settled by the first eight bytes of the keys, read as one number, and
    // only 16-byte items move: with 20,000 brothers this is several times quicker than sorting the
    // strings themselves. Equal keys keep their order through the position as the last key.
    std::vector<std::string> keys;
    keys.reserve(table.size());
    struct Item
    {
        std::uint64_t prefix;
        std::uint32_t at;
    };
    std::vector<Item> order;
    order.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        keys.push_back(nameKey(nameOf(table[i], i)));
        std::uint64_t prefix = 0;
        for (std::size_t b = 0; b < 8; ++b)
            prefix = prefix << 8 | (b < keys[i].size() ? static_cast<unsigned char>(keys[i][b]) : 0u);
        order.push_back({prefix, static_cast<std::uint32_t>(i)});
    }
    std::sort(order.begin(), order.end(), [&](const Item& a, const Item& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        const int c = keys[a.at].compare(keys[b.at]);
        return c < 0 || (c == 0 && a.at < b.at);
    });
    std::vector<T> sorted;
    sorted.reserve(table.size());
    for (const Item& item : order)
        sorted.push_back(std::move(table[item.at]));
    table = std::move(sorted);
}
