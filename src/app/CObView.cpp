#include "app/CObView.h"

#include "platform/qt/Modal.h"
#include "ui/reports/CReportPane.h"
#include "ui/reports/CWeekChooserDlg.h"

CObView::CObView(CObDoc& doc, QWidget* board, QWidget* parent)
    : QStackedWidget(parent), m_doc(doc), m_board(board)
{
    setObjectName("view");
    m_report = new CReportPane(doc);
    addWidget(m_board);
    addWidget(m_report);
    setCurrentWidget(m_board);
    connect(m_report, &CReportPane::escapePressed, this, [this] { setMode(ViewMode::Board); });
    connect(m_report, &CReportPane::command, this, &CObView::command);
}

void CObView::setMode(ViewMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    setCurrentWidget(mode == ViewMode::Board ? m_board : m_report);
    if (mode == ViewMode::Report)
        m_report->setFocus();
    emit modeChanged(mode);
}

void CObView::setFonts(const ReportFonts* fonts)
{
    m_report->setFonts(fonts);
    m_report->refresh();
}

void CObView::refresh()
{
    if (m_mode == ViewMode::Report)
        m_report->refresh();
    currentWidget()->update();
}

void CObView::OnProgram()
{
    CWeekChooserDlg chooser(m_doc, WeekChooserMode::Default, this);
    if (runModal(chooser) != QDialog::Accepted)
        return;
    m_report->showProgram(chooser.firstWeekIndex(), chooser.weekCount());
    setMode(ViewMode::Report);
}
