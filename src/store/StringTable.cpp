/*
 * Answers lookups of numbered texts and fills in their %1 and %2. The map is built on the first
 * lookup from the included string lists, converted to Windows-1252, plus a generated title for
 * each talk number, and is not changed afterwards. Formatting by id is a lookup followed by the
 * plain pattern replacement.
 */
#include "store/StringTable.h"

#include "platform/Codec.h"
#include "store/MasterRecords.h"

#include <cstdio>
#include <unordered_map>

namespace {

struct Entry
{
    int id;
    const char* utf8;
};

#define S(id, text) {id, text},
constexpr Entry kEntries[] = {
#include "strings.inc"
#include "strings_own.inc"
};
#undef S

// Default talk titles of the build, built rather than listed.
std::string defaultTalkTitle(int talk)
{
    char buf[48];
    if (talk <= kLastNumberedTalk)
        std::snprintf(buf, sizeof buf, "Diskou Piblik %d", talk);
    else
        std::snprintf(buf, sizeof buf, "Diskou Espesyal S-%d", talk - kSpecialTalkOffset);
    return buf;
}

const std::unordered_map<int, std::string>& table()
{
    static const std::unordered_map<int, std::string> t = [] {
        std::unordered_map<int, std::string> m;
        // emplace keeps the first text of an id, so a talk title from the lists wins over the
        // generated one added below.
        for (const Entry& e : kEntries)
            m.emplace(e.id, utf8ToCp1252(e.utf8));
        for (int talk = 1; talk <= kTalkCount; ++talk)
            m.emplace(str::kTalkTitleBase + talk, defaultTalkTitle(talk));
        return m;
    }();
    return t;
}

} // namespace

const std::string& LoadString(int id)
{
    // Static, so that the returned reference outlives the call.
    static const std::string empty;
    const auto& t = table();
    const auto it = t.find(id);
    return it == t.end() ? empty : it->second;
}

// One pass over the pattern: an inserted argument is not searched again, so "%1!" with arg1 "%2"
// gives "%2!". A % not followed by 1 or 2 is copied as it stands.
std::string FormatMessage(const std::string& pattern, const std::string& arg1, const std::string& arg2)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            out += pattern[i + 1] == '1' ? arg1 : arg2;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string FormatString(int id, const std::string& arg1, const std::string& arg2)
{
    return FormatMessage(LoadString(id), arg1, arg2);
}
