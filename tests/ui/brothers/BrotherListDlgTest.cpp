/*
 * Checks the brother list dialog: the lines, captions and buttons of its modes, what choosing and
 * adding do, and where the window is placed. The tests build a fresh ListFixture, so a change one
 * of them makes to the document does not reach the next, and drive the dialog by calling its
 * methods or acting on its list widget. Where the dialog opens another one, a handler installed by
 * onModal plays the user, and it has to be in place before the call that opens it. An answer to a
 * question is queued in the fixture's prompt beforehand, and allAsked then confirms that nothing
 * queued is left over.
 */
#include "platform/qt/Modal.h"
#include "rules/BrotherRules.h"
#include "store/StringTable.h"
#include "support/BrotherSupport.h"
#include "support/DocEdits.h"
#include "support/QtTestMain.h"
#include "ui/brothers/CBrotherDlg.h"
#include "ui/brothers/CBrotherListDlg.h"

#include <QLabel>
#include <QTest>

namespace {

// Two congregations and seven brothers in every state the lines mark; W is the week of the marks.
struct ListFixture
{
    UiDoc u;
    int jakmel, okap;
    int aristid, bazile, charles, dorsainvil, fabien, jozef, laroche;
    int week;

    ListFixture()
    {
        jakmel = addCong(u, "Jakmèl");
        okap = addCong(u, "Okap");
        // All five Jakmèl brothers hold kRoleOutgoing, so the outgoing mode has to sort them by
        // other data: Charles drops out because he has no talk, Dorsainvil because he is inactive
        // although he has one. Changing a talk list or a state here changes the expected lines of
        // mode 5.
        aristid = addBrother(u, {"Jan", "Aristid", jakmel, 2, kRoleOutgoing, {5}});
        bazile = addBrother(u, {"Pòl", "Bazile", jakmel, 1, kRoleOutgoing, {7}});
        charles = addBrother(u, {"Mari", "Charles", jakmel, 0, kRoleOutgoing}); // gives no talk
        dorsainvil = addBrother(u, {"Lui", "Dorsainvil", jakmel, kInactive, kRoleOutgoing, {9}});
        fabien = addBrother(u, {"Jak", "Fabien", okap, 0, 0, {11}});
        jozef = addBrother(u, {"Eli", "Jozèf", 0, kInactive});
        laroche = addBrother(u, {"Woody", "Laroche", jakmel, 0, kRoleOutgoing, {12}});
        u.doc->WriteLocalCongregation(jakmel);
        week = u.doc->currentWeek() + 4; // Sunday 9 February 2025
        u.doc->AddUnavailable(bazile, week);
        // Weeks are numbered from 1 but editWeek takes an index from 0, hence the extra - 1: this
        // writes week + 2, which is 23 February. The second edit puts Laroche five weeks before
        // the reference week, so the date shown after his name must come from this nearer one.
        editWeek(*u.doc, week + 2 - 1,
                 [&](HistoryRecord& r) { r.outSpeaker[0] = static_cast<std::uint16_t>(laroche); });
        editWeek(*u.doc, week - 5 - 1,
                 [&](HistoryRecord& r) { r.outSpeaker[2] = static_cast<std::uint16_t>(laroche); }); // farther
    }
    // Turns the filter column of a data row into an id. The key is spelled without the accent, and
    // a key that is neither name, such as the empty string, gives 0, which lists the brothers of
    // all congregations.
    int cong(const QString& key) const { return key == "Jakmel" ? jakmel : key == "Okap" ? okap : 0; }
};

// Without a filter a line reads surname first, with one it reads first name first, yet both lists
// are ordered by surname. The tests rely on the row numbers: row 4 here is Fabien, and row 2 of
// the filtered list is Charles. "(§)" marks an inactive brother and "*" one without a
// congregation.
const QStringList kAllLines = {"Aristid, Jan", "Bazile, Pòl",      "Charles, Mari", "(§) Dorsainvil, Lui",
                               "Fabien, Jak",  "(§) * Jozèf, Eli", "Laroche, Woody"};
const QStringList kJakmelLines = {"Jan Aristid", "Pòl Bazile", "Mari Charles", "(§) Lui Dorsainvil",
                                  "Woody Laroche"};

// Runs every dialog opened through runModal with `handler`.
template <class F> void onModal(F handler)
{
    // The handler is copied into the hook because onModal returns before a dialog is opened. What
    // it returns is taken as the result of the modal run, so handlers pass back d.result() or a
    // fixed dialog code.
    setModalHook([handler](QDialog& d) mutable { return handler(d); });
}
} // namespace

class BrotherListDlgTest : public QObject
{
    Q_OBJECT
  private slots:

    // Qt Test pairs this function with the test of the same name by the _data suffix and runs that
    // test once for each row.
    void linesCaptionsAndButtonsPerMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("withWeek");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("buttons"); // 1, 2, 224 ("" = hidden)
        QTest::addColumn<QString>("marks");       // label 1105, "" = hidden
        QTest::addColumn<int>("inactive");        // the count label 1106 shows
        const QStringList edit = {"&Chanje...", "&Fèmen", "&Ajoute Frè"};
        const QStringList choose = {"&Chwazi", "&Anile", ""};
        const QString noCong = "* Pa Gen Kongregasyon ( 1 )";
        const QString unavailable = "* pa Disponib - Fevriye 09, 2025";
        QStringList marked = kAllLines;
        // Bazile is the one brother unavailable in the fixture's week, so his line alone gains a
        // star. Jozèf keeps the star he already has for lacking a congregation.
        marked[1] = "* Bazile, Pòl";
        const QStringList okap = {"Jak Fabien"};
        const int nested = CBrotherListDlg::Nested;
        const int availability = CBrotherListDlg::AvailabilityChooser;

        // clang-format off
        QTest::newRow("0 all")              << 0 << "" << false << kAllLines << "Frè" << edit << noCong << 2;
        // The filter removes Jozèf, and with him the legend for brothers without a congregation.
        // The inactive count follows the listed lines too: Dorsainvil is left, so it falls from 2
        // to 1.
        QTest::newRow("0 one congregation") << 0 << "Jakmel" << false << kJakmelLines << "Frè" << edit << "" << 1;
        QTest::newRow("1 elder coordinator") << 1 << "Jakmel" << false << kJakmelLines
                                             << "Chwazi Kowòdonatè Gwoup Ansyen" << choose << "" << 1;
        QTest::newRow("2 talk coordinator") << 2 << "Okap" << false << okap << "Chwazi Kowòdonatè Diskou" << choose << "" << 0;
        QTest::newRow("3 secretary")        << 3 << "Okap" << false << okap << "Chwazi Sekretè" << choose << "" << 0;
        // Given a week, the legend explains the star as unavailability on that date and no longer
        // counts the brothers without a congregation.
        QTest::newRow("4 speaker, a week")  << 4 << "" << true << marked << "Chwazi Oratè" << choose << unavailable << 2;
        // Three of the five Jakmèl brothers remain. Bazile, added with the value 1, gets "(MS)",
        // while Aristid with 2 and Laroche with 0 get no suffix. Laroche's nearest outgoing talk
        // follows a tab. The inactive count is 0 because Dorsainvil is not listed.
        QTest::newRow("5 outgoing, a week") << 5 << "Jakmel" << true
            << QStringList{"Jan Aristid", "* Pòl Bazile (MS)", "Woody Laroche\t # Fevriye 23"}
            << "Chwazi Oratè kap Soti" << choose << unavailable << 0;
        // The same three brothers without a week: the star, the suffix and the date all disappear,
        // so these depend on the week and the selection of brothers does not.
        QTest::newRow("5 outgoing, no week") << 5 << "Jakmel" << false
            << QStringList{"Jan Aristid", "Pòl Bazile", "Woody Laroche"} << "Chwazi Oratè kap Soti" << choose << "" << 0;
        QTest::newRow("6 chairman") << 6 << "Jakmel" << false << kJakmelLines << "Chwazi Prezidan" << choose << "" << 1;
        QTest::newRow("7 reader")   << 7 << "Jakmel" << false << kJakmelLines << "Chwazi Lektè" << choose << "" << 1;
        // A week is passed here as well, but this mode must ignore it: Bazile has no star and the
        // legend stays the one about congregations.
        QTest::newRow("availability chooser, no marks")
            << availability << "" << true << kAllLines << "Chwazi Oratè" << choose << noCong << 2;
        // The target is Jakmèl, so its five brothers are left out and Fabien and Jozèf remain.
        // This is the one choosing mode here that keeps the third button, under another text.
        QTest::newRow("nested: the other congregations")
            << nested << "" << false << QStringList{"Fabien, Jak", "(§) * Jozèf, Eli"} << "Chwazi Oratè"
            << QStringList{"&Chwazi", "&Anile", "&Nouvo Oratè"} << noCong << 1;
        // clang-format on
    }
    void linesCaptionsAndButtonsPerMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, filter);
        QFETCH(bool, withWeek);
        QFETCH(QStringList, lines);
        QFETCH(QString, caption);
        QFETCH(QStringList, buttons);
        QFETCH(QString, marks);
        QFETCH(int, inactive);
        ListFixture f;
        // The target congregation matters to the nested mode alone; the other rows pass 0.
        const int target = mode == CBrotherListDlg::Nested ? f.jakmel : 0;
        CBrotherListDlg dlg(*f.u.doc, f.u.prompt, mode, f.cong(filter), 0, withWeek ? f.week : 0, target);
        QCOMPARE(linesOf(dlg.findChild<QListWidget*>(ctl::brotherList::kList)), lines);
        QCOMPARE(dlg.windowTitle(), caption);
        const char* ids[] = {ctl::kOk, ctl::kCancel, ctl::brotherList::kAdd};
        for (int i = 0; i < 3; ++i) {
            QPushButton* b = buttonOf(dlg, ids[i]);
            // The dialog is not shown in this test, so isVisible would be false for every button.
            // isHidden tells apart the ones the dialog has hidden itself.
            QCOMPARE(b->isHidden() ? QString() : b->text(), buttons[i]);
        }
        QLabel* label = dlg.findChild<QLabel*>(ctl::brotherList::kMarksLegend);
        QCOMPARE(label->isHidden() ? QString() : label->text(), marks);
        // The inactive legend is compared by its text, which must be empty when the count is 0.
        QCOMPARE(dlg.findChild<QLabel*>(ctl::brotherList::kInactiveLegend)->text(),
                 inactive ? QString("(§) Kanpe ( %1 )").arg(inactive) : QString());
        QVERIFY(f.u.prompt.allAsked());
    }

    // Covers distance, tie and limit. From the reference week, + 2 beats - 5; once - 2 is added
    // both are two weeks away and the earlier wins. Ten weeks is out of reach and gives 0, while
    // from week + 9 the talk seven weeks back is still found.
    void nearestOutgoingWeekPrefersTheCloserAndTheEarlier()
    {
        ListFixture f;
        QCOMPARE(brother::nearestOutgoingWeek(*f.u.doc, f.laroche, f.week), f.week + 2);
        editWeek(*f.u.doc, f.week - 2 - 1,
                 [&](HistoryRecord& r) { r.outSpeaker[5] = static_cast<std::uint16_t>(f.laroche); });
        QCOMPARE(brother::nearestOutgoingWeek(*f.u.doc, f.laroche, f.week), f.week - 2);
        QCOMPARE(brother::nearestOutgoingWeek(*f.u.doc, f.laroche, f.week + 12), 0); // 10 weeks away
        QCOMPARE(brother::nearestOutgoingWeek(*f.u.doc, f.laroche, f.week + 9), f.week + 2);
    }

    void choosingModeReturnsThePreselectedOrChosenLine()
    {
        ListFixture f;
        // The fifth argument is the id of the brother to preselect, whereas chosenPosition gives
        // his position in the document, so the expected value goes through indexOf.
        CBrotherListDlg dlg(*f.u.doc, f.u.prompt, 2, f.jakmel, f.charles);
        auto* list = dlg.findChild<QListWidget*>(ctl::brotherList::kList);
        QCOMPARE(list->currentRow(), 2);
        dlg.choose();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.chosenPosition(), indexOf(f.u, f.charles));

        CBrotherListDlg other(*f.u.doc, f.u.prompt, 4);
        list = other.findChild<QListWidget*>(ctl::brotherList::kList);
        list->setCurrentRow(4);
        emit list->itemDoubleClicked(list->item(4)); // a double click chooses like button 1
        QCOMPARE(other.result(), int(QDialog::Accepted));
        QCOMPARE(other.chosenPosition(), indexOf(f.u, f.fabien));
    }

    void editModeOpensTheFormOnTheSelectedLineOrAnEmptyForm()
    {
        ListFixture f;
        const int mapou = addCong(f.u, "Mapou");
        QList<QPair<bool, int>> opened; // add mode, position
        QList<bool> congregationButtonShown;
        // Rejecting each form leaves the document unchanged, so the three openings can be compared
        // in one go: an edit of Fabien, then two empty forms at position -1. The congregation
        // button is hidden just in the last, where the list's filter already settles the
        // congregation.
        onModal([&](QDialog& d) {
            auto* form = qobject_cast<CBrotherDlg*>(&d);
            opened << qMakePair(form->addMode(), form->position());
            congregationButtonShown << !buttonOf(d, ctl::brother::kCongregation)->isHidden();
            return int(QDialog::Rejected);
        });
        CBrotherListDlg all(*f.u.doc, f.u.prompt, 0);
        all.findChild<QListWidget*>(ctl::brotherList::kList)->setCurrentRow(4);
        all.choose();
        all.addBrother(); // no filter: an empty form with a congregation button
        CBrotherListDlg empty(*f.u.doc, f.u.prompt, 0, mapou);
        empty.choose(); // nobody listed: the add form, for this congregation
        QCOMPARE(opened, (QList<QPair<bool, int>>{{false, indexOf(f.u, f.fabien)}, {true, -1}, {true, -1}}));
        QCOMPARE(congregationButtonShown, (QList<bool>{true, true, false}));
        QCOMPARE(all.findChild<QListWidget*>(ctl::brotherList::kList)->currentRow(), 4); // the place is kept
    }

    void addingToACongregationMovesABrotherOfAnother_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void addingToACongregationMovesABrotherOfAnother()
    {
        QFETCH(bool, yes);
        ListFixture f;
        // Clears the flag the fixture's own writes may have raised; otherwise the last check could
        // not tell whether the move raised it.
        f.u.doc->takeRefreshNeeded(); // what the fixture wrote
        CBrotherListDlg dlg(*f.u.doc, f.u.prompt, 0, f.okap);
        QStringList nestedLines;
        int nestedMode = -1;
        onModal([&](QDialog& d) {
            auto* nested = qobject_cast<CBrotherListDlg*>(&d);
            nestedLines = linesOf(d.findChild<QListWidget*>(ctl::brotherList::kList));
            nestedMode = nested->mode();
            nested->findChild<QListWidget*>(ctl::brotherList::kList)->setCurrentRow(0); // Aristid, of Jakmèl
            nested->choose();
            return d.result();
        });
        // The question comes up inside addBrother, after the nested list has returned a brother,
        // so the answer must be queued before that call.
        f.u.prompt.expect(str::kMoveBrother, yes ? Prompt::AnswerYes : Prompt::AnswerNo);
        dlg.addBrother();
        QVERIFY(f.u.prompt.allAsked());
        QCOMPARE(nestedMode, int(CBrotherListDlg::Nested));
        QCOMPARE(nestedLines.size(), 6); // everyone but Fabien of Okap
        QCOMPARE(nestedLines.first(), QString("Aristid, Jan"));
        // The answer decides everything that follows: with Yes, Aristid is stored under Okap,
        // appears in the outer list ahead of Fabien and raises the refresh flag; with No, none of
        // these change.
        QCOMPARE(int(storedBrother(f.u, f.aristid).congregation), yes ? f.okap : f.jakmel);
        QCOMPARE(linesOf(dlg.findChild<QListWidget*>(ctl::brotherList::kList)),
                 yes ? QStringList({"Jan Aristid", "Jak Fabien"}) : QStringList{"Jak Fabien"});
        QCOMPARE(f.u.doc->refreshNeeded(), yes);
    }

    void aNewBrotherInTheNestedListClosesIt()
    {
        ListFixture f;
        CBrotherListDlg dlg(*f.u.doc, f.u.prompt, 0, f.okap);
        int nestedResult = -1;
        bool formForOkap = false;
        // The handler runs twice, the second time from within the first: addBrother on the nested
        // list opens the form before it returns. The cast tells the two dialogs apart.
        onModal([&](QDialog& d) {
            if (auto* nested = qobject_cast<CBrotherListDlg*>(&d)) {
                nested->addBrother(); // "Nouvo Oratè": the form for a brother of Okap
                nestedResult = d.result();
                return d.result();
            }
            auto* form = qobject_cast<CBrotherDlg*>(&d);
            formForOkap = form->addMode() && buttonOf(d, ctl::brother::kCongregation)->isHidden();
            editOf(d, ctl::brother::kFirstName)->setText("Silven");
            editOf(d, ctl::brother::kSurname)->setText("Noel");
            form->save();
            return d.result();
        });
        dlg.addBrother();
        QVERIFY(f.u.prompt.allAsked());
        QVERIFY(formForOkap);
        // The new brother is already saved under Okap, so the nested list closes without a choice
        // and no question about moving is asked. The start value of -1 would show that the handler
        // had not run.
        QCOMPARE(nestedResult, int(QDialog::Rejected));
        const int id = f.u.doc->BrotherIdAt(f.u.doc->BrotherIndexByName("Noel, Silven").value_or(-1));
        QCOMPARE(int(storedBrother(f.u, id).congregation), f.okap);
        QCOMPARE(linesOf(dlg.findChild<QListWidget*>(ctl::brotherList::kList)),
                 QStringList({"Jak Fabien", "Silven Noel"}));
    }

    // Filled again after a rename that moves a line and a deletion that shortens the list, the
    // rows read as a list made from nothing, the brother chosen stays chosen.
    void aRefillShowsRenamedAndDeletedBrothers()
    {
        ListFixture f;
        CBrotherListDlg dlg(*f.u.doc, f.u.prompt, 0);
        auto* list = dlg.findChild<QListWidget*>(ctl::brotherList::kList);
        list->setCurrentRow(4); // Fabien
        BrotherRecord r;
        // ReadBrother takes a position, UpdateBrother and DeleteBrother take an id. The new
        // surname sends the first line to the end, and deleting Charles takes out another, so
        // Fabien goes from row 4 to row 2.
        f.u.doc->ReadBrother(indexOf(f.u, f.aristid), r);
        setText(r.surname, "Toussaint");
        QVERIFY(f.u.doc->UpdateBrother(f.aristid, r, zeroRecord<BrotherExtRecord>()));
        QVERIFY(f.u.doc->DeleteBrother(f.charles));
        dlg.refill();
        const QStringList lines = {"Bazile, Pòl",      "(§) Dorsainvil, Lui", "Fabien, Jak",
                                   "(§) * Jozèf, Eli", "Laroche, Woody",      "Toussaint, Jan"};
        QCOMPARE(linesOf(list), lines);
        CBrotherListDlg fresh(*f.u.doc, f.u.prompt, 0);
        QCOMPARE(linesOf(fresh.findChild<QListWidget*>(ctl::brotherList::kList)), lines);
        // The selection follows the brother and not the row: row 4 now holds Laroche.
        QCOMPARE(list->currentItem()->text(), QString("Fabien, Jak"));
    }

    void typeAheadSelectsTheFirstLineWithTheLetters()
    {
        ListFixture f;
        CBrotherListDlg dlg(*f.u.doc, f.u.prompt, 0);
        auto* list = dlg.findChild<QListWidget*>(ctl::brotherList::kList);
        // The two keys count as one search text. Taken alone, the "a" would have selected Aristid.
        QTest::keyClicks(list, "la");
        QCOMPARE(list->currentItem()->text(), QString("Laroche, Woody"));
        QTest::keyClicks(list, "c"); // "lac" matches none: starts again at "c"
        QCOMPARE(list->currentItem()->text(), QString("Charles, Mari"));
    }

    void nestedAndAvailabilityListsSitBesideTheCentredPlace()
    {
        ListFixture f;
        QDialog parent;
        parent.resize(800, 600);
        parent.show();
        CBrotherListDlg plain(*f.u.doc, f.u.prompt, 4, 0, 0, 0, 0, &parent);
        CBrotherListDlg offset(*f.u.doc, f.u.prompt, CBrotherListDlg::AvailabilityChooser, 0, 0, 0, 0,
                               &parent);
        plain.show();
        offset.show();
        // Equal sizes come first because a centred position depends on the size. Only then is the
        // difference in position the pure shift of 150 to the right and 20 down.
        QCOMPARE(offset.size(), plain.size());
        QCOMPARE(offset.pos() - plain.pos(), QPoint(150, 20));
    }
};

// The test class is declared in a source file, so its moc output has to be included after it.
OMBRY_QT_TEST(BrotherListDlgTest)
#include "BrotherListDlgTest.moc"
