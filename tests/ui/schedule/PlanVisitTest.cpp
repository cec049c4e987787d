// Planning a visiting speaker from start to end, as a coordinator does it: the "Diskou Lokal"
// command opens the sheet on the local talks page, the talk and the speaker are chosen through the
// pickers, the visit is marked requested and confirmed, and OK writes history.dat.
#include "support/UiSupport.h"

#include "app/ScheduleCommands.h"
#include "platform/qt/Modal.h"
#include "rules/CommandIds.h"
#include "store/RecordBytes.h"
#include "support/QtTestMain.h"
#include "ui/schedule/CSpeakerPickDlg.h"
#include "ui/schedule/CTabPage.h"
#include "ui/schedule/CTabSchedule.h"
#include "ui/schedule/CTalkPickDlg.h"
#include "ui/widgets/CClickListBox.h"
#include "ui/widgets/CTipListBox.h"
#include "ui/widgets/ControlIds.h"
#include "ui/widgets/LineListView.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

void showExposed(QDialog& dlg)
{
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

void clickRow(QListWidget* list, int row)
{
    QVERIFY(row >= 0 && row < list->count());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void clickRow(LineListView* list, int row)
{
    QVERIFY(row >= 0 && row < list->count());
    const QRect r = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Appends a little-endian 16-bit value.
void le16(std::string& out, int value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

} // namespace

class PlanVisitTest : public QObject
{
    Q_OBJECT

  private slots:

    void aVisitingSpeakerPlannedThroughThePickersIsWrittenToHistoryDat()
    {
        UiDoc u;
        CObDoc& doc = *u.doc;
        QVERIFY(!u.files.exists("history.dat"));
        const int jakmel = u.addCong("Jakm\xE8l");
        const int okap = u.addCong("Okap");
        const int dieunel = u.addBrother("Dieunel", "Charles", jakmel);
        const int ricardo = u.addBrother("Ricardo", "Etienne", okap);
        for (const auto& [brother, talks] : {std::pair{dieunel, std::vector{12, 40}}, {ricardo, {12}}}) {
            std::uint8_t bits[32] = {};
            for (const int talk : talks)
                setTalkBit(bits, talk, true);
            QVERIFY(doc.RewriteBrotherTalks(brother, bits));
        }

        QStringList opened;
        bool wantedOnly = true;
        int offeredTalks = 0, offeredSpeakers = 0;
        setModalHook([&](QDialog& d) -> int {
            opened << d.metaObject()->className();
            if (auto* talks = dynamic_cast<CTalkPickDlg*>(&d)) {
                showExposed(*talks);
                // The week has neither speaker nor congregation, and there are no wanted talks:
                // the wanted-only box opens cleared, every talk is offered.
                wantedOnly = child<QCheckBox>(*talks, ctl::talkPick::kWantedOnly)->isChecked();
                CTipListBox* list = talks->talkList();
                offeredTalks = list->count();
                for (int row = 0; row < list->count(); ++row)
                    if (list->item(row)->text() == QLatin1String("  12"))
                        clickRow(list, row);
                click(child<QPushButton>(*talks, ctl::kOk));
                return talks->result();
            }
            if (auto* speakers = dynamic_cast<CSpeakerPickDlg*>(&d)) {
                showExposed(*speakers);
                auto* list = child<LineListView>(*speakers, ctl::speakerPick::kSpeakers);
                offeredSpeakers = list->count();
                for (int row = 0; row < list->count(); ++row)
                    if (list->line(row).rfind("Dieunel", 0) == 0)
                        clickRow(list, row);
                click(child<QPushButton>(*speakers, ctl::kOk));
                return speakers->result();
            }
            auto& sheet = dynamic_cast<CTabSchedule&>(d);
            showExposed(sheet);
            auto* page = dynamic_cast<CTabPage*>(sheet.page(sheet.currentPage()));
            if (!page)
                return QDialog::Rejected;
            CClickListBox* weeks = page->list();
            clickRow(weeks, 0); // this week
            click(child<QPushButton>(*page, ctl::localTalks::kChooseTalk));
            click(child<QPushButton>(*page, ctl::localTalks::kChooseSpeaker));
            const int y = weeks->visualItemRect(weeks->item(0)).center().y();
            for (const int stop : {320, 360}) { // the boxes "Mande" and "Konfime"
                const int x = TabStopList::kTextMargin + weeks->dialogUnitsToPixels(stop) + 3;
                QTest::mouseClick(weeks->viewport(), Qt::LeftButton, {}, QPoint(x, y));
            }
            click(child<QPushButton>(sheet, ctl::kOk));
            return sheet.result();
        });

        QCOMPARE(runScheduleCommand(doc, u.prompt, cmd::kLocalTalks, nullptr, {}), int(QDialog::Accepted));
        QCOMPARE(opened, (QStringList{"CTabSchedule", "CTalkPickDlg", "CSpeakerPickDlg"}));
        QVERIFY(!wantedOnly);
        QCOMPARE(offeredTalks, 200);  // no speaker yet: every talk up to 200
        QCOMPARE(offeredSpeakers, 2); // both can give talk 12

        // One week in use: week number, speaker, talk, congregation, requested and confirmed with
        // the first shown week, flags = in use; nothing else.
        const int week = doc.currentWeek();
        std::string expected;
        for (const int value : {week, dieunel, 12, jakmel, week, week, 0, 0, 0, 0, 1})
            le16(expected, value);
        expected.append(6 + 3 * 6 * 2, '\0');
        QCOMPARE(expected.size(), std::size_t(64));
        const std::string written = u.files.get("history.dat");
        QCOMPARE(QByteArray::fromStdString(written).toHex(), QByteArray::fromStdString(expected).toHex());
        QVERIFY(u.files.exists("special.dat"));
        QCOMPARE(u.files.get("special.dat").size(), std::size_t(0));
    }
};

OMBRY_QT_TEST(PlanVisitTest)
#include "PlanVisitTest.moc"
