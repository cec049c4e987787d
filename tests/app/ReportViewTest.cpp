// The report view: the Program command through the week chooser, scrolling by keys, Esc, the
// right-click menu, and the window's place in each mode.
#include "app/CActionBoard.h"
#include "app/CMainFrame.h"
#include "app/CObView.h"
#include "platform/Codec.h"
#include "platform/qt/Modal.h"
#include "reports/qt/ReportPdf.h"
#include "rules/CommandTable.h"
#include "store/Profile.h"
#include "store/Settings.h"
#include "store/StringIds.h"
#include "support/ProgramSample.h"
#include "support/QtTestMain.h"
#include "support/ReportFrame.h"
#include "support/SampleSchedule.h"
#include "support/UiSupport.h"
#include "ui/options/COptionsDlg.h"
#include "ui/reports/CReportFontDialog.h"
#include "ui/reports/CReportPane.h"
#include "ui/reports/CWeekChooserDlg.h"
#include "ui/widgets/SelectionList.h"

#include <QComboBox>
#include <QFontDialog>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
using Frame = ReportFrame<>;

} // namespace

class ReportViewTest : public QObject
{
    Q_OBJECT
  private slots:
    void programShowsTheChosenWeeks();
    void cancelOrExportLeavesTheBoard();
    void calendarCommandWritesTheChosenWeeks();
    void keysScrollThePagesAndEscReturns();
    void rightClickOpensTheProgramMenu();
    void eachModeKeepsItsWindow();
    void theBoardHasTheKeyboardBackAfterAReport();
    void aPdfFromThePrintDialogIsLetterUnlessThePageSetupChoseAnother();
    void printsTheRangeOncePerCopyWhenThePrinterCannot();
    void previewOpensWithEveryPageWholeInView();
    void printAndPreviewHaveTheRendersPagesAtThePrintersResolution();
    void preferredFontsRestoreTheDefaultsForAWholeWrite();
    void fontCommandKeepsTheChosenFontAndColour();
};

void ReportViewTest::programShowsTheChosenWeeks()
{
    Frame f;
    f.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
    answerWeekChooser(ctl::kOk, 29); // 30 weeks: more than one page
    f.frame.board()->button(board::kProgram)->click();
    QCOMPARE(f.view().mode(), ViewMode::Report);
    QCOMPARE(f.view().currentWidget(), static_cast<QWidget*>(&f.pane()));
    QCOMPARE(f.pane().firstWeek(), f.s.c - 1);
    QCOMPARE(f.pane().weekCount(), 30);
    QVERIFY(f.pane().pageCount() > 1);
    const int dpiY = f.pane().logicalDpiY();
    QCOMPARE(f.pane().verticalScrollBar()->maximum() + f.pane().viewport()->height(),
             11 * dpiY * f.pane().pageCount());
    // The screen shows what the generator draws: something dark on the white page.
    const QImage shot = f.pane().viewport()->grab().toImage();
    bool ink = false;
    for (int y = 0; y < shot.height() && !ink; y += 2)
        for (int x = 0; x < shot.width() && !ink; x += 2)
            ink = qGray(shot.pixel(x, y)) < 100;
    QVERIFY(ink);
    QVERIFY(f.frame.action(cmd::kPrint)->isEnabled());
}

void ReportViewTest::cancelOrExportLeavesTheBoard()
{
    Frame f;
    answerWeekChooser(ctl::kCancel);
    f.frame.runCommand(cmd::kProgram);
    QCOMPARE(f.view().mode(), ViewMode::Board);
    f.u.prompt.expect(str::kScheduleExported, Prompt::AnswerOk);
    answerWeekChooser(ctl::weekChooser::kExport, 3);
    f.frame.runCommand(cmd::kProgram);
    QCOMPARE(f.view().mode(), ViewMode::Board);
    QVERIFY(f.u.files.get("ptsched.txt").starts_with("Week\tInTalkTitle"));
    QVERIFY(f.u.prompt.allAsked());
}

// "Ekspòte Kalandriye (.ics)": the weeks chosen as for the Program go to ombry.ics in the data folder.
// Its chooser has no "Ekspòte": that button writes the schedule text, not the calendar.
void ReportViewTest::calendarCommandWritesTheChosenWeeks()
{
    Frame f;
    bool exportShown = true;
    int weekLines = 0;
    setModalHook([&](QDialog& d) {
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        exportShown = child<QPushButton>(d, ctl::weekChooser::kExport)->isVisible();
        weekLines = child<SelectionList>(d, ctl::weekChooser::kWeeks)->count();
        return int(QDialog::Rejected);
    });
    f.frame.runCommand(cmd::kExportCalendar);
    QVERIFY(!exportShown);
    QCOMPARE(weekLines, 26); // the Program's weeks
    QVERIFY(!f.u.files.exists("ombry.ics"));
    f.u.prompt.expect(str::kCalendarExported, Prompt::AnswerOk);
    answerWeekChooser(ctl::kOk, 3);
    f.frame.runCommand(cmd::kExportCalendar);
    const std::string ics = f.u.files.get("ombry.ics");
    QVERIFY(ics.starts_with("BEGIN:VCALENDAR\r\n"));
    QVERIFY(ics.find("BEGIN:VEVENT") != std::string::npos);
    QCOMPARE(f.view().mode(), ViewMode::Board);
    QVERIFY(f.u.prompt.allAsked());
}

void ReportViewTest::keysScrollThePagesAndEscReturns()
{
    Frame f;
    f.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
    answerWeekChooser(ctl::kOk, 29);
    f.frame.runCommand(cmd::kProgram);
    CReportPane& pane = f.pane();
    QCOMPARE(f.frame.focusWidget(), static_cast<QWidget*>(&pane));
    QScrollBar* v = pane.verticalScrollBar();
    QScrollBar* h = pane.horizontalScrollBar();
    const int dpiX = pane.logicalDpiX(), dpiY = pane.logicalDpiY();
    struct Step
    {
        Qt::Key key;
        int vertical, horizontal; // expected values; -1 for the maximum
    };
    const Step steps[] = {{Qt::Key_PageDown, 4 * dpiY, 0}, {Qt::Key_Down, 4 * dpiY + dpiY / 6, 0},
                          {Qt::Key_Up, 4 * dpiY, 0},       {Qt::Key_PageUp, 0, 0},
                          {Qt::Key_End, -1, -1},           {Qt::Key_Home, 0, 0}};
    for (const Step& s : steps) {
        QTest::keyClick(&pane, s.key);
        QCOMPARE(v->value(), s.vertical < 0 ? v->maximum() : s.vertical);
        QCOMPARE(h->value(), s.horizontal < 0 ? h->maximum() : s.horizontal);
    }
    if (h->maximum() > 0) {
        QTest::keyClick(&pane, Qt::Key_Right);
        QCOMPARE(h->value(), dpiX / 10);
    }
    QTest::keyClick(&pane, Qt::Key_Escape);
    QCOMPARE(f.view().mode(), ViewMode::Board);
}

void ReportViewTest::rightClickOpensTheProgramMenu()
{
    Frame f;
    f.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
    answerWeekChooser(ctl::kOk);
    f.frame.runCommand(cmd::kProgram);
    QMenu* menu = f.pane().contextMenu();
    QStringList texts;
    QList<int> ids;
    for (QAction* a : menu->actions()) {
        texts << a->text();
        ids << a->data().toInt();
    }
    QCOMPARE(texts, QStringList({"Paramèt", "Polis Tit", "Polis Dat", "Polis Diskou", "Polis Lejann",
                                 "Polis Oratè", "Polis Tèks", "Remèt Polis Prefere"}));
    QCOMPARE(ids, QList<int>({cmd::kOptions, cmd::kTitleFont, cmd::kDateFont, cmd::kTalkFont,
                              cmd::kLegendFont, cmd::kSpeakerFont, cmd::kTextFont, cmd::kDefaultFonts}));
    QTest::mouseClick(f.pane().viewport(), Qt::RightButton, {}, QPoint(50, 50));
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
    // Its commands go to the window, which handles them like the menu's: "Paramèt" opens the options.
    QString opened;
    setModalHook([&](QDialog& d) {
        opened = d.objectName();
        return int(QDialog::Rejected);
    });
    menu->actions().at(0)->trigger();
    QCOMPARE(opened, QString(ctl::options::kDialog));
    QVERIFY(f.u.prompt.allAsked());
}

void ReportViewTest::eachModeKeepsItsWindow()
{
    Frame f;
    f.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
    // The board window has the board's size, which the user cannot change.
    QCOMPARE(f.frame.minimumSize(), f.frame.maximumSize());
    answerWeekChooser(ctl::kOk);
    f.frame.runCommand(cmd::kProgram);
    QVERIFY(f.frame.minimumSize() != f.frame.maximumSize());
    // A new report window starts at the top of the screen and stays inside it.
    const QRect work = f.frame.screen()->availableGeometry();
    QCOMPARE(f.frame.frameGeometry().top(), work.top() + 2);
    QVERIFY(work.contains(f.frame.frameGeometry()));
    f.frame.setGeometry(f.frame.geometry().adjusted(10, 10, -20, -20));
    const QRect report = f.frame.geometry();

    QTest::keyClick(&f.pane(), Qt::Key_Escape);
    const QSize board = f.frame.size();
    f.frame.move(30, 40);
    f.frame.runCommand(cmd::kProgram);
    QCOMPARE(f.frame.geometry(), report);
    QTest::keyClick(&f.pane(), Qt::Key_Escape);
    QCOMPARE(f.frame.pos(), QPoint(30, 40));
    QCOMPARE(f.frame.size(), board);
}

// Esc from a report gives the keyboard straight back to the board: its first button has the focus
// in an active window, so arrow keys and Enter work without a click.
void ReportViewTest::theBoardHasTheKeyboardBackAfterAReport()
{
    Frame f;
    f.frame.show();
    f.frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.frame));
    // The pane is filled directly, without the chooser, so no dialog takes part in the activation
    // and focus changes being tested.
    f.pane().showProgram(f.s.c - 1, 4);
    f.view().setMode(ViewMode::Report);
    QTRY_VERIFY(f.pane().hasFocus());
    QTest::keyClick(&f.pane(), Qt::Key_Escape);
    QPushButton* first = f.frame.board()->button(board::kProgram);
    // A widget reports focus only while its window is active, so the window is checked first; a
    // failure then shows which of the two went missing.
    QTRY_VERIFY(f.frame.isActiveWindow());
    QTRY_VERIFY(first->hasFocus());
}

namespace {
// Counts the pages of a PDF by running pdfinfo, which must be on the path. Gives -1 when the tool
// cannot start, takes longer than 20 seconds or prints no page line, a value that no expected
// count can match.
int pdfPages(const QString& path)
{
    QProcess info;
    info.start("pdfinfo", {path});
    if (!info.waitForFinished(20000))
        return -1;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}
} // namespace

namespace {
// The "Page size:" line of a PDF, e.g. "612 x 792 pts (letter)".
QString pdfPageSize(const QString& path)
{
    QProcess info;
    info.start("pdfinfo", {path});
    if (!info.waitForFinished(20000))
        return {};
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Page size:"))
            return line.mid(10).trimmed();
    return {};
}

// Runs `dialog` as the program does, and once it is up lets `answer` fill it in and press OK, so
// that the dialog itself hands its settings to the printer.
int execAnswered(QDialog& dialog, const std::function<void(QDialog&)>& answer)
{
    QTimer::singleShot(0, &dialog, [&] {
        answer(dialog);
        dialog.accept();
    });
    return dialog.exec();
}
} // namespace

// The reports are laid out on Letter sheets, as `render` writes them: a PDF printed through the print
// dialog is Letter too, whatever Qt's default, and a page size chosen in the page setup is kept.
void ReportViewTest::aPdfFromThePrintDialogIsLetterUnlessThePageSetupChoseAnother()
{
    QTemporaryDir dir;
    Frame f;
    answerWeekChooser(ctl::kOk, 3);
    f.frame.runCommand(cmd::kProgram);
    QString path;
    const auto printToFile = [&](QDialog& d) {
        auto* printers = d.findChild<QComboBox*>("printers");
        QVERIFY(printers);
        printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)", always the last
        auto* file = d.findChild<QLineEdit*>("filename");
        QVERIFY(file);
        file->setText(path);
    };
    setModalHook([&](QDialog& d) {
        if (!qobject_cast<QPrintDialog*>(&d))
            return int(QDialog::Rejected);
        return execAnswered(d, printToFile);
    });
    path = dir.filePath("default.pdf");
    f.frame.runCommand(cmd::kPrint);
    QVERIFY2(pdfPageSize(path).startsWith("612 x 792 pts"), qPrintable(pdfPageSize(path)));

    setModalHook([&](QDialog& d) {
        if (!qobject_cast<QPageSetupDialog*>(&d))
            return int(QDialog::Rejected);
        return execAnswered(d, [](QDialog& setup) {
            auto* sizes = setup.findChild<QComboBox*>("pageSizeCombo");
            QVERIFY(sizes);
            const int a4 = sizes->findText("A4", Qt::MatchStartsWith);
            QVERIFY(a4 >= 0);
            sizes->setCurrentIndex(a4);
        });
    });
    f.frame.runCommand(cmd::kPrintSetup);
    setModalHook([&](QDialog& d) {
        if (!qobject_cast<QPrintDialog*>(&d))
            return int(QDialog::Rejected);
        return execAnswered(d, printToFile);
    });
    path = dir.filePath("chosen.pdf");
    f.frame.runCommand(cmd::kPrint);
    QVERIFY2(pdfPageSize(path).startsWith("595"), qPrintable(pdfPageSize(path))); // A4: 595.276 x 841.89 pts
    QVERIFY(f.u.prompt.allAsked());
}

void ReportViewTest::printsTheRangeOncePerCopyWhenThePrinterCannot()
{
    QTemporaryDir dir;
    for (const bool deviceCopies : {false, true}) {
        Frame f;
        answerWeekChooser(ctl::kOk, 29);
        f.frame.runCommand(cmd::kProgram);
        QVERIFY(f.pane().pageCount() >= 2);
        f.view().setPrinterMakesCopies([=](const QPrinter&) { return deviceCopies; });
        const QString path = dir.filePath(deviceCopies ? "device.pdf" : "view.pdf");
        setModalHook([&](QDialog& d) {
            auto* dialog = qobject_cast<QPrintDialog*>(&d);
            if (!dialog)
                return int(QDialog::Rejected);
            QPrinter* p = dialog->printer();
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(path);
            p->setPrintRange(QPrinter::PageRange);
            p->setFromTo(1, 2);
            p->setCopyCount(3);
            return int(QDialog::Accepted);
        });
        f.frame.runCommand(cmd::kPrint);
        QCOMPARE(f.view().lastSheets(), deviceCopies ? 2 : 6);
        QCOMPARE(pdfPages(path), deviceCopies ? 2 : 6);
        QVERIFY(!f.view().isPrinting());
    }
}

// A long Program opens on all its pages, each whole inside the window: not at the printer's scale
// on one corner of page 1.
void ReportViewTest::previewOpensWithEveryPageWholeInView()
{
    Frame f;
    answerWeekChooser(ctl::kOk, 25); // 26 weeks
    f.frame.runCommand(cmd::kProgram);
    int shown = 0, whole = 0;
    qreal zoom = 0;
    QPrintPreviewWidget::ViewMode mode = QPrintPreviewWidget::SinglePageView;
    bool previewing = false;
    setModalHook([&](QDialog& d) {
        auto* widget = d.findChild<QPrintPreviewWidget*>();
        auto* view = widget ? widget->findChild<QGraphicsView*>() : nullptr;
        if (!view)
            return int(QDialog::Rejected);
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        QApplication::processEvents();
        shown = widget->pageCount();
        mode = widget->viewMode();
        zoom = widget->zoomFactor();
        // As it opens, and after the user makes the window smaller.
        for (const bool resized : {false, true}) {
            if (resized) {
                d.resize(d.size() * 2 / 3);
                QApplication::processEvents();
            }
            const QRect visible = view->viewport()->rect();
            for (QGraphicsItem* page : view->scene()->items()) {
                const QRect onScreen = view->mapFromScene(page->sceneBoundingRect()).boundingRect();
                // Whole, and big enough to make out its blocks: two rows of pages at most.
                if (visible.contains(onScreen) && onScreen.height() * 3 > visible.height())
                    ++whole;
            }
        }
        previewing = f.view().isPreviewing();
        return int(QDialog::Rejected);
    });
    f.frame.runCommand(cmd::kPrintPreview);
    QVERIFY(shown > 1);
    const auto printed =
        programPdf(f.pane().context(), f.pane().firstWeek(), 26, f.view().printer().resolution(), {});
    QVERIFY(printed);
    QCOMPARE(shown, printed->pages);
    QCOMPARE(mode, QPrintPreviewWidget::AllPagesView);
    QCOMPARE(whole, 2 * shown);
    QVERIFY2(zoom > 0.1 && zoom < 1, qPrintable(QString::number(zoom)));
    QVERIFY(previewing);
    QVERIFY(!f.view().isPreviewing());
}

namespace {
// The text of each page of a PDF.
QStringList pdfPageTexts(const QString& path)
{
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    if (!text.waitForFinished(20000))
        return {};
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast(); // after the last page's form feed
    return pages;
}

// For each week of the run, the page (from 1) that shows its date, 0 for none.
QList<int> pagesOfWeeks(CObDoc& doc, const QStringList& pages, int first, int count)
{
    QList<int> found;
    for (int w = first; w < first + count; ++w) {
        const QString date = QString::fromStdString(
            cp1252ToUtf8(doc.calendar().FormatWeek(w + 1, kShortMonth | kWithYear, 0)));
        int page = 0;
        for (int p = 0; p < pages.size() && page == 0; ++p)
            page = pages[p].contains(date) ? p + 1 : 0;
        found << page;
    }
    return found;
}
} // namespace

// The printer lays the Program out at its own resolution, with a quarter inch less and its scaled
// fonts: the dialog's range, the sheets printed and the preview's pages are the ones `render` makes
// at that resolution, whatever the screen needs.
void ReportViewTest::printAndPreviewHaveTheRendersPagesAtThePrintersResolution()
{
    QTemporaryDir dir;
    struct Run
    {
        int from, weeks;          // from the sample's first week
        int dpiBefore, dpiChosen; // the printer's resolution before the dialog and the one chosen in it
    };
    // Most of them need a page more on the printer than on the screen.
    const Run runs[] = {{0, 10, 600, 600}, {0, 12, 600, 600}, {0, 1, 600, 600},  {0, 21, 600, 600},
                        {2, 35, 600, 600}, {5, 47, 600, 600}, {5, 52, 600, 600}, {10, 12, 600, 600},
                        {0, 10, 300, 600}, {0, 40, 1200, 300}};
    UiDoc u;
    const ProgramSample sample = buildProgramSample(*u.doc);
    CMainFrame frame(*u.doc, u.prompt);
    CObView& view = *frame.view();
    CReportPane& pane = *view.reportPane();
    for (const Run& r : runs) {
        const int first = sample.first + r.from;
        const QString trace = QString("%1 weeks from %2 at %3 then %4 dpi")
                                  .arg(r.weeks)
                                  .arg(first)
                                  .arg(r.dpiBefore)
                                  .arg(r.dpiChosen);
        pane.showProgram(first, r.weeks);
        view.setMode(ViewMode::Report);
        const auto rendered = programPdf(pane.context(), first, r.weeks, r.dpiChosen, {});
        QVERIFY(rendered);
        const QString renderPath = dir.filePath("render.pdf");
        {
            QFile file(renderPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(rendered->bytes.data(), static_cast<qint64>(rendered->bytes.size()));
        }
        const QList<int> expected = pagesOfWeeks(*u.doc, pdfPageTexts(renderPath), first, r.weeks);
        QVERIFY2(!expected.contains(0), qPrintable(trace));

        view.printer().setOutputFormat(QPrinter::PdfFormat);
        view.printer().setResolution(r.dpiBefore);
        const auto before = programPdf(pane.context(), first, r.weeks, r.dpiBefore, {});
        QVERIFY(before);
        const QString printPath = dir.filePath("print.pdf");
        int offered = 0;
        setModalHook([&](QDialog& d) {
            auto* dialog = qobject_cast<QPrintDialog*>(&d);
            if (!dialog)
                return int(QDialog::Rejected);
            offered = dialog->maxPage();
            QPrinter* p = dialog->printer();
            p->setOutputFileName(printPath);
            p->setResolution(r.dpiChosen);
            p->setPrintRange(QPrinter::AllPages);
            return int(QDialog::Accepted);
        });
        frame.runCommand(cmd::kPrint);
        QVERIFY2(offered == before->pages, qPrintable(trace));
        QVERIFY2(view.lastSheets() == rendered->pages, qPrintable(trace));
        const QStringList printed = pdfPageTexts(printPath);
        QVERIFY2(printed.size() == rendered->pages, qPrintable(trace));
        QVERIFY2(pagesOfWeeks(*u.doc, printed, first, r.weeks) == expected, qPrintable(trace));

        int previewed = 0;
        QPrintPreviewWidget::ViewMode mode = QPrintPreviewWidget::SinglePageView;
        view.printer().setResolution(r.dpiChosen);
        setModalHook([&](QDialog& d) {
            auto* widget = d.findChild<QPrintPreviewWidget*>();
            if (!widget)
                return int(QDialog::Rejected);
            d.show();
            widget->updatePreview();
            previewed = widget->pageCount();
            mode = widget->viewMode();
            return int(QDialog::Rejected);
        });
        frame.runCommand(cmd::kPrintPreview);
        QVERIFY2(previewed == rendered->pages, qPrintable(trace));
        QVERIFY2((mode == QPrintPreviewWidget::AllPagesView) == (rendered->pages > 1), qPrintable(trace));
    }
    QVERIFY(u.prompt.allAsked());
}

void ReportViewTest::preferredFontsRestoreTheDefaultsForAWholeWrite()
{
    Frame f;
    ReportFonts fonts;
    // An empty profile has no stored fonts, so what is loaded is the set of defaults, copied next
    // as the reference.
    LoadFonts(Profile{}, true, f.u.doc->languageCode(), fonts);
    const ReportFonts defaults = fonts;
    fonts.fonts[report_font::kTitle].height = -40;
    fonts.fonts[report_font::kTitle].rgb = rgbOf(0, 0, 128);
    // Cleared beforehand so that finding it set afterwards can only be the command's doing.
    fonts.writeAll = false;
    // The view is handed the address, and the command changes this very structure, which is why
    // the checks below read it directly.
    f.view().setFonts(&fonts);
    f.pane().contextMenu()->actions().last()->trigger(); // "Remèt Polis Prefere"
    for (int i = 0; i < kStoredFonts; ++i)
        QVERIFY(fonts.fonts[i] == defaults.fonts[i]);
    QVERIFY(fonts.writeAll);
    QCOMPARE(fonts.writeAllFrom, 0);
    QVERIFY(f.u.prompt.allAsked());
}

void ReportViewTest::fontCommandKeepsTheChosenFontAndColour()
{
    Frame f;
    ReportFonts fonts;
    LoadFonts(Profile{}, true, f.u.doc->languageCode(), fonts);
    f.view().setFonts(&fonts);
    const ReportFont before = fonts.fonts[report_font::kTitle];
    // A new colour alone. The command has no prompt of its own, so the font's name is the caption.
    QString caption;
    setModalHook([&](QDialog& d) {
        auto* dialog = qobject_cast<CReportFontDialog*>(&d);
        if (!dialog)
            return int(QDialog::Rejected);
        caption = dialog->windowTitle();
        dialog->setColor(rgbOf(0, 0, 128));
        return int(QDialog::Accepted);
    });
    f.frame.runCommand(cmd::kTitleFont);
    QCOMPARE(caption, QString("Polis Tit"));
    // Comparing the whole font, with only the colour changed, also proves that face, weight and
    // height were left alone.
    ReportFont expected = before;
    expected.rgb = rgbOf(0, 0, 128);
    QVERIFY(fonts.fonts[report_font::kTitle] == expected);
    // A bigger size through the chooser; a cancel changes nothing.
    setModalHook([&](QDialog& d) {
        auto* dialog = qobject_cast<CReportFontDialog*>(&d);
        if (!dialog)
            return int(QDialog::Rejected);
        // Only the size is touched here, so the colour chosen in the first round must survive the
        // second.
        QFont bigger = dialog->picker()->currentFont();
        bigger.setPointSizeF(bigger.pointSizeF() * 2);
        dialog->picker()->setCurrentFont(bigger);
        return int(QDialog::Accepted);
    });
    f.frame.runCommand(cmd::kTitleFont);
    // The chooser works in whole points: twice the size within a point.
    QVERIFY(std::abs(fonts.fonts[report_font::kTitle].height - 2 * before.height) <= 2);
    QCOMPARE(fonts.fonts[report_font::kTitle].rgb, rgbOf(0, 0, 128));
    QCOMPARE(fonts.fonts[report_font::kTitle].face, before.face); // "Arial", not its stand-in
    QCOMPARE(fonts.fonts[report_font::kTitle].weight, before.weight);
    setModalHook([](QDialog&) { return int(QDialog::Rejected); });
    // Taken after the resize, so the cancelled dialog is measured against the current font, not
    // the original one.
    const ReportFont kept = fonts.fonts[report_font::kTitle];
    f.frame.runCommand(cmd::kTitleFont);
    QVERIFY(fonts.fonts[report_font::kTitle] == kept);
    QVERIFY(f.u.prompt.allAsked());
}

OMBRY_QT_TEST(ReportViewTest)
#include "ReportViewTest.moc"
