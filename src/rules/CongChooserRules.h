#pragma once
// The congregation chooser without its widgets: its circuit filter, its lines in each mode, the
// line selected at opening and what OK returns. Qt-free; never shows a message.
#include "rules/HistoryRules.h"

#include <optional>
#include <string>
#include <vector>

class CObDoc;

enum class CongChooserMode
{
    Any = 0,       // any congregation, or all of them (the first line)
    Scheduled = 1, // only congregations the coming weeks' schedule names, the local one aside
    Export = 2,    // the congregation whose exchange file is written; the local one is offered
};

// Weeks of the schedule, from the current week on, whose congregations the Scheduled mode offers.
constexpr int kChooserScheduledWeeks = 156;

struct CongChooserLine
{
    std::string text;
    int position; // congregation table index; -1 for "Tout Kongregasyons"
};

class CongChooser
{
  public:
    CongChooser(const CObDoc& doc, CongChooserMode mode);

    // The circuit box shows with two circuits or more, except in the Scheduled mode.
    bool showsCircuits() const;
    // "Tout Sikonskripsyon", then every circuit (data: circuit id).
    const std::vector<HistoryChoice>& circuits() const { return m_circuits; }
    // Takes circuit box entry `entry` (0: every circuit) and fills the lines again.
    void chooseCircuit(int entry);
    // The chosen circuit's id; 0 for every circuit or when the box is hidden.
    int circuitFilter() const;

    const std::vector<CongChooserLine>& lines() const { return m_lines; }
    // The line selected after a fill: the local congregation's in the Export mode, else the first;
    // -1 for an empty list.
    int selectedLine() const { return m_selected; }
    // The first visible line, so that the selected one shows: ten lines above it when it lies
    // beyond the tenth line.
    int topLine() const { return m_selected > 10 ? m_selected - 10 : 0; }
    // OK on line `line`: the congregation id, 0 for "Tout Kongregasyons"; none without a line.
    std::optional<int> result(int line) const;

  private:
    void fill();
    std::vector<bool> scheduledCongs() const;

    const CObDoc& m_doc;
    CongChooserMode m_mode;
    std::vector<HistoryChoice> m_circuits;
    int m_circuitEntry = 0;
    std::vector<CongChooserLine> m_lines;
    int m_selected = -1;
};
