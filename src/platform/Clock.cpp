/*
 * Reads a date from six digits and supplies today's date, where a valid OMBRY_TODAY wins over the
 * system clock.
 */
#include "platform/Clock.h"

#include <cstdlib>
#include <ctime>

std::optional<LocalDate> parseTodayText(const std::string& text)
{
    if (text.size() != 6)
        return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    // Digits pair up by position: "240309" gives 24, 03 and 09, so 2024-03-09.
    const auto two = [&](int at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    LocalDate d{2000 + two(0), two(2), two(4)};
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
        return std::nullopt;
    return d;
}

LocalDate SystemClock::today() const
{
    // A malformed value falls through to the system clock.
    if (const char* fixed = std::getenv("OMBRY_TODAY"))
        if (auto d = parseTodayText(fixed))
            return *d;
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return LocalDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}
