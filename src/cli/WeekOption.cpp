/*
 * Reads the week options and writes weeks back in messages. A value is rewritten as a plain index
 * while the command line is parsed, so the commands work with indexes only and never see a date.
 * Whether an index lies in the loaded history is a separate question, which insideHistory answers
 * once a document is open.
 */
#include "cli/WeekOption.h"

#include "platform/Codec.h"
#include "store/CObDoc.h"
#include "store/Calendar.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <ostream>

namespace {

constexpr const char* kWeekTypeName = "INDEX|YYYY-MM-DD";

// The length is tested first, so a text that is too short gives false and is not read past its
// end.
bool allDigits(const std::string& text, std::size_t from, std::size_t count)
{
    if (from + count > text.size())
        return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// Expects digits already confirmed by allDigits; with at most four of them the value cannot
// overflow.
int number(const std::string& text, std::size_t from, std::size_t count)
{
    int value = 0;
    std::from_chars(text.data() + from, text.data() + from + count, value);
    return value;
}

// The week index a value names: a whole number up to INT_MAX, or a day written YYYY-MM-DD.
std::optional<int> parseWeek(const std::string& text)
{
    // Ten digits are enough for INT_MAX and always fit a long long: 2147483647 is taken,
    // 2147483648 is refused. A run of digits is always an index, so 20250106 is not read as a
    // date, and a sign makes the value invalid.
    if (!text.empty() && text.size() <= 10 && allDigits(text, 0, text.size())) {
        long long value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        if (value <= INT_MAX)
            return static_cast<int>(value);
        return std::nullopt;
    }
    // For 2025-01-06 the parts start at 0, 5 and 8 and give 2025, 1 and 6. The digits prove only
    // the form; a day such as 2025-02-30 is left to weekIndexOfDay.
    if (text.size() == 10 && allDigits(text, 0, 4) && text[4] == '-' && allDigits(text, 5, 2) &&
        text[7] == '-' && allDigits(text, 8, 2))
        return weekIndexOfDay({number(text, 0, 4), number(text, 5, 2), number(text, 8, 2)});
    return std::nullopt;
}

// Turns a date into its week index before CLI11 reads the number.
CLI::Validator weekValidator()
{
    // CLI11 takes a returned text as the error and an empty one as success. The new value travels
    // back through the argument, which is why addWeek registers this with transform.
    return CLI::Validator(
        [](std::string& text) {
            const auto week = parseWeek(text);
            if (!week)
                return "takes a week index or a date YYYY-MM-DD, not " + text;
            text = std::to_string(*week);
            return std::string();
        },
        "");
}

// One body for int and std::optional<int>, so both public overloads parse alike.
template <typename Week>
CLI::Option* addWeek(CLI::App& command, const std::string& name, Week& week, const std::string& description)
{
    return command.add_option(name, week, description + " (a week index, or a date YYYY-MM-DD for its week)")
        ->type_name(kWeekTypeName)
        ->transform(weekValidator());
}

std::string windowText(const CObDoc& doc)
{
    // The last week is the base plus the rows less one: base 100 with 3 rows gives 100 to 102.
    const int base = doc.historyBase();
    return "the history's window holds weeks " + weekText(base) + " to " +
           weekText(base + doc.weeks().rowCount() - 1);
}

} // namespace

CLI::Option* addWeekOption(CLI::App& command, const std::string& name, int& week,
                           const std::string& description)
{
    return addWeek(command, name, week, description);
}

CLI::Option* addWeekOption(CLI::App& command, const std::string& name, std::optional<int>& week,
                           const std::string& description)
{
    return addWeek(command, name, week, description);
}

std::string weekText(int weekIndex)
{
    const CivilDate monday = mondayOfWeekIndex(weekIndex);
    char date[48];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", monday.year, monday.month, monday.day);
    return std::to_string(weekIndex) + " (" + date + ")";
}

std::string weekDate(CObDoc& doc, int weekIndex)
{
    // FormatWeek takes the week number, which is one more than the index.
    return cp1252ToUtf8(doc.calendar().FormatWeek(weekIndex + 1, kShortMonth | kWithYear, 0));
}

bool insideHistory(const CObDoc& doc, std::int64_t first, std::int64_t count, std::ostream& err)
{
    const std::int64_t base = doc.historyBase();
    // The last week is included: 3 weeks from 10 end at 12. A count of 0 is raised to 1, so week
    // 10 itself is still tested.
    const std::int64_t last = first + std::max<std::int64_t>(count, 1) - 1;
    if (first >= base && last < base + doc.weeks().rowCount())
        return true;
    if (last == first)
        err << "ombry-cli: week " << first << " lies outside the history; " << windowText(doc) << "\n";
    else
        err << "ombry-cli: weeks " << first << ".." << last << " lie outside the history; " << windowText(doc)
            << "\n";
    return false;
}
