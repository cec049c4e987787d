#pragma once
// The phones and e-mail of a visiting speaker and of his congregation's talk coordinator: a
// number can be dialled through the desktop and an address copied to the clipboard. Read-only.
#include <QDialog>

#include <string>

class CObDoc;
class Prompt;
class QGroupBox;
class QLineEdit;
class QPushButton;

class CContactDlg : public QDialog
{
    Q_OBJECT
  public:
    // speakerId may be 0; congregationId 0: the speaker's congregation.
    CContactDlg(CObDoc& doc, Prompt& prompt, int speakerId, int congregationId = 0,
                QWidget* parent = nullptr);

    // What button 286 does for the field that has the focus.
    enum class Action
    {
        None,
        Dial,
        Copy
    };
    Action action() const { return m_action; }
    int coordinatorId() const { return m_coordinator; }

  public slots:
    // A field got the focus: button 286 shows what it can do with its text, or hides.
    void fieldFocused(QLineEdit* field);
    void act(); // button 286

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
    void fill(Person& p, int brotherId);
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
    std::string m_text; // the number or address button 286 acts on
};
