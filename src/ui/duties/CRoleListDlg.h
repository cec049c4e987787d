#pragma once
// The local brothers of one role: the members, an editing view that sets and clears the role, or
// (choose-only) the brothers with assignments ahead; it also chooses one of them. The role flags are
// edited in a copy that only OK hands to the document.
#include "rules/RoleListRules.h"
#include "ui/widgets/ControlIds.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class CObDoc;
class Prompt;
class QLabel;
class QPushButton;
class SelectionList;

// Control ids (each control's objectName).
namespace ctl::roleList {
inline constexpr char kDialog[] = "126";
inline constexpr char kEditing[] = "187";
inline constexpr char kMembers[] = "188";
inline constexpr char kToggle[] = "1021";
inline constexpr char kNote[] = "1129";
} // namespace ctl::roleList

class CRoleListDlg : public QDialog
{
    Q_OBJECT
  public:
    enum Mode
    {
        Membership,
        ChooseOnly
    };
    // `role` is a role flag of the brother records (kRoleOutgoing, kRoleChairman, kRoleReader);
    // `weekIndex` is the week whose unavailable members get "* ", -1 for none.
    CRoleListDlg(CObDoc& doc, Prompt& prompt, int role, Mode mode, int weekIndex, QWidget* parent = nullptr);
    // Selects brother id `brother` in the list and makes OK read "Chwazi" (call before running).
    void setPreselected(int brother);
    // After Accepted: the chosen brother's id, 0 for none.
    int chosenBrother() const { return m_chosen; }

    bool editing() const { return m_editing; }

  public slots:
    void toggleView(); // 1021
    void ok();

  private:
    void fillMembers();
    void fillEditing();
    void takeEditingSelection();
    void showButtons();

    CObDoc& m_doc;
    RoleListSetup m_setup;
    std::vector<std::uint16_t> m_roles;
    bool m_editing = false;
    int m_chosen = 0;
    SelectionList *m_members, *m_all;
    QLabel* m_note;
    QPushButton *m_toggle, *m_ok, *m_cancel;
};
