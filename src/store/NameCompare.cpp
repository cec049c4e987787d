/*
 * Names are equal here when their trimmed, lower-cased keys are; an all-blank name gives an empty
 * key.
 */
#include "store/NameCompare.h"

#include "store/TextField.h"

std::string nameKey(const std::string& name)
{
    // The temporary picks the rvalue overload; passing name itself would recurse endlessly.
    return nameKey(std::string(name));
}

std::string nameKey(std::string&& name)
{
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // Cutting the tail before the head keeps the index in first valid.
    name.erase(name.find_last_not_of(' ') + 1);
    name.erase(0, first);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return std::move(name);
}

bool sameName(const std::string& a, const std::string& b)
{
    return nameKey(a) == nameKey(b);
}
