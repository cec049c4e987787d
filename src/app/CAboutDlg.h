#pragma once
// The About box: the program's name, version and makers. Changes nothing.
#include <QDialog>

// Control ids (each control's objectName).
namespace ctl::about {
inline constexpr char kDialog[] = "100";
} // namespace ctl::about

class CAboutDlg : public QDialog
{
    Q_OBJECT
  public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
