#pragma once
// The week options of ombry-cli (--first-week, --week), one parser for every command: a week index
// or a date YYYY-MM-DD, which stands for the Monday-to-Sunday week that holds it. A run of weeks is
// refused, never cut, when the history's window does not hold all of it. Weeks are written as their
// index and their Monday, so that a message shows what the options take.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI
class CObDoc;

// A malformed value (no whole number from 0, no day of the calendar) is a usage error.
CLI::Option* addWeekOption(CLI::App& command, const std::string& name, int& week,
                           const std::string& description);
CLI::Option* addWeekOption(CLI::App& command, const std::string& name, std::optional<int>& week,
                           const std::string& description);

// "1305 (2025-01-06)": a week index and the date of its Monday.
std::string weekText(int weekIndex);
// "Jan 12, 2025": the week's meeting day as the program writes it, with its year, in UTF-8.
std::string weekDate(CObDoc& doc, int weekIndex);
// Whether the history's window holds the `count` weeks from `first` (a run of none: the week
// `first`); otherwise one line on `err` naming the window's weeks. 64-bit, so no run wraps.
bool insideHistory(const CObDoc& doc, std::int64_t first, std::int64_t count, std::ostream& err);
