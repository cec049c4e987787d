// The import dialog shown and driven with clicks and keys; the rules are tested in the exchange suite.
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"
#include "ui/congregations/CImportDlg.h"
#include "ui/names/CNameListDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Starts from a zeroed record, so whatever is not set here is zero. The bit for talk 3 gives each
// line one talk to carry; the tests below match brothers by name alone.
ExchangeBrother exBrother(const char* first, const char* surname)
{
    auto b = zeroRecord<ExchangeBrother>();
    setText(b.first, first);
    setText(b.surname, surname);
    setTalkBit(b.talks, 3, true);
    return b;
}

// Fills in the header, so the dialog has a congregation name to start from. An empty `circuit`
// makes a file that names no circuit, which is different from naming one the document does not
// have. The list of brothers is taken by value and moved into the file.
ExchangeFile fileOf(const char* name, const char* circuit, std::vector<ExchangeBrother> brothers)
{
    ExchangeFile f;
    f.hasHeader = true;
    f.header = zeroRecord<ExchangeHeader>();
    setText(f.header.name, name);
    setText(f.header.circuit, circuit);
    setText(f.header.phone1, "509-1");
    f.brothers = std::move(brothers);
    return f;
}

QString text(QDialog& d, const char* id)
{
    return child<QLabel>(d, id)->text();
}

// The click goes to the viewport because visualItemRect gives viewport coordinates and the
// viewport receives the list's mouse events. The dialog must already be shown, otherwise the rows
// have no laid-out place to hit.
void clickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Waits until the window is active, not merely exposed, since the rename test types into a field
// and presses Return, and keyboard focus needs an active window.
bool open(QDialog& d)
{
    d.show();
    return QTest::qWaitForWindowActive(&d);
}

} // namespace

// Qt Test runs each private slot as a separate test. Each one builds its own UiDoc, so nothing
// stored by one is seen by another and their order does not matter.
class ImportDlgTest : public QObject
{
    Q_OBJECT
  private slots:

    // Kafou already holds Batis and Bazile, while the file brings Batis and Nouvo. So Batis is a
    // line with a stored match, Nouvo is new, and Bazile, whom the file lacks, is the single entry
    // of the detach list.
    void opensWithEveryLineSelectedAndTheDetachList()
    {
        UiDoc u;
        const int kafou = u.addCong("Kafou");
        u.addBrother("Jan", "Batis", kafou);
        u.addBrother("Pol", "Bazile", kafou);
        CImportDlg d(*u.doc, u.prompt, "/tmp/Kafou.c1d",
                     fileOf("Kafou", "Sid", {exBrother("Jan", "Batis"), exBrother("Mak", "Nouvo")}));
        QVERIFY(open(d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Enpòte - /tmp/Kafou.c1d"));
        QCOMPARE(child<QLineEdit>(d, ctl::import::kName)->text(), QStringLiteral("Kafou"));
        QCOMPARE(child<QLineEdit>(d, ctl::import::kName)->maxLength(), 49);
        auto* list = child<QListWidget>(d, ctl::import::kList);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("* Jan Batis"));
        QCOMPARE(list->selectedItems().size(), 2);
        QCOMPARE(text(d, ctl::import::kChosen), QStringLiteral("2 nan 2  frè chwazi pou enpòtasyon an."));
        QCOMPARE(text(d, ctl::import::kCongState), toQt(LoadString(str::kCongReplaced)));
        // No circuit was added to the document, so the file's "Sid" cannot be found. The label
        // says so and the button keeps its general caption instead of a circuit name.
        QCOMPARE(text(d, ctl::import::kCircuitMissing), toQt(FormatString(str::kCircuitNotFound, "Sid")));
        QCOMPARE(child<QPushButton>(d, ctl::import::kCircuit)->text(),
                 QStringLiteral("Chwazi Sikonskripsyon"));
        QVERIFY(child<QGroupBox>(d, ctl::import::kDetachGroup)->isVisible());
        auto* detach = child<QComboBox>(d, ctl::import::kDetachList);
        QCOMPARE(detach->count(), 1);
        QCOMPARE(detach->currentText(), QStringLiteral("Pol Bazile"));
        QCOMPARE(text(d, ctl::import::kDetachText), QStringLiteral("1 retire frè (yo) nan\nKafou."));
        QCOMPARE(child<QPushButton>(d, ctl::kOk)->text(), QStringLiteral("OK"));

        // The opposite case: Okap is not in the document and the file names no circuit. There is
        // no one to detach, no missing circuit to report, and the congregation counts as added.
        // The dialog is shown first because isVisible is false for any child of a hidden window.
        CImportDlg fresh(*u.doc, u.prompt, "x.c1d", fileOf("Okap", "", {exBrother("Mak", "Nouvo")}));
        QVERIFY(open(fresh));
        QVERIFY(!child<QGroupBox>(fresh, ctl::import::kDetachGroup)->isVisible());
        QCOMPARE(text(fresh, ctl::import::kCircuitMissing), QString());
        QCOMPARE(text(fresh, ctl::import::kCongState), toQt(LoadString(str::kCongAdded)));
    }

    // A click deselects a line; an edited name turns OK into "Aplike", whose press keeps the dialog
    // open; the next OK imports the chosen lines under the new name.
    void deselectRenameApplyThenImport()
    {
        UiDoc u;
        const int kafou = u.addCong("Kafou");
        const int jan = u.addBrother("Jan", "Batis", kafou);
        CImportDlg d(*u.doc, u.prompt, "k.c1d",
                     fileOf("Kafou", "", {exBrother("Jan", "Batis"), exBrother("Mak", "Nouvo")}));
        QVERIFY(open(d));
        auto* list = child<QListWidget>(d, ctl::import::kList);
        // Row 1 must stay selected: a click toggles its own line and does not replace the whole
        // selection. The count therefore goes from 2 of 2 to 1 of 2.
        clickRow(list, 0);
        QVERIFY(!list->item(0)->isSelected());
        QVERIFY(list->item(1)->isSelected());
        QCOMPARE(text(d, ctl::import::kChosen), QStringLiteral("1 nan 2  frè chwazi pou enpòtasyon an."));
        // Batis was the only line matching a stored brother, so with him deselected the text about
        // existing brothers is empty and only Nouvo is left to add.
        QCOMPARE(text(d, ctl::import::kExisting), QString());
        QCOMPARE(text(d, ctl::import::kAdded), QStringLiteral("1  Nouvo frè yo ap ajoute."));

        auto* name = child<QLineEdit>(d, ctl::import::kName);
        // The click puts the cursor wherever it lands in the text, so End must follow before
        // typing. Then " Nò" is appended and the name becomes "Kafou Nò", which no congregation
        // has yet.
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_End);
        typeKeys(name, QStringLiteral(" Nò"));
        auto* ok = child<QPushButton>(d, ctl::kOk);
        QCOMPARE(ok->text(), QStringLiteral("Aplike"));
        QCOMPARE(text(d, ctl::import::kCongState), toQt(LoadString(str::kCongAdded)));
        QTest::keyClick(name, Qt::Key_Return); // the default button, still applying the name
        QVERIFY(d.isVisible());
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        // Applying the name only refreshes the dialog. The document still holds Kafou alone, and
        // the second congregation appears after the next OK.
        QCOMPARE(u.doc->congs().size(), std::size_t(1));

        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(u.doc->congs().size(), std::size_t(2));
        // The lookup takes stored bytes, so the accented name goes through fromQt. A missing name
        // gives 0, which the next check rejects.
        const int north = u.doc->CongIdByName(fromQt(QStringLiteral("Kafou Nò"))).value_or(0);
        QVERIFY(north != 0);
        // The deselected line must leave its brother alone: Batis stays in Kafou, while Nouvo
        // lands in the new congregation. The casts give both sides of QCOMPARE the same type.
        QCOMPARE(u.doc->brothers()[*u.doc->FindBrother(jan)].congregation, std::uint16_t(kafou));
        const int mak = u.doc->BrotherIdByName("Mak Nouvo").value_or(0);
        QCOMPARE(u.doc->brothers()[*u.doc->FindBrother(mak)].congregation, std::uint16_t(north));
    }

    // Two lines of one brother: the second is listed as left out until a click deselects the first.
    void aLineOfTheSameBrotherAsAnEarlierOneIsListedAsLeftOut()
    {
        UiDoc u;
        u.addCong("Kafou");
        CImportDlg d(
            *u.doc, u.prompt, "k.c1d",
            fileOf("Kafou", "",
                   {exBrother("Mak", "Nouvo"), exBrother("Mak", "Nouvo"), exBrother("Jan", "Batis")}));
        QVERIFY(open(d));
        auto* leftOut = child<QListWidget>(d, ctl::import::kLeftOut);
        QVERIFY(leftOut->isVisible());
        QCOMPARE(leftOut->count(), 1);
        QCOMPARE(leftOut->item(0)->text(),
                 QStringLiteral("Mak Nouvo p ap enpòte: yon liy anvan nan dosye a pran menm frè a."));
        // Three lines are selected but the second Nouvo is left out, so 3 - 1 = 2 brothers would
        // be added.
        QCOMPARE(text(d, ctl::import::kAdded), QStringLiteral("2  Nouvo frè yo ap ajoute."));

        // Without the first Nouvo line the second one is no longer a repeat. The total stays 2,
        // now made up of rows 1 and 2, and the list of left-out lines disappears.
        clickRow(child<QListWidget>(d, ctl::import::kList), 0);
        QVERIFY(!leftOut->isVisible());
        QCOMPARE(text(d, ctl::import::kAdded), QStringLiteral("2  Nouvo frè yo ap ajoute."));
        QTest::mouseClick(child<QPushButton>(d, ctl::kOk), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(u.doc->brothers().size(), std::size_t(2));
    }

    // Lwes and Sid are rows 0 and 1 of the circuit list. The file names Sid, so the button starts
    // with it, and choosing row 0 must replace it both on the button and in the imported
    // congregation.
    void circuitButtonChoosesInTheCircuitList()
    {
        UiDoc u;
        for (const char* n : {"Lwes", "Sid"}) {
            CircuitRecord c = zeroRecord<CircuitRecord>();
            setText(c.name, n);
            u.doc->AddCircuit(c);
        }
        CImportDlg d(*u.doc, u.prompt, "k.c1d", fileOf("Kafou", "Sid", {}));
        QVERIFY(open(d));
        auto* circuit = child<QPushButton>(d, ctl::import::kCircuit);
        QCOMPARE(circuit->text(), QStringLiteral("Sid"));
        // currentRow gives -1 when there is no current row, so a value still at -2 would mean that
        // the hook never reached the list.
        int preselected = -2;
        // Has to be installed before the click, because the nested dialog is answered inside it.
        // The row is read before it is changed, and a dialog of another type is rejected.
        setModalHook([&](QDialog& inner) {
            auto* names = qobject_cast<CNameListDlg*>(&inner);
            if (!names)
                return int(QDialog::Rejected);
            preselected = child<QListWidget>(inner, ctl::nameList::kList)->currentRow();
            names->selectLine(0);
            child<QListWidget>(inner, ctl::nameList::kList)->setCurrentRow(0);
            names->ok();
            return names->result();
        });
        QTest::mouseClick(circuit, Qt::LeftButton);
        QCOMPARE(preselected, 1);
        QCOMPARE(circuit->text(), QStringLiteral("Lwes"));
        QTest::mouseClick(child<QPushButton>(d, ctl::kOk), Qt::LeftButton);
        const int id = *u.doc->CongIdByName("Kafou");
        // Goes from the id to the record's position, then from its circuit id to the name, so it
        // checks the stored link and not just the button's caption.
        QCOMPARE(u.doc->CircuitNameById(u.doc->congs()[*u.doc->FindCong(id)].circuit), std::string("Lwes"));
    }

    // Compares the raw bytes of both files with copies taken before the dialog is built, so a
    // write during opening or cancelling would show as well as one made by an import.
    void cancelChangesNothing()
    {
        UiDoc u;
        const int kafou = u.addCong("Kafou");
        u.addBrother("Pol", "Bazile", kafou);
        const std::string congs = u.files.get("cong.dat"), speakers = u.files.get("speaker.dat");
        CImportDlg d(*u.doc, u.prompt, "k.c1d", fileOf("Kafou", "", {exBrother("Mak", "Nouvo")}));
        QVERIFY(open(d));
        QTest::mouseClick(child<QPushButton>(d, ctl::kCancel), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(u.files.get("cong.dat") == congs);
        QVERIFY(u.files.get("speaker.dat") == speakers);
        QCOMPARE(u.doc->brothers().size(), std::size_t(1));
    }

    // A default-made file supplies neither name nor brothers. The expected message is scripted
    // before OK is pressed; afterwards the dialog must still be open and the document still
    // without a congregation.
    void blankNameIsRefused()
    {
        UiDoc u;
        CImportDlg d(*u.doc, u.prompt, "k.c1d", ExchangeFile{});
        QVERIFY(open(d));
        QCOMPARE(child<QListWidget>(d, ctl::import::kList)->count(), 0);
        u.prompt.expect(str::kCongNameNeeded, Prompt::AnswerOk);
        QTest::mouseClick(child<QPushButton>(d, ctl::kOk), Qt::LeftButton);
        QVERIFY(d.isVisible());
        QVERIFY(u.doc->congs().empty());
    }
};

// The test class is defined in this source file, so its generated moc code has to be included
// after it; otherwise the code that Q_OBJECT declares would be undefined.
OMBRY_QT_TEST(ImportDlgTest)
#include "ImportDlgTest.moc"
