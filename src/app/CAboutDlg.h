#pragma once
// The About box: the program's name, version and makers. Changes nothing.
#include <QDialog>

class CAboutDlg : public QDialog
{
    Q_OBJECT
  public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
