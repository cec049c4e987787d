/*
 * Sends Tab and Return to dialogs and checks which button or action the keys reach. One test walks
 * the focus chain of a list of dialogs built over the sample schedule. The other three are
 * data-driven and share one course: fill a UiDoc, install InnerDialogs, open the dialog, move to
 * the row's control with Tab and press Return. They then compare the inner dialogs opened, whether
 * the dialog is still visible and, for the two forms, what the in-memory file holds. The document
 * is declared before the dialog that refers to it and so outlives it.
 */
#include "platform/qt/Modal.h"
#include "store/StringIds.h"
#include "support/QtTestMain.h"
#include "support/ScheduleSupport.h"
#include "ui/brothers/CBrotherDlg.h"
#include "ui/brothers/CBrotherListDlg.h"
#include "ui/brothers/CContactDlg.h"
#include "ui/congregations/CCongDetailDlg.h"
#include "ui/congregations/CCongListDlg.h"
#include "ui/history/CLocalTalkHistoryDlg.h"
#include "ui/history/CSpeakerHistoryDlg.h"
#include "ui/names/CNameListDlg.h"
#include "ui/options/COptionsDlg.h"
#include "ui/schedule/CAvailabilityDlg.h"
#include "ui/schedule/CEventDlg.h"
#include "ui/schedule/CTabSchedule.h"
#include "ui/talks/CTalkListDlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Waits for the window to be active, not just exposed, since a widget has the keyboard focus only
// in the active window. False after the timeout, so callers check it before they send keys.
bool open(QDialog& d)
{
    d.show();
    return QTest::qWaitForWindowActive(&d);
}

// Records the class of every dialog opened through runModal (and whether it was opened to add)
// and closes it with Cancel.
struct InnerDialogs
{
    // Declared before `modal`, so that it outlives the hook that writes to it.
    QStringList opened;
    // The hook keeps `this`, so the object must stay where it was built; the ModalHookScope
    // member, which cannot be copied, sees to that.
    ModalHookScope modal{[this](QDialog& d) {
        QString name = QString::fromLatin1(d.metaObject()->className());
        if (auto* b = qobject_cast<CBrotherDlg*>(&d); b && b->addMode())
            name += QStringLiteral(" add");
        if (auto* c = qobject_cast<CCongDetailDlg*>(&d); c && c->addMode())
            name += QStringLiteral(" add");
        opened << name;
        // Given back as the dialog's result without showing it, so the key press that opened it
        // returns at once.
        return int(QDialog::Rejected);
    }};
};

// Tabs once around the dialog's focus chain; at every push button that gets the focus Enter must
// press that button (Qt's sign: the focused button becomes the default one).
void everyFocusedButtonTakesEnter(QDialog& d, const QString& name)
{
    // A failed QVERIFY2 leaves only this helper, and the caller's loop goes on to the next dialog.
    // The messages therefore need the name to tell which dialog failed.
    QVERIFY2(open(d), qPrintable(name));
    QSet<QWidget*> seen;
    int buttons = 0;
    // Ends when Tab comes back to a widget already seen or when nothing has the focus. Remembering
    // every widget, not just the first, also ends a chain that loops without returning to its
    // start.
    for (QWidget* w = QApplication::focusWidget(); w && !seen.contains(w); w = QApplication::focusWidget()) {
        seen.insert(w);
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            ++buttons;
            QVERIFY2(b->isDefault(), qPrintable(QStringLiteral("%1: Enter on the focused button %2 \"%3\" "
                                                               "presses another button")
                                                    .arg(name, b->objectName(), b->text())));
        }
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // Without this a dialog whose focus chain holds no button would pass with nothing checked.
    QVERIFY2(buttons > 0, qPrintable(name + ": Tab reached no button"));
}

// Reads speaker.dat itself and not the document, so a change that was never written does not count
// as stored. The record's offset is the id times 256: id 1 starts at byte 256.
std::string storedSurname(UiDoc& u, int id)
{
    return getText(recordAt<BrotherRecord>(u.files.get("speaker.dat"), std::size_t(id) * 256).surname);
}

// The same for cong.dat, with the offset taken from the record's size.
std::string storedAddress(UiDoc& u, int id)
{
    return getText(
        recordAt<CongRecord>(u.files.get("cong.dat"), std::size_t(id) * sizeof(CongRecord)).address1);
}

} // namespace

// Enter on a focused button presses that button, in every dialog; Enter elsewhere does what the
// dialog says.
class KeysTest : public QObject
{
    Q_OBJECT
  private slots:
    void everyDialogsButtonsTakeEnter()
    {
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        // No question is scripted, so one asked while a dialog opens or Tab moves on fails the
        // test when `u` goes.
        Prompt& p = u.prompt;
        // The brother form and the speaker history take what FindBrother returns, not the id;
        // contacts and availability below get the sample's own values directly.
        const int pierre = doc.FindBrother(s.pierre).value();
        using Make = std::function<std::unique_ptr<QDialog>()>;
        // Each entry is a factory, so a dialog is built only when its turn comes. The lambdas
        // refer to locals of this function and must not outlive it.
        const std::vector<std::pair<QString, Make>> dialogs = {
            {"brother form", [&] { return std::make_unique<CBrotherDlg>(doc, p, nullptr, pierre, false); }},
            {"new brother form", [&] { return std::make_unique<CBrotherDlg>(doc, p, nullptr, -1, true); }},
            {"brothers list",
             [&] { return std::make_unique<CBrotherListDlg>(doc, p, CBrotherListDlg::Edit); }},
            {"contacts", [&] { return std::make_unique<CContactDlg>(doc, p, s.charles); }},
            {"congregations list", [&] { return std::make_unique<CCongListDlg>(doc, p, false, 0); }},
            {"congregation form",
             [&] { return std::make_unique<CCongDetailDlg>(doc, p, nullptr, 1, false); }},
            {"circuits", [&] { return std::make_unique<CNameListDlg>(doc, p, CNameListDlg::Circuits); }},
            {"volunteer chooser",
             [&] {
                 return std::make_unique<CNameListDlg>(doc, p, CNameListDlg::Volunteers,
                                                       CNameListDlg::Use::Choose, 0);
             }},
            {"event editor",
             [&] { return std::make_unique<CEventDlg>(doc, p, false, doc.events().events().at(1)); }},
            {"schedule sheet", [&] { return std::make_unique<CTabSchedule>(doc, p); }},
            {"events page",
             [&] {
                 // The last page is found by count, so pages added in front of it do not matter.
                 auto sheet = std::make_unique<CTabSchedule>(doc, p);
                 sheet->showPage(sheet->pageCount() - 1);
                 return sheet;
             }},
            {"talk table",
             [&] {
                 return std::make_unique<CTalkListDlg>(doc, p, CTalkListDlg::TalkTable,
                                                       zeroRecord<BrotherRecord>());
             }},
            {"speaker history", [&] { return std::make_unique<CSpeakerHistoryDlg>(doc, p, pierre); }},
            {"talk history",
             [&] { return std::make_unique<CLocalTalkHistoryDlg>(doc, p, CLocalTalkHistoryDlg::Local); }},
            {"incoming chooser",
             [&] {
                 return std::make_unique<CLocalTalkHistoryDlg>(doc, p, CLocalTalkHistoryDlg::ChooseIncoming);
             }},
            {"availability",
             [&] { return std::make_unique<CAvailabilityDlg>(doc, p, s.noel, false, false); }},
            {"options", [&] { return std::make_unique<COptionsDlg>(doc.options(), "HT"); }},
        };
        for (const auto& [name, make] : dialogs) {
            // Destroyed at the end of each pass, so that an earlier window does not compete with
            // the next dialog for the focus.
            const std::unique_ptr<QDialog> d = make();
            everyFocusedButtonTakesEnter(*d, name);
        }
    }

    // `control` is where Return is pressed and `question` the string id to expect, 0 for none.
    // `inner` names the dialogs that must open, in order and no others. `stored` tells whether the
    // edited surname must be in the file afterwards.
    void brotherFormKeys_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("question"); // answered No
        QTest::addColumn<QStringList>("inner");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<bool>("stored");
        QTest::newRow("Enter in a field moves on")
            << ctl::brother::kSurname << 0 << QStringList{} << true << false;
        QTest::newRow("OK") << ctl::brother::kSave << 0 << QStringList{} << false << true;
        QTest::newRow("Anile") << ctl::kCancel << 0 << QStringList{} << false << false;
        // With the answer No the form stays open and the edited surname stays out of the file.
        QTest::newRow("Efase asks") << ctl::brother::kDelete << int(str::kConfirmDelete) << QStringList{}
                                    << true << false;
        QTest::newRow("Apre stores and steps") << ctl::brother::kNext << 0 << QStringList{} << true << true;
        QTest::newRow("Kongregasyon")
            << ctl::brother::kCongregation << 0 << QStringList{"CCongListDlg"} << true << false;
        QTest::newRow("talks") << ctl::brother::kTalks << 0 << QStringList{"CTalkListDlg"} << true << false;
    }
    void brotherFormKeys()
    {
        QFETCH(QString, control);
        QFETCH(int, question);
        QFETCH(QStringList, inner);
        QFETCH(bool, staysOpen);
        QFETCH(bool, stored);
        UiDoc u;
        const int jakmel = u.addCong("Jakm\xE8l");
        const int id = u.addBrother("Jan", "Aristid", jakmel);
        // A second brother, so that Apre has another record to step to.
        u.addBrother("Py\xE8", "Zefirin", jakmel);
        // Installed before any key is sent, so that a dialog opened by Return is met by the hook.
        InnerDialogs dialogs;
        CBrotherDlg dlg(*u.doc, u.prompt, nullptr, u.doc->FindBrother(id).value(), false);
        QVERIFY(open(dlg));
        // This changes only the field. The file holds "Aristid" until the form stores, which is
        // how the last check tells the two cases apart.
        child<QLineEdit>(dlg, ctl::brother::kSurname)->setText(QStringLiteral("Zwazo"));
        if (question)
            u.prompt.expect(question, Prompt::AnswerNo);
        // Looked up as a plain QWidget, since the rows name fields as well as buttons.
        QWidget* target = child<QWidget>(dlg, qPrintable(control));
        // Reached with Tab instead of setFocus, so that each row also proves the control can be
        // reached from the keyboard.
        QVERIFY(tabTo(target));
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(dialogs.opened, inner);
        QCOMPARE(dlg.isVisible(), staysOpen);
        // Compares two truth values, so a row with `stored` false fails when the surname was
        // written anyway.
        QCOMPARE(storedSurname(u, id) == "Zwazo", stored);
    }

    void congregationFormKeys_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("question"); // answered No
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<bool>("stored");
        // Return in a field differs between the two forms: in the brother form it moves on, here
        // it stores and closes.
        QTest::newRow("Enter in a field is OK") << ctl::cong::kAddress1 << 0 << false << true;
        QTest::newRow("Anile") << ctl::kCancel << 0 << false << false;
        QTest::newRow("Efase asks") << ctl::cong::kDelete << int(str::kConfirmDelete) << true << false;
        // This row and the next start from the same congregation; either direction must store the
        // edit and leave the form open.
        QTest::newRow("Apre stores and steps") << ctl::cong::kNext << 0 << true << true;
        QTest::newRow("Anvan stores and steps") << ctl::cong::kPrevious << 0 << true << true;
    }
    void congregationFormKeys()
    {
        QFETCH(QString, control);
        QFETCH(int, question);
        QFETCH(bool, staysOpen);
        QFETCH(bool, stored);
        UiDoc u;
        const int id = u.addCong("Jakm\xE8l");
        u.addCong("Okap");
        InnerDialogs dialogs;
        CCongDetailDlg dlg(*u.doc, u.prompt, nullptr, u.doc->FindCong(id).value(), false);
        QVERIFY(open(dlg));
        child<QLineEdit>(dlg, ctl::cong::kAddress1)->setText(QStringLiteral("Ri Lamè"));
        if (question)
            u.prompt.expect(question, Prompt::AnswerNo);
        QWidget* target = child<QWidget>(dlg, qPrintable(control));
        QVERIFY(tabTo(target));
        QTest::keyClick(target, Qt::Key_Return);
        // Holds for every row: even the question of Efase goes through the prompt and not through
        // a dialog.
        QVERIFY(dialogs.opened.isEmpty());
        QCOMPARE(dlg.isVisible(), staysOpen);
        // The field was given Unicode text while the file holds Windows-1252, so è is compared as
        // the single byte E8.
        QCOMPARE(storedAddress(u, id) == "Ri Lam\xE8", stored);
    }

    void listKeys_data()
    {
        QTest::addColumn<bool>("brothers"); // else the congregations list
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("inner");
        QTest::addColumn<bool>("staysOpen");
        // Return in the list must open the form for an existing record, noted without " add"; the
        // Ajoute rows expect that suffix.
        QTest::newRow("brothers: Enter in the list is Chanje")
            << true << ctl::brotherList::kList << QStringList{"CBrotherDlg"} << true;
        QTest::newRow("brothers: Ajoute")
            << true << ctl::brotherList::kAdd << QStringList{"CBrotherDlg add"} << true;
        QTest::newRow("brothers: Fèmen") << true << ctl::kCancel << QStringList{} << false;
        QTest::newRow("congregations: Enter in the list is Chanje")
            << false << ctl::congList::kList << QStringList{"CCongDetailDlg"} << true;
        QTest::newRow("congregations: Ajoute")
            << false << ctl::congList::kAdd << QStringList{"CCongDetailDlg add"} << true;
        QTest::newRow("congregations: Fèmen") << false << ctl::kCancel << QStringList{} << false;
    }
    void listKeys()
    {
        QFETCH(bool, brothers);
        QFETCH(QString, control);
        QFETCH(QStringList, inner);
        QFETCH(bool, staysOpen);
        UiDoc u;
        // One congregation and one brother give either list an entry for Return to open.
        const int jakmel = u.addCong("Jakm\xE8l");
        u.addBrother("Jan", "Aristid", jakmel);
        InnerDialogs dialogs;
        // Declared after `dialogs`, so that the list is destroyed while the hook is still
        // installed.
        std::unique_ptr<QDialog> dlg;
        if (brothers)
            dlg = std::make_unique<CBrotherListDlg>(*u.doc, u.prompt, CBrotherListDlg::Edit);
        else
            dlg = std::make_unique<CCongListDlg>(*u.doc, u.prompt, false, 0);
        QVERIFY(open(*dlg));
        QWidget* target = child<QWidget>(*dlg, qPrintable(control));
        QVERIFY(tabTo(target));
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(dialogs.opened, inner);
        QCOMPARE(dlg->isVisible(), staysOpen);
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file
// and not in a header.
OMBRY_QT_TEST(KeysTest)
#include "KeysTest.moc"
