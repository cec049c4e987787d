#pragma once
// The talk list: the talk table by talk numbers. It edits the talk table (opening the talk details
// for a slot), edits a brother's set of prepared talks, or chooses one talk of the table or of a
// brother's set. It works on a copy of the brother record: the caller writes that record back. In
// the two talk table modes it writes talk.dat itself whenever it closes.
//
// Callers:
//   menu "Diskou" (32782):      CTalkListDlg(doc, prompt, TalkTable, {})          -> see runTalkTable
//   history editor:             CTalkListDlg(doc, prompt, ChooseFromTable, {}, talkNumber)
//   brother dialog "Gade / Chwazi Diskou":
//                               CTalkListDlg(doc, prompt, BrotherTalks, record); on Accepted take
//                               brother().talks
//   outgoing page, history editor (one of his talks):
//                               CTalkListDlg(doc, prompt, ChooseBrotherTalk, record, talkNumber);
//                               on Accepted chosenTalkNumber(); write brother() back in any case
//                               (its set may have been changed there)
#include "rules/TalkListRules.h"
#include "store/MasterRecords.h"

#include <QDialog>

#include <functional>
#include <memory>

class CObDoc;
class CTipListBox;
class LineListView;
class Prompt;
class QFrame;
class QLabel;
class QPushButton;

namespace ctl::talkList {
inline constexpr char kImportTitles[] = "importTitles"; // "Enpòte Tit", talk table mode only
} // namespace ctl::talkList

// Control ids (each control's objectName).
namespace ctl::talkList {
inline constexpr char kGridFrame[] = "150"; // the frame around the talk grid
inline constexpr char kGrid[] = "1019";     // the talk grid
inline constexpr char kTitle[] = "244";     // the title of the talk under the pointer or chosen
inline constexpr char kList[] = "165";      // the talk list of the table modes
inline constexpr char kViewSwitch[] = "1021";
inline constexpr char kAdded[] = "1022";   // how many talks were added
inline constexpr char kRemoved[] = "1023"; // how many talks were removed
} // namespace ctl::talkList

class CTalkListDlg : public QDialog
{
    Q_OBJECT
  public:
    using Mode = TalkListMode;
    static constexpr Mode TalkTable = TalkListMode::TalkTable;
    static constexpr Mode ChooseFromTable = TalkListMode::ChooseFromTable;
    static constexpr Mode BrotherTalks = TalkListMode::BrotherTalks;
    static constexpr Mode ChooseBrotherTalk = TalkListMode::ChooseBrotherTalk;

    // brother: the record whose set of prepared talks is shown (ignored in the talk table modes);
    // preselectTalk: the talk number to select (1..256), 0 = the first entry.
    CTalkListDlg(CObDoc& doc, Prompt& prompt, Mode mode, BrotherRecord brother, int preselectTalk = 0,
                 QWidget* parent = nullptr);

    // The edited copy of the brother record.
    BrotherRecord brother() const { return m_brother; }
    // Whether its set of talks differs from the set at opening.
    bool talksChanged() const;
    // The chosen talk as its 0-based slot (talk number - 1); -1 when none.
    int chosenTalk() const { return m_chosen; }
    // The same as a talk number; 0 when none.
    int chosenTalkNumber() const { return m_chosen + 1; }

    // The talk details dialog for a slot. Its "Anvan" / "Apre" buttons call list.stepTalk(-1 / +1)
    // and load the slot that comes back. The default opens CTalkDlg; an empty factory restores it.
    using TalkDetailsFactory =
        std::function<std::unique_ptr<QDialog>(CObDoc& doc, Prompt& prompt, int slot, CTalkListDlg& list)>;
    static void setTalkDetailsFactory(TalkDetailsFactory factory);

    // Asks for the file of talk titles to import; an empty path when cancelled.
    using TitleFileChooser = std::function<QString(QWidget* parent)>;
    void setTitleFileChooser(TitleFileChooser chooser) { m_chooseTitleFile = std::move(chooser); }

  public slots:
    // The step request of the talk details: moves the table position one entry forward (+1) or
    // back (-1) with wrap-around, selects it and returns its slot (-1 for an empty list).
    int stepTalk(int direction);

    void ok();
    void cancel();
    // Button 1021: shows the free slots in talk table mode, otherwise switches grid <-> list.
    void viewButton();
    void gridSelectionChanged();
    void listSelectionChanged(int row);
    void listDoubleClicked(int row);
    // Static 244: the title of the grid entry under the mouse; -1 clears it.
    void showHoveredTalk(int slot);
    // "Enpòte Tit": titles from a text file, after saying how many change; a file with a bad
    // line changes nothing.
    void importTitles();

  protected:
    void reject() override { cancel(); }

  private:
    void buildControls();
    void applyModeTexts();
    void fill();
    void fillGrid();
    void fillList();
    void storeGridSelection();
    void refreshCaption();
    void refreshCounters();
    void switchView();
    int gridSelectedCount() const;
    void openTalkDetails(int slot);
    void finish(int result);

    CObDoc& m_doc;
    Prompt& m_prompt;
    const Mode m_mode;
    BrotherRecord m_brother;
    TalkBits m_opening{};
    int m_tablePosition = 0; // 1-based row of list 165 in the table modes; 0 otherwise
    int m_chosen = -1;       // slot
    bool m_showFree = false;
    bool m_gridView = false;
    bool m_filling = false;

    QFrame* m_frame = nullptr;      // 150
    CTipListBox* m_grid = nullptr;  // 1019
    QLabel* m_title = nullptr;      // 244
    LineListView* m_list = nullptr; // 165
    QPushButton* m_view = nullptr;  // 1021
    QLabel* m_added = nullptr;      // 1022
    QLabel* m_removed = nullptr;    // 1023
    QPushButton* m_import = nullptr;
    TitleFileChooser m_chooseTitleFile;
    QPushButton* m_ok = nullptr;     // 1
    QPushButton* m_cancel = nullptr; // 2
};
