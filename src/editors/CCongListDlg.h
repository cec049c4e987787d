#pragma once
// The congregations list: the editor of the congregations, or a chooser of one.
#include <QDialog>

class CObDoc;
class Prompt;

class CCongListDlg : public QDialog
{
    Q_OBJECT
public:
    // chooseMode: choose one congregation; initialPosition: 0-based list position to select.
    CCongListDlg(CObDoc& doc, Prompt& prompt, bool chooseMode, int initialPosition, QWidget* parent = nullptr);
    // In choose mode after OK: the table position (0-based) of the chosen congregation, -1 for none.
    int chosenPosition() const;
};
