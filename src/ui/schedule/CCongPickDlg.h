#pragma once
// The congregation picker: the congregations that have a speaker for the week's talk, with their
// speaker count and last visit. A speaker chosen inside it (button 1098) goes into the week at
// once; the caller stores the chosen congregation after Accepted.
#include "rules/CongPicker.h"

#include <QDialog>

class CObDoc;
class Prompt;
class QComboBox;
class QPushButton;
class TabStopList;

namespace ctl::congPick {
inline constexpr char kCircuits[] = "1038";
inline constexpr char kCongregations[] = "1097";
inline constexpr char kChooseSpeaker[] = "1098";
} // namespace ctl::congPick

class CCongPickDlg : public QDialog
{
    Q_OBJECT
  public:
    CCongPickDlg(CObDoc& doc, Prompt& prompt, const CongPickRequest& request, QWidget* parent = nullptr);

    // After Accepted: the chosen congregation's table position and id, and the brother id chosen
    // through button 1098 (0 when none was).
    int chosenPosition() const { return m_chosen; }
    int chosenCong() const;
    int chosenSpeaker() const { return m_speaker; }

  public slots:
    void chooseCircuit(int entry); // box 1038
    void congSelected(int row);    // list 1097
    void chooseSpeaker();          // button 1098
    void ok();

  private:
    void buildControls();
    void fill();
    int selectedPosition() const;

    CObDoc& m_doc;
    Prompt& m_prompt;
    CongPicker m_picker;
    int m_chosen = -1;
    int m_speaker = 0;
    bool m_filling = false;

    QComboBox* m_circuits = nullptr;
    TabStopList* m_list = nullptr;
    QPushButton* m_speakerButton = nullptr;
};
