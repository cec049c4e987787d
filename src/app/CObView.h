#pragma once
// The central widget of the main window, in one of two modes: Board shows the action board,
// Report shows the current report. Reports are drawn here once they are built; for now the
// report page is an empty sheet.
#include "rules/FrameRules.h"

#include <QStackedWidget>

class CObView : public QStackedWidget
{
    Q_OBJECT
  public:
    // Takes `board` as its board page.
    explicit CObView(QWidget* board, QWidget* parent = nullptr);

    ViewMode mode() const { return m_mode; }
    void setMode(ViewMode mode);
    bool isPrinting() const { return m_printing; }
    bool isPreviewing() const { return m_previewing; }
    // Set while a print job or the print preview runs.
    void setPrinting(bool on) { m_printing = on; }
    void setPreviewing(bool on) { m_previewing = on; }
    // Redraws what the view shows after the document changed.
    void refresh();

  signals:
    void modeChanged(ViewMode mode);

  private:
    QWidget* m_board;
    QWidget* m_report;
    ViewMode m_mode = ViewMode::Board;
    bool m_printing = false;
    bool m_previewing = false;
};
