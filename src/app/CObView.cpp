#include "app/CObView.h"

#include "exchange/IcsExport.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "reports/qt/ReportPrint.h"
#include "rules/CommandIds.h"
#include "store/CObDoc.h"
#include "store/Profile.h"
#include "store/Settings.h"
#include "store/StringTable.h"
#include "ui/reports/CReportFontDialog.h"
#include "ui/reports/CReportPane.h"
#include "ui/reports/CWeekChooserDlg.h"

#include <QAction>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <algorithm>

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
    m_makesCopies = [](const QPrinter& p) { return p.supportsMultipleCopies(); };
    m_report->setBeforeLayout([this] { printer(); });
    QTimer::singleShot(0, this, [this] { printer(); });
}

CObView::~CObView() = default;

QPrinter& CObView::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The reports are laid out on Letter sheets, as `render` writes them; the printer's own
        // default (A4 for a PDF) holds only once the user chooses it in the page setup or the print
        // dialog.
        m_printer->setPageSize(QPageSize(QPageSize::Letter));
        refreshPrinterResolution();
    }
    return *m_printer;
}

// Without a printer the reports are laid out as for one of 300 pixels per inch.
void CObView::refreshPrinterResolution()
{
    if (m_printer->outputFormat() == QPrinter::PdfFormat)
        m_printer->setResolution(300);
    m_report->setPrinterResolution(m_printer->resolution(), m_printer->resolution());
}

LaidOutReport CObView::layOutFor(QPrinter& target)
{
    const int dpi = target.resolution();
    m_report->setPrinterResolution(dpi, dpi);
    return layOutReport(target, [this](Surface& s) { return m_report->draw(s); });
}

int CObView::printPages(QPrinter& target, const LaidOutReport& report, int fromPage, int toPage, int copies)
{
    m_printing = true;
    // The pictures a report draws (a letter's map) are files of the data folder.
    const int sheets =
        printReportPages(target, report, {fromPage, toPage, copies}, m_doc.files().fullPath(""));
    m_printing = false;
    return sheets;
}

// The range offered is the printer's pages, not the screen's: it leaves a quarter inch more at the
// bottom and scales the fonts, so it may need more pages.
void CObView::OnFilePrint()
{
    QPrinter& target = printer();
    LaidOutReport report = layOutFor(target);
    target.setFromTo(1, report.pages);
    target.setCopyCount(1);
    QPrintDialog dialog(&target, this);
    dialog.setObjectName("printDialog");
    dialog.setMinMax(1, report.pages);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile |
                      QAbstractPrintDialog::PrintShowPageSize);
    if (runModal(dialog) != QDialog::Accepted)
        return;
    // Another printer chosen in the dialog may have another resolution, and so other pages.
    if (target.resolution() != report.tape->dpiY())
        report = layOutFor(target);
    const int pages = report.pages;
    const bool all = target.printRange() != QPrinter::PageRange || target.fromPage() == 0;
    const int from = all ? 1 : std::max(1, target.fromPage());
    const int to = all ? pages : std::min(pages, target.toPage());
    int copies = 1;
    if (!m_makesCopies(target)) {
        copies = target.copyCount(); // the view prints the range once per copy
        target.setCopyCount(1);
    }
    m_lastSheets = printPages(target, report, from, to, copies);
    target.setCopyCount(1);
}

namespace {
// The overview of all pages, chosen through the dialog's own view buttons so that they show it.
// Qt fits the overview to the window only when it is chosen, and the pages are made only when the
// dialog is shown: chosen before, it would open at the printer's scale on a corner of page 1. Set
// to fit, the preview fits all pages once they exist and again whenever the window is resized.
void showAllPagesFitted(QPrintPreviewDialog& preview)
{
    const QString overview = QStringLiteral("Show overview of all pages");
    for (QAction* a : preview.findChildren<QAction*>())
        if (a->text() == overview)
            a->trigger();
    if (auto* pages = preview.findChild<QPrintPreviewWidget*>())
        pages->fitInView();
}
} // namespace

void CObView::OnFilePrintPreview()
{
    LaidOutReport report = layOutFor(printer());
    const int pages = report.pages;
    QPrintPreviewDialog preview(&printer(), this);
    preview.setObjectName("printPreview");
    // Big enough to read a page, or two side by side.
    if (const QScreen* display = screen())
        preview.resize(display->availableGeometry().size() * 4 / 5);
    if (pages > 1)
        showAllPagesFitted(preview);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, &report](QPrinter* p) {
        if (p->resolution() != report.tape->dpiY())
            report = layOutFor(*p);
        printPages(*p, report, 1, report.pages, 1);
    });
    m_previewing = true;
    runModal(preview);
    m_previewing = false;
}

void CObView::OnFilePrintSetup()
{
    QPageSetupDialog setup(&printer(), this);
    setup.setObjectName("printSetup");
    runModal(setup);
    refreshPrinterResolution();
    m_report->refresh();
}

void CObView::setMode(ViewMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    // The hidden page gives the window no size: a report window may be smaller than the board.
    const auto boardPolicy = mode == ViewMode::Board ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    m_board->setSizePolicy(boardPolicy, boardPolicy);
    setCurrentWidget(mode == ViewMode::Board ? m_board : m_report);
    if (mode == ViewMode::Report)
        m_report->setFocus();
    // Sent last, so that a receiver finds mode() and the current page already changed.
    emit modeChanged(mode);
}

void CObView::setFonts(ReportFonts* fonts)
{
    m_report->setFonts(fonts);
    m_report->refresh();
}

void CObView::reloadFonts()
{
    LoadFonts(m_doc.settingsFile().profile(), false, m_doc.languageCode(), m_report->fonts());
    m_report->refresh();
}

void CObView::OnDefaultFonts()
{
    ReportFonts& fonts = m_report->fonts();
    const Profile none;
    LoadFonts(none, true, m_doc.languageCode(), fonts);
    fonts.writeAll = true;
    fonts.writeAllFrom = 0;
    m_report->refresh();
}

void CObView::OnFontCommand(int commandId)
{
    using namespace report_font;
    // The command ids are not consecutive (title 32868, date 32867, text 32791), so the font's
    // index comes from a table, not from subtraction.
    const std::pair<int, int> fontOf[] = {{cmd::kTitleFont, kTitle},     {cmd::kDateFont, kDate},
                                          {cmd::kTalkFont, kTalk},       {cmd::kLegendFont, kLegend},
                                          {cmd::kSpeakerFont, kSpeaker}, {cmd::kTextFont, kText},
                                          {cmd::kSmallFont, kSmall}};
    const auto* entry = std::find_if(std::begin(fontOf), std::end(fontOf),
                                     [commandId](const auto& e) { return e.first == commandId; });
    if (entry == std::end(fontOf))
        return;
    ReportFont& font = m_report->fonts().fonts[entry->second];
    // The command's prompt names the dialog; without one, the font's own name does.
    std::string caption = LoadString(commandId);
    if (caption.empty())
        caption = LoadString(font.section);
    CReportFontDialog dialog(font, m_report->logicalDpiY(), toQt(caption), this);
    if (runModal(dialog) != QDialog::Accepted)
        return;
    ReportFont chosen = dialog.chosenFont();
    font.rgb = chosen.rgb;
    chosen.rgb = font.rgb;
    if (chosen == font)
        return; // a colour alone waits for the next drawing
    font = chosen;
    m_report->refresh();
    m_report->repaint();
}

void CObView::refresh()
{
    if (m_mode == ViewMode::Report)
        m_report->refresh();
    // update() only queues a repaint, so several refreshes in a row paint once.
    currentWidget()->update();
}

// The weeks chosen as for the Program, written as an iCalendar file in the data folder.
void CObView::OnExportCalendar()
{
    CWeekChooserDlg chooser(m_doc, WeekChooserMode::Calendar, this);
    if (runModal(chooser) != QDialog::Accepted || chooser.weekCount() == 0)
        return;
    ExportCalendar(m_doc, chooser.firstWeekIndex(), chooser.weekCount());
}

void CObView::OnProgram()
{
    CWeekChooserDlg chooser(m_doc, WeekChooserMode::Default, this);
    if (runModal(chooser) != QDialog::Accepted)
        return;
    // Filled before the switch, so the pane does not come up with the previous report.
    m_report->showProgram(chooser.firstWeekIndex(), chooser.weekCount());
    setMode(ViewMode::Report);
}
