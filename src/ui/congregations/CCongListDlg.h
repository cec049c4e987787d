#pragma once
// The congregations list: the editor of the congregations, or a chooser of one.
#include "ui/widgets/ControlIds.h"

#include <QDialog>

#include <optional>

class CObDoc;
class Prompt;
class CTypeAheadListBox;
class QPushButton;

// Control ids (each control's objectName).
namespace ctl::congList {
inline constexpr char kDialog[] = "122";
inline constexpr char kList[] = "248";
inline constexpr char kAdd[] = "3";
} // namespace ctl::congList

class CCongListDlg : public QDialog
{
    Q_OBJECT
  public:
    // chooseMode: choose one congregation; initialPosition: 0-based list position to select.
    CCongListDlg(CObDoc& doc, Prompt& prompt, bool chooseMode, int initialPosition,
                 QWidget* parent = nullptr);
    // In choose mode after OK: the table position (0-based) of the chosen congregation, -1 for none.
    int chosenPosition() const;
    // The chooser shown with the congregation of id `currentId` selected (the first when none): the
    // id of the one chosen, nothing when the user cancels or chooses none.
    static std::optional<int> chooseCongregation(CObDoc& doc, Prompt& prompt, int currentId, QWidget* parent);

    // Fills the list from the document's table and selects the remembered position.
    void refill();
    // Selects `position`, wrapped into the list; returns the wrapped position.
    int setPosition(int position);
    int position() const { return m_position; }

  public slots:
    void change();          // OK ("Chanje" / "OK"), and a double click
    void addCongregation(); // the add button

  private:
    CObDoc& m_doc;
    Prompt& m_prompt;
    bool m_choose;
    bool m_addRequest = false;
    int m_position;
    int m_chosen = -1;
    CTypeAheadListBox* m_list;
    QPushButton* m_add;
};
