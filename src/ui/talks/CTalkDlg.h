#pragma once
// The details of one talk slot: number text, title, its categories (at most 26) and the weeks it
// was given locally. OK and each step store the talk (talk.dat is written). "Anvan" / "Apre" step
// through the talk list that opened it.
#include "store/MasterRecords.h"

#include <QDialog>

class CObDoc;
class CTalkListDlg;
class LineListView;
class Prompt;
class QGroupBox;
class QLineEdit;
class QPushButton;
class SelectionList;

namespace ctl::talk {
inline constexpr char kDialog[] = "145";
inline constexpr char kNumber[] = "1027";
inline constexpr char kTitle[] = "244";
inline constexpr char kToggle[] = "1029";
inline constexpr char kAllCategories[] = "1028";
inline constexpr char kOwnCategories[] = "1030";
inline constexpr char kChangeCategories[] = "1031";
inline constexpr char kHistory[] = "1060";
inline constexpr char kPrevious[] = "1026";
inline constexpr char kNext[] = "1025";
} // namespace ctl::talk

class CTalkDlg : public QDialog
{
    Q_OBJECT
  public:
    // list: the talk list whose steps "Anvan" / "Apre" follow; without one they are hidden.
    CTalkDlg(CObDoc& doc, Prompt& prompt, int slot, CTalkListDlg* list = nullptr, QWidget* parent = nullptr);

    int slot() const { return m_slot; }
    bool editingCategories() const { return m_editing; }

  public slots:
    void toggleCategories(); // button 1029
    void changeCategories(); // button 1031: the category editor
    void historySelected(int row);
    void ok();
    void previous();
    void next();

  private:
    void load(int slot);
    void fillCategories();
    void fillHistory();
    void collectCategories();
    void dropUnknownCategories();
    void store();
    void step(int direction);

    CObDoc& m_doc;
    Prompt& m_prompt;
    CTalkListDlg* m_talkList;
    int m_slot = 0;
    TalkRecord m_talk{};
    bool m_editing = false;
    bool m_filling = false;
    std::vector<int> m_historyWeeks; // week index of each line of list 1060

    QLineEdit* m_number;
    QLineEdit* m_title;
    QPushButton* m_toggle;
    SelectionList* m_all;
    SelectionList* m_own;
    QPushButton* m_change;
    QGroupBox* m_historyBox;
    LineListView* m_history;
    QPushButton *m_previous, *m_next, *m_ok, *m_cancel;
};
