#pragma once
// The visiting-speaker picker: the brothers who can give the week's talk, by circuit and
// congregation (or of one fixed congregation), with their availability mark and last visit. OK
// refuses a brother who is not available that week. The talk chosen through its button goes into
// the week at once; the caller stores the chosen brother after Accepted.
#include "rules/SpeakerPicker.h"

#include <QDialog>

class CObDoc;
class Prompt;
class QComboBox;
class QLabel;
class QPushButton;
class LineListView;

namespace ctl::speakerPick {
inline constexpr char kCongregations[] = "1037";
inline constexpr char kCircuits[] = "1038";
inline constexpr char kSpeakers[] = "1096";
inline constexpr char kRemarks[] = "1171";
inline constexpr char kHistory[] = "3";
inline constexpr char kAvailability[] = "4";
inline constexpr char kContact[] = "1109";
inline constexpr char kChooseTalk[] = "1166";
} // namespace ctl::speakerPick

class CSpeakerPickDlg : public QDialog
{
    Q_OBJECT
  public:
    CSpeakerPickDlg(CObDoc& doc, Prompt& prompt, const SpeakerPickRequest& request,
                    QWidget* parent = nullptr);

    // After Accepted: the chosen brother's table position and id.
    int chosenPosition() const { return m_chosen; }
    int chosenBrother() const;

  public slots:
    void chooseCircuit(int entry);      // box 1038
    void chooseCongregation(int entry); // box 1037
    void speakerSelected(int row);      // list 1096
    void showHistory();                 // button 3
    void showAvailability();            // button 4
    void showContact();                 // button 1109
    void chooseTalk();                  // button 1166
    void ok();

  private:
    void buildControls();
    void fillCongregations();
    void fillSpeakers();
    void showLines(const SpeakerPickFill& fill, int selectedRow);
    void resetButtons();
    void updateButtons();
    int selectedPosition() const;

    CObDoc& m_doc;
    Prompt& m_prompt;
    SpeakerPicker m_picker;
    int m_chosen = -1;
    bool m_filling = false;

    QComboBox* m_circuits = nullptr;
    QComboBox* m_congs = nullptr;
    LineListView* m_list = nullptr;
    QLabel* m_remarks = nullptr;
    QPushButton* m_history = nullptr;
    QPushButton* m_availability = nullptr;
    QPushButton* m_contact = nullptr;
    QPushButton* m_chooseTalk = nullptr;
};
