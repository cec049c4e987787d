#pragma once
// "Verifye Done yo": what the folder check finds in the data files, one line each, in a window the
// coordinator can read, copy and close. Reads the files; changes nothing.
#include <QDialog>

class CObDoc;
class QPlainTextEdit;

class CFolderCheckDlg : public QDialog
{
    Q_OBJECT
  public:
    explicit CFolderCheckDlg(CObDoc& doc, QWidget* parent = nullptr);
    int findingCount() const { return m_count; }
    QString findingsText() const;

  private:
    QPlainTextEdit* m_findings;
    int m_count = 0;
};
