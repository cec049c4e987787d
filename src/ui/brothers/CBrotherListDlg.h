#pragma once
// The brothers list: the editor of the brothers (mode 0), or a chooser of one brother.
// Stores only through the document; the brother form it opens follows its lines.
#include "ui/widgets/ControlIds.h"

#include <QDialog>

#include <string>
#include <vector>

class CObDoc;
class Prompt;
class CTypeAheadListBox;
class QLabel;
class QPushButton;

// Control ids (each control's objectName).
namespace ctl::brotherList {
inline constexpr char kDialog[] = "136";
inline constexpr char kList[] = "223";
inline constexpr char kAdd[] = "224";
inline constexpr char kMarksLegend[] = "1105";
inline constexpr char kInactiveLegend[] = "1106";
} // namespace ctl::brotherList

class CBrotherListDlg : public QDialog
{
    Q_OBJECT
  public:
    // Modes 0 edit, 1..7 choose (1..3 coordinators of a congregation, 4..7 speakers of the schedule
    // pages and the history editor), plus the availability chooser and the nested mode.
    enum Mode
    {
        Edit = 0,
        AvailabilityChooser = 100,
        Nested = 101
    };
    // congregation: the filter (0 = all); preselect: brother id to select; week: week number for
    // availability marks (0 = none); target: the congregation of the nested mode.
    CBrotherListDlg(CObDoc& doc, Prompt& prompt, int mode, int congregation = 0, int preselect = 0,
                    int week = 0, int target = 0, QWidget* parent = nullptr);
    // After OK in a choosing mode: the table position (0-based) of the chosen brother, -1 for none.
    int chosenPosition() const;

    // Fills the list again; the selected brother stays selected when he is still listed.
    void refill();
    // The table position of the selected line, -1 for none.
    int selectedPosition() const;
    // Selects the line of brother `id`; false when he is not listed.
    bool selectBrother(int id);
    // Moves the selection from the line of brother `id` (or the selected line when he is not
    // listed) by `delta`, wrapping at both ends; returns the new line's table position, -1 for none.
    int stepSelection(int id, int delta);
    int mode() const { return m_mode; }

  public slots:
    void choose();     // OK, a double click
    void addBrother(); // the add button

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    void applyCaptions();
    void editSelected();
    void addFromOtherCongregations();
    int rowOfBrother(int id) const;

    CObDoc& m_doc;
    Prompt& m_prompt;
    int m_mode;
    int m_congregation;
    int m_preselect;
    int m_week;
    int m_target;
    bool m_addRequest = false;
    bool m_placed = false;
    int m_position = 0;
    std::vector<int> m_positions;     // list row -> brother table position
    std::vector<int> m_ids;           // list row -> brother id, as filled
    std::vector<std::string> m_lines; // the line of each row, as the list shows it
    int m_chosen = -1;
    CTypeAheadListBox* m_list;
    QPushButton *m_choose, *m_close, *m_add;
    QLabel *m_marks, *m_inactive;
};
