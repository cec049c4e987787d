// Real printing: a CUPS daemon of the test's own (its configuration, spool and socket in a temporary
// folder) with a cups-pdf queue, and the Program and a letter printed through the print command with
// two copies chosen in the print dialog: the view sends the pages once and CUPS makes the copies
// (collated, the dialog's default). The PDFs the queue writes are read back with pdftotext.
// cups-pdf reads its output folder from /etc/cups/cups-pdf-QUEUE.conf and its backend runs only as
// root, so elsewhere the test is skipped, saying why; under CI it fails instead.
#include "app/CMainFrame.h"
#include "app/CObView.h"
#include "platform/qt/Modal.h"
#include "rules/CommandIds.h"
#include "support/QtTestMain.h"
#include "support/ReportSample.h"
#include "support/UiSupport.h"
#include "ui/history/CLocalTalkHistoryDlg.h"
#include "ui/reports/CReportPane.h"
#include "ui/reports/CWeekChooserDlg.h"
#include "ui/widgets/LineListView.h"
#include "ui/widgets/SelectionList.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int kWaitMs = 15000; // for the daemon to start and for a job to come out

// The output of a command, or an empty string when it did not finish well.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(kWaitMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

// A cupsd listening only on a socket file, with one cups-pdf queue writing into out/.
class PrivateCups
{
  public:
    ~PrivateCups()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(5000))
                m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
        if (!m_queueConf.isEmpty())
            QFile::remove(m_queueConf);
    }

    // Empty when it runs, else why it cannot.
    QString start()
    {
        if (getuid() != 0)
            return "the cups-pdf backend runs only as root, and its configuration is in /etc/cups";
        for (const char* needed :
             {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/bin/lpstat", "/usr/lib/cups/backend/cups-pdf",
              "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"})
            if (!QFile::exists(needed))
                return QString("%1 is missing (Debian packages cups and printer-driver-cups-pdf)")
                    .arg(needed);
        if (!m_dir.isValid())
            return "no temporary folder";
        // The filters run as lp: they must reach the spool through the temporary folder.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                QFile::ExeOther);
        const QString d = m_dir.path();
        for (const char* sub : {"etc", "spool/tmp", "cache", "state", "log", "out", "pdf-spool"})
            QDir(d).mkpath(sub);
        writeFile(d + "/etc/cups-files.conf", QString("ServerRoot %1/etc\nRequestRoot %1/spool\n"
                                                      "TempDir %1/spool/tmp\nCacheDir %1/cache\n"
                                                      "StateDir %1/state\nErrorLog %1/log/error_log\n"
                                                      "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                                                      "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                                      "SystemGroup root\nSandboxing Relaxed\n")
                                                  .arg(d));
        writeFile(d + "/etc/cupsd.conf",
                  QString("Listen %1\nLogLevel warn\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                          "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n")
                      .arg(socket()));
        // One queue per test process; the configurations of those that were killed go.
        const QDir cupsConf("/etc/cups");
        for (const QString& name : cupsConf.entryList({"cups-pdf-ombry-print-test-*.conf"}, QDir::Files)) {
            const QString pid = name.section('-', 5).section('.', 0, 0);
            if (!QFile::exists("/proc/" + pid))
                QFile::remove(cupsConf.filePath(name));
        }
        m_queue = QString("ombry-print-test-%1").arg(QCoreApplication::applicationPid());
        m_queueConf = QString("/etc/cups/cups-pdf-%1.conf").arg(m_queue);
        writeFile(m_queueConf,
                  QString("Out %1/out\nAnonDirName %1/out\nSpool %1/pdf-spool\nLog %1/log\n").arg(d));
        if (!QFile::exists(m_queueConf))
            return "cannot write " + m_queueConf;

        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A test killed on its time-out takes its daemon with it.
        m_daemon.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_daemon.start("/usr/sbin/cupsd",
                       {"-f", "-c", d + "/etc/cupsd.conf", "-s", d + "/etc/cups-files.conf"});
        if (!m_daemon.waitForStarted(kWaitMs))
            return "cupsd does not start";
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(socket())) {
            if (m_daemon.state() == QProcess::NotRunning || waited.elapsed() > kWaitMs)
                return "cupsd stopped or does not listen: " + errors();
            QTest::qWait(20);
        }
        QProcess add;
        add.setProcessChannelMode(QProcess::MergedChannels);
        // The PostScript that Ghostscript's renderer makes loses the text of the fonts, which
        // pdftotext then cannot read back; Cairo's keeps it.
        add.start("/usr/sbin/lpadmin",
                  {"-h", socket(), "-p", m_queue, "-E", "-v", "cups-pdf:/" + m_queue, "-P",
                   "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", "-o", "pdftops-renderer-default=pdftocairo"});
        if (!add.waitForFinished(kWaitMs) || add.exitCode() != 0)
            return "lpadmin cannot add the queue: " + QString::fromUtf8(add.readAll()) + errors();
        return {};
    }

    QString socket() const { return m_dir.path() + "/cups.sock"; }
    QString queue() const { return m_queue; }

    // Waits until the daemon has no job left, then hands over the PDFs written since the last call.
    QStringList takePdfs()
    {
        QElapsedTimer waited;
        waited.start();
        while (!run("lpstat", {"-h", socket(), "-o"}).trimmed().isEmpty() && waited.elapsed() < kWaitMs)
            QTest::qWait(50);
        QDir out(m_dir.path() + "/out");
        QStringList pdfs;
        for (const QString& name : out.entryList({"*.pdf"}, QDir::Files, QDir::Name)) {
            const QString taken = m_dir.path() + "/" + name;
            QFile::rename(out.filePath(name), taken);
            pdfs << taken;
        }
        return pdfs;
    }

    // The daemon's error lines, for a failure message.
    QString errors() const
    {
        QFile log(m_dir.path() + "/log/error_log");
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

  private:
    QTemporaryDir m_dir{QDir::tempPath() + "/ombry-cups-XXXXXX"};
    QProcess m_daemon;
    QString m_queue, m_queueConf;
};

// The text of each page of the PDFs, in their order.
QStringList pageTexts(const QStringList& pdfs)
{
    QStringList pages;
    for (const QString& pdf : pdfs) {
        QStringList those = run("pdftotext", {"-layout", pdf, "-"}).split('\f');
        if (!those.isEmpty() && those.last().trimmed().isEmpty())
            those.removeLast(); // after the last page's form feed
        pages += those;
    }
    return pages;
}

// Chooses `copies` in the print dialog as the user would, once the dialog is up, and presses OK;
// `offered` gets the last page of the range the dialog offers (the document's pages), `chosen`
// whether the dialog had its copies box.
void answerPrintDialog(int copies, int* offered, bool* chosen)
{
    setModalHook([=](QDialog& d) {
        auto* dialog = qobject_cast<QPrintDialog*>(&d);
        if (!dialog)
            return int(QDialog::Rejected);
        *offered = dialog->maxPage();
        QTimer::singleShot(0, dialog, [=] {
            auto* count = dialog->findChild<QSpinBox*>("copies");
            *chosen = count != nullptr;
            if (count)
                count->setValue(copies);
            dialog->accept();
        });
        return dialog->exec();
    });
}

} // namespace

class CupsPrintTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<PrivateCups> m_cups;

    // Prints the current report of `frame` on the queue with two copies: the view sends the pages
    // once, as the queue makes the copies; `printed` gets the text of each page that comes out.
    void printTwice(CMainFrame& frame, int* documentPages, QStringList* printed)
    {
        frame.view()->printer().setPrinterName(m_cups->queue());
        bool chosen = false;
        answerPrintDialog(2, documentPages, &chosen);
        frame.runCommand(cmd::kPrint);
        setModalHook({});
        QVERIFY(chosen);
        QCOMPARE(frame.view()->lastSheets(), *documentPages);
        *printed = pageTexts(m_cups->takePdfs());
        QVERIFY2(printed->size() == 2 * *documentPages, qPrintable(QString("%1 pages of %2\n%3")
                                                                       .arg(printed->size())
                                                                       .arg(2 * *documentPages)
                                                                       .arg(m_cups->errors())));
        for (int i = 0; i < *documentPages; ++i)
            QCOMPARE(printed->at(*documentPages + i).simplified(), printed->at(i).simplified());
    }

  private slots:
    void initTestCase()
    {
        m_cups = std::make_unique<PrivateCups>();
        const QString why = m_cups->start();
        if (!why.isEmpty()) {
            m_cups.reset();
            const QByteArray message = "no private CUPS daemon: " + why.toUtf8();
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL(message.constData());
            QSKIP(message.constData());
        }
        // Read by the CUPS library at its first call, which the first printer makes.
        qputenv("CUPS_SERVER", m_cups->socket().toUtf8());
    }
    void cleanupTestCase() { m_cups.reset(); }
    void cleanup() { setModalHook({}); }

    void programComesOutTwice()
    {
        UiDoc u;
        buildReportSample(*u.doc);
        CMainFrame frame(*u.doc, u.prompt);
        setModalHook([](QDialog& d) { // 30 weeks: more than one page
            d.show();
            if (!QTest::qWaitForWindowExposed(&d))
                return int(QDialog::Rejected);
            auto* counts = child<SelectionList>(d, ctl::weekChooser::kCounts);
            counts->scrollToItem(counts->item(29));
            QTest::mouseClick(counts->viewport(), Qt::LeftButton, {},
                              counts->visualItemRect(counts->item(29)).center());
            QTest::mouseClick(child<QPushButton>(d, ctl::kOk), Qt::LeftButton);
            return d.result();
        });
        frame.runCommand(cmd::kProgram);
        QCOMPARE(frame.view()->reportPane()->weekCount(), 30);
        int pages = 0;
        QStringList printed;
        printTwice(frame, &pages, &printed);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(pages > 1);
        for (const char* text : {"Pwogram Diskou Piblik", "Jan 12, 2025", "Dieunel Charles"})
            QVERIFY2(printed.at(0).contains(QString::fromUtf8(text)), qPrintable(printed.at(0)));
        QVERIFY2(printed.at(pages - 1).contains("Out 03, 2025"),
                 qPrintable(printed.at(pages - 1))); // the 30th week
        QVERIFY(u.prompt.allAsked());
    }

    void letterComesOutTwice()
    {
        UiDoc u;
        const SampleSchedule s = buildReportSample(*u.doc);
        CMainFrame frame(*u.doc, u.prompt);
        setModalHook([&](QDialog& d) { // the letter of the first week
            d.show();
            if (!QTest::qWaitForWindowExposed(&d))
                return int(QDialog::Rejected);
            auto* weeks = child<LineListView>(d, ctl::localTalkHistory::kWeeks);
            for (int row = 0; row < weeks->count(); ++row) {
                if (weeks->itemData(row) != s.week(0))
                    continue;
                const QModelIndex index = weeks->model()->index(row, 0);
                weeks->scrollTo(index);
                QTest::mouseClick(weeks->viewport(), Qt::LeftButton, {}, weeks->visualRect(index).center());
            }
            QTest::mouseClick(child<QPushButton>(d, ctl::kOk), Qt::LeftButton);
            return d.result();
        });
        frame.runCommand(cmd::kIncomingLetter);
        QCOMPARE(frame.view()->reportPane()->report(), ReportType::IncomingLetters);
        int pages = 0;
        QStringList printed;
        printTwice(frame, &pages, &printed);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(pages, 1);
        for (const char* text : {"Dieunel Charles", "Ch\u00e8 Fr\u00e8 Charles,", "Janvye 12, 2025"})
            QVERIFY2(printed.at(0).contains(QString::fromUtf8(text)), qPrintable(printed.at(0)));
        QVERIFY(u.prompt.allAsked());
    }
};

OMBRY_QT_TEST(CupsPrintTest)
#include "CupsPrintTest.moc"
