#pragma once
// The meeting history editor: any week of the window, its visiting speaker and talk, chairman,
// reader, host and up to six outgoing speakers with their talks and destinations. It edits a
// working copy (HistoryEditor); OK hands the changed weeks to the document, "Anile" drops them.
// Only an outgoing speaker's set of prepared talks, changed in the talk list, is written at once.
//
// Caller: menu "&Istwa" and the board button "Chanje Istwa", with a local congregation set.
#include "rules/HistoryEditRules.h"
#include "ui/widgets/ControlIds.h"

#include <QDialog>

class CObDoc;
class Prompt;
class QComboBox;
class QGroupBox;
class QPushButton;
class SelectionList;
class UpDownControl;

// Control ids (each control's objectName).
namespace ctl::historyEdit {
inline constexpr char kDialog[] = "148";
inline constexpr char kWeeks[] = "1037";
inline constexpr char kVisiting[] = "1042";
inline constexpr char kTalk[] = "1040";
inline constexpr char kChairman[] = "1039";
inline constexpr char kReader[] = "1041";
inline constexpr char kHost[] = "1038";
inline constexpr char kPrevious[] = "1026";
inline constexpr char kNext[] = "1025";
inline constexpr char kOutgoingGroup[] = "outgoing";
inline constexpr char kOutgoing[] = "1028";
inline constexpr char kSpin[] = "1052";
inline constexpr char kAdd[] = "1045";
inline constexpr char kReplace[] = "1046";
inline constexpr char kRemove[] = "1047";
inline constexpr char kOutgoingTalk[] = "1043";
inline constexpr char kDestination[] = "1044";
inline constexpr char kClearWeek[] = "1092";
} // namespace ctl::historyEdit

class CHistoryEditDlg : public QDialog
{
    Q_OBJECT
  public:
    CHistoryEditDlg(CObDoc& doc, Prompt& prompt, QWidget* parent = nullptr);

    const HistoryEditor& editor() const { return m_editor; }

  public slots:
    void accept() override; // OK: commits the changed weeks; stays open when the write failed

  private:
    void buildControls();
    void refresh();
    void showEntry(int entry);
    int chooseBrother(int mode, int congregation, int current);
    void chooseVisiting();
    void chooseTalk();
    void chooseChairman();
    void chooseReader();
    void chooseHost();
    void addOutgoing();
    void replaceOutgoing();
    void removeOutgoing();
    void chooseOutgoingTalk();
    void chooseDestination();
    void clearWeek();

    CObDoc& m_doc;
    Prompt& m_prompt;
    HistoryEditor m_editor;
    bool m_filling = false;

    QComboBox* m_weeks = nullptr;
    QPushButton* m_visiting = nullptr;
    QPushButton* m_talk = nullptr;
    QPushButton* m_chairman = nullptr;
    QPushButton* m_reader = nullptr;
    QPushButton* m_host = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QGroupBox* m_group = nullptr;
    SelectionList* m_outgoing = nullptr;
    UpDownControl* m_spin = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_replace = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_outgoingTalk = nullptr;
    QPushButton* m_destination = nullptr;
    QPushButton* m_clearWeek = nullptr;
};
