/*
 * Drives the congregation list and detail form against a document whose files are kept in memory.
 * A test fills a UiDoc, builds a dialog, calls its methods or sets its fields, and then checks
 * both the widgets and the bytes stored in the files. Dialogs opened from inside another one are
 * answered by the modal hook, which must be set before the call that opens them; messages are
 * answered by expectations queued in the same way. Ids stay with a congregation, while its
 * position in the sorted table can move when another is added, so tests look positions up when
 * they need them.
 */
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "rules/CongRules.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"
#include "support/DocEdits.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"
#include "ui/brothers/CBrotherDlg.h"
#include "ui/brothers/CBrotherListDlg.h"
#include "ui/congregations/CCongDetailDlg.h"
#include "ui/congregations/CCongListDlg.h"
#include "ui/congregations/CMapDlg.h"
#include "ui/names/CNameListDlg.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// A small JPEG file, as an image editor writes one.
std::string smallJpeg()
{
    QImage image(70, 50, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toStdString();
}

// findChild gives null when no child has that name and type, and the tests use the result
// unchecked, so the id must belong to a line edit.
QLineEdit* field(QWidget& d, const char* id)
{
    return d.findChild<QLineEdit*>(id);
}
QPushButton* button(QWidget& d, const char* id)
{
    return d.findChild<QPushButton*>(id);
}
// Asks isHidden and not isVisible: these forms are mostly never put on screen, and a child of an
// unshown window is never visible. isHidden still tells whether the form itself hid the control.
bool shown(QWidget& d, const char* id)
{
    return !d.findChild<QWidget*>(id)->isHidden();
}
QListWidget* congList(QWidget& d)
{
    return d.findChild<QListWidget*>(ctl::congList::kList);
}

// The record in the congregation's slot of cong.dat (the slot is the id).
CongRecord stored(UiDoc& u, int id)
{
    // Reads the file and not the document's tables, so it proves that a change was written. Id 1
    // starts one record length into the file.
    return recordAt<CongRecord>(u.files.get("cong.dat"), std::size_t(id) * sizeof(CongRecord));
}

// The program's bytes of a name written here in UTF-8.
std::string w(const char* utf8)
{
    // Characters such as è take two bytes in UTF-8 but one in the program's text: "Jakmèl" becomes
    // "Jakm\xE8l".
    return fromQt(QString::fromUtf8(utf8));
}

// The current place of an id in the document's table, or -1 when the id is not there. Do not keep
// it across an addition or a deletion.
int position(UiDoc& u, int id)
{
    return u.doc->FindCong(id).value_or(-1);
}

// Adds a circuit of that name and puts the congregation in it. The record is read first, so its
// other fields are written back as they were.
void setCircuit(UiDoc& u, int congId, const std::string& name)
{
    CircuitRecord c = zeroRecord<CircuitRecord>();
    setText(c.name, name);
    const int circuit = u.doc->AddCircuit(c);
    CongRecord r;
    u.doc->ReadCong(position(u, congId), r);
    r.circuit = static_cast<std::uint16_t>(circuit);
    u.doc->RewriteCong(position(u, congId), r);
}

// Drives an inner dialog of type D with `drive`, which returns the dialog's result.
template <class D, class F> void onInner(F drive)
{
    // The hook keeps its own copy of `drive` and stays in place until the next one is set, so one
    // call can serve several openings. What `drive` captures by reference must live as long. A
    // dialog of another type is rejected without being driven.
    setModalHook([drive](QDialog& d) {
        auto* inner = qobject_cast<D*>(&d);
        return inner ? drive(*inner) : int(QDialog::Rejected);
    });
}

// Chooses brother `id` in the brothers list and presses its OK.
int chooseBrother(CBrotherListDlg& d, int id)
{
    // The selection has to come first, since choose() acts on the selected brother.
    d.selectBrother(id);
    d.choose();
    return d.result();
}

} // namespace

// Most slots never show their windows: they call the dialogs' methods directly and read the
// widgets afterwards. Each slot, and in the loops each pass, starts with a new UiDoc, so ids and
// files do not carry over.
class CongregationDlgTest : public QObject
{
    Q_OBJECT
  private slots:

    void rulesMapDaysAndCaptions()
    {
        // clang-format off
        const struct { std::uint8_t code; int index; std::uint8_t back; } days[] = {
            {0, 6, 0}, {1, 0, 1}, {6, 5, 6}, {7, 6, 0} /* no such day: Sunday */,
        };
        // clang-format on
        for (const auto& d : days) {
            // Codes count from Sunday = 0, indexes from Monday = 0: Saturday is code 6 and index
            // 5. Code 7 lands on index 6 like Sunday, and the way back gives 0, so it does not
            // survive a round trip.
            QCOMPARE(cong::weekdayIndexOfCode(d.code), d.index);
            QCOMPARE(cong::weekdayCodeOfIndex(d.index), d.back);
        }
        QCOMPARE(cong::brothersCaption(3), std::string("Fr\xE8 ( 3 )"));
        QCOMPARE(cong::withName(1023, "Py\xE8"), std::string("Kow\xF2"
                                                             "donat\xE8 Diskou - Py\xE8"));
        // With an empty name the caption stands alone, without the " - " that joins a name to it.
        QCOMPARE(cong::withName(1025, ""), std::string("Sikonskripsyon"));
    }

    void emptyTableChangeOpensTheAddForm()
    {
        UiDoc u;
        CCongListDlg list(*u.doc, u.prompt, false, 0);
        QCOMPARE(button(list, ctl::kOk)->text(), QStringLiteral("Chanje"));
        // With no congregation to select, the focus starts on the add button; once one exists it
        // moves to the list, as checked below.
        QCOMPARE(list.focusWidget(), button(list, ctl::congList::kAdd));
        // Stays false if the form never opens, so the check after change() also proves that it
        // did.
        bool sawAddForm = false;
        onInner<CCongDetailDlg>([&](CCongDetailDlg& d) {
            sawAddForm = d.addMode();
            // None of these controls may be offered while the congregation is not stored yet; a
            // single one left showing clears the flag.
            for (const char* id :
                 {ctl::cong::kBrothers, ctl::cong::kCircuit, ctl::cong::kMap, ctl::cong::kElderCoordinator,
                  ctl::cong::kTalkCoordinator, ctl::cong::kSecretary, ctl::cong::kPrevious, ctl::cong::kNext,
                  ctl::cong::kDelete, ctl::cong::kApply})
                if (shown(d, id))
                    sawAddForm = false;
            field(d, ctl::cong::kName)->setText(QStringLiteral("Jakmèl"));
            d.save();
            return d.result();
        });
        // The table is empty, so there is nothing to change and the add form opens instead.
        list.change();
        QVERIFY(sawAddForm);
        QCOMPARE(congList(list)->count(), 1);
        QCOMPARE(congList(list)->item(0)->text(), QStringLiteral("Jakmèl"));
        QCOMPARE(list.focusWidget(), congList(list));
        QVERIFY(u.doc->refreshNeeded());
        QVERIFY(u.prompt.allAsked());
    }

    void chooseModeReturnsThePositionAndCanAdd()
    {
        UiDoc u;
        u.addCong("Okap");
        u.addCong(w("Jakmèl"));
        // `true` puts the list in choose mode, and 1 is the position it starts on.
        CCongListDlg list(*u.doc, u.prompt, true, 1);
        QCOMPARE(button(list, ctl::kOk)->text(), QStringLiteral("OK"));
        onInner<CCongDetailDlg>([](CCongDetailDlg& d) {
            field(d, ctl::cong::kName)->setText(QStringLiteral("Gonayiv"));
            d.save();
            return d.result();
        });
        list.addCongregation(); // adding keeps the chooser open, on the new congregation
        // A result of 0 here means that the chooser was not accepted by the addition; accepting it
        // takes the double click below.
        QCOMPARE(list.result(), 0);
        QCOMPARE(congList(list)->currentItem()->text(), QStringLiteral("Gonayiv"));
        // The list is not on screen, so the signal is raised directly in place of a real double
        // click.
        emit congList(list)->itemDoubleClicked(congList(list)->currentItem());
        QCOMPARE(list.result(), int(QDialog::Accepted));
        // The answer is a position, not an id: Gonayiv was added last but sorts first.
        QCOMPARE(u.doc->CongName(list.chosenPosition(), false), std::string("Gonayiv"));
    }

    void nameRules()
    {
        struct Case
        {
            QString typed;
            bool missing;
            std::string kept;
        };
        const QString long49 = QString(49, QLatin1Char('K'));
        // A leading space makes the name count as missing, as an empty one does, while a trailing
        // space is accepted and stored.
        const Case cases[] = {
            {" Jakmel", true, ""},
            {"", true, ""},
            {long49 + "X", false, std::string(48, 'K')}, // the edit takes 49, the record keeps 48
            {"Sen Mak ", false, "Sen Mak "},
        };
        for (const Case& c : cases) {
            UiDoc u;
            CCongDetailDlg d(*u.doc, u.prompt, nullptr, 0, true);
            // Typed key by key, so the edit's own length limit applies: of the 50 characters in
            // the long case it takes 49.
            QTest::keyClicks(field(d, ctl::cong::kName), c.typed);
            // save() puts up the message itself, so the answer must be waiting before the call.
            if (c.missing)
                u.prompt.expect(str::kCongNameNeeded, Prompt::AnswerOk);
            d.save();
            QVERIFY(u.prompt.allAsked());
            QCOMPARE(d.result(), c.missing ? 0 : int(QDialog::Accepted)); // a missing name keeps the form
            QCOMPARE(u.doc->congs().size(), std::size_t(c.missing ? 0 : 1));
            // The folder was empty, so the added congregation has id 1.
            if (!c.missing)
                QCOMPARE(getText(stored(u, 1).name), c.kept);
        }
    }

    void applyShowsFromThreeCharactersAndTurnsAddIntoEdit()
    {
        UiDoc u;
        u.addCong("Okap");
        // The last argument opens the form in add mode, where the position 0 does not refer to
        // Okap.
        CCongDetailDlg d(*u.doc, u.prompt, nullptr, 0, true);
        QVERIFY(!shown(d, ctl::cong::kApply));
        QTest::keyClicks(field(d, ctl::cong::kName), QStringLiteral("Ja"));
        QVERIFY(!shown(d, ctl::cong::kApply));
        QTest::keyClicks(field(d, ctl::cong::kName), QStringLiteral("k"));
        QVERIFY(shown(d, ctl::cong::kApply));
        d.apply();
        QVERIFY(!d.addMode());
        // The form takes up the position of the record it has just stored, so the steps and the
        // delete button now act on "Jak".
        QCOMPARE(u.doc->CongName(d.position(), false), std::string("Jak"));
        QVERIFY(!shown(d, ctl::cong::kApply) && shown(d, ctl::cong::kDelete) && shown(d, ctl::cong::kNext) &&
                shown(d, ctl::cong::kBrothers));
    }

    void timesAndWeekdays()
    {
        UiDoc u;
        const int id = u.addCong(w("Pòtoprens")); // weekday bytes 0: Sunday both years
        CongRecord r;
        u.doc->ReadCong(0, r);
        // Just the odd-year time is filled; the even-year one stays empty in the record.
        setText(r.timeOdd, "9:30");
        u.doc->RewriteCong(0, r);
        CCongDetailDlg d(*u.doc, u.prompt, nullptr, 0, false);
        QCOMPARE(field(d, ctl::cong::kTimeEven)->text(),
                 QStringLiteral("9:30")); // only the odd-year time set: both show it
        QCOMPARE(field(d, ctl::cong::kTimeOdd)->text(), QStringLiteral("9:30"));
        QCOMPARE(button(d, ctl::cong::kDayEven)->text(), QStringLiteral("Dimanch"));
        QCOMPARE(button(d, ctl::cong::kDayOdd)->text(), QStringLiteral("Dimanch"));
        // From Sunday, code 0, one step leads to Monday; six more go through Saturday and back to
        // Sunday.
        d.nextEvenWeekday();
        QCOMPARE(button(d, ctl::cong::kDayEven)->text(), QStringLiteral("Lendi"));
        for (int i = 0; i < 6; ++i)
            d.nextEvenWeekday();
        QCOMPARE(button(d, ctl::cong::kDayEven)->text(),
                 QStringLiteral("Dimanch")); // seven presses come back
        // Six steps from Sunday stop at Saturday, which is stored as code 6.
        for (int i = 0; i < 6; ++i)
            d.nextOddWeekday();
        QCOMPARE(button(d, ctl::cong::kDayOdd)->text(), QStringLiteral("Samdi"));
        d.save();
        const CongRecord s = stored(u, id);
        // The even-year time was first only shown as a copy of the odd one; saving the form makes
        // it part of the record.
        QCOMPARE(getText(s.timeEven), std::string("9:30"));
        QCOMPARE(int(s.dayEven), 0);
        QCOMPARE(int(s.dayOdd), 6);
        // The table in memory must agree with the file, without a reload.
        QCOMPARE(int(u.doc->congs()[0].dayOdd), 6);
    }

    void theLocalCongregationsMeetingDaysFollowAtOnce()
    {
        UiDoc u;
        const int id = u.addCong("Lakay");
        // Must be set before the form is built with this id.
        editOptions(*u.doc, [&](GeneralSettings& o) { o.localCongregation = id; });
        // The offset counts days from Monday, so the zero weekday byte, a Sunday, gives 6.
        QCOMPARE(int(u.doc->localOffsetOdd()), 6);
        // Given the local congregation's id, the form is tied to that record: the name is locked,
        // and stepping and deleting are not offered.
        CCongDetailDlg d(*u.doc, u.prompt, nullptr, 0, 0, id);
        QVERIFY(!field(d, ctl::cong::kName)->isEnabled());
        QVERIFY(!shown(d, ctl::cong::kNext) && !shown(d, ctl::cong::kPrevious) &&
                !shown(d, ctl::cong::kDelete));
        d.nextOddWeekday(); // Monday
        d.nextOddWeekday(); // Tuesday
        d.apply();
        // Two steps from Sunday give Tuesday, one day after Monday. The even year was not stepped
        // and keeps its 6.
        QCOMPARE(int(u.doc->localOffsetOdd()), 1);
        QCOMPARE(int(u.doc->localOffsetEven()), 6);
    }

    void addingAnExistingNameInOtherLettersAsksToReplace()
    {
        // Both answers start from the same data, so what differs afterwards comes from the answer
        // alone.
        for (const auto answer : {Prompt::AnswerYes, Prompt::AnswerNo}) {
            UiDoc u;
            const int id = u.addCong(w("Jakmèl"));
            u.addCong("Okap");
            const int brother = u.addBrother(w("Pyè"), w("Jozèf"), id);
            setCircuit(u, id, "Sid 2");
            // Taken after the circuit is set, so that change is already part of the bytes compared
            // under "No".
            const std::string before = u.files.get("cong.dat");
            CCongDetailDlg d(*u.doc, u.prompt, nullptr, 0, true);
            field(d, ctl::cong::kName)->setText(QStringLiteral("JAKMèL"));
            field(d, ctl::cong::kAddress1)->setText(QStringLiteral("Ri Baranquilla"));
            u.prompt.expect(str::kNameExists, answer);
            d.save();
            QVERIFY(u.prompt.allAsked());
            QCOMPARE(u.prompt.asked().back(), w("Jakmèl Non an deja la.\n\nChanje ak nouvo enfòmasyon an?"));
            QCOMPARE(u.doc->congs().size(), std::size_t(2));
            // Refusing must leave the file as it was, byte for byte; the checks further down are
            // for "Yes".
            if (answer == Prompt::AnswerNo) {
                QCOMPARE(u.files.get("cong.dat"), before);
                continue;
            }
            const CongRecord s = stored(u, id); // same id, same slot, the new data
            QCOMPARE(getText(s.name), std::string("JAKM\xE8L"));
            QCOMPARE(getText(s.address1), std::string("Ri Baranquilla"));
            QCOMPARE(int(s.circuit), u.doc->CircuitIdByName("Sid 2")); // not on the add form: kept
            QCOMPARE(u.doc->BrothersOfCong(id), 1);
            // Brothers refer to their congregation by id, so replacing the record under the same
            // id keeps them attached.
            QCOMPARE(int(u.doc->brothers()[*u.doc->FindBrother(brother)].congregation), id);
        }
    }

    void renamingToAnothersNameIsRefused()
    {
        UiDoc u;
        u.addCong(w("Jakmèl"));
        const int okap = u.addCong("Okap");
        const std::string before = u.files.get("cong.dat");
        CCongDetailDlg d(*u.doc, u.prompt, nullptr, position(u, okap), false);
        // Differs from "Jakmèl" in its capital and a trailing space, and still counts as the same
        // name.
        field(d, ctl::cong::kName)->setText(QStringLiteral("jakmèl "));
        // Just an OK here: when an existing congregation is renamed there is no offer to replace
        // the other one, and the text ends without that question.
        u.prompt.expect(str::kNameExists, Prompt::AnswerOk);
        d.save();
        QVERIFY(u.prompt.allAsked());
        QCOMPARE(u.prompt.asked().back(), std::string("Jakm\xE8l Non an deja la.\n\n"));
        QCOMPARE(u.files.get("cong.dat"), before);
        // The form was not accepted, so the name can be corrected and saved again below.
        QCOMPARE(d.result(), 0);
        field(d, ctl::cong::kName)
            ->setText(QStringLiteral("Okap Ayisyen")); // its own name in other letters is fine
        d.save();
        QCOMPARE(getText(stored(u, okap).name), std::string("Okap Ayisyen"));
    }

    // The form stays on its congregation while a nested dialog adds one that sorts before it:
    // "Frè" -> a brother's form -> "Kongregasyon" -> a new congregation.
    void formSavesItsCongregationAfterANestedAddition()
    {
        // Once with a new name and once with the old one; both saves have to reach Okap's record
        // after its position has moved.
        for (const bool rename : {true, false}) {
            UiDoc u;
            const int okap = u.addCong("Okap");
            const int pyer = u.addBrother(w("Pyè"), "Zefirin", okap);
            CCongDetailDlg d(*u.doc, u.prompt, nullptr, position(u, okap), false);
            // One hook serves the whole chain: each dialog opens the next from inside its own
            // call, so the hook is entered again before the outer call returns, and the type
            // decides what to do.
            setModalHook([&](QDialog& inner) {
                if (auto* list = qobject_cast<CBrotherListDlg*>(&inner)) {
                    list->selectBrother(pyer);
                    list->choose(); // opens his form
                    return list->result();
                }
                if (auto* form = qobject_cast<CBrotherDlg*>(&inner)) {
                    form->chooseCongregation();
                    form->save();
                    return form->result();
                }
                if (auto* chooser = qobject_cast<CCongListDlg*>(&inner)) {
                    chooser->addCongregation();
                    // The chooser is left without a choice, so Pyè keeps his congregation, but the
                    // one just added stays in the table.
                    return int(QDialog::Rejected);
                }
                auto* added = qobject_cast<CCongDetailDlg*>(&inner);
                field(*added, ctl::cong::kName)->setText(QStringLiteral("Akasya"));
                added->save();
                return added->result();
            });
            d.openBrothers();
            QCOMPARE(u.doc->congs().size(), std::size_t(2));
            // "Akasya" sorts before "Okap": it now has position 0, and Okap has moved from 0 to 1.
            const int akasya = u.doc->congs()[0].id;
            QVERIFY(akasya != okap);
            // Kept to show that the save below does not write over the record now standing at the
            // form's first position.
            const std::string akasyaBefore = bytesOf(stored(u, akasya));

            if (rename)
                field(d, ctl::cong::kName)->setText(QStringLiteral("Okap Nò"));
            field(d, ctl::cong::kPhone1)->setText(QStringLiteral("3712-0101"));
            d.save();
            // On failure this prints the first message nobody expected, which tells more than a
            // bare false.
            QVERIFY2(u.prompt.allAsked(),
                     u.prompt.unexpected().empty() ? "" : u.prompt.unexpected()[0].c_str());
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(getText(stored(u, okap).name), std::string(rename ? "Okap N\xF2" : "Okap"));
            QCOMPARE(getText(stored(u, okap).phone1), std::string("3712-0101"));
            QCOMPARE(bytesOf(stored(u, akasya)), akasyaBefore);
        }
    }

    void stepsWrapAroundAndTheListFollows()
    {
        UiDoc u;
        for (const char* n : {"Gonayiv", "Jakmèl", "Okap"})
            u.addCong(w(n));
        CCongListDlg list(*u.doc, u.prompt, false, 2);
        // The form is given the list, so each step also moves the list's current row.
        CCongDetailDlg d(*u.doc, u.prompt, &list, 2, false);
        // From position 2 of three the next one is 0, and one step back from 0 is 2 again.
        d.next();
        QCOMPARE(field(d, ctl::cong::kName)->text(), QStringLiteral("Gonayiv"));
        QCOMPARE(congList(list)->currentRow(), 0);
        d.previous();
        QCOMPARE(field(d, ctl::cong::kName)->text(), QStringLiteral("Okap"));
        QCOMPARE(congList(list)->currentRow(), 2);
        field(d, ctl::cong::kName)->setText(QStringLiteral(" Okap")); // a missing name does not step
        u.prompt.expect(str::kCongNameNeeded, Prompt::AnswerOk);
        // The step checks the name first; when that fails, the form stays on the same
        // congregation.
        d.previous();
        QVERIFY(u.prompt.allAsked());
        QCOMPARE(d.position(), 2);
    }

    void deletingClearsItsBrothersAndWeeks()
    {
        UiDoc u;
        const int gone = u.addCong(w("Jakmèl"));
        const int other = u.addCong("Okap");
        const int b1 = u.addBrother(w("Pyè"), w("Jozèf"), gone);
        const int b2 = u.addBrother("Mari", w("Pòl"), gone);
        editOptions(*u.doc, [&](GeneralSettings& o) { o.localCongregation = gone; });
        const int week = u.doc->currentWeek() - 1 + 3;
        // This local hides the helper w() for the rest of the slot, which is why the accented text
        // below is written with byte escapes.
        HistoryRecord w = u.doc->WeekRecord(week);
        w.cong = static_cast<std::uint16_t>(gone);
        w.incoming = static_cast<std::uint16_t>(b1);
        // One outgoing entry names the other congregation and one the deleted one, so the test can
        // tell clearing the right entry from clearing them all.
        w.outCong[0] = static_cast<std::uint16_t>(other);
        w.outCong[1] = static_cast<std::uint16_t>(gone);
        u.doc->StoreWeek(week, w);
        u.doc->SaveHistory();

        CCongListDlg list(*u.doc, u.prompt, false, 0);
        onInner<CCongDetailDlg>([&](CCongDetailDlg& d) {
            // Each call gets its own answer. The "No" has to leave the form and the record usable,
            // or the second call would have nothing to delete.
            u.prompt.expect(str::kConfirmDelete, Prompt::AnswerNo);
            d.deleteCongregation();
            u.prompt.expect(str::kConfirmDelete, Prompt::AnswerYes);
            d.deleteCongregation();
            return d.result();
        });
        list.change();
        QVERIFY(u.prompt.allAsked());
        QCOMPARE(u.prompt.asked().back(), std::string("\xC8ske w vle efase Jakm\xE8l?"));
        QCOMPARE(congList(list)->count(), 1);
        // The slot stays in the file with id 0. Since the slot number is the id, moving later
        // records up would change their ids.
        QCOMPARE(stored(u, gone).id, std::uint16_t(0));
        for (int b : {b1, b2}) {
            const auto r =
                recordAt<BrotherRecord>(u.files.get("speaker.dat"), std::size_t(b) * sizeof(BrotherRecord));
            QCOMPARE(int(r.congregation), 0);
        }
        // The two brothers are kept; they simply belong to no congregation, which is 0.
        QCOMPARE(u.doc->BrothersOfCong(0), 2);
        QVERIFY(u.doc->localBrothers().empty());
        // The cleared weeks are in history.dat already.
        u.load();
        // Read after the reload, so these values come from the file. The incoming brother stays
        // entered because he still exists; just the references to the congregation are cleared.
        const HistoryRecord& after = u.doc->WeekRecord(week);
        QCOMPARE(int(after.cong), 0);
        QCOMPARE(int(after.incoming), b1);
        QCOMPARE(int(after.outCong[0]), other);
        QCOMPARE(int(after.outCong[1]), 0);
    }

    void coordinatorsCircuitMapAndBrothers()
    {
        UiDoc u;
        const int empty = u.addCong(w("Leyogàn"));
        // Without brothers there is nobody to appoint, so the three coordinator buttons are
        // hidden.
        CCongDetailDlg alone(*u.doc, u.prompt, nullptr, position(u, empty), false);
        QVERIFY(!shown(alone, ctl::cong::kElderCoordinator) && !shown(alone, ctl::cong::kTalkCoordinator) &&
                !shown(alone, ctl::cong::kSecretary));
        QCOMPARE(button(alone, ctl::cong::kBrothers)->text(), QStringLiteral("Frè ( 0 )"));

        const int id = u.addCong("Okap");
        const int pyer = u.addBrother(w("Pyè"), w("Jozèf"), id);
        u.addBrother("Jak", "Detwa", id);
        setCircuit(u, empty, w("Nò 1")); // a second circuit to choose from
        CircuitRecord c = zeroRecord<CircuitRecord>();
        setText(c.name, w("Nò 2"));
        const int circuit = u.doc->AddCircuit(c);
        // Okap sorts after Leyogàn, so its position is looked up and not assumed.
        CCongDetailDlg d(*u.doc, u.prompt, nullptr, position(u, id), false);
        QVERIFY(shown(d, ctl::cong::kElderCoordinator) && shown(d, ctl::cong::kTalkCoordinator) &&
                shown(d, ctl::cong::kSecretary));
        QCOMPARE(button(d, ctl::cong::kBrothers)->text(), QStringLiteral("Frè ( 2 )"));
        QCOMPARE(button(d, ctl::cong::kTalkCoordinator)->text(), QStringLiteral("Kowòdonatè Diskou"));

        onInner<CBrotherListDlg>([&](CBrotherListDlg& b) { return chooseBrother(b, pyer); });
        d.chooseTalkCoordinator();
        QCOMPARE(button(d, ctl::cong::kTalkCoordinator)->text(),
                 QStringLiteral("Kowòdonatè Diskou - Pyè Jozèf"));
        onInner<CNameListDlg>([](CNameListDlg& n) {
            // Row 1 is "Nò 2", the second of the two circuits by name.
            n.findChild<QListWidget*>(ctl::nameList::kList)->setCurrentRow(1);
            n.ok();
            return n.result();
        });
        d.chooseCircuit();
        QCOMPARE(button(d, ctl::cong::kCircuit)->text(), QStringLiteral("Sikonskripsyon - Nò 2"));
        // "Kat": the map dialog's name is kept with the next save; a map that no longer loads is
        // told there and, after its OK, no name is stored.
        u.files.put("okap.jpg", smallJpeg());
        bool loaded = false;
        // Records whether a picture was loaded before OK closes the dialog. `loaded` is captured
        // by reference, so each opening overwrites it.
        const auto pressOk = [&](CMapDlg& m) {
            loaded = m.picture().loaded();
            child<QPushButton>(m, ctl::kOk)->click();
            return m.result();
        };
        onInner<CMapDlg>([&](CMapDlg& m) {
            loaded = m.picture().loaded();
            return m.result(); // "Anile": the name stays as it is
        });
        d.openMap();
        onInner<CMapDlg>(pressOk);
        d.openMap();
        QVERIFY(!loaded); // the congregation has no map yet
        // The coordinator and the circuit chosen above reach the file with this call; until now
        // the checks looked at the button captions only.
        d.apply();
        QCOMPARE(getText(stored(u, id).map), std::string());
        QCOMPARE(int(stored(u, id).talkCoordinator), pyer);
        QCOMPARE(int(stored(u, id).circuit), circuit);
        CongRecord withMap = stored(u, id);
        setText(withMap.map, "okap.jpg");
        // Writes the map name straight to the record, past the form that is open.
        QVERIFY(u.doc->WriteCongAt(withMap.id, withMap));
        {
            // `d` was filled before the map name was stored, so a new form is needed to read it.
            CCongDetailDlg again(*u.doc, u.prompt, nullptr, position(u, id), false);
            again.openMap();
            QVERIFY(loaded);
            // The record still names the picture, but its file is gone, so the next opening fails
            // to load it.
            u.files.remove("okap.jpg");
            u.prompt.expect(0, Prompt::AnswerOk); // the file error, under "CPicture Error"
            again.openMap();
            QVERIFY(u.prompt.allAsked());
            again.apply();
            // OK in the map dialog dropped the name from the form, and apply() wrote the empty
            // one.
            QCOMPARE(getText(stored(u, id).map), std::string());
        }

        // The brothers list deletes the coordinator: the form no longer names him.
        onInner<CBrotherListDlg>([&](CBrotherListDlg& b) {
            // Deletes him behind the open form and returns without a choice, so the form has to
            // notice the change itself when the list closes.
            u.doc->DeleteBrother(pyer);
            return b.result();
        });
        d.openBrothers();
        QVERIFY(d.changed());
        // Two brothers less the deleted one; the caption is counted anew.
        QCOMPARE(button(d, ctl::cong::kBrothers)->text(), QStringLiteral("Frè ( 1 )"));
        QCOMPARE(button(d, ctl::cong::kTalkCoordinator)->text(), QStringLiteral("Kowòdonatè Diskou"));
        d.save();
        // The stored id goes back to 0, so the record does not point to a brother who no longer
        // exists.
        QCOMPARE(int(stored(u, id).talkCoordinator), 0);
        QVERIFY(u.prompt.allAsked());
    }

    void aFailedWriteKeepsTheFormWorking()
    {
        UiDoc u;
        const int id = u.addCong("Okap");
        CCongDetailDlg d(*u.doc, u.prompt, nullptr, 0, false);
        // Sixteen characters are set; the edit cuts them to 15, which is the text still seen after
        // the failed save.
        field(d, ctl::cong::kPhone1)->setText(QStringLiteral("509-2222-3333-44"));
        // From here on opening a file fails, until the step is set back to None.
        u.files.failAt(MemoryFiles::Step::Open);
        u.prompt.expect(str::kWriteFailed, Prompt::AnswerOk);
        d.save();
        QVERIFY(u.prompt.allAsked());
        QCOMPARE(d.result(), 0); // still open with what was typed
        QCOMPARE(field(d, ctl::cong::kPhone1)->text(), QStringLiteral("509-2222-3333-4"));
        u.files.failAt(MemoryFiles::Step::None);
        // The same form saves again without retyping, so the failure must not have closed it or
        // lost its fields.
        d.save();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(getText(stored(u, id).phone1), std::string("509-2222-3333-")); // 15 typed, 14 kept
    }
};

OMBRY_QT_TEST(CongregationDlgTest)
#include "CongregationDlgTest.moc"
