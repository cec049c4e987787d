#pragma once
// The phones and e-mail of a visiting speaker and of his congregation's talk coordinator: a
// number can be dialled through the desktop and an address copied to the clipboard. Read-only.
#include "rules/BrotherRules.h"
#include "ui/widgets/ControlIds.h"

#include <QDialog>

#include <string>

class CObDoc;
class Prompt;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Control ids (each control's objectName).
namespace ctl::contact {
inline constexpr char kDialog[] = "172";
inline constexpr char kCoordinatorGroup[] = "1110";
inline constexpr char kCoordinatorPhone1[] = "103";
inline constexpr char kCoordinatorPhone2[] = "104";
inline constexpr char kCoordinatorPhone3[] = "105";
inline constexpr char kCoordinatorEmail[] = "119";
inline constexpr char kSpeakerGroup[] = "1111";
inline constexpr char kSpeakerPhone1[] = "106";
inline constexpr char kSpeakerPhone2[] = "107";
inline constexpr char kSpeakerPhone3[] = "108";
inline constexpr char kSpeakerEmail[] = "120";
inline constexpr char kAction[] = "286"; // dials or copies the focused field
} // namespace ctl::contact

class CContactDlg : public QDialog
{
    Q_OBJECT
  public:
    // speakerId may be 0; congregationId 0: the speaker's congregation.
    CContactDlg(CObDoc& doc, Prompt& prompt, int speakerId, int congregationId = 0,
                QWidget* parent = nullptr);

    // What the action button does for the field that has the focus.
    enum class Action
    {
        None,
        Dial,
        Copy
    };
    Action action() const { return m_action; }
    int coordinatorId() const { return m_coordinator; }

  public slots:
    // A field got the focus: the action button shows what it can do with its text, or hides.
    void fieldFocused(QLineEdit* field);
    void act(); // the action button

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Person
    {
        std::string name;
        QLineEdit* fields[4]; // three phones, the e-mail
    };
    void buildControls();
    QGroupBox* group(const char* id, Person& p, const char* const (&ids)[4]);
    void fill(Person& p, int brotherId, contact::Whose whose);
    void dial();

    CObDoc& m_doc;
    Prompt& m_prompt;
    int m_speaker;
    int m_congregation;
    int m_coordinator = 0;
    Person m_people[2]{}; // 0 the coordinator, 1 the speaker
    QGroupBox *m_coordinatorGroup, *m_speakerGroup;
    QPushButton* m_button;
    Action m_action = Action::None;
    std::string m_text; // the number or address the action button acts on
};
