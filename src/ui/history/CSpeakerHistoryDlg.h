#pragma once
// The speaker history: the brothers, filtered by circuit and congregation, and for the selected
// brother every week in which he spoke in the local congregation or, for a local brother, went
// out. Read-only: it changes nothing.
//
// Callers: menu "Istwa Oratè" (no brother), the local talk history and the pickers (a brother's
// table index to show at once).
#include "rules/HistoryRules.h"
#include "ui/widgets/ControlIds.h"

#include <QDialog>

class CObDoc;
class LineListView;
class Prompt;
class QComboBox;
class QLabel;

// Control ids (each control's objectName).
namespace ctl::speakerHistory {
inline constexpr char kCircuits[] = "1038";
inline constexpr char kCongregations[] = "1037";
inline constexpr char kBrothers[] = "1104";
inline constexpr char kWeeks[] = "1103";
inline constexpr char kTalkTitle[] = "244";
inline constexpr char kPlace[] = "1044";
} // namespace ctl::speakerHistory

class CSpeakerHistoryDlg : public QDialog
{
    Q_OBJECT
  public:
    CSpeakerHistoryDlg(CObDoc& doc, Prompt& prompt, QWidget* parent = nullptr);
    // brotherIndex: the brother (0-based table index) whose history shows first; -1 = the first.
    CSpeakerHistoryDlg(CObDoc& doc, Prompt& prompt, int brotherIndex, QWidget* parent = nullptr);

  public slots:
    // Combo 1038: only the congregations of that circuit ("Tout Sikonskripsyon" = all).
    void chooseCircuit(int row);
    // Combo 1037: only that congregation's brothers (the first line = no congregation filter).
    void chooseCongregation(int row);
    void brotherSelected(int row);
    void historyLineSelected(int row);

  private:
    void buildControls();
    void fillCongregations();
    void fillBrothers();

    CObDoc& m_doc;
    Prompt& m_prompt;
    int m_circuit = 0; // circuit id, 0 = all
    int m_cong = 0;    // congregation id, 0 = all
    int m_brother;     // remembered brother (table index), -1 = none
    bool m_filling = false;
    std::vector<HistoryLine> m_lines;

    QComboBox* m_circuits = nullptr;    // 1038
    QComboBox* m_congs = nullptr;       // 1037
    LineListView* m_brothers = nullptr; // 1104
    LineListView* m_weeks = nullptr;    // 1103
    QLabel* m_title = nullptr;          // 244
    QLabel* m_place = nullptr;          // 1044
};
