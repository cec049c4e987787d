#pragma once
// The chairman, reader and hospitality pages: the 26 weeks with the holder of the duty, a manual
// choice, the automatic choice of a run of open weeks in rotation, clearing a held run and (not
// for hosts) swapping the holders of two weeks. Holders go into the document's week table at
// once; the sheet's OK writes it. The rules are in DutyRules and DutyPageRules.
#include "rules/DutyRules.h"
#include "rules/RoleListRules.h"
#include "ui/schedule/SchedulePage.h"

#include <functional>
#include <optional>

class CClickListBox;
class QLabel;
class QPushButton;

namespace ctl::duty {
inline constexpr char kWeeks[] = "1039";
inline constexpr char kManual[] = "1099";
inline constexpr char kRun[] = "1100";
inline constexpr char kSwap[] = "1165";
inline constexpr char kSwapPrompt[] = "1168";
inline constexpr char kChairmanLegend[] = "1128";
inline constexpr char kReaderLegend[] = "1130";
inline constexpr char kConflict[] = "1148";
} // namespace ctl::duty

// Opens the role list to choose a brother for a week; the chosen brother id, nullopt when none.
using RoleChooser = std::function<std::optional<int>(const RoleListSetup& setup, QWidget* parent)>;

class DutyPage : public SchedulePage
{
    Q_OBJECT
  public:
    DutyPage(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, Duty duty, QWidget* parent = nullptr);

    void rebuild(bool fromBroadcast) override;
    QWidget* firstControl() const override;
    Duty duty() const { return m_duty; }
    CClickListBox* list() const { return m_list; }
    int rebuildCount() const { return m_rebuilds; }
    std::optional<int> swapSource() const { return m_swapSource; }
    // How the manual choice of a chairman or reader asks for the brother (tests replace it).
    void setRoleChooser(RoleChooser chooser) { m_roleChooser = std::move(chooser); }

  public slots:
    void chooseManually();    // 1099, double click
    void chooseOrClearRun();  // 1100
    void startOrCancelSwap(); // 1165

  protected:
    void rowSelected() override;

  private:
    void buildControls();
    void updateControls();
    void changed(); // rebuild after an edit and give the list the focus
    std::optional<int> chooseHost();

    Duty m_duty;
    CClickListBox* m_list;
    QPushButton* m_manual = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_swap = nullptr;
    QLabel* m_swapPrompt = nullptr;
    QLabel* m_legend = nullptr;
    QLabel* m_conflict = nullptr;
    RoleChooser m_roleChooser;
    std::optional<int> m_swapSource;
    int m_rebuilds = 0;
};

// The role list of this build: says that the choice comes in a later version.
std::optional<int> chooseFromRoleList(CObDoc& doc, Prompt& prompt, const RoleListSetup& setup,
                                      QWidget* parent);
