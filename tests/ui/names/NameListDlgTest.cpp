/*
 * Drives CNameListDlg with simulated keys and mouse clicks and checks what reaches the list, the
 * document and the data files. Each test builds its own UiDoc, so the tests share no state. add()
 * presses the add button and hands over to enter(), which types a name and commits it; clickRow()
 * selects a line, which starts an edit when the dialog is used for editing. A message the dialog
 * is to show must be announced with prompt.expect() before the step that raises it, and
 * prompt.allAsked() confirms that it came.
 */
#include "platform/qt/QtText.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"
#include "ui/names/CNameListDlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

QLineEdit* nameEdit(QDialog& d)
{
    return child<QLineEdit>(d, ctl::nameList::kName);
}
QListWidget* list(QDialog& d)
{
    return child<QListWidget>(d, ctl::nameList::kList);
}
QPushButton* button(QDialog& d, const char* id)
{
    return child<QPushButton>(d, id);
}

// Shows the dialog as the program does: once the window is active the list has the focus.
bool open(QDialog& d)
{
    d.show();
    // Key clicks and focusWidget() depend on the window being active. The wait gives false on a
    // timeout, so callers put open() in QVERIFY.
    return QTest::qWaitForWindowActive(&d);
}

// Replaces the text of the edit as a user does (select all, type) and presses Enter.
void enter(CNameListDlg& d, const QString& name)
{
    QLineEdit* e = nameEdit(d);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty string sends no key at all, so the selected old text would stay. Delete
    // removes it, which is how the tests ask for a deletion or give up a new entry.
    if (name.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        typeKeys(e, name);
    QTest::keyClick(e, Qt::Key_Return);
}

// The add button is hidden while a name is being edited, so call this only when no edit is open;
// after a refused name use enter() alone.
void add(CNameListDlg& d, const QString& name)
{
    QTest::mouseClick(button(d, ctl::nameList::kAdd), Qt::LeftButton);
    enter(d, name);
}

// visualItemRect() answers in viewport coordinates, which is why the clicks go to viewport() and
// not to the list itself. The row must exist, since item() gives null past the end.
QPoint rowCentre(QDialog& d, int row)
{
    return list(d)->visualItemRect(list(d)->item(row)).center();
}

void clickRow(QDialog& d, int row)
{
    QTest::mouseClick(list(d)->viewport(), Qt::LeftButton, {}, rowCentre(d, row));
}

QStringList lines(QDialog& d)
{
    QStringList out;
    for (int i = 0; i < list(d)->count(); ++i)
        out << list(d)->item(i)->text();
    return out;
}

// Adds circuits straight to the document, without the dialog. The literals are UTF-8, while the
// record holds one byte for a letter such as ò (\xF2), so each name goes through QString first.
void addCircuits(UiDoc& u, std::initializer_list<const char*> utf8Names)
{
    for (const char* name : utf8Names) {
        CircuitRecord c = zeroRecord<CircuitRecord>();
        setText(c.name, fromQt(QString::fromUtf8(name)));
        u.doc->AddCircuit(c);
    }
}

std::uint16_t idInFile(const std::string& bytes, int record)
{
    return recordAt<CircuitRecord>(bytes, record * sizeof(CircuitRecord)).id;
}

} // namespace

class NameListDlgTest : public QObject
{
    Q_OBJECT
  private slots:
    void captionsAndButtonsFollowTheMode()
    {
        UiDoc u;
        struct Case
        {
            CNameListDlg::Mode mode;
            CNameListDlg::Use use;
            QString caption, add, close;
            bool okShown;
        };
        const Case cases[] = {
            {CNameListDlg::Circuits, CNameListDlg::Use::Edit, "Sikonskripsyons", "Ajoute Yon Sikonskripsyon",
             "Fèmen", false},
            {CNameListDlg::Circuits, CNameListDlg::Use::Choose, "Sikonskripsyons",
             "Ajoute Yon Sikonskripsyon", "Anile", true},
            {CNameListDlg::Volunteers, CNameListDlg::Use::Edit, "Ospitalite",
             "Ajoute yon volontè pou Ospitalite", "Fèmen", false},
        };
        for (const Case& c : cases) {
            CNameListDlg d(*u.doc, u.prompt, c.mode, c.use);
            QCOMPARE(d.windowTitle(), c.caption);
            QCOMPARE(button(d, ctl::nameList::kAdd)->text(), c.add);
            QCOMPARE(button(d, ctl::kCancel)->text(), c.close);
            // isVisible() is false for every child of a window that is not shown, and this dialog
            // is never shown, so isHidden() is asked instead.
            QCOMPARE(!button(d, ctl::kOk)->isHidden(), c.okShown);
            QVERIFY(nameEdit(d)->isHidden());
            d.addEntry(); // editing shows the edit and OK and hides the add button
            QVERIFY(!nameEdit(d)->isHidden() && !button(d, ctl::kOk)->isHidden() &&
                    button(d, ctl::nameList::kAdd)->isHidden());
            QCOMPARE(nameEdit(d)->maxLength(), 28);
        }
    }

    // The list takes the focus when the window opens; that chooses no line and edits none.
    void theFocusedListChoosesNothing()
    {
        UiDoc u;
        addCircuits(u, {"Nò 1", "Sid 2"});
        // Kept as an id because an index will not do: "Lès" is added below, sorts ahead of "Nò 1"
        // and takes index 0.
        const int first = u.doc->circuits()[0].id;
        {
            CNameListDlg d(*u.doc, u.prompt, CNameListDlg::Circuits);
            QVERIFY(open(d));
            QCOMPARE(QApplication::focusWidget(), list(d));
            QVERIFY(!d.editing() && nameEdit(d)->isHidden() && !button(d, ctl::nameList::kAdd)->isHidden());
            QVERIFY(list(d)->selectedItems().isEmpty());
            add(d, "Lès"); // a new circuit; the first one keeps its name
            QCOMPARE(lines(d), QStringList({"Lès", "Nò 1", "Sid 2"}));
            QCOMPARE(u.doc->CircuitIdByName("N\xF2 1"), first);
        }
        {
            CNameListDlg d(*u.doc, u.prompt, CNameListDlg::Circuits, CNameListDlg::Use::Choose);
            QVERIFY(open(d));
            QTest::keyClick(list(d), Qt::Key_Return); // OK with nothing chosen: no circuit
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.chosenId(), 0);
        }
        {
            CNameListDlg d(*u.doc, u.prompt, CNameListDlg::Circuits, CNameListDlg::Use::Choose);
            QVERIFY(open(d));
            // The first block left "Lès" in the document, so the lines are "Lès", "Nò 1", "Sid 2"
            // and two Down keys end on "Nò 1".
            QTest::keyClick(list(d), Qt::Key_Down); // the first key chooses the first line
            QTest::keyClick(list(d), Qt::Key_Down);
            QVERIFY(!d.editing());
            QTest::keyClick(list(d), Qt::Key_Return);
            QCOMPARE(d.chosenId(), u.doc->CircuitIdByName("N\xF2 1"));
        }
    }

    void circuitIdsAddRenameAndDelete()
    {
        UiDoc u;
        CNameListDlg d(*u.doc, u.prompt, CNameListDlg::Circuits);
        QVERIFY(open(d));
        const std::string file = u.doc->DataFileName(str::kCircuitFile);
        add(d, "  Sid 2 ");
        QCOMPARE(u.doc->circuits().at(0).id, std::uint16_t(30001));
        QCOMPARE(getText(u.doc->circuits()[0].name), std::string("Sid 2")); // stored trimmed
        add(d, "Nò 1");
        QCOMPARE(lines(d), QStringList({"Nò 1", "Sid 2"}));
        // The file follows the order of the names, not of the adding: "Nò 1" came second and has
        // id 30002, yet it is record 0.
        QCOMPARE(idInFile(u.files.get(file), 0), std::uint16_t(30002));
        QVERIFY(!d.editing() && nameEdit(d)->isHidden() && button(d, ctl::kOk)->isHidden());

        add(d, "   "); // blanks only: nothing added
        QCOMPARE(u.doc->circuits().size(), std::size_t(2));

        clickRow(d, 1); // selecting a line edits it
        QVERIFY(d.editing());
        QCOMPARE(QApplication::focusWidget(), nameEdit(d));
        QCOMPARE(nameEdit(d)->text(), QStringLiteral("Sid 2"));
        u.prompt.expect(str::kNameExists, Prompt::AnswerOk);
        enter(d, "nò 1"); // another circuit's name in other letters
        QVERIFY(u.prompt.allAsked());
        // The message quotes the stored spelling, "Nò 1", not the typed "nò 1".
        QCOMPARE(u.prompt.asked().back(), std::string("N\xF2 1 Non an deja la.\n\n"));
        QCOMPARE(getText(u.doc->circuits()[1].name), std::string("Sid 2"));
        QVERIFY(d.editing()); // the refused name stays to be corrected
        enter(d, "Sid Lwès");
        QCOMPARE(lines(d), QStringList({"Nò 1", "Sid Lwès"}));

        // Row 1 is "Sid Lwès", the circuit with id 30001. Deleting it leaves one record in the
        // file, and "Lès" then gets 30001 again while "Nò 1" keeps 30002.
        clickRow(d, 1);
        enter(d, ""); // an emptied name deletes, and the freed id is given again
        QCOMPARE(u.files.get(file).size(), sizeof(CircuitRecord));
        add(d, "Lès");
        QCOMPARE(u.doc->circuits().at(0).id, std::uint16_t(30001));
        QVERIFY(u.doc->refreshNeeded());
        QVERIFY(u.prompt.allAsked());
    }

    void deletingACircuitLeavesItsCongregationsWithout()
    {
        UiDoc u;
        addCircuits(u, {"Wes 3"});
        const int circuit = u.doc->circuits()[0].id;
        const int congId = u.addCong("Leyogan");
        CongRecord r;
        u.doc->ReadCong(0, r);
        r.circuit = static_cast<std::uint16_t>(circuit);
        u.doc->RewriteCong(0, r);
        CNameListDlg d(*u.doc, u.prompt, CNameListDlg::Circuits);
        QVERIFY(open(d));
        clickRow(d, 0);
        enter(d, " ");
        QVERIFY(u.doc->circuits().empty());
        QCOMPARE(u.doc->congs()[0].circuit, std::uint16_t(0));
        // In cong.dat a record lies at its id times the record size, not at its index in congs().
        const auto stored = recordAt<CongRecord>(u.files.get("cong.dat"), congId * sizeof(CongRecord));
        QCOMPARE(stored.circuit, std::uint16_t(0));
    }

    void chooseModeReturnsTheSelectedId()
    {
        UiDoc u;
        addCircuits(u, {"Nò 1", "Sid 2"});
        {
            // The last argument is the row selected at the start; without it no line is selected.
            CNameListDlg d(*u.doc, u.prompt, CNameListDlg::Circuits, CNameListDlg::Use::Choose, 1);
            QVERIFY(open(d));
            QCOMPARE(list(d)->selectedItems().value(0), list(d)->item(1));
            clickRow(d, 0); // choosing never starts editing
            QVERIFY(!d.editing() && nameEdit(d)->isHidden());
            QTest::keyClick(list(d), Qt::Key_Return);
            QCOMPARE(d.chosenId(), int(u.doc->circuits()[0].id));
        }
        {
            CNameListDlg d(*u.doc, u.prompt, CNameListDlg::Circuits, CNameListDlg::Use::Choose);
            QVERIFY(open(d));
            clickRow(d, 1); // a double click: the second click comes as the double click
            QTest::mouseDClick(list(d)->viewport(), Qt::LeftButton, {}, rowCentre(d, 1)); // as OK
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.chosenId(), int(u.doc->circuits()[1].id));
        }
        {
            CNameListDlg d(*u.doc, u.prompt, CNameListDlg::Circuits, CNameListDlg::Use::Choose, 0);
            QVERIFY(open(d));
            // Enter in the edit ends only the edit: the result stays 0 and the dialog stays open.
            // The selection moves from "Nò 1" to the new entry, and Enter in the list then accepts
            // it.
            add(d, "Lès"); // an entry added while choosing is the one chosen
            QCOMPARE(d.result(), 0);
            QTest::keyClick(list(d), Qt::Key_Return);
            QCOMPARE(d.chosenId(), u.doc->CircuitIdByName("L\xE8s"));
        }
    }

    void volunteersAreToldApartByTheirShownName()
    {
        UiDoc u;
        CNameListDlg d(*u.doc, u.prompt, CNameListDlg::Volunteers);
        QVERIFY(open(d));
        add(d, "Jozèf Pyè");
        add(d, "Mari Jan");
        // Names are compared without the '~' and without regard to case, so "~jozèf pyè" meets the
        // stored "Jozèf Pyè". The expectation must stand before add(), which raises the message.
        u.prompt.expect(str::kNameExists, Prompt::AnswerOk);
        add(d, "~jozèf pyè"); // the same volunteer marked inactive is no new one
        QVERIFY(u.prompt.allAsked());
        QCOMPARE(u.doc->volunteers().size(), std::size_t(2));
        QVERIFY(d.adding());
        enter(d, ""); // giving up: an empty new name adds nothing
        QVERIFY(!d.editing());

        // Row 0 is "Jozèf Pyè". His own name does not count as a clash, so the mark can be added;
        // it also takes part in the order, which puts "~Jozèf Pyè" behind "Mari Jan".
        clickRow(d, 0);
        enter(d, "~Jozèf Pyè"); // renaming to '~' + his name makes him inactive
        QCOMPARE(lines(d), QStringList({"Mari Jan", "~Jozèf Pyè"})); // the editor shows the mark
        // The name comes back without the mark. The literal is split because a hex escape takes
        // every hex digit that follows, and "\xE8f" would be read as one number.
        QCOMPARE(u.doc->VolunteerNameById(30001), std::string("Joz\xE8"
                                                              "f Py\xE8"));

        CNameListDlg chooser(*u.doc, u.prompt, CNameListDlg::Volunteers, CNameListDlg::Use::Choose, 0);
        QCOMPARE(lines(chooser), QStringList({"Mari Jan", "Jozèf Pyè"}));
    }

    void aFailedWriteIsShownAndTheDialogGoesOn()
    {
        UiDoc u;
        CNameListDlg d(*u.doc, u.prompt, CNameListDlg::Circuits);
        QVERIFY(open(d));
        u.files.failAt(MemoryFiles::Step::Open);
        u.prompt.expect(str::kWriteFailed, Prompt::AnswerOk);
        add(d, "Nò 1");
        QVERIFY(u.prompt.allAsked());
        QVERIFY(!u.files.exists(u.doc->DataFileName(str::kCircuitFile)));
        u.files.failAt(MemoryFiles::Step::None);
        add(d, "Sid 2"); // the next write carries both
        QCOMPARE(lines(d), QStringList({"Nò 1", "Sid 2"}));
        // The failed write left the circuit in the document, and the whole table is written each
        // time, so the file now holds two records.
        QCOMPARE(u.files.get(u.doc->DataFileName(str::kCircuitFile)).size(), 2 * sizeof(CircuitRecord));
    }
};

OMBRY_QT_TEST(NameListDlgTest)
#include "NameListDlgTest.moc"
