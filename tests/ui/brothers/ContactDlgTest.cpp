/*
 * Checks the contact dialog, which shows the phones and e-mail addresses of a congregation's talk
 * coordinator and of one speaker, and offers one button that copies an address or dials a number.
 * ContactFixture supplies a congregation with both people. The tests pass a field to fieldFocused,
 * which picks the action and the button text, and then call act to carry it out. The limits on
 * length are also tested directly through the functions in the contact namespace.
 */
#include "rules/BrotherRules.h"
#include "support/BrotherSupport.h"
#include "support/DocEdits.h"
#include "support/QtTestMain.h"
#include "ui/brothers/CContactDlg.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGroupBox>
#include <QGuiApplication>
#include <QTest>
#include <QUrl>

namespace {

// A congregation whose talk coordinator and one speaker have contact data.
struct ContactFixture
{
    UiDoc u;
    int cong, coordinator, speaker;
    ContactFixture()
    {
        // The order is forced by the ids: the brothers need the congregation's id, and the
        // congregation needs the coordinator's. So its record, at position 0 as the first one
        // added, is read back and rewritten last.
        cong = addCong(u, "Okap");
        coordinator = addBrother(u, {"Jak", "Fabien", cong, 2, 0, {}, "3712-4455", "", "jfabien@okap.ht"});
        speaker = addBrother(
            u, {"Woody", "Pierre", cong, 0, 0, {}, "12345", "2813-9090", "woody.pierre@gmail.com"});
        CongRecord c;
        u.doc->ReadCong(0, c);
        c.talkCoordinator = static_cast<std::uint16_t>(coordinator);
        u.doc->RewriteCong(0, c);
    }
};

} // namespace

// Receives the tel: addresses the dialog opens.
class TelHandler : public QObject
{
    Q_OBJECT
  public:
    // QDesktopServices calls open by its name for a scheme registered to this object, so open must
    // remain a slot. The addresses are collected here and no dialer is started.
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

class ContactDlgTest : public QObject
{
    Q_OBJECT
  private slots:
    void showsBothPeopleFromTheDocument()
    {
        ContactFixture f;
        CContactDlg dlg(*f.u.doc, f.u.prompt, f.speaker); // his congregation
        QCOMPARE(dlg.windowTitle(), QString("Okap"));
        QCOMPARE(dlg.findChild<QGroupBox*>(ctl::contact::kCoordinatorGroup)->title(),
                 QString(" Kowòdonatè Diskou - Jak Fabien "));
        QCOMPARE(dlg.findChild<QGroupBox*>(ctl::contact::kSpeakerGroup)->title(),
                 QString(" Oratè - Woody Pierre "));
        const char* ids[] = {ctl::contact::kCoordinatorPhone1, ctl::contact::kCoordinatorPhone2,
                             ctl::contact::kCoordinatorPhone3, ctl::contact::kCoordinatorEmail,
                             ctl::contact::kSpeakerPhone1,     ctl::contact::kSpeakerPhone2,
                             ctl::contact::kSpeakerPhone3,     ctl::contact::kSpeakerEmail};
        // Usable phones move up: the speaker's first number is rejected, so his second, 2813-9090,
        // appears in the first field and the other two stay empty.
        const QStringList shown = {"3712-4455", "", "", "jfabien@okap.ht",
                                   "2813-9090", "", "", "woody.pierre@gmail.com"}; // "12345" is too short
        for (int i = 0; i < 8; ++i)
            QCOMPARE(editOf(dlg, ids[i])->text(), shown[i]);
        // The button stays hidden until a usable field has been focused.
        QVERIFY(buttonOf(dlg, ctl::contact::kAction)->isHidden());
    }

    void copiesTheEmailToTheClipboard()
    {
        ContactFixture f;
        // A known text is put on the clipboard first, so the later check proves that act replaced
        // it.
        QGuiApplication::clipboard()->setText("old");
        CContactDlg dlg(*f.u.doc, f.u.prompt, f.speaker, f.cong);
        dlg.fieldFocused(editOf(dlg, ctl::contact::kSpeakerEmail));
        QCOMPARE(dlg.action(), CContactDlg::Action::Copy);
        QCOMPARE(buttonOf(dlg, ctl::contact::kAction)->text(), QString("Kopy woody.pierre@gmail.com"));
        QVERIFY(!buttonOf(dlg, ctl::contact::kAction)->isHidden());
        dlg.act();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("woody.pierre@gmail.com"));
        // Moving on to a field with nothing to act on must hide the button again, or it would
        // still offer the address.
        dlg.fieldFocused(editOf(dlg, ctl::contact::kSpeakerPhone2)); // an empty phone field
        QVERIFY(buttonOf(dlg, ctl::contact::kAction)->isHidden());
        QVERIFY(f.u.prompt.allAsked());
    }

    void dialsOnlyWithTheOptionOn()
    {
        ContactFixture f;
        TelHandler handler;
        // The registration keeps a pointer to the local handler, which is why it is removed at the
        // end of the test.
        QDesktopServices::setUrlHandler("tel", &handler, "open");
        CContactDlg off(*f.u.doc, f.u.prompt, f.speaker);
        off.fieldFocused(editOf(off, ctl::contact::kCoordinatorPhone1)); // dialing is off after start-up
        QCOMPARE(off.action(), CContactDlg::Action::None);
        QVERIFY(buttonOf(off, ctl::contact::kAction)->isHidden());

        editOptions(*f.u.doc, [&](GeneralSettings& o) { o.dialing = 1; });
        // A second dialog is built after the option is changed, so the test does not depend on
        // when a dialog reads it.
        CContactDlg on(*f.u.doc, f.u.prompt, f.speaker);
        on.fieldFocused(editOf(on, ctl::contact::kCoordinatorPhone1));
        QCOMPARE(buttonOf(on, ctl::contact::kAction)->text(), QString("Rele 3712-4455"));
        on.act();
        QCOMPARE(handler.opened, QList<QUrl>{QUrl("tel:3712-4455")});
        QDesktopServices::unsetUrlHandler("tel");
        QVERIFY(f.u.prompt.allAsked());
    }

    void usableFieldRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dialable");
        QTest::addColumn<bool>("copyable");
        QTest::newRow("five characters") << "12345" << false << false;
        // Nine characters as typed but six once trimmed. Without trimming it would fall inside the
        // accepted length and count as dialable.
        QTest::newRow("six after trimming") << "  123456 " << false << false;
        // Seven is the shortest length accepted here for a number, and sixteen is already too
        // long.
        QTest::newRow("seven") << "1234567" << true << false;
        QTest::newRow("sixteen") << "1234567890123456" << false << false;
        // Six characters with an at sign are enough to copy; the two rows below fail for a missing
        // sign and for a length of three.
        QTest::newRow("address") << "a@b.ht" << false << true;
        QTest::newRow("no at sign") << "woody.pierre.gmail.com" << false << false;
        QTest::newRow("too short") << "a@b" << false << false;
    }
    void usableFieldRules()
    {
        QFETCH(QString, text);
        QFETCH(bool, dialable);
        QFETCH(bool, copyable);
        QCOMPARE(contact::dialable(text.toStdString()), dialable);
        QCOMPARE(contact::copyable(text.toStdString()), copyable);
    }

    // Six characters are enough for the coordinator's address, not for the speaker's.
    void eachPersonsAddressKeepsItsOwnLength()
    {
        ContactFixture f;
        // Both addresses have six characters, which contact::copyable accepts. The speaker's field
        // still stays empty, so it applies a stricter limit than the coordinator's.
        const int speaker = addBrother(f.u, {"Lou", "Pyè", f.cong, 0, 0, {}, "", "", "c@d.ht"});
        CongRecord c;
        f.u.doc->ReadCong(0, c);
        const int coordinator = addBrother(f.u, {"Jan", "Pòl", f.cong, 0, 0, {}, "", "", "a@b.ht"});
        // Replaces the fixture's coordinator, whose longer address would not test the limit.
        c.talkCoordinator = static_cast<std::uint16_t>(coordinator);
        f.u.doc->RewriteCong(0, c);
        CContactDlg dlg(*f.u.doc, f.u.prompt, speaker);
        QCOMPARE(editOf(dlg, ctl::contact::kCoordinatorEmail)->text(), QString("a@b.ht"));
        QCOMPARE(editOf(dlg, ctl::contact::kSpeakerEmail)->text(), QString());
    }

    void withoutASpeakerShowsTheCoordinatorAlone()
    {
        ContactFixture f;
        // With 0 for the speaker there is no brother to take the congregation from, so it is
        // passed explicitly. The speaker's group then has a title without dash or name, and his
        // fields stay empty.
        CContactDlg dlg(*f.u.doc, f.u.prompt, 0, f.cong);
        QCOMPARE(dlg.findChild<QGroupBox*>(ctl::contact::kSpeakerGroup)->title(), QString(" Oratè "));
        QCOMPARE(editOf(dlg, ctl::contact::kCoordinatorPhone1)->text(), QString("3712-4455"));
        QCOMPARE(editOf(dlg, ctl::contact::kSpeakerPhone1)->text(), QString());
    }
};

// The moc output included next covers both Q_OBJECT classes above, TelHandler as well as the test.
OMBRY_QT_TEST(ContactDlgTest)
#include "ContactDlgTest.moc"
