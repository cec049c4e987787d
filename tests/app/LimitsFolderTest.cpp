// The folder at the limits of the record ids: it loads, dumps and opens the main windows.
#include "app/CMainFrame.h"
#include "cli/DocumentJson.h"
#include "cli/LargeFolder.h"
#include "platform/PosixFiles.h"
#include "store/RecordBytes.h"
#include "store/Settings.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"
#include "ui/brothers/CBrotherListDlg.h"
#include "ui/congregations/CCongListDlg.h"
#include "ui/history/CHistoryEditDlg.h"
#include "ui/history/CLocalTalkHistoryDlg.h"
#include "ui/history/CSpeakerHistoryDlg.h"
#include "ui/names/CNameListDlg.h"
#include "ui/schedule/CAvailabilityDlg.h"
#include "ui/schedule/CTabSchedule.h"
#include "ui/talks/CTalkListDlg.h"
#include "ui/talks/CTopicListDlg.h"
#include "ui/talks/CWishListDlg.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

namespace {

// Counts overlapping matches too, since each search starts one character after the last hit: "aa"
// is found twice in "aaa".
int occurrences(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

class LimitsFolderTest : public QObject
{
    Q_OBJECT
  private slots:
    // Runs once before the tests, which share the one large folder and document. The files are
    // written before the document is made on them, and the options are committed last so that the
    // schedule sheet has its optional pages.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_files = std::make_unique<PosixFiles>(m_dir.path().toStdString());
        QVERIFY(writeLargeFolder(*m_files, LargeFolderSize::limits(), 2025));
        m_doc = std::make_unique<CObDoc>(*m_files, m_clock, m_prompt, m_settings);
        QVERIFY(m_doc->OnNewDocument());
        GeneralSettings o = m_doc->options();
        o.hospitality = o.readers = 1; // every page of the sheet
        m_doc->commitOptions(o);
    }

    void everyTableIsFull()
    {
        const CObDoc& d = *m_doc;
        // 65535 is the largest value 16 bits can hold, so one more record would need an id that
        // does not fit.
        QCOMPARE(int(d.congs().size()), 65535);
        QCOMPARE(int(d.brothers().size()), 65535);
        QCOMPARE(int(d.circuits().size()), 35535);
        QCOMPARE(int(d.volunteers().size()), 35535);
        QCOMPARE(int(d.topics().size()), 99);
        QCOMPARE(int(d.events().events().size()), 1000);
        ReportFonts fonts;
        const std::string json = documentJson(*m_doc, fonts);
        QVERIFY(json.find("\"extCount\":65535") != std::string::npos);
        // Congregations and brothers together account for 2 * 65535 = 131070 objects. The test is
        // "at least" because other tables may write objects that begin the same way.
        QVERIFY(occurrences(json, "{\"id\":") >= 2 * 65535);
    }

    void theMainWindowsOpen()
    {
        CMainFrame frame(*m_doc, m_prompt);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));

        CTabSchedule sheet(*m_doc, m_prompt);
        sheet.show();
        for (int p = 0; p < sheet.pageCount(); ++p)
            sheet.showPage(p);
        // Pages are made as they are shown, so the two numbers agree only after the loop has
        // visited each page.
        QCOMPARE(int(sheet.createdPages().size()), sheet.pageCount());

        CBrotherListDlg brothers(*m_doc, m_prompt, CBrotherListDlg::Edit);
        brothers.show();
        // The list must hold a row for each brother; a row number or count cut to a signed 16-bit
        // value could not reach 65535.
        QCOMPARE(child<QListWidget>(brothers, ctl::brotherList::kList)->count(), 65535);
        CCongListDlg congs(*m_doc, m_prompt, false, 0);
        congs.show();
        CNameListDlg circuits(*m_doc, m_prompt, CNameListDlg::Circuits);
        circuits.show();
        CNameListDlg volunteers(*m_doc, m_prompt, CNameListDlg::Volunteers);
        volunteers.show();
        CTalkListDlg talks(*m_doc, m_prompt, CTalkListDlg::TalkTable, zeroRecord<BrotherRecord>());
        talks.show();
        CTopicListDlg topics(*m_doc, m_prompt);
        topics.show();
        CWishListDlg wishes(*m_doc, m_prompt);
        wishes.show();
        CAvailabilityDlg availability(*m_doc, m_prompt, m_doc->brothers().front().id, false, false);
        availability.show();
        CLocalTalkHistoryDlg local(*m_doc, m_prompt, CLocalTalkHistoryDlg::Local);
        local.show();
        CLocalTalkHistoryDlg outgoing(*m_doc, m_prompt, CLocalTalkHistoryDlg::Outgoing);
        outgoing.show();
        CSpeakerHistoryDlg speaker(*m_doc, m_prompt);
        speaker.show();
        CHistoryEditDlg history(*m_doc, m_prompt);
        history.show();
        // Delivers the events still waiting, such as those that follow show(), while the windows
        // exist, so that a question raised there is seen by the check below.
        QCoreApplication::processEvents();
        QVERIFY2(m_prompt.allAsked(), "no window asks a question on the full folder");
    }

  private:
    // Members are destroyed in reverse order. The document, declared last, goes before the prompt,
    // clock, settings and files it was given, and the folder is removed after all of them.
    QTemporaryDir m_dir;
    std::unique_ptr<PosixFiles> m_files;
    MemoryFiles m_iniFiles;
    // Settings are kept in memory, apart from the data folder on disk.
    SettingsFile m_settings{m_iniFiles, "ombry.INI"};
    FixedClock m_clock{"250106"};
    ScriptedPrompt m_prompt;
    std::unique_ptr<CObDoc> m_doc;
};

OMBRY_QT_TEST(LimitsFolderTest)
#include "LimitsFolderTest.moc"
