#pragma once
// The local talk chart: a run of weeks (up to 144) on a ruled grid of 36 weeks a page, each with
// its talk, speaker, his congregation and phone and a note. Qt-free; draws only through the Surface.
#include "reports/PageLayout.h"

#include <string>

class CObDoc;

constexpr int kMostChartWeeks = 144;

// The cells of one week's row.
struct ChartRow
{
    std::string week, talk, speaker, congregation, phone, note;
};
// The row of week `weekIndex`. The note of a past week is the speaker's remark, at most 20
// characters, never one that starts with "!" (the coordinator's own); from the current week on it
// is "Mande" or "Konfime".
ChartRow chartRow(CObDoc& doc, int weekIndex);

// Draws weeks firstWeek .. firstWeek + weeks - 1 (at most 144) and returns the number of pages.
int DrawLocalTalkChart(Surface& target, const ReportContext& context, int firstWeek, int weeks);
