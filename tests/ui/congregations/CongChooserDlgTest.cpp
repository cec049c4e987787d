// The congregation chooser shown and driven with keys and clicks: the local congregation selected
// and in view in the export mode, the circuit box filtering the list, "all" in the first mode, and
// the exchange-file command that opens it.
#include "app/CMainFrame.h"
#include "platform/qt/Modal.h"
#include "rules/CommandIds.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"
#include "support/DocEdits.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"
#include "ui/congregations/CCongChooserDlg.h"
#include "ui/widgets/SelectionList.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <cstdio>

namespace {

// Circuits Nò and Sid; Gonayiv and Okap in Nò, Jakmèl (local) and Pòtoprens in Sid, and twenty
// congregations Z101..Z120 in no circuit.
struct Congs
{
    // Members are initialised in the order they are declared: the document first, then the
    // circuits, then the congregations that store the circuits' ids. Moving a line up would use an
    // id or document that is not there yet.
    UiDoc u;
    int north = u.doc->AddCircuit(named("N\xF2"));
    int south = u.doc->AddCircuit(named("Sid"));
    int gonayiv = add("Gonayiv", north);
    int okap = add("Okap", north);
    int jakmel = add("Jakm\xE8l", south);
    int potoprens = add("P\xF2toprens", south);
    int last = 0; // Z120

    Congs()
    {
        for (int i = 101; i <= 120; ++i) {
            // Four characters and the terminator, as in "Z120", fit with room to spare.
            char name[8];
            std::snprintf(name, sizeof name, "Z%d", i);
            last = add(name, 0);
        }
        // Jakmèl is the local congregation unless a test writes another one before it builds the
        // chooser.
        u.doc->WriteLocalCongregation(jakmel);
    }
    static CircuitRecord named(const std::string& name)
    {
        CircuitRecord r = zeroRecord<CircuitRecord>();
        setText(r.name, name);
        return r;
    }
    // Returns the new congregation's id, or 0 when the document did not add it. Circuit 0 means no
    // circuit.
    int add(const std::string& name, int circuit)
    {
        CongRecord r = zeroRecord<CongRecord>();
        setText(r.name, name);
        r.circuit = static_cast<std::uint16_t>(circuit);
        return u.doc->AddCong(r).value_or(0);
    }
};

// Shows the dialog without a modal loop and waits until it is on screen; item rectangles, focus
// and clicks depend on that.
bool open(QDialog& d)
{
    d.show();
    return QTest::qWaitForWindowExposed(&d);
}

QStringList texts(QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// Scrolls first, because visualItemRect is in viewport coordinates and the centre of a row outside
// the view would lie outside the viewport. With `twice` the double click follows an ordinary click
// on the same point.
void clickRow(QListWidget* l, int row, bool twice = false)
{
    l->scrollToItem(l->item(row));
    const QPoint at = l->visualItemRect(l->item(row)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
}

// The whole row must lie inside the viewport; a row cut off at the edge does not count.
bool inView(QListWidget* l, int row)
{
    return l->viewport()->rect().contains(l->visualItemRect(l->item(row)));
}

} // namespace

// Each slot builds its own Congs, so a local congregation or a week changed in one does not reach
// the next. Widgets are looked up by their control ids, and the outcome is read from result(),
// chosenId() and circuitFilter().
class CongChooserDlgTest : public QObject
{
    Q_OBJECT
  private slots:

    void exportModeSelectsTheLocalCongregationAndEnterChoosesIt()
    {
        Congs c;
        c.u.doc->WriteLocalCongregation(c.last); // deep in the list, below the first screen
        CCongChooserDlg d(*c.u.doc, CongChooserMode::Export);
        QVERIFY(open(d));
        QCOMPARE(d.windowTitle(), QString::fromUtf8("Chwazi Kongregasyon"));
        auto* list = child<SelectionList>(d, ctl::congChooser::kList);
        // Four named congregations and twenty numbered ones. They are sorted by name, so Z120 is
        // the last of the 24, in row 23.
        QCOMPARE(list->count(), 24);
        QCOMPARE(list->currentRow(), 23);
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Z120"));
        QVERIFY(inView(list, 23));
        QVERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.chosenId(), c.last);
        // The filter was not touched, and 0 stands for all circuits.
        QCOMPARE(d.circuitFilter(), 0);
    }

    void theCircuitBoxFiltersTheListAndOkReturnsTheChoice()
    {
        Congs c;
        CCongChooserDlg d(*c.u.doc, CongChooserMode::Export);
        QVERIFY(open(d));
        auto* list = child<SelectionList>(d, ctl::congChooser::kList);
        auto* circuits = child<QComboBox>(d, ctl::congChooser::kCircuits);
        QVERIFY(circuits->isVisible());
        QCOMPARE(circuits->itemText(0), QString::fromUtf8("Tout Sikonskripsyon"));
        QCOMPARE(list->currentItem()->text(), QString::fromUtf8("Jakmèl"));
        QVERIFY(tabTo(circuits));
        // The box starts on its first entry, so the index of Nò is also the number of Down presses
        // that reach it.
        const int north = circuits->findData(c.north);
        for (int i = 0; i < north; ++i)
            QTest::keyClick(circuits, Qt::Key_Down);
        QCOMPARE(texts(list), QStringList({"Gonayiv", "Okap"}));
        QCOMPARE(list->currentRow(), 0); // the local congregation is not in this circuit
        // Row 1 of the filtered list is Okap; in the full list the same row would be Jakmèl.
        clickRow(list, 1);
        QTest::mouseClick(child<QPushButton>(d, ctl::kOk), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.chosenId(), c.okap);
        QCOMPARE(d.circuitFilter(), c.north);
    }

    void theFirstModeOffersAllAndADoubleClickChooses()
    {
        Congs c;
        {
            // The first chooser lives in its own block, so it is gone before the second one opens.
            CCongChooserDlg d(*c.u.doc, CongChooserMode::Any);
            QVERIFY(open(d));
            auto* list = child<SelectionList>(d, ctl::congChooser::kList);
            QCOMPARE(list->item(0)->text(), QString::fromUtf8("Tout Kongregasyons"));
            // This mode starts on the "all" row and not on the local congregation, so a plain
            // Enter chooses everything.
            QCOMPARE(list->currentRow(), 0);
            QTest::keyClick(list, Qt::Key_Return);
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.chosenId(), 0); // every congregation
        }
        CCongChooserDlg d(*c.u.doc, CongChooserMode::Any);
        QVERIFY(open(d));
        auto* list = child<SelectionList>(d, ctl::congChooser::kList);
        // "All" takes row 0 and moves the names down by one: Gonayiv 1, Jakmèl 2, Okap 3,
        // Pòtoprens 4.
        clickRow(list, 4, true);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.chosenId(), c.potoprens);
    }

    void theScheduledModeHasNoCircuitBox()
    {
        Congs c;
        // Okap is the one congregation entered in a week here, so it is the only row this mode
        // lists; the other 23 stay out.
        editWeek(*c.u.doc, c.u.doc->currentWeek() + 3,
                 [&](HistoryRecord& r) { r.outCong[0] = static_cast<std::uint16_t>(c.okap); });
        CCongChooserDlg d(*c.u.doc, CongChooserMode::Scheduled);
        QVERIFY(open(d));
        QVERIFY(!child<QComboBox>(d, ctl::congChooser::kCircuits)->isVisible());
        QCOMPARE(texts(child<SelectionList>(d, ctl::congChooser::kList)), QStringList({"Okap"}));
        QTest::mouseClick(child<QPushButton>(d, ctl::kCancel), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    // The command opens the chooser in the export mode and writes the chosen congregation's file.
    void theExchangeCommandExportsTheChosenCongregation()
    {
        Congs c;
        CMainFrame frame(*c.u.doc, c.u.prompt);
        QStringList shownLists;
        setModalHook([&](QDialog& dialog) {
            // A dialog of another type is rejected at once, and shownLists then lacks its entry,
            // which fails the comparison below.
            auto* chooser = qobject_cast<CCongChooserDlg*>(&dialog);
            if (!chooser)
                return int(QDialog::Rejected);
            if (!open(dialog))
                return int(QDialog::Rejected);
            auto* list = child<SelectionList>(dialog, ctl::congChooser::kList);
            shownLists << list->currentItem()->text();
            // No "all" row in this mode, so the rows are Gonayiv 0, Jakmèl 1, Okap 2.
            clickRow(list, 2); // Okap
            QTest::mouseClick(child<QPushButton>(dialog, ctl::kOk), Qt::LeftButton);
            return dialog.result();
        });
        // The answer is queued before the command runs, since the message comes up while
        // runCommand is still working.
        c.u.prompt.expect(str::kCongExported, Prompt::AnswerOk);
        frame.runCommand(cmd::kBuildExchange);
        QCOMPARE(shownLists, QStringList({QString::fromUtf8("Jakmèl")}));
        QVERIFY(c.u.files.exists("Okap.c1d"));
        // The length 5 is given explicitly so that the zero byte after the name takes part in the
        // comparison.
        QCOMPARE(c.u.files.get("Okap.c1d").substr(0, 5), std::string("Okap\0", 5)); // its header
        QVERIFY(c.u.prompt.allAsked());
    }
};

OMBRY_QT_TEST(CongChooserDlgTest)
#include "CongChooserDlgTest.moc"
