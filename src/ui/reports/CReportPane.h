#pragma once
// The Report mode of the view: the current report drawn on page bands 11 inches high, one under
// the other, at the screen's resolution, scrolled by bars and keys. Only the visible bands are
// drawn. Esc and the right-click menu's commands go to the frame as signals.
#include "reports/PageLayout.h"
#include "reports/TapeSurface.h"
#include "reports/qt/ReportPdf.h"
#include "store/Settings.h"

#include <QAbstractScrollArea>

#include <functional>
#include <memory>

class CObDoc;
class QMenu;

// The reports the view shows, numbered as the view's settings keep them.
enum class ReportType
{
    Program = 1,
    SpeakerTalks = 2,
    TalkSpeakers = 3,
    TalkDates = 4,
    OutgoingNotices = 5,
    IncomingLetters = 6,
    ExchangeList = 7,
    LocalAssignments = 8,
    CallList = 9,
    OutgoingList = 10,
    ReaderSchedule = 11,
    LocalTalkChart = 12,
    LocalSpeakers = 13,
    Coordinators = 14,
};

class CReportPane : public QAbstractScrollArea
{
    Q_OBJECT
  public:
    explicit CReportPane(CObDoc& doc, QWidget* parent = nullptr);

    // The fonts the reports draw with (the application's); defaults until set.
    void setFonts(ReportFonts* fonts) { m_fonts = fonts ? fonts : &m_defaultFonts; }
    ReportFonts& fonts() { return *m_fonts; }
    const ReportFonts& fonts() const { return *m_fonts; }
    void setPrinterResolution(int dpiX, int dpiY);
    // Called before every layout of a report, so that the printer the reports are laid out for can
    // be made only when the first one is.
    void setBeforeLayout(std::function<void()> prepare) { m_beforeLayout = std::move(prepare); }
    // Shows `type`, drawn by `draw` (a generator with the parameters its command chose), from the top.
    void showReport(ReportType type, ReportDrawing draw);
    // The same for a report of one week: its week index and its selection (the outgoing place of a
    // notice) stay with it, for the commands that act on the report shown.
    void showReport(ReportType type, ReportDrawing draw, int week, int selection);
    int selection() const { return m_selection; }
    // The generator of the report shown, with its parameters; none before a report is shown.
    const ReportDrawing& drawing() const { return m_drawing; }
    // A letter or a notice is shown: its right-click menu sends it by e-mail.
    bool letterShown() const
    {
        return m_report == ReportType::OutgoingNotices || m_report == ReportType::IncomingLetters;
    }
    void showProgram(int firstWeek, int weekCount);
    ReportType report() const { return m_report; }
    // The Program's run of weeks, while the Program is shown; a letter's week.
    int firstWeek() const { return m_firstWeek; }
    int weekCount() const { return m_weekCount; }
    int pageCount() const { return m_pageCount; }
    // Paginates again (after the document or the fonts changed) and redraws.
    void refresh();
    // What the generators draw from, for a target of the given resolution.
    ReportContext context() const;
    // Draws the report on `target` at its resolution, every page; returns the number of pages.
    int draw(Surface& target) const;
    // Draws the rows top .. bottom of the report at the screen's resolution, as the view does.
    void drawRows(QPainter& painter, int top, int bottom) const;
    // The right-click menu, with the command id as each action's data.
    QMenu* contextMenu() const { return m_menu; }
    QMenu* letterMenu() const { return m_letterMenu; }

  signals:
    void escapePressed();
    void command(int id);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void sizeScrollBars();
    void buildMenu();

    CObDoc& m_doc;
    ReportFonts m_defaultFonts;
    ReportFonts* m_fonts;
    ReportType m_report = ReportType::Program;
    ReportDrawing m_drawing; // none until a report is shown
    std::function<void()> m_beforeLayout;
    int m_firstWeek = 0;
    int m_weekCount = 0;
    int m_selection = 0;
    int m_pageCount = 1;
    std::unique_ptr<TapeSurface> m_tape; // the report as laid out at the last refresh
    int m_printerDpiX = 300, m_printerDpiY = 300;
    QMenu* m_menu;
    QMenu* m_letterMenu;
};
