/*
 * Reduces names to blank-trimmed, lowercase keys, so equality here and sorting by name follow the
 * same rule.
 */
#include "store/NameCompare.h"

#include "store/TextField.h"

std::string nameKey(const std::string& name)
{
    std::string key = trimBlanks(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

bool sameName(const std::string& a, const std::string& b)
{
    return nameKey(a) == nameKey(b);
}
