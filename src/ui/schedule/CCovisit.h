#pragma once
// The special-events page: the assemblies, circuit overseer visits and other events of the
// special-events table, added, changed and deleted through CEventDlg. Each change marks the page
// modified (enabling Apply) and sends the page refresh broadcast; the page itself does not follow
// the broadcast. Its OK writes special.dat and history.dat; it has no Cancel of its own.
#include "store/ScheduleRecords.h"
#include "ui/schedule/SchedulePage.h"
#include "ui/widgets/ControlIds.h"

class CClickListBox;
class QPushButton;

// Control ids (each control's objectName).
namespace ctl::events {
inline constexpr char kList[] = "1028";
inline constexpr char kAdd[] = "4";
inline constexpr char kChange[] = "5";
inline constexpr char kDelete[] = "3";
} // namespace ctl::events

class CCovisit : public SchedulePage
{
    Q_OBJECT
  public:
    CCovisit(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, QWidget* parent = nullptr);

    void rebuild(bool fromBroadcast) override;
    QWidget* firstControl() const override;
    void refresh() override {} // the list changes only through the page's own buttons
    bool onOk() override;

    CClickListBox* list() const { return m_list; }
    // Week index of the selected event, 0 when none is selected.
    int selectedEventWeek() const { return m_selectedEventWeek; }

  public slots:
    void selectEvent(int row);
    void addEvent();
    void changeEvent();
    void deleteEvent();

  private:
    void storeFrom(const SpecialEventRecord& e);
    void updateButtons();

    CClickListBox* m_list;
    QPushButton* m_add;
    QPushButton* m_change;
    QPushButton* m_delete;
    int m_selectedEventWeek = 0;
    SpecialEventRecord m_eventCopy{};
};
