#pragma once
// The brothers list: the editor of the brothers (mode 0), or a chooser of one brother.
#include <QDialog>

class CObDoc;
class Prompt;

class CBrotherListDlg : public QDialog
{
    Q_OBJECT
public:
    // Modes 0 edit, 1..7 choose (1..3 coordinators of a congregation, 4..7 speakers of the schedule
    // pages and the history editor), plus the availability chooser and the nested mode.
    enum Mode { Edit = 0, AvailabilityChooser = 100, Nested = 101 };
    // congregation: the filter (0 = all); preselect: brother id to select; week: week number for
    // availability marks (0 = none); target: the congregation of the nested mode.
    CBrotherListDlg(CObDoc& doc, Prompt& prompt, int mode, int congregation = 0, int preselect = 0, int week = 0,
                    int target = 0, QWidget* parent = nullptr);
    // After OK in a choosing mode: the table position (0-based) of the chosen brother, -1 for none.
    int chosenPosition() const;
};
