// The commands of the local brother's assignments, the call list and the outgoing list: each asks
// first (the local brother chooser, the week chooser) and a cancelled chooser leaves the view as it
// was; confirmed, the view shows the report for what was chosen.
#include "app/CMainFrame.h"
#include "app/CObView.h"
#include "platform/qt/Modal.h"
#include "reports/RecordingSurface.h"
#include "rules/CommandIds.h"
#include "support/QtTestMain.h"
#include "support/ReportFrame.h"
#include "support/SampleSchedule.h"
#include "support/UiSupport.h"
#include "ui/duties/CRoleListDlg.h"
#include "ui/reports/CReportPane.h"
#include "ui/reports/CWeekChooserDlg.h"
#include "ui/widgets/SelectionList.h"

#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

using Frame = ReportFrame<>;

// Answers the local brother chooser: clicks the row that reads `name` (none when empty), then
// `button`.
void answerBrotherChooser(const QString& name, const char* button, QString* caption = nullptr)
{
    setModalHook([=](QDialog& d) {
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        if (caption)
            *caption = d.metaObject()->className();
        auto* members = child<SelectionList>(d, ctl::roleList::kMembers);
        if (!name.isEmpty()) {
            const auto found = members->findItems(name, Qt::MatchExactly);
            if (found.isEmpty())
                return int(QDialog::Rejected);
            QTest::mouseClick(members->viewport(), Qt::LeftButton, {},
                              members->visualItemRect(found.front()).center());
        }
        QTest::mouseClick(child<QPushButton>(d, button), Qt::LeftButton);
        return d.result();
    });
}

} // namespace

class ListReportCommandsTest : public QObject
{
    Q_OBJECT
  private slots:

    void localAssignmentsOfTheChosenBrother()
    {
        Frame f;
        QString chooser;
        answerBrotherChooser("Frantz Louis", ctl::kOk, &chooser);
        f.frame.runCommand(cmd::kLocalAssignments);
        QCOMPARE(chooser, QString("CRoleListDlg"));
        QCOMPARE(f.view().mode(), ViewMode::Report);
        QCOMPARE(f.pane().report(), ReportType::LocalAssignments);
        QVERIFY(f.draws("Frantz Louis -  Asiyasyon"));

        // Cancelled, or OK with no one chosen: the view stays as it was.
        for (const char* button : {ctl::kCancel, ctl::kOk}) {
            answerBrotherChooser(button == ctl::kOk ? QString() : QString("Wilner Joseph"), button);
            f.frame.runCommand(cmd::kLocalAssignments);
            QCOMPARE(f.view().mode(), ViewMode::Report);
            QVERIFY(f.draws("Frantz Louis -  Asiyasyon"));
        }
    }

    void callListOfTheChosenWeeks()
    {
        Frame f;
        answerWeekChooser(ctl::kCancel);
        f.frame.runCommand(cmd::kCallList);
        QCOMPARE(f.view().mode(), ViewMode::Board);

        QString chooser;
        answerWeekChooser(ctl::kOk, -1, &chooser);
        f.frame.runCommand(cmd::kCallList);
        QCOMPARE(chooser, QString("CWeekChooserDlg"));
        QCOMPARE(f.view().mode(), ViewMode::Report);
        QCOMPARE(f.pane().report(), ReportType::CallList);
        QVERIFY(f.draws("Lis pou Rele - Orat\xE8 kap Vini"));
        QVERIFY(f.draws("Dieunel Charles"));
    }

    void outgoingListAsksNothing()
    {
        Frame f;
        setModalHook([](QDialog&) { return int(QDialog::Rejected); }); // would refuse any chooser
        f.frame.runCommand(cmd::kOutgoingList);
        QCOMPARE(f.view().mode(), ViewMode::Report);
        QCOMPARE(f.pane().report(), ReportType::OutgoingList);
        QVERIFY(f.draws("Orat\xE8 kap Soti"));
        QVERIFY(f.draws("Wilner Joseph"));
        QCOMPARE(f.pane().pageCount(), 1);
    }
};

OMBRY_QT_TEST(ListReportCommandsTest)
#include "ListReportCommandsTest.moc"
