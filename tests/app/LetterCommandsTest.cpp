// The letters of the report view: the notice and the letter through the local talk history's
// chooser (a real click on a line, then OK; Cancel leaves the view), the right-click menu and the
// "Gade" command of a letter shown, and the letter by e-mail through a fake xdg-email on PATH.
#include "app/CMainFrame.h"
#include "app/CObView.h"
#include "platform/PosixFiles.h"
#include "platform/qt/Modal.h"
#include "rules/CommandIds.h"
#include "store/StringIds.h"
#include "support/QtTestMain.h"
#include "support/ReportFrame.h"
#include "support/ReportSample.h"
#include "support/UiSupport.h"
#include "ui/history/CLocalTalkHistoryDlg.h"
#include "ui/reports/CReportPane.h"
#include "ui/widgets/LineListView.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Frame = ReportFrame<Sample::Report>;

// Answers the chooser: clicks the line whose answer is `answer` and then OK, or Cancel for -1.
void answerChooser(int answer, bool* found = nullptr)
{
    // The captures are copies, because the hook runs after this function has returned. `found` is
    // copied as a pointer only, so the flag behind it must still exist when the chooser opens.
    setModalHook([=](QDialog& d) {
        d.show();
        // Simulated mouse clicks need a window that is really on screen. If it does not appear in
        // time, the chooser counts as cancelled and `found` stays as it was.
        if (!QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        if (answer < 0) {
            QTest::mouseClick(child<QPushButton>(d, ctl::kCancel), Qt::LeftButton);
            return d.result();
        }
        auto* weeks = child<LineListView>(d, ctl::localTalkHistory::kWeeks);
        for (int row = 0; row < weeks->count(); ++row) {
            // A line's data is the whole answer: a plain week for the local history, or (1 << 16)
            // | week for place 1 of a week in the outgoing one. If no line matches, OK is still
            // pressed, so a caller that must know passes `found`.
            if (weeks->itemData(row) != answer)
                continue;
            if (found)
                *found = true;
            const QModelIndex index = weeks->model()->index(row, 0);
            // visualRect gives viewport coordinates, so a line that is scrolled out of view would
            // be clicked outside the visible area.
            weeks->scrollTo(index);
            QTest::mouseClick(weeks->viewport(), Qt::LeftButton, {}, weeks->visualRect(index).center());
        }
        QTest::mouseClick(child<QPushButton>(d, ctl::kOk), Qt::LeftButton);
        return d.result();
    });
}

// A stand-in for xdg-email that writes its arguments, one a line, beside itself.
struct FakeMailer
{
    QTemporaryDir bin, cache;
    // Member initialisers run before the constructor body, so these hold the environment as it was
    // before the body replaces it.
    QByteArray path = qgetenv("PATH"), cacheHome = qgetenv("XDG_CACHE_HOME");
    explicit FakeMailer(bool installed = true)
    {
        if (installed) {
            QFile script(bin.filePath("xdg-email"));
            script.open(QIODevice::WriteOnly);
            // The script sets its own PATH because it inherits one that holds only its own folder,
            // where mv is not found. It writes to a .tmp name and renames it at the end, so the
            // .args file appears complete and a test that polls for it never reads half a list.
            script.write("#!/bin/sh\nPATH=/usr/bin:/bin\n"
                         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
                         "mv \"$0.args.tmp\" \"$0.args\"\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // PATH is replaced, not extended. With `installed` false the search therefore finds
        // nothing, even on a machine that has a real xdg-email.
        qputenv("PATH", bin.path().toUtf8());
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    }
    ~FakeMailer()
    {
        // The variables belong to the whole process, so the tests that follow, such as the one
        // that runs pdfimages, need the old values back.
        qputenv("PATH", path);
        qputenv("XDG_CACHE_HOME", cacheHome);
    }
    QString argsFile() const { return bin.filePath("xdg-email.args"); }
    QString letters() const { return cache.path() + "/ombry/letters"; }
};

// The number of pictures in a PDF, by pdfimages; -1 when it cannot tell.
int picturesIn(const QString& pdf)
{
    QProcess list;
    list.start("pdfimages", {"-list", pdf});
    if (!list.waitForFinished(20000) || list.exitCode() != 0)
        return -1;
    // The listing starts with two heading lines, then has one line a picture: three lines give 3 -
    // 2 = 1, and a PDF without pictures gives 0.
    return int(QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size()) - 2;
}

} // namespace

class LetterCommandsTest : public QObject
{
    Q_OBJECT
  private slots:

    void noticeShowsTheChosenPlace()
    {
        Frame f;
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        bool found = false;
        // The two halves of this answer come back separately below: the low 16 bits as the pane's
        // first week, and the 1 above them as its selection.
        answerChooser((1 << 16) | f.s.week(1), &found); // Frantz Louis to Jakmèl
        f.frame.runCommand(cmd::kOutgoingNotice);
        QVERIFY(found);
        QCOMPARE(f.view().mode(), ViewMode::Report);
        QCOMPARE(f.pane().report(), ReportType::OutgoingNotices);
        QCOMPARE(f.pane().firstWeek(), f.s.week(1));
        QCOMPARE(f.pane().selection(), 1);
        QCOMPARE(f.pane().pageCount(), 1);
        // A cancelled chooser leaves the notice shown.
        answerChooser(-1);
        f.frame.runCommand(cmd::kIncomingLetter);
        QCOMPARE(f.pane().report(), ReportType::OutgoingNotices);
        QCOMPARE(f.pane().selection(), 1);
        QVERIFY(f.u.prompt.allAsked());
    }

    void cancelLeavesTheBoard()
    {
        Frame f;
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        answerChooser(-1);
        f.frame.runCommand(cmd::kOutgoingNotice);
        QCOMPARE(f.view().mode(), ViewMode::Board);
        // The enabled state of the commands is brought up to date first, so that the check sees
        // the state after the cancelled chooser.
        f.frame.updateCommands();
        QVERIFY(!f.frame.action(cmd::kSendLetter)->isEnabled());
    }

    void letterHasTheMailMenuAndCommand()
    {
        Frame f;
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        answerChooser(f.s.week(0));
        f.frame.runCommand(cmd::kIncomingLetter);
        QCOMPARE(f.pane().report(), ReportType::IncomingLetters);
        QCOMPARE(f.pane().firstWeek(), f.s.week(0));
        f.frame.updateCommands();
        QVERIFY(f.frame.action(cmd::kSendLetter)->isEnabled());
        QMenu* menu = f.pane().letterMenu();
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().at(0)->text(), QString("Voye pa Imèl"));
        QCOMPARE(menu->actions().at(0)->data().toInt(), cmd::kSendLetter);
        // The pane has two menus. A right click on a letter must bring up the letter's own menu
        // and leave the general context menu closed.
        QTest::mouseClick(f.pane().viewport(), Qt::RightButton, {}, QPoint(50, 50));
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(!f.pane().contextMenu()->isVisible());
        menu->hide();
        // The Program keeps its own menu, which has no e-mail entry.
        f.pane().showProgram(f.s.week(0), 1);
        f.frame.updateCommands();
        QVERIFY(!f.frame.action(cmd::kSendLetter)->isEnabled());
    }

    void letterGoesByMailWithItsPdf()
    {
        Frame f;
        FakeMailer mailer;
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        answerChooser(f.s.week(0)); // Dieunel Charles
        f.frame.runCommand(cmd::kIncomingLetter);
        // The expected message is queued before the trigger, since the prompt is answered while
        // the command runs.
        f.u.prompt.expect(str::kLetterSaved, Prompt::AnswerOk);
        f.pane().letterMenu()->actions().at(0)->trigger();
        // The mailer is a process of its own, so its output is waited for and not read at once.
        QTRY_VERIFY(QFile::exists(mailer.argsFile()));
        QFile args(mailer.argsFile());
        QVERIFY(args.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
        // Three options with their values make six lines, and the address is the seventh. A body
        // with a second non-empty line would raise the count and shift the attachment and the
        // address.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.at(0), QString("--subject"));
        QVERIFY2(lines.at(1).startsWith("Asiyasyon Diskou Piblik - "), qPrintable(lines.at(1)));
        QCOMPARE(lines.at(2), QString("--body"));
        QCOMPARE(lines.at(4), QString("--attach"));
        QVERIFY2(lines.at(5).startsWith(mailer.letters() + "/let-"), qPrintable(lines.at(5)));
        QCOMPARE(lines.at(6), QString("dcharles@example.ht"));
        QFile pdf(lines.at(5));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        // The message after saving names the same path that was handed to the mailer.
        QVERIFY(f.u.prompt.asked().back().find(lines.at(5).toStdString()) != std::string::npos);
    }

    // The letter's PDF cannot be saved (the cache folder is a file): the failure names the PDF once
    // and no mail is begun.
    void aLetterThatCannotBeSavedIsToldAndNotSent()
    {
        Frame f;
        FakeMailer mailer;
        QFile blocker(mailer.cache.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The cache home now points at a plain file, so no folder can be made below it. The
        // mailer's destructor still puts the first value back.
        qputenv("XDG_CACHE_HOME", blocker.fileName().toUtf8());
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        answerChooser(f.s.week(0));
        f.frame.runCommand(cmd::kIncomingLetter);
        f.u.prompt.expect(str::kWriteFailed, Prompt::AnswerOk);
        f.frame.runCommand(cmd::kSendLetter);
        QVERIFY(f.u.prompt.allAsked());
        const std::string told = f.u.prompt.asked().back();
        const std::string folder = blocker.fileName().toStdString() + "/ombry/letters/let-";
        // When the first and the last occurrence are at the same position, the path stands in the
        // message exactly once.
        QVERIFY2(told.find(folder) != std::string::npos && told.find(folder) == told.rfind(folder),
                 told.c_str());
        QVERIFY(!QFile::exists(mailer.argsFile()));
    }

    // A data folder on disk with the hall's map: the printer (and the preview) draw it too.
    void printedLetterHasItsMap()
    {
        const ModalHookScope modal; // the document here is on disk, not a UiDoc
        QTemporaryDir folder;
        PosixFiles files(folder.path().toStdString());
        MemoryFiles iniFiles;
        // Only the data folder is on disk; the settings stay in memory.
        SettingsFile settings(iniFiles, "ombry.INI");
        FixedClock clock("250106");
        ScriptedPrompt prompt;
        CObDoc doc(files, clock, prompt, settings);
        doc.OnNewDocument();
        const SampleSchedule s = buildReportSample(doc); // the local hall's map is lakay.jpg
        QImage map(350, 250, QImage::Format_RGB32);
        // One flat colour lets a single pixel tell later whether the map was drawn.
        map.fill(Qt::darkGreen);
        QVERIFY(map.save(folder.filePath("lakay.jpg"), "JPEG"));
        CMainFrame frame(doc, prompt);
        answerChooser(s.week(0));
        frame.runCommand(cmd::kIncomingLetter);
        QCOMPARE(frame.view()->reportPane()->report(), ReportType::IncomingLetters);
        // The view's own printer is set up before the command runs, so accepting the print dialog
        // unchanged writes the PDF.
        QPrinter& printer = frame.view()->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("printed.pdf"));
        // This takes the place of the chooser's hook. Only a print dialog is accepted, so any
        // other dialog would end the command without a sheet.
        setModalHook([](QDialog& d) {
            return int(qobject_cast<QPrintDialog*>(&d) ? QDialog::Accepted : QDialog::Rejected);
        });
        frame.runCommand(cmd::kPrint);
        QCOMPARE(frame.view()->lastSheets(), 1);
        QCOMPARE(picturesIn(folder.filePath("printed.pdf")), 1);
        // The screen shows it as well.
        CReportPane& pane = *frame.view()->reportPane();
        // A canvas of 8 by 11 inches at the pane's resolution; at 96 dpi that is 768 by 1056
        // pixels.
        QImage window(8 * pane.logicalDpiX(), 11 * pane.logicalDpiY(), QImage::Format_RGB32);
        window.fill(Qt::white);
        QPainter painter(&window);
        pane.drawRows(painter, 0, window.height());
        painter.end();
        const int dpi = pane.logicalDpiY();
        // The point lies 4 inches across and 7 inches below an offset of 80 pixels, which is
        // scaled from 96 dpi. At 96 dpi that is x = 384, y = 80 + 672 = 752.
        const QColor shown = window.pixelColor(4 * pane.logicalDpiX(), 80 * dpi / 96 + 7 * dpi);
        // Dark green is (0, 128, 0). The margins allow for JPEG loss, while white paper, with red
        // at 255, cannot pass.
        QVERIFY2(shown.green() > 100 && shown.red() < 30, qPrintable(shown.name())); // the map's green
        prompt.verify();
    }

    void withoutAddressOrMailerNothingIsWritten()
    {
        {
            Frame f;
            FakeMailer mailer;
            f.frame.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
            answerChooser((1 << 16) | f.s.week(1)); // Frantz Louis has no e-mail
            f.frame.runCommand(cmd::kOutgoingNotice);
            f.u.prompt.expect(str::kNoMailAddress, Prompt::AnswerOk);
            f.frame.runCommand(cmd::kSendLetter);
            QVERIFY(f.u.prompt.allAsked());
            // The letters folder itself is missing, so the address was checked before any PDF was
            // written.
            QVERIFY(!QFile::exists(mailer.letters()));
        }
        {
            Frame f;
            FakeMailer mailer(false);
            f.frame.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
            answerChooser(f.s.week(0));
            f.frame.runCommand(cmd::kIncomingLetter);
            f.u.prompt.expect(str::kInstallXdgUtils, Prompt::AnswerOk);
            f.frame.runCommand(cmd::kSendLetter);
            QVERIFY(f.u.prompt.allAsked());
            QVERIFY(f.u.prompt.asked().back().find("xdg-utils") != std::string::npos);
            QVERIFY(!QFile::exists(mailer.letters()));
        }
        { // the week lost its talk since: the letter shown is empty, and nothing is sent
            Frame f;
            FakeMailer mailer;
            f.frame.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
            answerChooser(f.s.week(0));
            f.frame.runCommand(cmd::kIncomingLetter);
            // The record is a copy, so the change takes effect only through StoreWeek. The pane
            // still shows the letter when the send command runs.
            HistoryRecord week = f.u.doc->WeekRecord(f.s.week(0));
            week.talk = 0;
            f.u.doc->StoreWeek(f.s.week(0), week);
            f.frame.runCommand(cmd::kSendLetter);
            // This case is silent: unlike the two above, it gives no message at all.
            QVERIFY(f.u.prompt.asked().empty());
            QVERIFY(!QFile::exists(mailer.letters()));
        }
    }
};

OMBRY_QT_TEST(LetterCommandsTest)
#include "LetterCommandsTest.moc"
