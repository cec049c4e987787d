#pragma once
// The talk picker: the talk numbers a week can take under the category, history and wanted-only
// filters, with the information of the talk under the mouse or chosen. One talk in single mode
// (the local talks page, the speaker picker), a set of talks in multiple mode (the wish list).
// It writes nothing: the caller stores chosenTalk() or talkSet() after Accepted.
#include "rules/TalkPicker.h"

#include <QDialog>

#include <cstdint>

class CObDoc;
class CTipListBox;
class Prompt;
class QCheckBox;
class QLabel;
class QPushButton;
class SelectionList;

namespace ctl::talkPick {
inline constexpr char kCategories[] = "1170";
inline constexpr char kHistoryFilter[] = "1171";
inline constexpr char kSingleList[] = "1020";
inline constexpr char kMultipleList[] = "1019";
inline constexpr char kWantedOnly[] = "1094";
inline constexpr char kTitle[] = "244";
inline constexpr char kLastGiven[] = "1071";
inline constexpr char kByWhom[] = "1072";
inline constexpr char kPriority[] = "1164";
inline constexpr char kTalkHistory[] = "3";
} // namespace ctl::talkPick

class CTalkPickDlg : public QDialog
{
    Q_OBJECT
  public:
    CTalkPickDlg(CObDoc& doc, Prompt& prompt, const TalkPickRequest& request, QWidget* parent = nullptr);

    // Single mode after Accepted: the chosen talk number, 0 when OK was pressed on no talk.
    int chosenTalk() const { return m_chosen; }
    // The talk set (32 bytes, bit n - 1 = talk n); after Accepted in multiple mode the edited set.
    const std::uint8_t* talkSet() const { return m_picker.talkSet(); }
    // The talk list of the mode (1020 or 1019).
    CTipListBox* talkList() const { return m_list; }

  public slots:
    void chooseCategory(int row);      // list 1170
    void chooseHistoryFilter(int row); // list 1171
    void toggleWantedOnly();           // box 1094
    void talkSelected(int row);        // list 1020
    // The talk under the mouse; -1 (or the mouse left the list): the current talk.
    void showHoveredTalk(int row);
    void showTalkHistory(); // button 3
    void ok();

  private:
    void buildControls();
    void fill();
    void showInfo(int talk);
    void showHistoryButton(const ButtonState& state);

    CObDoc& m_doc;
    Prompt& m_prompt;
    TalkPicker m_picker;
    TalkPickFill m_fill;
    int m_chosen = 0;

    SelectionList* m_categories = nullptr;
    SelectionList* m_history = nullptr;
    CTipListBox* m_list = nullptr;
    QCheckBox* m_wanted = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_last = nullptr;
    QLabel* m_byWhom = nullptr;
    QLabel* m_priority = nullptr;
    QPushButton* m_historyButton = nullptr;
};
