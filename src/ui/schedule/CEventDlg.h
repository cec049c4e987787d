#pragma once
// The event editor: week, kind, speaker or event text, talk title and the permissions of an
// assembly, circuit overseer visit or other event. Its OK checks the input and, when the week
// already has assignments the event displaces, asks before clearing them in the week table. The
// caller stores the event.
#include "store/ScheduleRecords.h"
#include "ui/widgets/ControlIds.h"

#include <QDialog>

class CObDoc;
class Prompt;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLayout;
class QLineEdit;
class QRadioButton;

// Control ids (each control's objectName).
namespace ctl::eventEditor {
inline constexpr char kWeek[] = "1037";
inline constexpr char kCircuitVisit[] = "1113";
inline constexpr char kAssembly[] = "1114";
inline constexpr char kOther[] = "1115";
inline constexpr char kName[] = "244";
inline constexpr char kNameLabel[] = "1125";
inline constexpr char kTalkTitle[] = "1121";
inline constexpr char kTalkTitleLabel[] = "1126";
inline constexpr char kPermissions[] = "1004";
inline constexpr char kChairman[] = "1122";
inline constexpr char kHost[] = "1123";
inline constexpr char kReader[] = "1124";
} // namespace ctl::eventEditor

class CEventDlg : public QDialog
{
    Q_OBJECT
  public:
    // newEvent: "Ajoute" (the event starts empty); otherwise the caller's copy is edited.
    CEventDlg(CObDoc& doc, Prompt& prompt, bool newEvent, const SpecialEventRecord& event,
              QWidget* parent = nullptr);
    // After OK: the event to store.
    const SpecialEventRecord& event() const { return m_event; }

  public slots:
    void chooseAssembly();
    void chooseOverseerVisit();
    void chooseOtherEvent();
    // The OK button: check, ask about conflicts, close with OK.
    void confirm();

  private:
    void buildControls();
    QLayout* buildKinds();
    void buildTexts(QFormLayout& form);
    QWidget* buildPermissions();
    QWidget* buildButtons();
    void fillWeeks();
    void loadEvent();
    void chooseKind(std::uint16_t kind);
    void applyVisibility();

    CObDoc& m_doc;
    Prompt& m_prompt;
    bool m_newEvent;
    SpecialEventRecord m_event;
    std::uint16_t m_flags = 0; // kind and permissions as edited

    QComboBox* m_week = nullptr;
    QRadioButton* m_assembly = nullptr;
    QRadioButton* m_visit = nullptr;
    QRadioButton* m_other = nullptr;
    QButtonGroup* m_kinds = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_title = nullptr;
    QGroupBox* m_permissions = nullptr;
    QCheckBox* m_chairman = nullptr;
    QCheckBox* m_host = nullptr;
    QCheckBox* m_reader = nullptr;
};
