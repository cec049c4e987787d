#pragma once
// One congregation: shows, adds, saves, deletes and steps through the congregations.
// Stores only through the document, by its id; the list dialog that opened it follows it.
#include "rules/CongRules.h"
#include "store/MasterRecords.h"
#include "ui/widgets/ControlIds.h"

#include <QDialog>

#include <optional>

class CObDoc;
class Prompt;
class CCongListDlg;
class QLineEdit;
class QPushButton;

// Control ids (each control's objectName).
namespace ctl::cong {
inline constexpr char kDialog[] = "131";
inline constexpr char kName[] = "1018";
inline constexpr char kAddress1[] = "1016";
inline constexpr char kAddress2[] = "1017";
inline constexpr char kPhone1[] = "103";
inline constexpr char kPhone2[] = "104";
inline constexpr char kDayEven[] = "9";
inline constexpr char kTimeEven[] = "188";
inline constexpr char kDayOdd[] = "8";
inline constexpr char kTimeOdd[] = "187";
inline constexpr char kCircuit[] = "4";
inline constexpr char kElderCoordinator[] = "129";
inline constexpr char kTalkCoordinator[] = "130";
inline constexpr char kSecretary[] = "131";
inline constexpr char kBrothers[] = "3";
inline constexpr char kMap[] = "6";
inline constexpr char kPrevious[] = "1026";
inline constexpr char kNext[] = "1025";
inline constexpr char kDelete[] = "5";
inline constexpr char kApply[] = "7";
} // namespace ctl::cong

class CCongDetailDlg : public QDialog
{
    Q_OBJECT
  public:
    // Opened by the list (its current position, add mode), or with `fixedId` != 0 to show exactly
    // that congregation (no navigation, no delete, name read-only); `list` may then be null.
    CCongDetailDlg(CObDoc& doc, Prompt& prompt, CCongListDlg* list, int position, bool addMode,
                   int fixedId = 0, QWidget* parent = nullptr);

    bool changed() const { return m_changed; }
    bool addMode() const { return m_add; }
    // The table position of the congregation shown, -1 in add mode and after a delete.
    int position() const;
    // The id of the congregation shown (0 in add mode and after a delete).
    int shownId() const { return m_record.id; }
    const CongRecord& workingRecord() const { return m_record; }

  public slots:
    void save(); // "OK"
    void apply();
    void previous();
    void next();
    void deleteCongregation();
    void openBrothers();
    void chooseElderCoordinator() { chooseCoordinator(1); }
    void chooseTalkCoordinator() { chooseCoordinator(2); }
    void chooseSecretary() { chooseCoordinator(3); }
    void chooseCircuit();
    void openMap();
    void nextEvenWeekday();
    void nextOddWeekday();
    void nameEdited(const QString& text);

  private:
    void buildControls();
    QPushButton* button(const char* id, const QString& caption);
    void load(int id);
    void applyButtonRules();
    cong::CongForm readForm() const;
    bool validate();
    std::optional<int> store();
    void step(int delta);
    void chooseCoordinator(int mode);

    CObDoc& m_doc;
    Prompt& m_prompt;
    CCongListDlg* m_list;
    bool m_add;
    int m_fixedId;
    bool m_changed = false;
    CongRecord m_record{}; // the working copy
    int m_dayEven = cong::kSunday, m_dayOdd = cong::kSunday;

    QLineEdit *m_name, *m_address1, *m_address2, *m_phone1, *m_phone2, *m_timeEven, *m_timeOdd;
    QPushButton *m_ok, *m_applyButton, *m_remove, *m_previous, *m_next, *m_brothers, *m_circuit, *m_map;
    QPushButton *m_dayEvenButton, *m_dayOddButton;
    QPushButton* m_coordinators[3];
};
