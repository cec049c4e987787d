#pragma once
// The local talk history: week by week the talks given in the local congregation by visiting
// speakers, or by local brothers elsewhere, optionally for one talk and one speaker. As a chooser it
// lists the upcoming weeks and answers the chosen one. Read-only: it changes nothing.
//
// Callers: menu "Istwa Diskou" (Local), "Istwa Diskou Deyò" (Outgoing), the talk picker and the
// local talks page (LocalOnly, with a talk), the letter and the notice (ChooseIncoming /
// ChooseOutgoing; on Accepted read chosenWeek()).
#include "rules/HistoryRules.h"
#include "ui/widgets/ControlIds.h"

#include <QDialog>

class CObDoc;
class LineListView;
class SelectionList;
class Prompt;
class QComboBox;
class QLabel;
class QPushButton;

// Control ids (each control's objectName).
namespace ctl::localTalkHistory {
inline constexpr char kSpeakers[] = "1037";
inline constexpr char kWeeks[] = "1103";
inline constexpr char kTalkHeading[] = "1147";
inline constexpr char kTalks[] = "1102";
inline constexpr char kTalkTitle[] = "244";
inline constexpr char kHistory[] = "3";
} // namespace ctl::localTalkHistory

class CLocalTalkHistoryDlg : public QDialog
{
    Q_OBJECT
  public:
    enum Mode
    {
        Local,          // visiting speakers' talks; "Montre Istwa" for a speaker who came twice
        LocalOnly,      // the same without the speaker history button
        Outgoing,       // local brothers' outgoing talks, with the speaker filter
        ChooseIncoming, // upcoming weeks of visiting speakers
        ChooseOutgoing  // upcoming outgoing talks
    };

    // talk: talk number to filter by (0 = all); speaker: brother id to filter by (outgoing modes).
    CLocalTalkHistoryDlg(CObDoc& doc, Prompt& prompt, Mode mode, int talk = 0, int speaker = 0,
                         QWidget* parent = nullptr);

    // After OK in a chooser mode: the week index in the lower 16 bits and, for an outgoing talk,
    // the outgoing place 0..5 in the upper 16 bits; -1 when none.
    int chosenWeek() const { return m_chosen; }

  public slots:
    void ok();
    // List 1102: the talk filter from the chosen line ("Tout" clears it).
    void chooseTalkFilter(int row);
    // Combo 1037: the speaker filter ("Tout Oratè" clears it).
    void chooseSpeakerFilter(int row);
    void lineSelected(int row);
    void lineDoubleClicked(int row);
    // Button 3: the speaker history of the selected line's speaker.
    void showSpeakerHistory();

  private:
    void buildControls();
    void fillFilters();
    void fillLines();
    bool outgoing() const { return m_mode == Outgoing || m_mode == ChooseOutgoing; }
    bool chooser() const { return m_mode == ChooseIncoming || m_mode == ChooseOutgoing; }

    CObDoc& m_doc;
    Prompt& m_prompt;
    const Mode m_mode;
    int m_talk;
    int m_speaker;
    int m_lineSpeaker = 0; // remembered speaker of the selected line
    int m_chosen = -1;
    bool m_filling = false;
    std::vector<HistoryLine> m_lines;

    LineListView* m_weeks = nullptr;  // 1103
    SelectionList* m_talks = nullptr; // 1102
    QLabel* m_talkHead = nullptr;     // 1147
    QComboBox* m_speakers = nullptr;  // 1037
    QLabel* m_title = nullptr;        // 244
    QPushButton* m_history = nullptr; // 3
    QPushButton* m_ok = nullptr;      // 1
    QPushButton* m_close = nullptr;   // 2
};
