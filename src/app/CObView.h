#pragma once
// The central widget of the main window, in one of two modes: Board shows the action board,
// Report shows the current report (CReportPane). Runs the report commands: asks their parameters,
// then switches to Report mode; a cancelled chooser leaves the view as it was.
#include "rules/FrameRules.h"

#include <QStackedWidget>

#include <functional>
#include <memory>

class CObDoc;
class QPrinter;
class CReportPane;
struct LaidOutReport;
struct ReportFonts;

class CObView : public QStackedWidget
{
    Q_OBJECT
  public:
    // Takes `board` as its board page.
    CObView(CObDoc& doc, QWidget* board, QWidget* parent = nullptr);
    ~CObView() override;

    ViewMode mode() const { return m_mode; }
    void setMode(ViewMode mode);
    bool isPrinting() const { return m_printing; }
    bool isPreviewing() const { return m_previewing; }
    // Set while a print job or the print preview runs.
    void setPrinting(bool on) { m_printing = on; }
    void setPreviewing(bool on) { m_previewing = on; }
    // Redraws what the view shows after the document changed.
    void refresh();
    CReportPane* reportPane() const { return m_report; }
    void setFonts(ReportFonts* fonts);
    // "Prefere": every report font and colour back to its default, written whole at exit.
    void OnDefaultFonts();
    // The report fonts read again from the settings file (a restore has replaced it), so that the
    // exit does not write the fonts of before over it.
    void reloadFonts();
    // A font command: the chooser on a copy of its font; a new colour is kept, a new description
    // is kept and redrawn at once.
    void OnFontCommand(int commandId);

    // The Program command: the week chooser, then the Program of the chosen weeks (or, through the
    // chooser's export button, the schedule text and no report).
    void OnProgram();
    void OnExportCalendar();
    // The print dialog (page range, copies, PDF output), then the pages chosen. A printer that
    // cannot take a copy count gets the range once per copy from the view.
    void OnFilePrint();
    // Qt's preview: one page, or all of them side by side, each whole in the window.
    void OnFilePrintPreview();
    // The page setup; the fonts then scale for the printer's new resolution.
    void OnFilePrintSetup();
    // Made at the first use, or once the window is on screen: making it loads the print system and
    // asks it for the default printer, which would hold up the start.
    QPrinter& printer();
    // Whether the printer makes the copies itself; tests stand in for a printer here.
    void setPrinterMakesCopies(std::function<bool(const QPrinter&)> test) { m_makesCopies = std::move(test); }
    int lastSheets() const { return m_lastSheets; } // sheets sent by the last print job

  signals:
    void modeChanged(ViewMode mode);
    void command(int id); // a command of the right-click menu, for the frame

  private:
    CObDoc& m_doc;
    QWidget* m_board;
    void refreshPrinterResolution();
    // The current report laid out for `target` at its resolution: the pages it has there.
    LaidOutReport layOutFor(QPrinter& target);
    int printPages(QPrinter& target, const LaidOutReport& report, int fromPage, int toPage, int copies);

    CReportPane* m_report;
    std::unique_ptr<QPrinter> m_printer;
    std::function<bool(const QPrinter&)> m_makesCopies;
    int m_lastSheets = 0;
    ViewMode m_mode = ViewMode::Board;
    bool m_printing = false;
    bool m_previewing = false;
};
