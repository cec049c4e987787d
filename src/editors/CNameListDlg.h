#pragma once
// The circuits or the hospitality volunteers: edits the list, or chooses one entry.
#include <QDialog>

class CObDoc;
class Prompt;

class CNameListDlg : public QDialog
{
    Q_OBJECT
public:
    enum Mode { Circuits = 0, Volunteers = 1 };
    // choose: 0 = edit only; otherwise the 1-based position to preselect, or -1 for none.
    CNameListDlg(CObDoc& doc, Prompt& prompt, Mode mode, int choose, QWidget* parent = nullptr);
    // After OK in choose mode: the chosen id, 0 for none.
    int chosenId() const;
};
