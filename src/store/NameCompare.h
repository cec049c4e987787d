#pragma once
// How names compare: blanks trimmed at both ends, case folded over ASCII only,
// then byte order (the collation of the "HT" build). Qt-free.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The key two names are compared by; the second form makes it in the name's own storage.
std::string nameKey(const std::string& name);
std::string nameKey(std::string&& name);
bool sameName(const std::string& a, const std::string& b);

// Sorts `table` by the name key of each entry, keeping equal names in their order: the order of
// an insertion pass with the same comparison, without its quadratic cost.
template <class T, class NameOf> void sortByName(std::vector<T>& table, NameOf nameOf)
{
    // Most comparisons are settled by the first sixteen bytes of the keys, read as two numbers,
    // and only small items move: with 20,000 brothers this is several times quicker than sorting
    // the strings themselves. Equal keys keep their order through the position as the last key.
    std::vector<std::string> keys;
    keys.reserve(table.size());
    struct Item
    {
        std::uint64_t high, low; // bytes 0..7 and 8..15 of the key, zero past its end
        std::uint32_t at;
        bool longer; // the key goes on past the sixteen bytes
    };
    const auto bytes = [](const std::string& key, std::size_t from) {
        std::uint64_t n = 0;
        for (std::size_t b = from; b < from + 8; ++b)
            n = n << 8 | (b < key.size() ? static_cast<unsigned char>(key[b]) : 0u);
        return n;
    };
    std::vector<Item> order;
    order.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        keys.push_back(nameKey(nameOf(table[i], i)));
        const std::string& k = keys.back();
        order.push_back({bytes(k, 0), bytes(k, 8), static_cast<std::uint32_t>(i), k.size() > 16});
    }
    std::sort(order.begin(), order.end(), [&](const Item& a, const Item& b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        if (a.longer || b.longer) {
            const std::string_view x = keys[a.at], y = keys[b.at];
            const int c = x.substr(std::min<std::size_t>(16, x.size()))
                              .compare(y.substr(std::min<std::size_t>(16, y.size())));
            if (c != 0)
                return c < 0;
        }
        return a.at < b.at;
    });
    std::vector<T> sorted;
    sorted.reserve(table.size());
    for (const Item& item : order)
        sorted.push_back(std::move(table[item.at]));
    table = std::move(sorted);
}
