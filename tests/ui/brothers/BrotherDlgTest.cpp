/*
 * Drives the form that adds, edits and deletes a brother, and checks what ends up in the document
 * and its data files. A test builds its own UiDoc, opens CBrotherDlg on a list position (or on -1
 * to add), fills the fields, saves, and reads the stored records back by id. Dialogs opened from
 * the form do not wait for a user: the function last given to setModalHook() plays them and
 * returns their result, so it must be set before the call that opens them. Messages work alike:
 * expect() comes first, allAsked() checks afterwards.
 */
#include "platform/qt/Modal.h"
#include "rules/BrotherRules.h"
#include "store/StringTable.h"
#include "support/BrotherSupport.h"
#include "support/DocEdits.h"
#include "support/QtTestMain.h"
#include "ui/brothers/CBrotherDlg.h"
#include "ui/brothers/CBrotherListDlg.h"
#include "ui/congregations/CCongDetailDlg.h"
#include "ui/congregations/CCongListDlg.h"
#include "ui/schedule/CAvailabilityDlg.h"
#include "ui/talks/CTalkListDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// Chooses congregation list row `row` in the next CCongListDlg that opens.
void chooseCongregationRow(int row)
{
    // `row` is captured by value because the hook runs after this helper has returned. A dialog of
    // another type is rejected untouched, and the test then fails on the congregation it expected.
    setModalHook([row](QDialog& d) {
        auto* list = qobject_cast<CCongListDlg*>(&d);
        if (!list)
            return int(QDialog::Rejected);
        list->findChild<QListWidget*>(ctl::congList::kList)->setCurrentRow(row);
        // Takes the current row as the choice, so the row has to be set first.
        list->change();
        return d.result();
    });
}
// Ticks talks in the grid of a CTalkListDlg, as clicks do.
void tickTalks(CTalkListDlg& d, const std::vector<int>& talks)
{
    // The item data holds the talk number less one: talk 12 is the item with 11. Items are found
    // by that value and not by row. Talks already ticked stay ticked, as this just adds to the
    // selection.
    auto* grid = d.findChild<QListWidget*>(ctl::talkList::kGrid);
    for (int row = 0; row < grid->count(); ++row)
        for (const int t : talks)
            if (grid->item(row)->data(Qt::UserRole).toInt() == t - 1)
                grid->item(row)->setSelected(true);
}
// Sets the selection of the week rows of a CAvailabilityDlg to exactly `weeks`.
void selectWeeks(CAvailabilityDlg& d, const std::vector<int>& weeks)
{
    // Here the item data is the week number itself, with no shift as in the talk grid.
    auto* list = d.findChild<QListWidget*>(ctl::availability::kWeeks);
    for (int row = 0; row < list->count(); ++row) {
        const int week = list->item(row)->data(Qt::UserRole).toInt();
        // Sets the state of both kinds of row, so weeks selected before and absent from `weeks`
        // are cleared; an empty `weeks` clears the list.
        list->item(row)->setSelected(std::find(weeks.begin(), weeks.end(), week) != weeks.end());
    }
}
// The weeks come in row order, so a comparison with a fixed vector needs that vector in the order
// of the list.
std::vector<int> selectedWeeks(CAvailabilityDlg& d)
{
    std::vector<int> out;
    auto* list = d.findChild<QListWidget*>(ctl::availability::kWeeks);
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            out.push_back(list->item(row)->data(Qt::UserRole).toInt());
    return out;
}
// Drives the nested dialogs of "Kongregasyon": the chooser adds congregation `congName`, whose form
// (after "Aplike") opens its brothers and adds brother `first surname` from the other
// congregations' list; the chooser is then cancelled.
void addCongregationWithABrother(const QString& congName, const QString& first, const QString& surname)
{
    // One hook serves four kinds of dialog because it is entered again while an outer call is
    // still running: chooser, congregation form, brother list, nested list, brother form. The
    // texts are captured by value since the helper has returned by then.
    setModalHook([=](QDialog& d) {
        if (auto* chooser = qobject_cast<CCongListDlg*>(&d)) {
            chooser->addCongregation();
            // Rejected although a congregation was added: cancelling the chooser keeps the
            // brother's own congregation, while the added one stays in the document.
            return int(QDialog::Rejected);
        }
        if (auto* cong = qobject_cast<CCongDetailDlg*>(&d)) {
            cong->findChild<QLineEdit*>(ctl::cong::kName)->setText(congName);
            // Leaves the form open, so its brothers can be opened before save() closes it.
            cong->apply();
            cong->openBrothers();
            cong->save();
            return cong->result();
        }
        if (auto* list = qobject_cast<CBrotherListDlg*>(&d)) {
            list->addBrother(); // the filtered list opens the nested one, whose add opens the form
            return list->result();
        }
        if (auto* form = qobject_cast<CBrotherDlg*>(&d)) {
            form->findChild<QLineEdit*>(ctl::brother::kFirstName)->setText(first);
            form->findChild<QLineEdit*>(ctl::brother::kSurname)->setText(surname);
            form->save();
            return form->result();
        }
        // An unforeseen dialog is cancelled instead of waiting for a user.
        return int(QDialog::Rejected);
    });
}
// Types `text` key by key as the user would (any Windows-1252 letter).
void typeText(QWidget* w, const QString& text)
{
    // One event for each character, so the limit and the capital rule act as they do in typing;
    // setText() would pass the whole text at once. The key code is 0 and the character travels as
    // the event's text, so letters such as è need no key code.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}
// Shows a dialog and makes it the active window, as opening it does.
bool openActive(QDialog& d)
{
    // Activation is a request that the window system answers later, so the function polls for it
    // and returns false when the wait runs out. Tests that send keys or depend on the focus check
    // this result before going on.
    d.show();
    d.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; });
}
// The talk numbers start at 1 and come out ascending, so the expected vectors are written in that
// order.
std::vector<int> talksOf(const BrotherRecord& r)
{
    std::vector<int> out;
    for (int t = 1; t <= kTalkCount; ++t)
        if (hasTalkBit(r.talks, t))
            out.push_back(t);
    return out;
}
} // namespace

// The tests share no state, so they can run singly or in another order. A slot whose name ends in
// _data fills the rows for the slot of the same name, which runs once for each row and reads its
// values with QFETCH.
class BrotherDlgTest : public QObject
{
    Q_OBJECT
  private slots:

    // Two limits act one after the other, that of the edit and that of the record. Phone 1 goes
    // from "(509)3712-445567" to "(509)3712-44556" in the edit and to "(509)3712-4455" in the
    // record; the e-mail loses "t" in the edit and ".h" in the record.
    void addStoresEveryFieldWithItsStoredLimit()
    {
        UiDoc u;
        const int jakmel = addCong(u, "Jakmèl");
        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, -1, true, jakmel);
        // The form is not shown in this test, so isVisible() would be false for its buttons
        // anyway; isHidden() tells whether a button itself was hidden.
        QVERIFY(buttonOf(dlg, ctl::brother::kPrevious)->isHidden() &&
                buttonOf(dlg, ctl::brother::kNext)->isHidden() &&
                buttonOf(dlg, ctl::brother::kDelete)->isHidden());
        QVERIFY(buttonOf(dlg, ctl::brother::kCongregation)->isHidden()); // the congregation is given
        editOf(dlg, ctl::brother::kFirstName)->setText("Jan");
        editOf(dlg, ctl::brother::kSurname)->setText("Batis");
        editOf(dlg, ctl::brother::kAddress1)->setText(QString(45, 'a')); // the edit takes 39
        editOf(dlg, ctl::brother::kPhone1)
            ->setText("(509)3712-445567"); // 16 typed: the edit takes 15, the record 14
        editOf(dlg, ctl::brother::kPhone2)->setText("3712-0000");
        editOf(dlg, ctl::brother::kEmail)->setText(QString(40, 'x') + "@mail.ht"); // 48: edit 47, record 45
        editOf(dlg, ctl::brother::kRemarks)->setText("Pale kreyòl ak franse");
        dlg.findChild<QCheckBox*>(ctl::brother::kElder)->setChecked(true);
        dlg.save();
        QVERIFY(u.prompt.allAsked());
        QVERIFY(dlg.saved());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));

        QCOMPARE(int(u.doc->brothers().size()), 1);
        const int id = u.doc->BrotherIdAt(0);
        const BrotherRecord r = storedBrother(u, id);
        QCOMPARE(getText(r.first), std::string("Jan"));
        QCOMPARE(getText(r.surname), std::string("Batis"));
        QCOMPARE(getText(r.address1), std::string(39, 'a'));
        QCOMPARE(getText(r.phone), std::string("(509)3712-4455"));
        QCOMPARE(int(r.congregation), jakmel);
        // The elder box is bit 0x02 of the status byte.
        QCOMPARE(int(r.status), 2);
        // The two records point at each other: the brother holds the number of his extended
        // record, and that record holds his id as owner. Phone 2, e-mail and remarks are in the
        // second one.
        const BrotherExtRecord x = storedExt(u, r.ext);
        QCOMPARE(int(x.owner), id);
        QCOMPARE(getText(x.phone2), std::string("3712-0000"));
        QCOMPARE(getText(x.email), std::string(40, 'x') + "@mail");
        // The form works in Unicode and the files in Windows-1252, where ò is the single byte F2.
        QCOMPARE(getText(x.remarks), std::string("Pale krey\xF2l ak franse"));
        QVERIFY(u.doc->refreshNeeded());
    }

    // A surname that begins with a blank is treated like an empty one; it is not trimmed and
    // accepted.
    void missingSurnameKeepsTheFormOpen_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::newRow("empty") << "";
        QTest::newRow("leading blank") << " Batis";
    }
    void missingSurnameKeepsTheFormOpen()
    {
        QFETCH(QString, surname);
        UiDoc u;
        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, -1, true);
        editOf(dlg, ctl::brother::kFirstName)->setText("Jan");
        editOf(dlg, ctl::brother::kSurname)->setText(surname);
        dlg.save();
        QVERIFY(u.prompt.allAsked()); // no message
        QVERIFY(!dlg.saved());
        // A dialog's result is Rejected from the start, so this shows that save() did not accept
        // the form. The empty list below shows that nothing was stored on the way.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(int(u.doc->brothers().size()), 0);
    }

    // Ids stay with a brother while positions follow the sorted names. Once Aristid becomes Zwazo
    // he moves from position 0 to 1, behind Zefirin, so after the save the test looks him up by
    // id.
    void editRenamesAndSortsAgain()
    {
        UiDoc u;
        const int a = addBrother(u, {"Jan", "Aristid"});
        const int z = addBrother(u, {"Pyè", "Zefirin"});
        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, indexOf(u, a), false);
        QCOMPARE(editOf(dlg, ctl::brother::kSurname)->text(), QString("Aristid"));
        editOf(dlg, ctl::brother::kSurname)->setText("Zwazo");
        dlg.save();
        QVERIFY(u.prompt.allAsked());
        QCOMPARE(getText(storedBrother(u, a).surname), std::string("Zwazo"));
        QCOMPARE(u.doc->BrotherIdAt(0), z); // Zefirin now sorts first
        QCOMPARE(u.doc->BrotherIdAt(1), a);
    }

    // Names are matched without regard to case or closing blanks: "pyè" with "ZEFIRIN " is Pyè
    // Zefirin. On an edit form the message offers no replacement, unlike on an add form.
    void renameToAnotherBrothersNameIsRefused()
    {
        UiDoc u;
        const int a = addBrother(u, {"Jan", "Aristid"});
        addBrother(u, {"Pyè", "Zefirin"});
        const std::string before = u.files.get("speaker.dat");
        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, indexOf(u, a), false);
        editOf(dlg, ctl::brother::kFirstName)->setText("pyè");
        editOf(dlg, ctl::brother::kSurname)->setText("ZEFIRIN ");
        u.prompt.expect(str::kNameExists, Prompt::AnswerOk);
        dlg.save();
        QVERIFY(u.prompt.allAsked());
        // The message shows the name as it is stored, not as it was typed.
        QCOMPARE(u.prompt.asked().back(), std::string("Py\xE8 Zefirin Non an deja la.\n\n"));
        QCOMPARE(dlg.result(), int(QDialog::Rejected)); // stays open
        // The whole file is compared, so even a rewrite of the record with other bytes would show.
        QVERIFY(u.files.get("speaker.dat") == before);
    }

    void addingAnExistingNameAsksToReplaceHim_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes replaces him") << true;
        QTest::newRow("No stores nothing") << false;
    }
    // Replacing writes the typed fields into the existing record, while what the add form did not
    // set stays: his roles, his talks 12 and 45, and the other status bits.
    void addingAnExistingNameAsksToReplaceHim()
    {
        QFETCH(bool, yes);
        UiDoc u;
        const int cong = addCong(u, "Okap");
        const int id =
            addBrother(u, {"Woody", "Pierre", cong, 0x40, kRoleOutgoing, {12, 45}, "", "", "w@okap.ht"});
        // The e-mail lives in the extended record, so he must have one before the form opens.
        const int ext = storedBrother(u, id).ext;
        QVERIFY(ext != 0);
        // Both files are kept for the No answer, which must leave them byte for byte as they were.
        const std::string speakers = u.files.get("speaker.dat"), xtend = u.files.get("xtend.dat");

        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, -1, true, cong);
        editOf(dlg, ctl::brother::kFirstName)->setText("woody");
        editOf(dlg, ctl::brother::kSurname)->setText("PIERRE");
        editOf(dlg, ctl::brother::kPhone1)->setText("3712-4455");
        editOf(dlg, ctl::brother::kEmail)->setText("woody@okap.ht");
        u.prompt.expect(str::kNameExists, yes ? Prompt::AnswerYes : Prompt::AnswerNo);
        dlg.save();
        QVERIFY(u.prompt.allAsked());
        QCOMPARE(u.prompt.asked().back(),
                 std::string("Woody Pierre Non an deja la.\n\nChanje ak nouvo enf\xF2masyon an?"));
        // Holds for both answers: Yes changes the record he has and No adds none.
        QCOMPARE(int(u.doc->brothers().size()), 1);
        QCOMPARE(dlg.saved(), yes);
        if (!yes) {
            QVERIFY(u.files.get("speaker.dat") == speakers);
            QVERIFY(u.files.get("xtend.dat") == xtend);
            return;
        }
        QCOMPARE(u.doc->BrotherIdAt(0), id); // keeps his id and slot
        const BrotherRecord r = storedBrother(u, id);
        // The name is taken as typed, so its case changes too, although the match ignored case.
        QCOMPARE(getText(r.first), std::string("woody"));
        QCOMPARE(getText(r.phone), std::string("3712-4455"));
        QCOMPARE(int(r.ext), ext);     // and his extended record
        QCOMPARE(int(r.status), 0x40); // other bits of the status byte stay
        QCOMPARE(int(r.roles), int(kRoleOutgoing));
        QVERIFY(hasTalkBit(r.talks, 12) && hasTalkBit(r.talks, 45));
        QCOMPARE(getText(storedExt(u, ext).email), std::string("woody@okap.ht"));
        // The old extended record was written over. A new one beside it would leave an orphan that
        // still names him as owner.
        QCOMPARE(extRecordsOf(u, id), 1);
    }

    // The add form keeps the talks and unavailable weeks chosen before the brother exists; a
    // cancelled availability dialog leaves the pending weeks as they were.
    void addStoresTheTalksAndWeeksChosenOnTheForm()
    {
        UiDoc u;
        const int cong = addCong(u, "Okap");
        // Counted from the current week and not fixed, so the weeks lie ahead whenever the test
        // runs. They are seven apart, which leaves week1 + 1 free for the check at the end.
        const int week1 = u.doc->currentWeek() + 2, week2 = u.doc->currentWeek() + 9;
        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, -1, true, cong);
        QCOMPARE(buttonOf(dlg, ctl::brother::kAvailability)->text(), QString("Disponib Toutan"));
        // Serves both dialogs opened below. Capturing by reference works here because the hook
        // runs while these locals are alive.
        setModalHook([&](QDialog& d) {
            if (auto* talks = qobject_cast<CTalkListDlg*>(&d)) {
                tickTalks(*talks, {12, 45});
                talks->ok();
                return talks->result();
            }
            auto* availability = qobject_cast<CAvailabilityDlg*>(&d);
            selectWeeks(*availability, {week1, week2});
            availability->save();
            return availability->result();
        });
        dlg.chooseTalks();
        QCOMPARE(buttonOf(dlg, ctl::brother::kTalks)->text(), QString("Gade / Chwazi Diskou ( 2 )"));
        dlg.editAvailability();
        QCOMPARE(buttonOf(dlg, ctl::brother::kAvailability)->text(), QString("Klike pou Dat ki pa Disponib"));
        std::vector<int> shown;
        // Replaces the first hook. It notes the weeks offered as selected, then clears them and
        // cancels, so pending weeks written before OK would be lost and fail the checks after the
        // save.
        setModalHook([&](QDialog& d) {
            auto* availability = qobject_cast<CAvailabilityDlg*>(&d);
            shown = selectedWeeks(*availability);
            selectWeeks(*availability, {});
            return int(QDialog::Rejected); // Anile
        });
        dlg.editAvailability();
        QCOMPARE(shown, (std::vector<int>{week1, week2}));
        QVERIFY(u.doc->unavailable().entries().empty()); // nothing stored before the brother is

        editOf(dlg, ctl::brother::kFirstName)->setText("Jan");
        editOf(dlg, ctl::brother::kSurname)->setText("Batis");
        dlg.save();
        QVERIFY(dlg.saved());
        QVERIFY(u.prompt.allAsked());
        const int id = u.doc->BrotherIdAt(0);
        const BrotherRecord r = storedBrother(u, id);
        QVERIFY(hasTalkBit(r.talks, 12) && hasTalkBit(r.talks, 45));
        QCOMPARE(brother::talkCount(r.talks), 2);
        u.load(); // what the files hold
        QVERIFY(!u.doc->IsAvailable(id, week1) && !u.doc->IsAvailable(id, week2));
        // The week after week1 was not chosen; it shows that single weeks are stored and not the
        // span from week1 to week2.
        QVERIFY(u.doc->IsAvailable(id, week1 + 1));
    }

    // Yes to the replace question: what was chosen on the add form joins the existing brother.
    void replacingHimTakesTheTalksAndWeeksChosenOnTheForm()
    {
        // He starts with talks 12 and 45, and the form chooses just 7. The case differs from a
        // plain replacement, where no talks were chosen and his old ones stay.
        UiDoc u;
        const int id = addBrother(u, {"Woody", "Pierre", 0, 0, kRoleOutgoing, {12, 45}});
        const int week = u.doc->currentWeek() + 4;
        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, -1, true);
        setModalHook([&](QDialog& d) {
            if (auto* talks = qobject_cast<CTalkListDlg*>(&d)) {
                tickTalks(*talks, {7});
                talks->ok();
                return talks->result();
            }
            auto* availability = qobject_cast<CAvailabilityDlg*>(&d);
            selectWeeks(*availability, {week});
            availability->save();
            return availability->result();
        });
        dlg.chooseTalks();
        dlg.editAvailability();
        editOf(dlg, ctl::brother::kFirstName)->setText("Woody");
        editOf(dlg, ctl::brother::kSurname)->setText("Pierre");
        u.prompt.expect(str::kNameExists, Prompt::AnswerYes);
        dlg.save();
        QVERIFY(u.prompt.allAsked());
        QCOMPARE(int(u.doc->brothers().size()), 1);
        const BrotherRecord r = storedBrother(u, id);
        // One talk and not three: talks chosen on the form take the place of his old ones and are
        // not merged with them.
        QCOMPARE(brother::talkCount(r.talks), 1);
        QVERIFY(hasTalkBit(r.talks, 7));
        // The form did not touch his roles, so they outlive the replacement.
        QCOMPARE(int(r.roles), int(kRoleOutgoing));
        QVERIFY(!u.doc->IsAvailable(id, week));
    }

    // A brother's form stays on him while a nested dialog adds a brother who sorts before him.
    void formSavesItsBrotherAfterANestedAddition_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::newRow("renamed") << true;
        QTest::newRow("name unchanged") << false;
    }
    // Zefirin is at position 0 when his form opens. The nested dialogs add Aristid, who takes
    // position 0 and pushes him to 1, so a form that saved by its old position would write over
    // Aristid.
    void formSavesItsBrotherAfterANestedAddition()
    {
        QFETCH(bool, rename);
        UiDoc u;
        const int okap = addCong(u, "Okap");
        const int id = addBrother(u, {"Pyè", "Zefirin", okap});
        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, indexOf(u, id), false);
        // Only sets the hook; the dialogs run inside chooseCongregation() below.
        addCongregationWithABrother("Akasya", "Jan", "Aristid");
        dlg.chooseCongregation();
        QVERIFY(u.prompt.allAsked());
        QCOMPARE(int(u.doc->brothers().size()), 2);
        const int added = u.doc->BrotherIdAt(0);
        QVERIFY(added != id); // Aristid sorts before Zefirin
        // Aristid's record is kept as it was right after his addition, for the byte comparison
        // after the save.
        const BrotherRecord addedBefore = storedBrother(u, added);
        QCOMPARE(getText(addedBefore.surname), std::string("Aristid"));

        if (rename)
            editOf(dlg, ctl::brother::kFirstName)->setText("Pyèr");
        editOf(dlg, ctl::brother::kPhone1)->setText("3712-0101");
        dlg.save();
        // On failure this prints the first message nobody expected, such as a question about an
        // existing name.
        QVERIFY2(u.prompt.allAsked(), u.prompt.unexpected().empty() ? "" : u.prompt.unexpected()[0].c_str());
        QVERIFY(dlg.saved());
        const BrotherRecord mine = storedBrother(u, id);
        QCOMPARE(getText(mine.first), cp(rename ? "Pyèr" : "Pyè"));
        QCOMPARE(getText(mine.phone), std::string("3712-0101"));
        // The chooser was cancelled, so he stays in Okap although Akasya was added meanwhile.
        QCOMPARE(int(mine.congregation), okap);
        QVERIFY(bytesOf(storedBrother(u, added)) == bytesOf(addedBefore));
        QCOMPARE(int(u.doc->brothers().size()), 2);
    }

    // The brother is entered in each kind of place that refers to a brother by id, with another
    // brother beside him. After the deletion his entries must be 0 and the other's untouched.
    void deleteClearsEveryReference()
    {
        UiDoc u;
        const int cong = addCong(u, "Pòtoprens");
        const int id = addBrother(u, {"Jak", "Etyèn", cong, 0, kRoleOutgoing, {}, "", "3712-1111"});
        const int other = addBrother(u, {"Lui", "Fabien", cong});
        // Makes this the local congregation, which puts both brothers on the local list; the
        // deletion has to shorten that list as well.
        u.doc->WriteLocalCongregation(cong);
        QCOMPARE(int(u.doc->localBrothers().size()), 2);
        CongRecord c;
        // The 0 is a position in the sorted list, here the one congregation there is, and not its
        // id.
        u.doc->ReadCong(0, c);
        c.talkCoordinator = c.secretary = static_cast<std::uint16_t>(id);
        c.elderCoordinator = static_cast<std::uint16_t>(other);
        u.doc->RewriteCong(0, c);
        const int week = u.doc->currentWeek() + 2;
        // Week records are reached by the week number less one, while the unavailable weeks below
        // take the number itself.
        HistoryRecord w = u.doc->WeekRecord(week - 1);
        w.incoming = w.chairman = w.outSpeaker[3] = static_cast<std::uint16_t>(id);
        w.reader = static_cast<std::uint16_t>(other);
        u.doc->commitWeeks({{week - 1, w}});
        u.doc->AddUnavailable(id, week);
        u.doc->SaveUnavailable();
        // Read before the deletion, because the brother's record, which holds this link, is
        // emptied by it.
        const int ext = storedBrother(u, id).ext;

        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, indexOf(u, id), false);
        u.prompt.expect(str::kConfirmDelete, Prompt::AnswerYes);
        dlg.deleteBrother();
        QVERIFY(u.prompt.allAsked());
        QCOMPARE(u.prompt.asked().back(), std::string("\xC8ske w vle efase Jak Ety\xE8n?"));

        QVERIFY(!u.doc->FindBrother(id));
        // His slot is emptied and stays in the file, so the record can still be read and has the
        // id 0.
        QVERIFY(storedBrother(u, id).id == 0);
        QCOMPARE(int(storedExt(u, ext).owner), 0);
        // Records are 256 bytes long and the id is the slot number, so the one with id 1 starts at
        // byte 256.
        const auto stored = recordAt<CongRecord>(u.files.get("cong.dat"), std::size_t(cong) * 256);
        QCOMPARE(int(stored.talkCoordinator), 0);
        QCOMPARE(int(stored.secretary), 0);
        QCOMPARE(int(stored.elderCoordinator), other);
        QCOMPARE(int(u.doc->localBrothers().size()), 1);
        QCOMPARE(int(u.doc->localBrothers()[0].id), other);
        const HistoryRecord& after = u.doc->WeekRecord(week - 1);
        // The ids are unsigned, so a sum of 0 means that each of the three is 0.
        QCOMPARE(int(after.incoming) + after.chairman + after.outSpeaker[3], 0);
        QCOMPARE(int(after.reader), other);
        QVERIFY(u.doc->IsAvailable(id, week)); // a later brother in his slot starts free
        // What the files hold after a new start.
        u.load();
        QCOMPARE(int(u.doc->brothers().size()), 1);
        QCOMPARE(int(u.doc->WeekRecord(week - 1).chairman), 0);
        QVERIFY(u.doc->IsAvailable(id, week));
    }

    // The congregation chosen on the form is stored with the other edits when OK is pressed, with
    // no question: his old congregation loses him as coordinator and his visits follow him. An add
    // form whose name is his (answered Yes) moves him the same way.
    void aNewCongregationIsStoredWithTheOtherEdits_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("his form") << false;
        QTest::newRow("an add form with his name") << true;
    }
    // Both ways of saving must give the same result. A visit, and a post as coordinator in Kafou,
    // are set up first because both depend on the congregation he is leaving.
    void aNewCongregationIsStoredWithTheOtherEdits()
    {
        QFETCH(bool, adding);
        UiDoc u;
        const int kay = addCong(u, "Kafou"); // sorted: Kafou, Leyogàn
        const int ley = addCong(u, "Leyogàn");
        const int id = addBrother(u, {"Andre", "Simon", kay});
        CongRecord c;
        // Position 0 is Kafou by the sorting, the congregation he starts in.
        u.doc->ReadCong(0, c);
        c.elderCoordinator = static_cast<std::uint16_t>(id);
        u.doc->RewriteCong(0, c);
        const int week = u.doc->currentWeek() + 1;
        HistoryRecord visit = u.doc->WeekRecord(week - 1);
        visit.incoming = static_cast<std::uint16_t>(id);
        visit.cong = static_cast<std::uint16_t>(kay);
        u.doc->StoreWeek(week - 1, visit);

        // An add form has no position and gets -1. No congregation is passed either, so its button
        // stays in view and can be clicked.
        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, adding ? -1 : indexOf(u, id), adding);
        QVERIFY(openActive(dlg));
        if (adding) {
            editOf(dlg, ctl::brother::kFirstName)->setText("Andre");
            editOf(dlg, ctl::brother::kSurname)->setText("Simon");
            u.prompt.expect(str::kNameExists, Prompt::AnswerYes);
        }
        // Row 1 is Leyogàn, the second of the two sorted names.
        chooseCongregationRow(1);
        QTest::mouseClick(buttonOf(dlg, ctl::brother::kCongregation), Qt::LeftButton);
        QCOMPARE(buttonOf(dlg, ctl::brother::kCongregation)->text(), QString("Kongregasyon - Leyogàn"));
        editOf(dlg, ctl::brother::kPhone1)->setText("3456-7890");
        QTest::mouseClick(buttonOf(dlg, ctl::brother::kSave), Qt::LeftButton);
        QVERIFY(u.prompt.allAsked()); // and nothing else was asked
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(dlg.saved());
        // The first pass looks at the running document, the second at what a fresh load makes of
        // the files; a change kept in memory alone would fail there.
        for (const bool reloaded : {false, true}) {
            if (reloaded)
                u.load();
            const BrotherRecord r = storedBrother(u, id);
            QCOMPARE(getText(r.phone), std::string("3456-7890"));
            QCOMPARE(int(r.congregation), ley);
            QCOMPARE(int(u.doc->brothers()[indexOf(u, id)].congregation), ley);
            QCOMPARE(int(u.doc->WeekRecord(week - 1).cong), ley);
        }
        // Kafou's record, again found at its id times 256: he no longer belongs there, so he
        // cannot stay its coordinator.
        const auto oldCong = recordAt<CongRecord>(u.files.get("cong.dat"), std::size_t(kay) * 256);
        QCOMPARE(int(oldCong.elderCoordinator), 0);
        QCOMPARE(int(u.doc->brothers().size()), 1);
    }

    void extendedRecordExistsOnlyWhileItHoldsSomething()
    {
        UiDoc u;
        const int id = addBrother(u, {"Jozèf", "Amisial"});
        // Opens a new form for each edit, so each starts from what was stored before. The QVERIFY
        // inside leaves just the lambda when it fails, not the test.
        const auto editAndSave = [&](const char* control, const QString& text) {
            CBrotherDlg dlg(*u.doc, u.prompt, nullptr, indexOf(u, id), false);
            editOf(dlg, control)->setText(text);
            dlg.save();
            QVERIFY(dlg.saved());
        };
        editAndSave(ctl::brother::kRemarks, "   "); // blanks hold nothing
        QCOMPARE(int(storedBrother(u, id).ext), 0);
        QCOMPARE(extRecordsOf(u, id), 0);

        // Phone 3 is kept in the extended record, so this first real text has to create one and
        // link it.
        editAndSave(ctl::brother::kPhone3, "2222-3333");
        const int ext = storedBrother(u, id).ext;
        QVERIFY(ext != 0);
        QCOMPARE(int(storedExt(u, ext).owner), id);
        QCOMPARE(getText(storedExt(u, ext).phone3), std::string("2222-3333"));

        // Emptying the last field that held something removes the record and sets his link back to
        // 0.
        editAndSave(ctl::brother::kPhone3, "");
        QCOMPARE(int(storedBrother(u, id).ext), 0);
        QCOMPARE(extRecordsOf(u, id), 0);
        QVERIFY(u.prompt.allAsked());
    }

    // The limit depends on the option: 14 characters with automatic capitals and 18 without. So 15
    // typed letters lose the last one in the first case, and 16 pass whole in the second.
    void typingRules_data()
    {
        QTest::addColumn<bool>("autoCap");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("capital") << true << "jan"
                                 << "Jan";
        QTest::newRow("15th character cut") << true << "jeanbaptistelou"
                                            << "Jeanbaptistelo";
        QTest::newRow("accent is not capitalised") << true << "élifèt"
                                                   << "élifèt";
        QTest::newRow("off: as typed") << false << "jan"
                                       << "jan";
        QTest::newRow("off: edit limit 18") << false << "jeanbaptisteloui"
                                            << "jeanbaptisteloui";
        QTest::newRow("off: 19th not typed") << false << "abcdefghijklmnopqrs"
                                             << "abcdefghijklmnopqr";
    }
    void typingRules()
    {
        QFETCH(bool, autoCap);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        UiDoc u;
        // Set before the form is built, so that the form works with this option from its start.
        editOptions(*u.doc, [&](GeneralSettings& o) { o.autoCap = autoCap ? 1 : 0; });
        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, -1, true);
        for (const char* id : {ctl::brother::kFirstName, ctl::brother::kSurname}) {
            // A field is checked right after it is typed. At the end would be too late for the
            // longest row: 18 + 18 = 36 characters make the form shorten the first name to an
            // initial.
            typeText(editOf(dlg, id), typed);
            QCOMPARE(editOf(dlg, id)->text(), shown);
        }
    }

    // First name and surname may have 35 characters together. At 36 the first name shrinks to its
    // initial and a point, while the surname stays whole.
    void longNamesShortenTheFirstName()
    {
        UiDoc u;
        editOptions(*u.doc, [&](GeneralSettings& o) { o.autoCap = 0; });
        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, -1, true);
        QTest::keyClicks(editOf(dlg, ctl::brother::kFirstName), "Jean-Baptiste Loui"); // 18
        QTest::keyClicks(editOf(dlg, ctl::brother::kSurname),
                         "Desrosiers-Mondes"); // 18 + 17 = 35: still fits
        QCOMPARE(editOf(dlg, ctl::brother::kFirstName)->text(), QString("Jean-Baptiste Loui"));
        QTest::keyClicks(editOf(dlg, ctl::brother::kSurname), "s"); // 36
        QCOMPARE(editOf(dlg, ctl::brother::kFirstName)->text(), QString("J."));
        // The same limit without the form: 12 + 24 = 36 is shortened, 12 + 23 = 35 is not.
        QCOMPARE(brother::fittedFirstName(std::string(12, 'a'), std::string(24, 'b')), std::string("a."));
        QCOMPARE(brother::fittedFirstName(std::string(12, 'a'), std::string(23, 'b')), std::string(12, 'a'));
        // Losing the focus applies the rule as well.
        editOf(dlg, ctl::brother::kFirstName)->setText("Jean-Baptiste Loui");
        // setText() sends no keys, so the long name stands until this call, which does what
        // leaving the field does. The surname has 18 characters by now, again 36 in all.
        dlg.firstNameLeft();
        QCOMPARE(editOf(dlg, ctl::brother::kFirstName)->text(), QString("J."));
    }

    // The codes come in mixed case and as short codes or whole words, so neither the case nor the
    // form of "GRK" and "greek" may change the answer.
    void autoCapitalFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("allowed");
        for (const char* c : {"HT", "esp", "ptg", "Deu"})
            QTest::newRow(c) << c << true;
        for (const char* c : {"GRK", "Ukr", "finnish", "rus", "turkish", "greek"})
            QTest::newRow(c) << c << false;
    }
    void autoCapitalFollowsTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(bool, allowed);
        QCOMPARE(brother::autoCapAllowed(code.toStdString()), allowed);
    }

    // Ticking one office unticks the other, in both directions. The save turns 0xC1 into 0xC2: the
    // office bit moves from 0x01 to 0x02, and the upper bits and the inactive bit stay.
    void officeBoxesExcludeEachOtherAndKeepTheOtherStatusBits()
    {
        UiDoc u;
        const int id = addBrother(u, {"Eli", "Moyiz", 0, 0xC1 | kInactive}); // MS, inactive, bits 6 and 7
        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, indexOf(u, id), false);
        auto* elder = dlg.findChild<QCheckBox*>(ctl::brother::kElder);
        auto* servant = dlg.findChild<QCheckBox*>(ctl::brother::kServant);
        QVERIFY(servant->isChecked() && !elder->isChecked());
        // Being inactive decides this caption, whatever the weeks say.
        QCOMPARE(buttonOf(dlg, ctl::brother::kAvailability)->text(), QString("Kanpe"));
        elder->setChecked(true);
        QVERIFY(!servant->isChecked());
        dlg.save();
        QCOMPARE(int(storedBrother(u, id).status), 0xC2 | kInactive);
        servant->setChecked(true);
        QVERIFY(!elder->isChecked());
    }

    // The office bits are 0x01 and 0x02 and the inactive bit is 0x20; the rest is carried over.
    // For example, 0xFF without these three is 0xDC, and with the elder bit 0xDE. With both
    // offices ticked, the elder bit alone is set.
    void statusByte_data()
    {
        QTest::addColumn<int>("old");
        QTest::addColumn<bool>("elder");
        QTest::addColumn<bool>("servant");
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<int>("status");
        QTest::newRow("elder wins") << 0x00 << true << true << false << 0x02;
        QTest::newRow("servant") << 0x02 << false << true << false << 0x01;
        QTest::newRow("none, reserved kept") << 0xDF << false << false << false << 0xDC;
        QTest::newRow("inactive set") << 0x04 << false << false << true << 0x24;
        QTest::newRow("inactive cleared") << 0xFF << true << false << false << 0xDE;
    }
    void statusByte()
    {
        QFETCH(int, old);
        QFETCH(bool, elder);
        QFETCH(bool, servant);
        QFETCH(bool, inactive);
        QFETCH(int, status);
        QCOMPARE(int(brother::statusByte(std::uint8_t(old), elder, servant, inactive)), status);
    }

    // Charles is last in the list, so one step forward has to wrap to Aristid and one step back
    // has to return to Charles.
    void stepsWrapThroughTheList()
    {
        UiDoc u;
        const int cong = addCong(u, "Senmak");
        const int a = addBrother(u, {"Jan", "Aristid", cong});
        addBrother(u, {"Pòl", "Bonhomme", cong});
        const int c = addBrother(u, {"Mari", "Charles", cong});
        CBrotherListDlg list(*u.doc, u.prompt, 0);
        // The list starts on the brother the form shows, since the two are expected to move
        // together.
        list.selectBrother(c);
        CBrotherDlg dlg(*u.doc, u.prompt, &list, indexOf(u, c), false);
        editOf(dlg, ctl::brother::kPhone1)->setText("4444-5555");
        dlg.next(); // stores Charles, shows the first line
        QCOMPARE(getText(storedBrother(u, c).phone), std::string("4444-5555"));
        QCOMPARE(dlg.position(), indexOf(u, a));
        QCOMPARE(editOf(dlg, ctl::brother::kSurname)->text(), QString("Aristid"));
        // The list behind the form follows the step, so closing the form leaves the right line
        // selected.
        QCOMPARE(list.selectedPosition(), indexOf(u, a));
        dlg.previous();
        QCOMPARE(dlg.position(), indexOf(u, c));
        QVERIFY(u.prompt.allAsked());
    }

    // Enter in a field must not press the form's save button. It stays open, stores nothing and
    // gives the focus to another field.
    void enterInAFieldMovesOn()
    {
        UiDoc u;
        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, -1, true);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        editOf(dlg, ctl::brother::kSurname)->setText("Batis");
        editOf(dlg, ctl::brother::kSurname)->setFocus();
        QTest::keyClick(editOf(dlg, ctl::brother::kSurname), Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        QCOMPARE(int(u.doc->brothers().size()), 0);
        QVERIFY(dlg.focusWidget() != editOf(dlg, ctl::brother::kSurname));
    }

    // "Gade / Chwazi Diskou" driven by keys: Space ticks or unticks exactly the talk that has the
    // focus, never the one after it too (the talks' texts begin with blanks).
    void spaceInTheTalkGridTogglesExactlyTheFocusedTalk()
    {
        UiDoc u;
        const int id = addBrother(u, {"Jan", "Aristid", 0, 0, 0, {3, 7, 12}});
        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, indexOf(u, id), false);
        QVERIFY(openActive(dlg));
        QStringList captions;
        setModalHook([&](QDialog& d) {
            // A cast to a reference throws on a dialog of another type, so a wrong dialog cannot
            // pass unnoticed.
            auto& talks = dynamic_cast<CTalkListDlg&>(d);
            auto* grid = talks.findChild<QListWidget*>(ctl::talkList::kGrid);
            // Without an active window or the focus, the keys would test nothing. Leaving here
            // keeps `captions` empty, and the comparison after the click fails.
            if (!openActive(talks) || !tabTo(grid))
                return int(QDialog::Rejected);
            captions << talks.windowTitle();
            QTest::keyClick(grid, Qt::Key_Home); // talk 1
            QTest::keyClick(grid, Qt::Key_Space);
            captions << talks.windowTitle();
            // Down goes to the next talk of the same column, so eleven steps lead from talk 1 to
            // talk 12.
            for (int i = 0; i < 11; ++i) // down the column to talk 12
                QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Space);
            captions << talks.windowTitle();
            QTest::keyClick(grid, Qt::Key_Space); // and back
            captions << talks.windowTitle();
            QTest::mouseClick(talks.findChild<QPushButton*>(ctl::kOk), Qt::LeftButton);
            return talks.result();
        });
        QTest::mouseClick(buttonOf(dlg, ctl::brother::kTalks), Qt::LeftButton);
        // He starts with 3, 7 and 12. Talk 1 makes four, unticking 12 makes three, ticking it
        // again makes four; a Space that also hit the next talk would give other counts.
        QCOMPARE(captions, QStringList({"Jan Aristid - 3 Diskou", "Jan Aristid - 4 Diskou",
                                        "Jan Aristid - 3 Diskou", "Jan Aristid - 4 Diskou"}));
        QCOMPARE(buttonOf(dlg, ctl::brother::kTalks)->text(), QString("Gade / Chwazi Diskou ( 4 )"));
        // Read from the form's working copy, since the form itself is not saved in this test.
        QCOMPARE(talksOf(dlg.workingRecord()), std::vector<int>({1, 3, 7, 12}));
    }

    // The first tick shows "Ajoute 1" under the grid: no talk moves, so every click ticks the talk
    // that was under the pointer.
    void aTickInTheTalkGridMovesNoTalk()
    {
        UiDoc u;
        const int id = addBrother(u, {"Jan", "Aristid", 0, 0, 0, {3}});
        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, indexOf(u, id), false);
        QVERIFY(openActive(dlg));
        QList<QRect> before, after;
        bool addedShown = false;
        int secondTalk = 0;
        setModalHook([&](QDialog& d) {
            auto& talks = dynamic_cast<CTalkListDlg&>(d);
            auto* grid = talks.findChild<QListWidget*>(ctl::talkList::kGrid);
            if (!openActive(talks))
                return int(QDialog::Rejected);
            // The places are in viewport coordinates, so they can be compared with each other and
            // clicked on directly.
            const auto rects = [grid] {
                QList<QRect> out;
                for (int row = 0; row < grid->count(); ++row)
                    out << grid->visualItemRect(grid->item(row));
                return out;
            };
            const auto clickTalkAt = [grid](const QRect& r) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
                QApplication::processEvents(); // the layout follows the label
            };
            // Taken before the first tick, so the later clicks aim where a user saw the talks at
            // the start.
            before = rects();
            clickTalkAt(before[16]); // talk 17
            addedShown = talks.findChild<QLabel*>(ctl::talkList::kAdded)->isVisible();
            after = rects();
            // A talk of the third column, where a reflow moves every talk.
            const int third = int(std::count_if(
                before.begin(), before.end(), [&](const QRect& r) { return r.left() == before[0].left(); }));
            // `third` counts the talks with the same left edge as the first, which is the height
            // of one column. Row 2 * third + 1 is then the second talk of the third column, and
            // the + 1 at the end turns the stored value into a talk number.
            secondTalk = grid->item(2 * third + 1)->data(Qt::UserRole).toInt() + 1;
            // Aims at the old place on purpose: had the grid moved, another talk would be ticked
            // than the one noted in secondTalk.
            clickTalkAt(before[2 * third + 1]);
            QTest::mouseClick(talks.findChild<QPushButton*>(ctl::kOk), Qt::LeftButton);
            return talks.result();
        });
        QTest::mouseClick(buttonOf(dlg, ctl::brother::kTalks), Qt::LeftButton);
        QVERIFY(addedShown);
        QCOMPARE(after, before);
        // Makes sure the second click was on a new talk further on, which also keeps the expected
        // list below in ascending order.
        QVERIFY(secondTalk > 17);
        QCOMPARE(talksOf(dlg.workingRecord()), std::vector<int>({3, 17, secondTalk}));
    }

    void talksAndAvailabilityOpenTheirDialogs()
    {
        UiDoc u;
        const int id = addBrother(u, {"Jan", "Aristid", 0, 0, 0, {3, 7, 250}});
        // One week is enough to turn the availability caption from free at all times to the one
        // that offers the dates.
        u.doc->AddUnavailable(id, u.doc->currentWeek() + 3);
        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, indexOf(u, id), false);
        QCOMPARE(buttonOf(dlg, ctl::brother::kTalks)->text(), QString("Gade / Chwazi Diskou ( 3 )"));
        QCOMPARE(buttonOf(dlg, ctl::brother::kAvailability)->text(), QString("Klike pou Dat ki pa Disponib"));
        QCOMPARE(buttonOf(dlg, ctl::brother::kCongregation)->text(), QString("Kongregasyon - "));
        QStringList opened;
        setModalHook([&](QDialog& d) {
            // Notes the class names in the order of opening, to prove that each button leads to
            // its own dialog.
            opened << d.metaObject()->className();
            if (auto* availability = qobject_cast<CAvailabilityDlg*>(&d)) {
                availability->findChild<QCheckBox*>(ctl::availability::kInactive)
                    ->setChecked(true); // "Sispann"
                availability->save();
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected); // the talk list is cancelled: his talks stay
        });
        const QString before = buttonOf(dlg, ctl::brother::kAvailability)->text();
        dlg.chooseTalks();
        dlg.editAvailability();
        QCOMPARE(opened, QStringList({"CTalkListDlg", "CAvailabilityDlg"}));
        QCOMPARE(buttonOf(dlg, ctl::brother::kTalks)->text(), QString("Gade / Chwazi Diskou ( 3 )"));
        // The caption told of unavailable dates before. His becoming inactive now outweighs them,
        // although the week is still entered.
        QVERIFY(buttonOf(dlg, ctl::brother::kAvailability)->text() != before); // now inactive
        QVERIFY(u.prompt.allAsked());
    }
};

OMBRY_QT_TEST(BrotherDlgTest)
#include "BrotherDlgTest.moc"
