#pragma once
// A read-only week page for the pages whose editing comes in a later version: the 26 weeks of
// the window with the week label and the names each week record holds, the "* " / "# " marks and
// their legends. Its OK and Cancel are those of every week page.
#include "ui/schedule/SchedulePage.h"

class CClickListBox;
class QLabel;

class PlaceholderPage : public SchedulePage
{
    Q_OBJECT
  public:
    PlaceholderPage(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, SheetPage kind,
                    QWidget* parent = nullptr);

    void rebuild(bool fromBroadcast) override;
    CClickListBox* list() const { return m_list; }
    int rebuildCount() const { return m_rebuilds; }

  protected:
    void rowSelected() override;

  private:
    void listRowChanged(int row);
    void showLegends();

    CClickListBox* m_list;
    QLabel* m_date;
    QLabel* m_starLegend;
    QLabel* m_conflictLegend;
    int m_rebuilds = 0;
};
