#pragma once
// Base of the pages of the schedule sheet. The week pages list the 26 weeks of the window that
// starts at the document's first shown week; they keep their selected row and week and the star
// and conflict flags of their last rebuild, and send the page refresh broadcast (through the
// sheet) when the conflict flag changed. OK stores the selected week and writes history.dat and
// special.dat; Cancel reloads both tables. Pages edit the document's tables in memory only.
#include "rules/ScheduleRules.h"
#include "rules/WeekPageRules.h"

#include <QWidget>

class CObDoc;
class CTabSchedule;
class Prompt;
class SelectionList;
class TabStopList;

class SchedulePage : public QWidget
{
    Q_OBJECT
  public:
    // `sheet` may be null (a page on its own neither broadcasts nor marks the sheet).
    SchedulePage(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, SheetPage kind, QWidget* parent = nullptr);

    SheetPage kind() const { return m_kind; }
    // Week index of row 0 (first shown week - 1).
    int firstWeekIndex() const { return m_firstWeekIndex; }
    int selectedRow() const { return m_selectedRow; }
    int selectedWeek() const { return m_selectedWeek; }
    bool starSeen() const { return m_starSeen; }
    bool conflictSeen() const { return m_conflictSeen; }
    // The modified mark enables the sheet's Apply button.
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    // The control that takes the focus when the page is chosen: its week list (the summary: the
    // button that switches its view, the special-events page: its list).
    virtual QWidget* firstControl() const = 0;
    // Builds the list from the week table; a rebuild caused by the broadcast never broadcasts.
    virtual void rebuild(bool fromBroadcast) = 0;
    // The page refresh broadcast: follow the document's window, keep the selected row.
    virtual void refresh();
    // OK and Apply of the sheet; false when a file could not be written (already reported).
    virtual bool onOk();
    // Cancel of the sheet: reloads the week and special-events tables unless the page keeps them.
    virtual void onCancel();

  public slots:
    // Selects a row exactly as a selection made by the user (also the summary's select-row request).
    void selectRow(int row);

  protected:
    // Called after the selected row and week changed.
    virtual void rowSelected() {}
    // Start and end of every rebuild: clear the flags, note marks, apply the broadcast rule.
    void beginRebuild();
    void noteMarks(bool star, bool conflict);
    void finishRebuild(bool fromBroadcast);
    void broadcast();
    // Sets the selected row without the rowSelected() hook (restoring it after a rebuild).
    void setSelectedRow(int row);
    // The page's week list: a line the user selects becomes the selected row.
    void followWeekList(SelectionList* list);
    // Shows the selected row as the list's selection, without reporting it back.
    void showSelectedRowIn(SelectionList* list) const;
    // The week list part of a rebuild: starts it, puts `page`'s lines in `list` (row r is week
    // firstWeekIndex() + r) with their marks noted and shows the selected row, all without
    // reporting a selection.
    void showWeekLines(TabStopList* list, const PageLines& page);

    CObDoc& m_doc;
    Prompt& m_prompt;
    CTabSchedule* m_sheet;

  private:
    SheetPage m_kind;
    int m_firstWeekIndex = 0;
    int m_selectedRow = 0;
    int m_selectedWeek = 0;
    bool m_starSeen = false;
    bool m_conflictSeen = false;
    bool m_previousConflictSeen = false;
    bool m_modified = false;
};
