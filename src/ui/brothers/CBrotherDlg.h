#pragma once
// One brother: shows, adds, saves, deletes and steps through the brothers of the list that
// opened it. Stores only through the document, by his id; the list follows the brother shown.
#include "rules/BrotherRules.h"
#include "store/MasterRecords.h"
#include "ui/widgets/ControlIds.h"

#include <QDialog>

#include <vector>

class CObDoc;
class Prompt;
class CBrotherListDlg;
class QCheckBox;
class QLineEdit;
class QPushButton;

// Control ids (each control's objectName).
namespace ctl::brother {
inline constexpr char kDialog[] = "139";
inline constexpr char kFirstName[] = "226";
inline constexpr char kSurname[] = "225";
inline constexpr char kAddress1[] = "101";
inline constexpr char kAddress2[] = "102";
inline constexpr char kPhone1[] = "103";
inline constexpr char kPhone2[] = "117";
inline constexpr char kPhone3[] = "118";
inline constexpr char kEmail[] = "119";
inline constexpr char kRemarks[] = "120";
inline constexpr char kElder[] = "109";
inline constexpr char kServant[] = "110";
inline constexpr char kCongregation[] = "5";
inline constexpr char kTalks[] = "6";
inline constexpr char kAvailability[] = "7";
inline constexpr char kSave[] = "234"; // the OK button: stores and closes
inline constexpr char kPrevious[] = "3";
inline constexpr char kNext[] = "4";
inline constexpr char kDelete[] = "269";
} // namespace ctl::brother

class CBrotherDlg : public QDialog
{
    Q_OBJECT
  public:
    // position: table index of the brother shown (ignored when adding); newCong: the congregation
    // a new brother gets (0: chosen with the congregation button). `list` may be null: the steps
    // then follow the brother table.
    CBrotherDlg(CObDoc& doc, Prompt& prompt, CBrotherListDlg* list, int position, bool addMode,
                int newCong = 0, QWidget* parent = nullptr);

    bool saved() const { return m_saved; }
    bool addMode() const { return m_add; }
    // The table position of the brother shown, -1 in add mode.
    int position() const;
    const BrotherRecord& workingRecord() const { return m_record; }

  public slots:
    void save(); // "&OK"
    void next();
    void previous();
    void deleteBrother();
    void chooseCongregation();
    void chooseTalks();
    void editAvailability();
    void elderToggled(bool on);
    void servantToggled(bool on);
    void firstNameEdited(const QString& text);
    void surnameEdited(const QString& text);
    void firstNameLeft();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildControls();
    QLineEdit* edit(const char* id, int limit);
    QPushButton* button(const char* id, const QString& caption);
    void load(int position);
    void fillControls();
    void updateCaptions();
    brother::BrotherForm readForm() const;
    FormSave store();
    void followInList(int id);
    void step(int delta);
    void capitalise(QLineEdit* edit, const QString& text);
    void fitFirstName();

    CObDoc& m_doc;
    Prompt& m_prompt;
    CBrotherListDlg* m_list;
    bool m_add;
    int m_newCong;
    int m_chosenCong = 0;
    bool m_inactive = false;
    bool m_saved = false;
    BrotherRecord m_record{};
    BrotherExtRecord m_ext{};
    std::vector<int> m_pendingWeeks; // unavailable weeks chosen before a new brother is stored

    QLineEdit *m_first, *m_surname, *m_address1, *m_address2, *m_phone1, *m_phone2, *m_phone3, *m_email,
        *m_remarks;
    QCheckBox *m_elder, *m_servant;
    QPushButton *m_ok, *m_cancel, *m_previous, *m_next, *m_remove, *m_congregation, *m_talks, *m_availability;
};
