#pragma once
// Asks for the first week and the number of weeks of a schedule report. In the default mode its
// export button writes the schedule text for the chosen weeks and closes as cancelled.
#include "rules/WeekChooserRules.h"
#include "ui/widgets/ControlIds.h"

#include <QDialog>

class CObDoc;
class QPushButton;
class SelectionList;

// Control ids (each control's objectName).
namespace ctl::weekChooser {
inline constexpr char kDialog[] = "176";
inline constexpr char kWeeks[] = "1132";
inline constexpr char kCounts[] = "1133";
inline constexpr char kExport[] = "3";
} // namespace ctl::weekChooser

class CWeekChooserDlg : public QDialog
{
    Q_OBJECT
  public:
    CWeekChooserDlg(CObDoc& doc, WeekChooserMode mode, QWidget* parent = nullptr);

    // After OK: the chosen first week index and number of weeks (0 when no count line is chosen).
    int firstWeekIndex() const { return m_firstWeek; }
    int weekCount() const { return m_count; }

  public slots:
    void readChoice(); // either list's selection changed
    void ok();
    void exportText(); // the export button

  private:
    CObDoc& m_doc;
    WeekChooserLayout m_layout;
    int m_firstWeek = 0;
    int m_count = 0;
    SelectionList* m_weeks;
    SelectionList* m_counts;
    QPushButton *m_ok, *m_cancel, *m_export;
};
