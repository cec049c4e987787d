// The exchange list and coordinators' commands in the main window: the congregation chooser over
// the congregations the coming weeks exchange with, a real click on one of them and OK, then the
// report in the view; a cancelled chooser leaves the view as it was.
#include "app/CMainFrame.h"
#include "app/CObView.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "reports/RecordingSurface.h"
#include "rules/CommandIds.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "support/QtTestMain.h"
#include "support/ReportFrame.h"
#include "support/SampleSchedule.h"
#include "support/UiSupport.h"
#include "ui/congregations/CCongChooserDlg.h"
#include "ui/reports/CReportPane.h"
#include "ui/widgets/SelectionList.h"

#include <QPushButton>
#include <QTest>

namespace {

using Frame = ReportFrame<>;

// Clicks the line `line` of the shown chooser (none: no click) and then `button`; keeps its lines.
void answerChooser(QStringList& lines, const QString& line, const char* button)
{
    setModalHook([&lines, line, button](QDialog& d) {
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        auto* list = child<SelectionList>(d, ctl::congChooser::kList);
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        if (!line.isEmpty()) {
            const auto found = list->findItems(line, Qt::MatchExactly);
            if (found.isEmpty())
                return int(QDialog::Rejected);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(found.front()).center());
        }
        QTest::mouseClick(child<QPushButton>(d, button), Qt::LeftButton);
        return d.result();
    });
}

bool has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

class ExchangeReportCommandsTest : public QObject
{
    Q_OBJECT
  private slots:

    void theExchangeListShowsTheCongregationChosen()
    {
        Frame f;
        QStringList lines;
        answerChooser(lines, QString(), ctl::kCancel);
        f.frame.runCommand(cmd::kExchangeList);
        QCOMPARE(f.view().mode(), ViewMode::Board);
        // Only the congregations the coming weeks exchange with; never our own.
        QCOMPARE(lines, QStringList({toQt("Jakm\xE8l"), toQt("Ley\xF2gann"), toQt("Okap N\xF2")}));

        lines.clear();
        answerChooser(lines, toQt("Okap N\xF2"), ctl::kOk); // the last line, not the one selected
        f.frame.runCommand(cmd::kExchangeList);
        QCOMPARE(f.view().mode(), ViewMode::Report);
        QCOMPARE(f.pane().report(), ReportType::ExchangeList);
        QCOMPARE(f.pane().pageCount(), 1);
        const auto texts = f.drawn();
        QVERIFY(has(texts, "Okap N\xF2 - P\xF2toprens Sant Asiyasyon"));
        QVERIFY(has(texts, "Ricardo Etienne"));

        // Cancelled again: the list of Okap stays.
        answerChooser(lines, QString(), ctl::kCancel);
        f.frame.runCommand(cmd::kExchangeList);
        QCOMPARE(f.pane().report(), ReportType::ExchangeList);
        QVERIFY(has(f.drawn(), "Okap N\xF2 - P\xF2toprens Sant Asiyasyon"));
    }

    void theCoordinatorsAskNothing()
    {
        Frame f;
        QStringList lines;
        answerChooser(lines, QString(), ctl::kCancel); // a chooser, were one opened, fills `lines`
        f.frame.runCommand(cmd::kCoordinators);
        QVERIFY(lines.isEmpty());
        QCOMPARE(f.view().mode(), ViewMode::Report);
        QCOMPARE(f.pane().report(), ReportType::Coordinators);
        const auto texts = f.drawn();
        QVERIFY(has(texts, LoadString(str::kCoordinatorsTitle)));
        QVERIFY(has(texts, "Jakm\xE8l"));
    }
};

OMBRY_QT_TEST(ExchangeReportCommandsTest)
#include "ExchangeReportCommandsTest.moc"
