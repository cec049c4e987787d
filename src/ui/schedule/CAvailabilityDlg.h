#pragma once
// The weeks a brother is not available (template 154): 52 weeks from the current week, a
// selected row is an unavailable week. OK stores only the rows that changed and writes the
// table. Read-only mode only shows them.
#include "rules/AvailabilityRules.h"
#include "ui/widgets/ControlIds.h"

#include <QDialog>

#include <vector>

class CObDoc;
class Prompt;
class QCheckBox;
class QLabel;
class QListWidget;

// Control ids (each control's objectName).
namespace ctl::availability {
inline constexpr char kPrompt[] = "1065";
inline constexpr char kWeeks[] = "1066";
inline constexpr char kCount[] = "1067";
inline constexpr char kInactive[] = "1172";
} // namespace ctl::availability

class CAvailabilityDlg : public QDialog
{
    Q_OBJECT
  public:
    // brotherId 0: the weeks without marks. inactive: the start state of check box 1172.
    CAvailabilityDlg(CObDoc& doc, Prompt& prompt, int brotherId, bool readOnly, bool inactive,
                     QWidget* parent = nullptr);
    // A brother not stored yet: shows `pendingWeeks` (week numbers), which OK replaces with the
    // selected weeks for the opener to store with him; the table is not touched.
    CAvailabilityDlg(CObDoc& doc, Prompt& prompt, std::vector<int>& pendingWeeks, bool inactive,
                     QWidget* parent = nullptr);
    // The state of check box 1172 taken at OK; the opener's value otherwise.
    bool inactive() const { return m_inactive; }

  public slots:
    void save();        // OK
    void updateCount(); // static 1067, on every selection change

  private:
    void buildControls(bool readOnly);
    void fillList();
    std::vector<bool> selection() const;

    CObDoc& m_doc;
    Prompt& m_prompt;
    int m_brother;
    bool m_readOnly;
    bool m_inactive;
    std::vector<AvailabilityRow> m_rows; // marked = selected at open
    std::vector<int>* m_pending = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_count = nullptr;
    QCheckBox* m_inactiveBox = nullptr;
};
