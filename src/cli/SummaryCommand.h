#pragma once
// `ombry-cli summary`: the 20 weeks of the summary grid as text, one line per week: its index, its
// date with the year, the week's state and the text of every column, coloured texts followed by
// their colour. The first week is one the page can show (the history's first to this week + 150).
#include <iosfwd>
#include <optional>

struct CommonOptions;

struct SummaryOptions
{
    std::optional<int> firstWeek; // week index; none: the current week
    bool dutiesView = false;      // chairman, host and reader names instead
};

int runSummary(const CommonOptions& options, const SummaryOptions& summary, std::ostream& out,
               std::ostream& err);
