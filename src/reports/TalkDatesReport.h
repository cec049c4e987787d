#pragma once
// The talk dates list: every talk with the meeting date of its latest delivery in each of the last
// six years, on a ruled grid of 36 talks a page. The command fills the per-talk date table once,
// the drawing keeps it. Qt-free; draws only through the Surface.
#include "reports/PageLayout.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

class CObDoc;

struct TalkDateTable
{
    static constexpr int kTalks = 200, kYears = 6;
    static constexpr std::uint32_t kAgain = 1u << 16; // delivered more than once that year
    int talks = 0;                                    // talks listed, 1..talks
    int lastYear = 0;                                 // the meeting year of the last column
    // Row k - 1 for talk k, column 0 for lastYear - 5: the week number of the latest delivery in
    // that year (low 16 bits) with kAgain, 0 when not delivered.
    std::array<std::array<std::uint32_t, kYears>, kTalks> cells{};
};

// The table as of the current week, in one pass over the weeks of the schedule: the talks up to the
// first one from 150 on without a title, the six years up to that of the latest week planned with
// a talk and a speaker within 69 weeks from the current one.
TalkDateTable talkDateTable(const CObDoc& doc);

// A title of more than 55 characters on two lines: the first up to the last space among its first 55
// characters, the rest from that space on (to the title's end: no word is lost); without such a
// space the first line is those 55 characters. A shorter title is one line, the second empty.
std::pair<std::string, std::string> splitTalkTitle(const std::string& title);

// Draws the table and returns the number of pages, one for an empty table.
int DrawTalkDates(Surface& target, const ReportContext& context, const TalkDateTable& table);
