/*
 * Lays a report out once onto a tape and, on each repaint, plays back the rows in view. The show
 * methods store a drawing function and end in refresh(), which runs it, takes over the tape and
 * the page count, sizes the scroll bars and asks for a repaint. The tape keeps what was drawn at
 * that moment, so changed data or fonts show only after another refresh(). Menu choices and Escape
 * are passed on as signals and not acted on here.
 */
#include "ui/reports/CReportPane.h"

#include "platform/Clock.h"
#include "platform/qt/QtText.h"
#include "reports/ProgramReport.h"
#include "reports/TapeSurface.h"
#include "reports/qt/QtSurface.h"
#include "reports/qt/ReportPrint.h"
#include "rules/CommandIds.h"
#include "store/CObDoc.h"
#include "store/Profile.h"
#include "store/StringIds.h"
#include "store/StringTable.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

// m_fonts points at the pane's own default fonts from the start, because context() dereferences it
// without a check.
CReportPane::CReportPane(CObDoc& doc, QWidget* parent)
    : QAbstractScrollArea(parent), m_doc(doc), m_fonts(&m_defaultFonts)
{
    setObjectName("reportPage");
    Profile none;
    LoadFonts(none, true, doc.languageCode(), m_defaultFonts);
    // The viewport paints its own background, white whatever the colours of the desktop, since
    // paintEvent() draws only the report.
    viewport()->setAutoFillBackground(true);
    QPalette white = viewport()->palette();
    white.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(white);
    setFocusPolicy(Qt::StrongFocus);
    buildMenu();
}

void CReportPane::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName("reportMenu");
    const std::pair<int, int> entries[] = {
        {str::kSettingsMenu, cmd::kOptions},      {str::kTitleFontName, cmd::kTitleFont},
        {str::kDateFontName, cmd::kDateFont},     {str::kTalkFontName, cmd::kTalkFont},
        {str::kLegendFontName, cmd::kLegendFont}, {str::kSpeakerFontName, cmd::kSpeakerFont},
        {str::kTextFontName, cmd::kTextFont},     {str::kPreferredFonts, cmd::kDefaultFonts}};
    for (const auto& [text, id] : entries) {
        QAction* action = m_menu->addAction(toQt(LoadString(text)));
        action->setData(id);
        // The capture id = id makes a plain copy, as a structured binding cannot be captured by
        // name before C++20.
        connect(action, &QAction::triggered, this, [this, id = id] { emit command(id); });
    }
    m_letterMenu = new QMenu(this);
    m_letterMenu->setObjectName("letterMenu");
    QAction* send = m_letterMenu->addAction(toQt(LoadString(str::kSendByMail)));
    send->setData(cmd::kSendLetter);
    connect(send, &QAction::triggered, this, [this] { emit command(cmd::kSendLetter); });
}

// A resolution of 0 or less becomes 300. The new values reach the report only at its next layout;
// nothing is redrawn here.
void CReportPane::setPrinterResolution(int dpiX, int dpiY)
{
    m_printerDpiX = dpiX > 0 ? dpiX : 300;
    m_printerDpiY = dpiY > 0 ? dpiY : 300;
}

void CReportPane::showReport(ReportType type, ReportDrawing draw)
{
    m_report = type;
    m_drawing = std::move(draw);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    refresh();
}

// The week and the selection are set first because the other overload lays the report out before
// it returns.
void CReportPane::showReport(ReportType type, ReportDrawing draw, int week, int selection)
{
    m_firstWeek = week;
    m_weekCount = 1;
    m_selection = selection;
    showReport(type, std::move(draw));
}

void CReportPane::showProgram(int firstWeek, int weekCount)
{
    m_firstWeek = firstWeek;
    m_weekCount = weekCount;
    // The weeks are captured by value: the function is stored and runs again at each refresh(),
    // long after this call has ended.
    showReport(ReportType::Program, [firstWeek, weekCount](Surface& target, const ReportContext& context) {
        return DrawProgram(target, context, firstWeek, weekCount);
    });
}

ReportContext CReportPane::context() const
{
    // If the document's text for today cannot be parsed, a default LocalDate is used.
    const LocalDate today = parseTodayText(m_doc.TodayText()).value_or(LocalDate{});
    return {m_doc, *m_fonts, today, logicalDpiX(), logicalDpiY(), m_printerDpiX, m_printerDpiY};
}

int CReportPane::draw(Surface& target) const
{
    // With no drawing set, the pane counts as one blank page.
    return m_drawing ? m_drawing(target, context()) : 1;
}

void CReportPane::refresh()
{
    // Laid out once at the screen's resolution, with its fonts' measures, onto a tape that every
    // repaint plays back for the rows it shows.
    if (m_beforeLayout && m_drawing)
        m_beforeLayout();
    LaidOutReport report = layOutReport(*viewport(), [this](Surface& target) { return draw(target); });
    m_tape = std::move(report.tape);
    m_pageCount = report.pages;
    // The vertical range comes from m_pageCount, so the bars are sized after the new count is
    // taken over.
    sizeScrollBars();
    viewport()->update();
}

// The rows are counted from the top of the report, not of the view, and the painter must already
// be shifted to match. Without a tape nothing is drawn.
void CReportPane::drawRows(QPainter& painter, int top, int bottom) const
{
    QtSurface screen(painter, logicalDpiX(), logicalDpiY(), m_doc.files().fullPath(""));
    if (m_tape)
        m_tape->playBand(screen, top, bottom);
}

// 8 inches wide and 11 per page; a page step of a quarter width and 4 inches, a line step of a
// tenth and a sixth of an inch.
void CReportPane::sizeScrollBars()
{
    const int dpiX = logicalDpiX(), dpiY = logicalDpiY();
    const int width = 8 * dpiX;
    // At 96 dpi a two-page report is 768 by 2112 pixels; in a view 600 high the vertical bar then
    // runs from 0 to 1512.
    const int height = kPageHeightTenths / 10 * m_pageCount * dpiY;
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
    horizontalScrollBar()->setPageStep(width / 4);
    horizontalScrollBar()->setSingleStep(dpiX / 10);
    verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
    verticalScrollBar()->setPageStep(4 * dpiY);
    verticalScrollBar()->setSingleStep(dpiY / 6);
}

void CReportPane::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int x = horizontalScrollBar()->value(), y = verticalScrollBar()->value();
    // Scrolled to 500 in a view 600 high, rows 500 to 1100 are played back, and row 500 lands at
    // the top of the view.
    painter.translate(-x, -y);
    drawRows(painter, y, y + viewport()->height());
}

// The keys handled here return without calling the base class; the rest go to it. Paging and line
// keys use the steps set by sizeScrollBars(), and the scroll bars stop at their own ends.
void CReportPane::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_Escape:
        emit escapePressed();
        return;
    case Qt::Key_Home:
        v->setValue(v->minimum());
        h->setValue(h->minimum());
        return;
    case Qt::Key_End:
        v->setValue(v->maximum());
        h->setValue(h->maximum());
        return;
    case Qt::Key_PageUp:
        v->triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
    case Qt::Key_PageDown:
        v->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
    case Qt::Key_Up:
        v->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Down:
        v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    case Qt::Key_Left:
        h->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Right:
        h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

// The Program has the menu of its settings and fonts; a letter or a notice the one that sends it.
void CReportPane::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractScrollArea::mouseReleaseEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    // popup() takes screen coordinates, hence the global position. A letter opens its menu only
    // once a drawing is set.
    if (m_report == ReportType::Program)
        m_menu->popup(event->globalPosition().toPoint());
    else if (letterShown() && m_drawing)
        m_letterMenu->popup(event->globalPosition().toPoint());
}

void CReportPane::resizeEvent(QResizeEvent* event)
{
    // A new size changes only the scroll ranges; the tape is kept and not laid out again.
    QAbstractScrollArea::resizeEvent(event);
    sizeScrollBars();
}
