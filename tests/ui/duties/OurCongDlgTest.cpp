/*
 * Drives the dialog of the local congregation and the role list it opens, mostly with real clicks
 * and keys. Each test builds its own `Local`, a small document with known brothers, and then
 * compares what the dialogs show with what the document, speaker.dat or the settings file holds.
 * Role edits are followed from the editing list through OK into the stored role byte. Where a
 * button opens a further dialog, a modal hook set before the click plays the user and returns the
 * result.
 */
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "rules/DutyRules.h"
#include "store/MasterRecords.h"
#include "store/StringTable.h"
#include "support/BrotherSupport.h"
#include "support/DocEdits.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"
#include "ui/congregations/CCongDetailDlg.h"
#include "ui/congregations/CCongListDlg.h"
#include "ui/duties/COurCongDlg.h"
#include "ui/duties/CRoleListDlg.h"
#include "ui/names/CNameListDlg.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Jakmèl is the local congregation: Aristid (chairman, reader), a chairman without a name (left out
// of the lists, so rows are not local positions), Bazile (chairman), Charles (suspended, chairman),
// Dorsainvil (no role); Fabien belongs to Okap.
struct Local
{
    // Must stay the first member: the ids below are initialized in declaration order by calls on
    // this object. Moving a line also changes the ids handed out and the order of the rows that
    // the tests click.
    UiDoc u;
    int jakmel = u.addCong("Jakm\xE8l");
    int okap = u.addCong("Okap");
    int aristid = u.addBrother("Jan", "Aristid", jakmel, kRoleChairman | kRoleReader);
    int nameless = u.addBrother("", "", jakmel, kRoleChairman);
    int bazile = u.addBrother("P\xF2l", "Bazile", jakmel, kRoleChairman);
    int charles = addBrother(u, {"Lui", "Charles", jakmel, kInactive, kRoleChairman});
    int dorsainvil = u.addBrother("Eli", "Dorsainvil", jakmel);
    int fabien = u.addBrother("Jak", "Fabien", okap, kRoleChairman);

    Local()
    {
        // Makes Jakmèl local, so the role lists and counts concern its brothers and not Fabien.
        // The two options that follow switch on reader and hospitality scheduling, without which
        // their buttons are hidden.
        u.doc->WriteLocalCongregation(jakmel);
        editOptions(*u.doc, [&](GeneralSettings& o) { o.readers = 1; });
        editOptions(*u.doc, [&](GeneralSettings& o) { o.hospitality = 1; });
    }
    // The role byte of a brother's record in speaker.dat (slot = id, 256 bytes each).
    int storedRoles(int id) const
    {
        const std::string bytes = u.files.get("speaker.dat");
        // Reads the file and not the document, so it proves what was really written. For id 3 the
        // byte is at 3 * 256 + 201 = 969. at() throws if the file is too short, and the unsigned
        // cast keeps a role byte with its top bit set from turning negative.
        return static_cast<unsigned char>(bytes.at(static_cast<std::size_t>(id) * 256 + 201));
    }
};

QListWidget* list(QDialog& d, const char* id)
{
    return child<QListWidget>(d, id);
}
QPushButton* button(QDialog& d, const char* id)
{
    return child<QPushButton>(d, id);
}
// Collects the labels in row order, so one comparison checks the content, the order and the number
// of rows together.
QStringList texts(QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}
// With `twice`, a plain click comes first and selects the row, then the double click follows at
// the same point. In the editing list a single click toggles a brother, so clicking a row a second
// time would undo the first.
void clickRow(QListWidget* l, int row, bool twice = false)
{
    const QPoint at = l->visualItemRect(l->item(row)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
}
// Exposure is enough for the mouse tests, since QTest sends clicks straight to the widget. The
// keyboard test waits for an active window itself because it checks focus.
bool open(QDialog& d)
{
    d.show();
    return QTest::qWaitForWindowExposed(&d);
}

} // namespace

// Covers two dialogs: the role list is first tested directly in both of its modes, then reached
// through the buttons of COurCongDlg.
class OurCongDlgTest : public QObject
{
    Q_OBJECT
  private slots:

    // The editing view sets and clears the role in a copy: speaker.dat changes on OK only, and the
    // members view shows the new members when toggled back.
    void editingChangesTheRoleFieldOnOkOnly()
    {
        Local l;
        const std::string before = l.u.files.get("speaker.dat");
        CRoleListDlg d(*l.u.doc, l.u.prompt, kRoleChairman, CRoleListDlg::Membership, -1);
        QVERIFY(open(d));
        QCOMPARE(d.windowTitle(), toQt(LoadString(str::kChairman)));
        QListWidget* members = list(d, ctl::roleList::kMembers);
        // Three rows, although four brothers of Jakmèl have the role: the nameless one is left
        // out. Charles gets "* " because he is suspended, even with no week given.
        QCOMPARE(texts(members), QStringList({"Jan Aristid", "P\u00f2l Bazile", "* Lui Charles (Kanpe)"}));
        QCOMPARE(button(d, ctl::roleList::kToggle)->text(), toQt(LoadString(str::kChangeList)));

        QTest::mouseClick(button(d, ctl::roleList::kToggle), Qt::LeftButton);
        QListWidget* all = list(d, ctl::roleList::kEditing);
        QVERIFY(all->isVisible() && !members->isVisible());
        QCOMPARE(button(d, ctl::roleList::kToggle)->text(), toQt(LoadString(str::kShowList)));
        // The editing list holds every named brother of the congregation, with or without the
        // role, and has no "* " marks. The selection carries the role, hence three selected rows
        // out of four.
        QCOMPARE(texts(all),
                 QStringList({"Jan Aristid", "P\u00f2l Bazile", "Lui Charles (Kanpe)", "Eli Dorsainvil"}));
        QCOMPARE(all->selectedItems().size(), 3);
        // Row 1 is Bazile although the nameless brother was added before him. Taking the row for a
        // position among the local brothers would clear the role of the wrong record.
        clickRow(all, 1); // Bazile leaves
        clickRow(all, 3); // Dorsainvil joins
        QCOMPARE(l.u.files.get("speaker.dat"), before);

        QTest::mouseClick(button(d, ctl::roleList::kToggle), Qt::LeftButton);
        QCOMPARE(texts(members), QStringList({"Jan Aristid", "* Lui Charles (Kanpe)", "Eli Dorsainvil"}));
        QCOMPARE(l.u.files.get("speaker.dat"), before);
        QTest::mouseClick(button(d, ctl::kOk), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // No row of the members view was selected, so OK stores the edits, still counts as
        // accepted and reports 0 for no brother.
        QCOMPARE(d.chosenBrother(), 0);
        // Only the bit of the edited role may change: Aristid keeps his reader role next to
        // chairman. Fabien, of another congregation, and the nameless brother, who has no row,
        // must keep theirs too.
        QCOMPARE(l.storedRoles(l.aristid), kRoleChairman | kRoleReader);
        QCOMPARE(l.storedRoles(l.bazile), 0);
        QCOMPARE(l.storedRoles(l.charles), int(kRoleChairman));
        QCOMPARE(l.storedRoles(l.dorsainvil), int(kRoleChairman));
        QCOMPARE(l.storedRoles(l.fabien), int(kRoleChairman));
        QCOMPARE(l.storedRoles(l.nameless), int(kRoleChairman));
        // Bazile left and Dorsainvil joined, so the count is 4 as before: Aristid, the nameless
        // brother, Charles and Dorsainvil. It could not reveal the swap by itself, which is why
        // the bytes are checked one by one.
        QCOMPARE(l.u.doc->CountLocalWithRole(kRoleChairman), 4);
    }

    // OK while editing keeps the last selection; Cancel keeps nothing.
    void okWhileEditingStoresAndCancelStoresNothing()
    {
        // Each pass gets a fresh document, so the Cancel pass does not start from roles that the
        // OK pass has stored.
        for (const bool accept : {true, false}) {
            Local l;
            const std::string before = l.u.files.get("speaker.dat");
            CRoleListDlg d(*l.u.doc, l.u.prompt, kRoleReader, CRoleListDlg::Membership, -1);
            QVERIFY(open(d));
            QTest::mouseClick(button(d, ctl::roleList::kToggle), Qt::LeftButton);
            // Aristid is the only reader at first, so the first click removes him and the second
            // adds Bazile. The button is then pressed without toggling back, so OK itself has to
            // take over the current selection.
            clickRow(list(d, ctl::roleList::kEditing), 0); // Aristid no longer reads
            clickRow(list(d, ctl::roleList::kEditing), 1); // Bazile does
            QTest::mouseClick(button(d, accept ? ctl::kOk : ctl::kCancel), Qt::LeftButton);
            if (accept) {
                QCOMPARE(l.storedRoles(l.aristid), int(kRoleChairman));
                QCOMPARE(l.storedRoles(l.bazile), kRoleChairman | kRoleReader);
            } else {
                QCOMPARE(d.result(), int(QDialog::Rejected));
                QCOMPARE(l.u.files.get("speaker.dat"), before);
                QCOMPARE(l.u.doc->CountLocalWithRole(kRoleReader), 1);
            }
        }
    }

    // A brother file that cannot be written: the failure is told and the dialog closes with the
    // roles kept in memory.
    void aFailedWriteIsToldOnce()
    {
        Local l;
        CRoleListDlg d(*l.u.doc, l.u.prompt, kRoleChairman, CRoleListDlg::Membership, -1);
        QVERIFY(open(d));
        QTest::mouseClick(button(d, ctl::roleList::kToggle), Qt::LeftButton);
        clickRow(list(d, ctl::roleList::kEditing), 3); // Dorsainvil joins
        // Set only after the edit, so loading and editing work as usual and the write on OK is the
        // one that fails. The answer to the message must be scripted before the press.
        l.u.files.setReadOnly("speaker.dat");
        l.u.prompt.expect(str::kWriteFailed, Prompt::AnswerOk);
        QTest::mouseClick(button(d, ctl::kOk), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(l.storedRoles(l.dorsainvil), 0);
        // Counts the same four as at the start: Aristid, the nameless brother, Bazile and Charles.
        // Had Dorsainvil's new role stayed in the table, the count would be 5 while his stored
        // byte is 0.
        QCOMPARE(l.u.doc->CountLocalWithRole(kRoleChairman), 4); // the table agrees with the file
        QVERIFY(l.u.prompt.allAsked());
    }

    // For a week, a member away gets "* " and the note names the week; the preselected brother is
    // selected, OK reads "Chwazi" and hides while editing; a double click chooses by id.
    void weekMarksAndChoosingAPreselectedBrother()
    {
        Local l;
        // The dialog takes a week index, while the unavailable entry and the formatted date use
        // the index plus one. With index 10, the entry is made for week 11 and the note names week
        // 11; mixing the two would mark the wrong week.
        const int week = l.u.doc->currentWeek() + 3; // a week index
        l.u.doc->AddUnavailable(l.bazile, week + 1);
        CRoleListDlg d(*l.u.doc, l.u.prompt, kRoleChairman, CRoleListDlg::Membership, week);
        d.setPreselected(l.charles);
        QVERIFY(open(d));
        QListWidget* members = list(d, ctl::roleList::kMembers);
        // The same mark has two reasons here: Bazile is away in that week and Charles is
        // suspended. Aristid is neither and stays unmarked.
        QCOMPARE(texts(members), QStringList({"Jan Aristid", "* P\u00f2l Bazile", "* Lui Charles (Kanpe)"}));
        QLabel* note = child<QLabel>(d, ctl::roleList::kNote);
        QVERIFY(note->isVisible());
        const std::string date = l.u.doc->calendar().FormatWeek(week + 1, kWithYear, 0);
        QCOMPARE(note->text(), toQt(FormatString(str::kUnavailableMark, date)));
        QCOMPARE(members->currentRow(), 2);
        QCOMPARE(button(d, ctl::kOk)->text(), toQt(LoadString(str::kChoose)));
        QTest::mouseClick(button(d, ctl::roleList::kToggle), Qt::LeftButton);
        QVERIFY(!button(d, ctl::kOk)->isVisible());
        QTest::mouseClick(button(d, ctl::roleList::kToggle), Qt::LeftButton);
        QVERIFY(button(d, ctl::kOk)->isVisible());

        // Charles was preselected on row 2, so this also shows that the double click replaces the
        // earlier choice. It closes the dialog without OK, and the result is Bazile's id, not his
        // row.
        clickRow(members, 1, true);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.chosenBrother(), l.bazile);
    }

    // Choose-only lists the brothers with a duty ahead; OK without a selection is Cancel.
    void chooseOnlyListsBrothersWithAssignments()
    {
        Local l;
        // The duties are given against the roles on purpose: Dorsainvil has a chairman duty but no
        // role, and Aristid's duty is reading. Both are listed although the dialog is opened for
        // chairmen, while Bazile, who has the role but no duty, is not.
        setHolder(*l.u.doc, Duty::Chairman, l.u.doc->currentWeek() + 2, l.dorsainvil);
        setHolder(*l.u.doc, Duty::Reader, l.u.doc->currentWeek() + 4, l.aristid);
        // The first pass presses OK with nothing selected and must be rejected with id 0. The
        // second clicks row 1, Dorsainvil, and must be accepted with his id.
        for (const bool choose : {false, true}) {
            CRoleListDlg d(*l.u.doc, l.u.prompt, kRoleChairman, CRoleListDlg::ChooseOnly, -1);
            QVERIFY(open(d));
            QCOMPARE(d.windowTitle(), toQt(LoadString(str::kChoose)));
            QVERIFY(!button(d, ctl::roleList::kToggle)->isVisible());
            QListWidget* members = list(d, ctl::roleList::kMembers);
            QCOMPARE(texts(members), QStringList({"Jan Aristid", "Eli Dorsainvil"}));
            if (choose)
                clickRow(members, 1);
            QTest::mouseClick(button(d, ctl::kOk), Qt::LeftButton);
            QCOMPARE(d.result(), int(choose ? QDialog::Accepted : QDialog::Rejected));
            QCOMPARE(d.chosenBrother(), choose ? l.dorsainvil : 0);
        }
    }

    // The focus chooses no one: Enter in the list is OK with nothing chosen (choose-only: Cancel);
    // an arrow key selects a line and Enter chooses it.
    void keysChooseOnlyASelectedLine()
    {
        Local l;
        // Gives the choose-only list exactly one line, Bazile. The same Down key therefore reaches
        // Aristid in the membership list and Bazile in the other, which shows that each mode
        // chooses from its own rows.
        setHolder(*l.u.doc, Duty::Chairman, l.u.doc->currentWeek() + 2, l.bazile);
        struct Case
        {
            // `arrow` says whether Down is pressed before Return; `result` and `chosen` are what
            // the dialog must then report.
            CRoleListDlg::Mode mode;
            bool arrow;
            int result, chosen;
        };
        const Case cases[] = {{CRoleListDlg::Membership, false, QDialog::Accepted, 0},
                              {CRoleListDlg::Membership, true, QDialog::Accepted, l.aristid},
                              {CRoleListDlg::ChooseOnly, false, QDialog::Rejected, 0},
                              {CRoleListDlg::ChooseOnly, true, QDialog::Accepted, l.bazile}};
        for (const Case& c : cases) {
            CRoleListDlg d(*l.u.doc, l.u.prompt, kRoleChairman, c.mode, -1);
            d.show();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QListWidget* members = list(d, ctl::roleList::kMembers);
            // The list already has the focus here, so the cases without an arrow key show that
            // focus alone selects nothing.
            QVERIFY(members->hasFocus());
            if (c.arrow)
                QTest::keyClick(members, Qt::Key_Down);
            QTest::keyClick(members, Qt::Key_Return);
            QCOMPARE(d.result(), c.result);
            QCOMPARE(d.chosenBrother(), c.chosen);
        }
    }

    // Without a local congregation (also with an id no congregation has) only the choice works.
    void withoutALocalCongregationOnlyTheChoiceWorks()
    {
        for (const char* stored : {"0", "99"}) {
            Local l;
            // Replaces the settings written by the fixture. The settings object is then rebuilt
            // from the new text and the document loaded again; in another order the document would
            // still see Jakmèl as local.
            l.u.iniFiles.put("ombry.INI", std::string("[Congregation]\r\nNumber=") + stored + "\r\n");
            l.u.settings = std::make_unique<SettingsFile>(l.u.iniFiles, "ombry.INI");
            l.u.load();
            QVERIFY(effectiveLocalBrothers(*l.u.doc).empty());
            COurCongDlg d(*l.u.doc, l.u.prompt);
            QVERIFY(open(d));
            QCOMPARE(button(d, ctl::ourCong::kChoose)->text(), QString("Chwazi Kongregasyon"));
            QVERIFY(button(d, ctl::ourCong::kChoose)->isEnabled());
            for (const char* id : {ctl::ourCong::kOutgoing, ctl::ourCong::kChairman, ctl::ourCong::kReader,
                                   ctl::ourCong::kHospitality, ctl::ourCong::kDetails, ctl::ourCong::kExport})
                QVERIFY2(!button(d, id)->isEnabled(), id);
            // With no local congregation there is no name to show, so the title is the general
            // one; once one is chosen, its name takes that place.
            QCOMPARE(d.windowTitle(), toQt(LoadString(str::kOurCongregation)));

            // This dialog is not shown: its list is counted right after construction and must
            // simply be empty.
            CRoleListDlg roles(*l.u.doc, l.u.prompt, kRoleChairman, CRoleListDlg::Membership, -1);
            QCOMPARE(list(roles, ctl::roleList::kMembers)->count(), 0);
        }
    }

    // The choice goes through the congregation list and into the settings file; the counts follow.
    void choosingTheLocalCongregationWritesTheSettings()
    {
        Local l;
        // Number 0 means no local congregation, so the test starts without one and the first
        // choice has to fill in the title, the captions and the counts.
        l.u.doc->WriteLocalCongregation(0);
        COurCongDlg d(*l.u.doc, l.u.prompt);
        // Starts at a value that is no row, so the check for 0 passes only if the hook really ran
        // and read the list's position.
        int initial = -2;
        // Held in a variable that the hook calls by reference, so each later click can get another
        // answer without installing a new hook.
        std::function<int(CCongListDlg&)> answer = [&](CCongListDlg& list) {
            initial = list.position();
            list.setPosition(0); // Jakmèl
            list.change();
            return list.result();
        };
        // The cast to a reference throws if any other dialog opens, so a wrong one cannot be
        // answered by mistake.
        setModalHook([&](QDialog& dialog) { return answer(dynamic_cast<CCongListDlg&>(dialog)); });
        QVERIFY(open(d));
        QTest::mouseClick(button(d, ctl::ourCong::kChoose), Qt::LeftButton);
        QCOMPARE(initial, 0);
        QVERIFY(QString::fromStdString(l.u.iniFiles.get("ombry.INI")).contains("Number=1"));
        QCOMPARE(l.u.doc->localCongregation(), l.jakmel);
        QCOMPARE(d.windowTitle(), QString::fromUtf8("Jakmèl"));
        QCOMPARE(button(d, ctl::ourCong::kChoose)->text(), QString("Chanje Kongregasyon"));
        // The nameless brother is counted here although the role list gives him no row: four
        // chairmen, but three lines in the members view.
        QCOMPARE(button(d, ctl::ourCong::kChairman)->text(), QString("Prezidan  ( 4 )"));
        QCOMPARE(button(d, ctl::ourCong::kReader)->text(), QString::fromUtf8("Lektè  ( 1 )"));
        QCOMPARE(button(d, ctl::ourCong::kOutgoing)->text(), QString::fromUtf8("Oratè kap Soti  ( 0 )"));
        QVERIFY(button(d, ctl::ourCong::kDetails)->isEnabled());

        // Okap now, its list opened on Jakmèl; a choice without a selection changes nothing.
        answer = [&](CCongListDlg& list) {
            initial = list.position();
            list.setPosition(1);
            list.change();
            return list.result();
        };
        QTest::mouseClick(button(d, ctl::ourCong::kChoose), Qt::LeftButton);
        QCOMPARE(initial, 0);
        QCOMPARE(l.u.doc->localCongregation(), l.okap);
        // Fabien is the only chairman of Okap, so the count drops from 4 to 1 as soon as the local
        // congregation changes.
        QCOMPARE(button(d, ctl::ourCong::kChairman)->text(), QString("Prezidan  ( 1 )"));
        answer = [](CCongListDlg&) { return int(QDialog::Rejected); };
        QTest::mouseClick(button(d, ctl::ourCong::kChoose), Qt::LeftButton);
        QCOMPARE(l.u.doc->localCongregation(), l.okap);
    }

    // Pressing the chairman button, selecting three brothers and OK: the count shows 3.
    void roleButtonCountsFollowTheList()
    {
        Local l;
        COurCongDlg d(*l.u.doc, l.u.prompt);
        QVERIFY(open(d));
        QCOMPARE(button(d, ctl::ourCong::kOutgoing)->text(), QString::fromUtf8("Oratè kap Soti  ( 0 )"));
        QString opened;
        setModalHook([&](QDialog& dialog) {
            auto& roles = dynamic_cast<CRoleListDlg&>(dialog);
            opened = roles.windowTitle();
            // The hook has to show the dialog itself, because clicks on rows need a list that is
            // laid out. It then switches to the editing view, since in the members view a click
            // selects a brother and does not change roles.
            roles.show();
            roles.toggleView();
            QListWidget* all = list(roles, ctl::roleList::kEditing);
            // No one has the outgoing role yet, so each click adds one: Aristid, Bazile and
            // Charles make the 3 on the button. Dorsainvil on row 3 is not clicked and must stay
            // without a role.
            for (int row = 0; row < 3; ++row)
                clickRow(all, row);
            roles.ok();
            return roles.result();
        });
        QTest::mouseClick(button(d, ctl::ourCong::kOutgoing), Qt::LeftButton);
        QCOMPARE(opened, toQt(LoadString(str::kOutgoingSpeakers)));
        QCOMPARE(button(d, ctl::ourCong::kOutgoing)->text(), QString::fromUtf8("Oratè kap Soti  ( 3 )"));
        QCOMPARE(l.storedRoles(l.dorsainvil), 0);
        // The new role is added to the byte beside chairman and does not replace it.
        QCOMPARE(l.storedRoles(l.bazile), kRoleChairman | kRoleOutgoing);
    }

    // Reader and hospitality buttons hide with their scheduling; hospitality counts the volunteers.
    void optionsHideButtons()
    {
        Local l;
        l.u.doc->AddVolunteer(zeroRecord<HospitalityRecord>());
        // Runs all four combinations, so a button tied to the wrong option would show up where the
        // two differ. The dialog is built anew after each change of the options.
        for (const int readers : {1, 0})
            for (const int hospitality : {1, 0}) {
                editOptions(*l.u.doc,
                            [&](GeneralSettings& o) { o.readers = static_cast<std::uint8_t>(readers); });
                editOptions(*l.u.doc, [&](GeneralSettings& o) {
                    o.hospitality = static_cast<std::uint8_t>(hospitality);
                });
                COurCongDlg d(*l.u.doc, l.u.prompt);
                QVERIFY(open(d));
                QCOMPARE(button(d, ctl::ourCong::kReader)->isVisible(), readers == 1);
                QCOMPARE(button(d, ctl::ourCong::kHospitality)->isVisible(), hospitality == 1);
                // The chairman's button depends on neither option and must remain in every
                // combination.
                QVERIFY(button(d, ctl::ourCong::kChairman)->isVisible());
            }
    }

    // Hospitality opens the volunteers, details the local congregation itself; export writes the
    // local congregation's exchange file and says where it is.
    void otherButtonsOpenTheirDialogs()
    {
        Local l;
        COurCongDlg d(*l.u.doc, l.u.prompt);
        QStringList opened;
        int shown = 0;
        // Notes the class of each dialog that opens and rejects it at once. Only the detail dialog
        // is asked for an id, which must be that of the local congregation.
        setModalHook([&](QDialog& dialog) {
            opened << dialog.metaObject()->className();
            if (auto* details = qobject_cast<CCongDetailDlg*>(&dialog))
                shown = details->shownId();
            return int(QDialog::Rejected);
        });
        QVERIFY(open(d));
        QTest::mouseClick(button(d, ctl::ourCong::kHospitality), Qt::LeftButton);
        QTest::mouseClick(button(d, ctl::ourCong::kDetails), Qt::LeftButton);
        l.u.prompt.expect(str::kLocalCongExported, Prompt::AnswerOk);
        QTest::mouseClick(button(d, ctl::ourCong::kExport), Qt::LeftButton);
        // Exactly two entries, in the order of the clicks: the export opens no dialog through the
        // hook and reports through the prompt instead.
        QCOMPARE(opened, QStringList({"CNameListDlg", "CCongDetailDlg"}));
        QCOMPARE(shown, l.jakmel);
        // The file name is the congregation's name in UTF-8: the single stored byte E8 for "è"
        // becomes the two bytes C3 A8.
        QVERIFY(l.u.files.exists("Jakm\xC3\xA8l.c1d"));
        QVERIFY(l.u.prompt.allAsked());
    }
};

OMBRY_QT_TEST(OurCongDlgTest)
#include "OurCongDlgTest.moc"
