#pragma once
// How names compare: blanks trimmed at both ends, case folded over ASCII only,
// then byte order (the collation of the "HT" build). Qt-free.
#include <algorithm>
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
    std::vector<std::pair<std::string, std::size_t>> keyed;
    keyed.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
        keyed.emplace_back(nameKey(nameOf(table[i], i)), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> sorted;
    sorted.reserve(table.size());
    for (const auto& k : keyed)
        sorted.push_back(table[k.second]);
    table = std::move(sorted);
}
