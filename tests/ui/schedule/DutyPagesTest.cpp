#include "support/SheetSupport.h"

#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/StringIds.h"
#include "support/QtTestMain.h"
#include "ui/duties/CRoleListDlg.h"
#include "ui/names/CNameListDlg.h"
#include "ui/schedule/CTabSchedule.h"
#include "ui/schedule/DutyPage.h"
#include "ui/widgets/CClickListBox.h"
#include "ui/widgets/ControlIds.h"
#include "ui/widgets/SelectionList.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace week_flags;

namespace {

QString q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The sheet shown on one of the duty pages of the sample schedule. Rows 0, 1, 3 and 4 have a
// chairman, row 2 is an assembly, row 4 a circuit overseer visit that keeps chairman and host.
struct DutySheet : SheetOnPage<DutyPage>
{
    explicit DutySheet(SheetPage kind, const std::function<void(DutySheet&)>& before = {})
    {
        s = buildSampleSchedule(u);
        if (before)
            before(*this);
        open(pagePosition(kind, true, true));
    }
    CClickListBox* list() { return page->list(); }
    QPushButton* button(const char* id) { return child<QPushButton>(*page, id); }
    QLabel* label(const char* id) { return child<QLabel>(*page, id); }
    const HistoryRecord& week(int row) { return doc().WeekRecord(s.week(row)); }
    QString line(int row) { return list()->item(row)->text(); }
    QString date(int row) { return toQt(doc().calendar().FormatWeek(s.week(row) + 1, kShortMonth, 0)); }
    QString name(int brother) { return toQt(doc().BrotherNameById(brother, false)); }
    void clickRow(int row)
    {
        const QRect r = list()->visualItemRect(list()->item(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(10, r.center().y()));
    }
    void doubleClickRow(int row)
    {
        const QRect r = list()->visualItemRect(list()->item(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(10, r.center().y()));
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, QPoint(10, r.center().y()));
    }
    void press(const char* id) { QTest::mouseClick(button(id), Qt::LeftButton); }
};

} // namespace

// The chairman, reader and hospitality pages inside the schedule sheet, driven by clicks.
class DutyPagesTest : public QObject
{
    Q_OBJECT

  private slots:

    // The run button fills the open run up to the selected week in rotation, then clears it again.
    void automaticChoiceFillsTheRunAndClearingEmptiesIt()
    {
        using namespace ctl::duty;
        DutySheet t(SheetPage::Chairman);
        QCOMPARE(t.page->selectedRow(), 5); // the first open week
        QCOMPARE(t.list()->currentRow(), 5);
        QVERIFY(t.button(kManual)->isVisible());
        QCOMPARE(t.button(kRun)->text(), q("Chwazi Otomatikman ") + t.date(5));
        QVERIFY(!t.button(kSwap)->isVisible());

        t.clickRow(8); // rows 7 and 8 are open after Pierre's row 6
        QCOMPARE(t.button(kRun)->text(), q("Chwazi Otomatikman ") + t.date(7) + " - " + t.date(8));
        t.press(kRun);
        // Louis held it furthest back (row 3), then Joseph (row 4).
        QCOMPARE(int(t.week(7).chairman), t.s.louis);
        QCOMPARE(int(t.week(8).chairman), t.s.joseph);
        QCOMPARE(int(t.week(5).chairman), 0); // before the run: untouched
        QVERIFY(t.line(7).endsWith(t.name(t.s.louis)));
        QCOMPARE(t.page->selectedRow(), 8);
        QCOMPARE(t.button(kSwap)->text(), q("Chanje ") + t.name(t.s.joseph));

        t.clickRow(6); // Pierre, Louis, Joseph: a held run of three weeks
        QCOMPARE(t.button(kRun)->text(), q("Efase ") + t.date(6) + " - " + t.date(8));
        t.press(kRun);
        for (const int row : {6, 7, 8})
            QCOMPARE(int(t.week(row).chairman), 0);
        QCOMPARE(int(t.week(4).chairman), t.s.joseph); // before the selected week: kept
        QCOMPARE(t.button(kRun)->text(), q("Chwazi Otomatikman ") + t.date(5) + " - " + t.date(6));

        t.clickRow(2); // the assembly: nothing to choose
        QVERIFY(!t.button(kRun)->isVisible());
        QVERIFY(!t.button(kManual)->isVisible());
        QVERIFY(t.u.prompt.allAsked());
    }

    void swapExchangesTheHoldersOfTwoHeldWeeks()
    {
        using namespace ctl::duty;
        DutySheet t(SheetPage::Chairman);
        t.clickRow(0);
        t.press(kSwap);
        QCOMPARE(t.page->swapSource(), std::optional<int>(t.s.week(0)));
        QCOMPARE(t.button(kSwap)->text(), q("Anile Echanj la"));
        QCOMPARE(t.label(kSwapPrompt)->text(),
                 q("Chanje ak yon lòt Prezidan\n") + t.name(t.s.joseph) + q("\noubyen"));
        QVERIFY(!t.button(kRun)->isVisible());
        QVERIFY(!t.button(kManual)->isVisible());

        t.doubleClickRow(5); // no chairman: the swap waits, and no choice opens meanwhile
        QVERIFY(t.page->swapSource().has_value());
        QVERIFY(t.u.prompt.allAsked());
        t.clickRow(1);
        QVERIFY(!t.page->swapSource());
        QCOMPARE(int(t.week(0).chairman), t.s.pierre);
        QCOMPARE(int(t.week(1).chairman), t.s.joseph);
        QVERIFY(t.label(kSwapPrompt)->text().isEmpty());
        QCOMPARE(t.button(kSwap)->text(), q("Chanje ") + t.name(t.s.joseph));

        t.press(kSwap); // started and cancelled: nothing changes
        t.press(kSwap);
        QVERIFY(!t.page->swapSource());
        t.clickRow(0);
        QCOMPARE(int(t.week(0).chairman), t.s.pierre);
    }

    // The role list comes through the page's seam with the role and the week; Cancel keeps the week.
    void manualChoiceTakesTheBrotherOfTheRoleList_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("role");
        QTest::newRow("chairman") << int(SheetPage::Chairman) << 2;
        QTest::newRow("reader") << int(SheetPage::Reader) << 4;
    }
    void manualChoiceTakesTheBrotherOfTheRoleList()
    {
        QFETCH(int, kind);
        QFETCH(int, role);
        DutySheet t(static_cast<SheetPage>(kind));
        const Duty duty = t.page->duty();
        std::vector<RoleListSetup> asked;
        std::optional<int> answer = t.s.louis;
        t.page->setRoleChooser([&](const RoleListSetup& setup, QWidget*) {
            asked.push_back(setup);
            return answer;
        });
        t.clickRow(5);
        t.press(ctl::duty::kManual);
        QCOMPARE(int(asked.size()), 1);
        QCOMPARE(asked[0].roleCode, role);
        QCOMPARE(asked[0].markWeek, std::optional<int>(t.s.week(5)));
        QCOMPARE(asked[0].preselected, 0);
        QCOMPARE(holderOf(t.week(5), duty), t.s.louis);
        QVERIFY(t.line(5).endsWith(t.name(t.s.louis)));

        answer.reset(); // Cancel
        t.doubleClickRow(5);
        QCOMPARE(int(asked.size()), 2);
        QCOMPARE(asked[1].preselected, t.s.louis);
        QCOMPARE(holderOf(t.week(5), duty), t.s.louis);
        QVERIFY(t.u.prompt.allAsked());
    }

    // The manual choice opens the role list of the chairmen; the brother chosen there holds the week.
    void manualChoiceOpensTheRoleList()
    {
        DutySheet t(SheetPage::Chairman);
        QString opened;
        setModalHook([&](QDialog& dialog) {
            opened = dialog.metaObject()->className();
            auto* members = dialog.findChild<QListWidget*>(ctl::roleList::kMembers);
            if (!members || members->count() == 0)
                return int(QDialog::Rejected);
            members->item(0)->setSelected(true);
            QTest::mouseClick(child<QPushButton>(dialog, ctl::kOk), Qt::LeftButton);
            return dialog.result();
        });
        t.clickRow(5);
        t.press(ctl::duty::kManual);
        QCOMPARE(opened, QStringLiteral("CRoleListDlg"));
        QVERIFY(t.week(5).chairman != 0);
        QVERIFY(t.line(5).endsWith(t.name(t.week(5).chairman)));
        QVERIFY(t.u.prompt.allAsked());
    }

    // A visit never needs a reader; an unavailable reader and one with a second duty are marked.
    void readerPageMarksAndSkipsTheVisit()
    {
        using namespace ctl::duty;
        DutySheet t(SheetPage::Reader, [](DutySheet& d) {
            d.doc().AddUnavailable(d.s.joseph, d.s.week(1) + 1);
            HistoryRecord visit = d.doc().WeekRecord(d.s.week(4));
            visit.flags = static_cast<std::uint16_t>(visit.flags | kKeepReader);
            d.doc().StoreWeek(d.s.week(4), visit);
        });
        QVERIFY(t.line(4).endsWith(q("Vizit Siveyan")));
        QVERIFY(t.line(1).contains(q("\t  * ") + t.name(t.s.joseph)));
        QVERIFY(t.line(3).contains(q("\t  # ") + t.name(t.s.louis))); // also chairman that week
        QVERIFY(t.label(kReaderLegend)->isVisible());
        QCOMPARE(t.label(kReaderLegend)->text(), q("* = Lektè ki Pwograme pa Disponib !"));
        QVERIFY(t.label(kConflict)->isVisible());
        QCOMPARE(t.label(kConflict)->text(), q("# Konfli Orè"));

        t.clickRow(1);
        QVERIFY(t.label(kReaderLegend)->text().startsWith(t.name(t.s.joseph) + q(" - pa Disponib - ")));
        t.clickRow(3);
        QVERIFY(t.label(kConflict)->text().endsWith(t.name(t.s.louis) + q("\nPrezidan - Lektè")));
        t.clickRow(4);
        QVERIFY(!t.button(kRun)->isVisible());
        QVERIFY(!t.button(kManual)->isVisible());
        t.clickRow(6); // the run from row 5 stops before the visit and leaves out nobody
        t.press(kRun);
        QVERIFY(t.week(5).reader != 0);
        QVERIFY(t.week(6).reader != 0);
        QCOMPARE(int(t.week(4).reader), 0);
    }

    // Hosts come from the volunteers list; an inactive '~' volunteer keeps his weeks, shown
    // without the mark, but is never chosen automatically.
    void hospitalityChoosesFromTheVolunteers()
    {
        using namespace ctl::duty;
        int zoe = 0;
        DutySheet t(SheetPage::Hospitality, [&](DutySheet& d) { zoe = addHost(d.doc(), "~Zoe Pyer"); });
        QCOMPARE(t.page->selectedRow(), 3);                         // row 3 has no host
        QVERIFY(t.page->findChild<QPushButton*>(kSwap) == nullptr); // no swaps, no marks
        QVERIFY(t.page->findChild<QLabel*>(kConflict) == nullptr);
        QVERIFY(t.line(2).endsWith(q("Asanble")));
        t.clickRow(5);
        t.press(kRun);                               // rows 5 alone: the visit of row 4 is held
        QCOMPARE(int(t.week(5).host), t.s.hostAnne); // Marie hosted row 4 more recently

        int opened = 0;
        setModalHook([&](QDialog& d) {
            auto& names = dynamic_cast<CNameListDlg&>(d);
            ++opened;
            auto* list = child<SelectionList>(names, ctl::nameList::kList);
            for (int row = 0; row < list->count(); ++row)
                if (list->item(row)->text() == q("Zoe Pyer"))
                    list->setCurrentRow(row);
            names.ok();
            return names.result();
        });
        t.clickRow(7);
        t.press(kManual);
        QCOMPARE(opened, 1);
        QCOMPARE(int(t.week(7).host), zoe);
        QVERIFY(t.line(7).endsWith(q("\t  Zoe Pyer")));
        setModalHook([](QDialog&) { return int(QDialog::Rejected); });
        t.press(kManual); // closed without a choice: nothing changes
        QCOMPARE(int(t.week(7).host), zoe);

        t.clickRow(3);
        t.press(kRun);
        QVERIFY(t.week(3).host != 0);
        QVERIFY(t.week(3).host != zoe);
        QVERIFY(t.u.prompt.allAsked());
    }
};

OMBRY_QT_TEST(DutyPagesTest)
#include "DutyPagesTest.moc"
