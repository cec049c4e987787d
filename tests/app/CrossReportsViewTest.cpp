// The cross lists in the view: SpeakerTalks through the congregation chooser (a cancelled one
// leaves the view as it was), TalkSpeakers keeping the counts its command took, LocalSpeakers, and
// the history commands that open their dialogs and leave the view as it is.
#include "app/CMainFrame.h"
#include "app/CObView.h"
#include "platform/qt/Modal.h"
#include "reports/RecordingSurface.h"
#include "rules/CommandIds.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "support/QtTestMain.h"
#include "support/ReportFrame.h"
#include "support/ReportSample.h"
#include "support/UiSupport.h"
#include "ui/congregations/CCongChooserDlg.h"
#include "ui/reports/CReportPane.h"
#include "ui/widgets/ControlIds.h"
#include "ui/widgets/SelectionList.h"

#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

struct Frame : ReportFrame<Sample::Report>
{
    // The texts of the report as the view draws it now.
    std::vector<std::string> texts()
    {
        RecordingSurface screen(pane().logicalDpiX(), pane().logicalDpiY());
        pane().draw(screen);
        return screen.texts();
    }
    // The names drawn under the talks: every sample brother's belongs to a congregation.
    int speakerNames()
    {
        const auto all = texts();
        return static_cast<int>(std::ranges::count_if(all, [](const std::string& t) {
            return t.size() > 2 && t.ends_with(" )") && t.find(" ( ") != std::string::npos;
        }));
    }
    int count(const std::string& text)
    {
        const auto all = texts();
        return static_cast<int>(std::count(all.begin(), all.end(), text));
    }
};

// Answers the congregation chooser: clicks the line `line` (UTF-8), then OK; or cancels.
void answerCongChooser(const QString& line, bool ok = true)
{
    setModalHook([=](QDialog& d) {
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        if (!ok) {
            QTest::keyClick(&d, Qt::Key_Escape);
            return d.result();
        }
        auto* list = child<SelectionList>(d, ctl::congChooser::kList);
        const auto found = list->findItems(line, Qt::MatchExactly);
        if (found.isEmpty())
            return int(QDialog::Rejected);
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        QTest::mouseClick(child<QPushButton>(d, ctl::kOk), Qt::LeftButton);
        return d.result();
    });
}

} // namespace

class CrossReportsViewTest : public QObject
{
    Q_OBJECT
  private slots:

    void speakerTalksShowsTheChosenCongregation()
    {
        Frame f;
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        answerCongChooser(QString::fromUtf8("Jakmèl"));
        f.frame.runCommand(cmd::kSpeakerTalks);
        QCOMPARE(f.view().mode(), ViewMode::Report);
        QCOMPARE(f.pane().report(), ReportType::SpeakerTalks);
        const auto texts = f.texts();
        QCOMPARE(texts.front(), std::string("Jakm\xE8l"));
        QCOMPARE(std::ranges::count(texts, std::string("Dieunel Charles")), 2); // coordinator and speaker
        QVERIFY(std::ranges::count(texts, std::string("Jean-Baptiste Pierre")) == 0);
        // A cancelled chooser leaves the report as it was.
        answerCongChooser({}, false);
        f.frame.runCommand(cmd::kSpeakerTalks);
        QCOMPARE(f.view().mode(), ViewMode::Report);
        QCOMPARE(f.texts().front(), std::string("Jakm\xE8l"));
        // All congregations: the local outgoing speaker too, not the local brother who stays home.
        answerCongChooser(QString::fromUtf8("Tout Kongregasyons"));
        f.frame.runCommand(cmd::kSpeakerTalks);
        QCOMPARE(f.texts().front(), LoadString(str::kSpeakerWord));
        QCOMPARE(f.count("Jean-Baptiste Pierre"), 1);
        QCOMPARE(f.count("Frantz Louis"), 0);
    }

    void aCancelledChooserLeavesTheBoard()
    {
        Frame f;
        answerCongChooser({}, false);
        f.frame.runCommand(cmd::kSpeakerTalks);
        QCOMPARE(f.view().mode(), ViewMode::Board);
    }

    void talkSpeakersKeepsItsCountsUntilTheCommandRunsAgain()
    {
        Frame f;
        f.frame.runCommand(cmd::kTalkSpeakers);
        QCOMPARE(f.view().mode(), ViewMode::Report);
        QCOMPARE(f.pane().report(), ReportType::TalkSpeakers);
        const std::string joseph = "Wilner Joseph ( P\xF2toprens Sant )";
        const int names = f.speakerNames();
        QCOMPARE(f.count(joseph), 3); // talks 3, 8 and 22
        // Etienne now gives talk 3 too, and comes before Joseph in the table: with the counts the
        // command took, talk 3 still names two speakers, so Joseph gives his place up.
        report_sample::setContact(*f.u.doc, f.s.etienne, "Bwa Verna", "Okap", "3109-5566", "", "", {3});
        f.pane().refresh();
        QCOMPARE(f.speakerNames(), names);
        QCOMPARE(f.count(joseph), 2);
        f.frame.runCommand(cmd::kTalkSpeakers);
        QCOMPARE(f.speakerNames(), names + 1);
        QCOMPARE(f.count(joseph), 3);
    }

    void localSpeakersListsEveryLocalSpeakerThenTheUnassignedTalks()
    {
        Frame f;
        answerCongChooser(QString::fromUtf8("Jakmèl")); // a congregation chosen before changes nothing
        f.frame.runCommand(cmd::kSpeakerTalks);
        f.frame.runCommand(cmd::kLocalSpeakers);
        QCOMPARE(f.pane().report(), ReportType::LocalSpeakers);
        const auto texts = f.texts();
        QCOMPARE(texts.front(), std::string("P\xF2toprens Sant"));
        QCOMPARE(std::ranges::count(texts, std::string("Frantz Louis")), 1);
        QCOMPARE(std::ranges::count(texts, std::string("Dieunel Charles")), 0);
        QCOMPARE(std::ranges::count(texts, LoadString(str::kUnassigned)), 1);
    }

    void historyCommandsOpenTheirDialogsAndLeaveTheView()
    {
        Frame f;
        f.frame.runCommand(cmd::kTalkSpeakers);
        const auto before = f.texts();
        QStringList opened;
        setModalHook([&](QDialog& d) {
            opened << d.metaObject()->className();
            return int(QDialog::Rejected);
        });
        for (int id : {cmd::kSpeakerHistory, cmd::kTalkHistory, cmd::kOutgoingHistory})
            f.frame.runCommand(id);
        QCOMPARE(opened, QStringList({"CSpeakerHistoryDlg", "CLocalTalkHistoryDlg", "CLocalTalkHistoryDlg"}));
        QCOMPARE(f.view().mode(), ViewMode::Report);
        QCOMPARE(f.pane().report(), ReportType::TalkSpeakers);
        QVERIFY(f.texts() == before);
        QVERIFY(f.u.prompt.allAsked());
    }
};

OMBRY_QT_TEST(CrossReportsViewTest)
#include "CrossReportsViewTest.moc"
