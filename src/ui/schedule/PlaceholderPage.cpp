/*
 * Lists the weeks of the window for reading only, with the date of the selected week and the mark
 * legends below. rebuild() fills the list and gathers the marks. A click goes through
 * listRowChanged() and the base's selectRow() to rowSelected(), which updates date and legends;
 * rebuild() calls that last step itself, since the list's signals are blocked while it fills.
 */
#include "ui/schedule/PlaceholderPage.h"

#include "platform/qt/QtText.h"
#include "rules/WeekLines.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "ui/widgets/CClickListBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const char* listId(SheetPage page)
{
    switch (page) {
    case SheetPage::Summary:
        return "1055";
    default:
        return "1039";
    }
}

// The star legend control of the page and its text.
std::pair<const char*, QString> starLegend(SheetPage page)
{
    if (page == SheetPage::Chairman)
        return {"1128", toQt(LoadString(str::kAssemblyLegend))};
    if (page == SheetPage::Reader)
        return {"1130", toQt(LoadString(str::kEventLegend))};
    return {"1127", toQt(LoadString(str::kSpeakerStarLegend))};
}

} // namespace

PlaceholderPage::PlaceholderPage(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, SheetPage kind,
                                 QWidget* parent)
    : SchedulePage(doc, prompt, sheet, kind, parent), m_list(new CClickListBox(this)),
      m_date(new QLabel(this)), m_starLegend(new QLabel(this)),
      m_conflictLegend(new QLabel(toQt(LoadString(str::kConflictLegend)), this))
{
    m_list->setObjectName(listId(kind));
    m_list->setTabStops(weekLineTabStops(kind));
    m_date->setObjectName("1091");
    const auto [legendId, legendText] = starLegend(kind);
    m_starLegend->setObjectName(legendId);
    m_starLegend->setText(legendText);
    m_conflictLegend->setObjectName("1148");

    auto* notice = new QLabel(toQt(LoadString(str::kNotInThisBuild)), this);
    notice->setObjectName("notice");
    notice->setEnabled(false);

    auto* legends = new QHBoxLayout;
    legends->addWidget(m_date);
    legends->addStretch();
    legends->addWidget(m_starLegend);
    legends->addWidget(m_conflictLegend);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice);
    layout->addWidget(new TabStopHeading(m_list, weekLineHeadings(kind), this));
    layout->addWidget(m_list, 1);
    layout->addLayout(legends);

    connect(m_list, &SelectionList::selectedRowChanged, this, &PlaceholderPage::listRowChanged);
}

void PlaceholderPage::rebuild(bool fromBroadcast)
{
    ++m_rebuilds;
    {
        const QSignalBlocker quiet(m_list); // rebuilding is no selection by the user
        m_list->clear();
        beginRebuild();
        for (int row = 0; row < kShownWeeks; ++row) {
            // Row 0 is the first week of the window: with a first index of 10, row 4 is week 14.
            const int x = firstWeekIndex() + row;
            const WeekLine line = weekLine(m_doc, kind(), x);
            // Marks add up over the rows, so one marked week is enough to show a legend.
            noteMarks(line.star, line.conflict);
            m_list->addLine(line.text, x);
        }
        setSelectedRow(selectedRow());
        m_list->setCurrentRow(selectedRow());
    }
    // This must follow the loop, because the legends depend on the marks of all rows.
    rowSelected();
    finishRebuild(fromBroadcast);
}

void PlaceholderPage::listRowChanged(int row)
{
    // A row of -1 means no selection; selectRow() would clamp it to 0 and jump to the first week.
    if (row >= 0)
        selectRow(row);
}

void PlaceholderPage::rowSelected()
{
    // The selection may come from outside the list. Blocking the signals keeps this correction
    // from being reported as another selection.
    if (m_list->currentRow() != selectedRow()) {
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentRow(selectedRow());
    }
    // Week indexes count from 0 but the calendar is given index + 1: index 14 is formatted as week
    // 15.
    m_date->setText(toQt(m_doc.calendar().FormatWeek(selectedWeek() + 1, kWithYear, 0)));
    showLegends();
}

void PlaceholderPage::showLegends()
{
    m_starLegend->setVisible(starSeen());
    m_conflictLegend->setVisible(conflictSeen());
}
