/*
 * Drives the outgoing speakers page of the schedule sheet by clicks and checks the stored week
 * records along with the lines and buttons of the page. A week has six slots, and a slot is one
 * index shared by the arrays outSpeaker, outCong and outTalk, so the three values have to move
 * together. Tests select a week, then one of its slots, and press a button that acts on that pair.
 * Dialogs are answered by a hook that has to be set before the press.
 */
#include "support/SheetSupport.h"

#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/StringIds.h"
#include "support/QtTestMain.h"
#include "ui/brothers/CBrotherListDlg.h"
#include "ui/congregations/CCongListDlg.h"
#include "ui/schedule/CSched.h"
#include "ui/schedule/CTabSchedule.h"
#include "ui/talks/CTalkListDlg.h"
#include "ui/widgets/CClickListBox.h"
#include "ui/widgets/LineListView.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

QString q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The sheet shown on the outgoing speakers page.
struct OutgoingSheet : SheetOnPage<CSched>
{
    // `before` changes the sample before the sheet opens.
    explicit OutgoingSheet(const std::function<void(OutgoingSheet&)>& before = {})
    {
        // The sample comes first because the ids are read from it. `before` runs when the document
        // is filled but the page does not exist yet, so it may use only the helpers that work on
        // the document, such as week() and putSlot().
        s = buildSampleSchedule(u);
        prepare(s.pierre, {35, 40});
        prepare(s.joseph, {8, 12});
        // The default argument is an empty std::function, and calling that would throw.
        if (before)
            before(*this);
        // The position is worked out from what the document allows, so it is asked only after
        // `before` has made its changes.
        open(pagePosition(SheetPage::Outgoing, doc().canScheduleHospitality(), doc().canScheduleReader()));
    }
    // The brothers list offers only local speakers with prepared talks.
    void prepare(int brother, std::initializer_list<int> talks)
    {
        // Starts with no talk marked, so the set handed over holds exactly the talks given.
        std::uint8_t bits[32] = {};
        for (const int talk : talks)
            setTalkBit(bits, talk, true);
        u.doc->RewriteBrotherTalks(brother, bits);
    }
    QPushButton* button(const char* id) { return child<QPushButton>(*page, id); }
    QLabel* label(const char* id) { return child<QLabel>(*page, id); }
    const HistoryRecord& week(int row) { return doc().WeekRecord(s.week(row)); }
    QString line(int row) { return page->list()->item(row)->text(); }
    // Returns all texts in order, so one comparison covers the number of entries, their order and
    // their wording.
    QStringList slotEntries()
    {
        QStringList out;
        for (int row = 0; row < page->slotList()->count(); ++row)
            out << page->slotList()->item(row)->text();
        return out;
    }
    void clickRow(QListWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // Choose the week before the slot: the slot list shows the slots of the selected week, so an
    // entry number means nothing without it.
    void selectWeek(int row) { clickRow(page->list(), row); }
    void selectSlot(int entry) { clickRow(page->slotList(), entry); }
    void press(const char* id) { QTest::mouseClick(button(id), Qt::LeftButton); }
    // Puts a speaker, his congregation and talk into slot `slot` of the week of row `row`.
    void putSlot(int row, int slot, int speaker, int cong, int talk)
    {
        // Works on a copy and stores it whole, so the other slots and the flags of the week
        // survive. An open page is not told about the change.
        HistoryRecord r = week(row);
        r.outSpeaker[slot] = static_cast<std::uint16_t>(speaker);
        r.outCong[slot] = static_cast<std::uint16_t>(cong);
        r.outTalk[slot] = static_cast<std::uint16_t>(talk);
        doc().StoreWeek(s.week(row), r);
    }
    // Fills the slots from 0 upwards with speakers only, leaving their congregations and talks as
    // they were. Give at most six, the number of slots in a week.
    void fillSlots(int row, std::initializer_list<int> speakers)
    {
        HistoryRecord r = week(row);
        int k = 0;
        for (const int speaker : speakers)
            r.outSpeaker[k++] = static_cast<std::uint16_t>(speaker);
        doc().StoreWeek(s.week(row), r);
    }
};

// Answers the brothers list with brother `id`.
void chooseInBrotherList(int id)
{
    // The id is captured by value because the hook runs later, when this function has already
    // returned. It stays in force until another hook is set.
    setModalHook([id](QDialog& d) {
        auto& dlg = dynamic_cast<CBrotherListDlg&>(d);
        if (!dlg.selectBrother(id))
            qWarning("brother %d is not listed", id);
        dlg.choose();
        return dlg.result();
    });
}

} // namespace

// The outgoing speakers page inside the schedule sheet, driven by clicks.
class OutgoingPageTest : public QObject
{
    Q_OBJECT

  private slots:

    // A week's line shows one slot at a time, the selected one, and " (+...)" says that the week
    // has more. Selecting slot 1 of week 1 therefore changes that line from Wilner Joseph with
    // talk 8 to Frantz Louis with talk 101.
    void weeksShowTheirSelectedSlotAndTheSlotListItsWeekdays()
    {
        OutgoingSheet t;
        using namespace ctl::outgoing;
        QVERIFY(t.page != nullptr);
        QCOMPARE(t.page->selectedRow(), 2); // the first week whose first slot lacks speaker or talk
        QVERIFY(t.line(4).endsWith(q("\t\tVizit Siveyan")));
        QVERIFY(t.line(1).contains(q("\t8\t# Wilner Joseph (+...)\tLeyògann"))); // also the reader

        t.selectWeek(1);
        QCOMPARE(t.slotEntries(), (QStringList{q("Wilner Joseph"), q("Frantz Louis - Samdi")}));
        QCOMPARE(t.button(kCongregation)->text(), q("Kongregasyon - Leyògann"));
        t.selectSlot(1);
        QCOMPARE(t.page->selectedEntry(), 1);
        QVERIFY(t.line(1).contains(q("\t101\tFrantz Louis (+...)\tJakmèl")));
        QVERIFY(t.button(kTalk)->text().startsWith(q("Diskou - ")));
        QVERIFY(t.button(kTalk)->text().endsWith(q("( 101 ) ")));
        QCOMPARE(t.button(kCongregation)->text(), q("Kongregasyon - Jakmèl"));
        QVERIFY(t.button(kContact)->isVisible());

        t.selectWeek(4); // the overseer's visit: nobody is added
        QVERIFY(!t.button(kAdd)->isVisible());
        t.selectWeek(3);
        QVERIFY(t.button(kAdd)->isVisible());
        QVERIFY(!t.button(kRemove)->isVisible()); // no slot to remove
        QVERIFY(!t.button(kTalk)->isVisible());
    }

    void aWeekWithAGapIsPackedWhenSelected()
    {
        OutgoingSheet t;
        // Only slot 2 is filled, with 0 and 1 left empty. Selecting the week has to move speaker,
        // congregation and talk together to slot 0 and leave slot 2 empty.
        HistoryRecord r = t.week(5);
        r.outSpeaker[2] = static_cast<std::uint16_t>(t.s.joseph);
        r.outCong[2] = static_cast<std::uint16_t>(t.s.okap);
        r.outTalk[2] = 8;
        t.doc().StoreWeek(t.s.week(5), r);
        t.selectWeek(5);
        QCOMPARE(int(t.week(5).outSpeaker[0]), t.s.joseph);
        QCOMPARE(int(t.week(5).outCong[0]), t.s.okap);
        QCOMPARE(int(t.week(5).outTalk[0]), 8);
        QCOMPARE(int(t.week(5).outSpeaker[2]), 0);
        QCOMPARE(t.slotEntries(), (QStringList{q("Wilner Joseph")}));
    }

    // Assembly weeks planned in a later slot only: the first opens the page (its slot 0 is open)
    // and is packed there; the other stays "Asanble" until it is selected and packed in its turn.
    void aWeekPlannedOnlyInALaterSlotCountsByItsSlotZero()
    {
        // These weeks have to be in place before the sheet opens, because the page picks its first
        // row from them while opening.
        OutgoingSheet t([](OutgoingSheet& o) {
            o.putSlot(2, 2, o.s.pierre, o.s.okap, 35); // the sample's assembly
            o.putSlot(7, 2, o.s.joseph, o.s.jakmel, 8);
            HistoryRecord r = o.week(7);
            // Adds the assembly flag to those already set. The record is read again after
            // putSlot(), so the slot just stored is kept.
            r.flags |= week_flags::kAssembly;
            o.doc().StoreWeek(o.s.week(7), r);
        });
        QCOMPARE(t.page->selectedRow(), 2);
        QCOMPARE(int(t.week(2).outSpeaker[0]), t.s.pierre);
        QCOMPARE(int(t.week(2).outSpeaker[2]), 0);
        QVERIFY(t.line(2).contains(q("\t35\t# Jean-Baptiste Pierre\tOkap Nò")));
        QVERIFY(t.line(7).endsWith(q("\t\tAsanble")));
        t.selectWeek(7);
        QCOMPARE(int(t.week(7).outSpeaker[0]), t.s.joseph);
        QVERIFY(t.line(7).contains(q("\t8\t# Wilner Joseph\tJakmèl")));
    }

    void addReplaceAndRemoveSpeakers()
    {
        OutgoingSheet t;
        using namespace ctl::outgoing;
        t.selectWeek(3);
        chooseInBrotherList(t.s.pierre);
        t.press(kAdd);
        QCOMPARE(int(t.week(3).outSpeaker[0]), t.s.pierre);
        chooseInBrotherList(t.s.joseph);
        t.press(kAdd);
        QCOMPARE(int(t.week(3).outSpeaker[1]), t.s.joseph);
        QCOMPARE(t.page->selectedEntry(), 1); // the new slot
        QVERIFY(t.line(3).contains(q("Wilner Joseph (+...)")));

        t.selectSlot(0);
        // Gives slot 0 a congregation and a talk directly in the document, so that there is
        // something for the replacement to clear.
        HistoryRecord r = t.week(3);
        r.outCong[0] = static_cast<std::uint16_t>(t.s.okap);
        r.outTalk[0] = 35;
        t.doc().StoreWeek(t.s.week(3), r);
        chooseInBrotherList(t.s.joseph);
        t.press(kReplace); // his congregation and talk are still to be chosen
        QCOMPARE(int(t.week(3).outSpeaker[0]), t.s.joseph);
        QCOMPARE(int(t.week(3).outCong[0]), 0);
        QCOMPARE(int(t.week(3).outTalk[0]), 0);

        // Slots 0 and 1 both hold Joseph at this point, so it is the empty slot 1 that shows a
        // removal took place.
        t.press(kRemove);
        QCOMPARE(int(t.week(3).outSpeaker[0]), t.s.joseph); // the second moved up
        QCOMPARE(int(t.week(3).outSpeaker[1]), 0);

        setModalHook([](QDialog&) { return int(QDialog::Rejected); }); // nobody chosen
        t.press(kAdd);
        QCOMPARE(int(t.week(3).outSpeaker[1]), 0);
    }

    void aFullWeekTakesNobodyMoreAndSaysSo()
    {
        OutgoingSheet t;
        t.fillSlots(5, {t.s.pierre, t.s.joseph, t.s.louis, t.s.charles, t.s.etienne, t.s.noel});
        t.selectWeek(5);
        QCOMPARE(t.slotEntries().size(), 6);
        // Has to be a copy: a reference would follow the record, and the comparison after the
        // press would compare it with itself.
        const HistoryRecord before = t.week(5);
        chooseInBrotherList(t.s.pierre);
        t.u.prompt.expect(str::kNoFreeOutgoingSlot, Prompt::AnswerOk);
        t.press(ctl::outgoing::kAdd);
        t.u.prompt.verify();
        QVERIFY(std::memcmp(&before, &t.week(5), sizeof before) == 0);
        QCOMPARE(t.page->selectedEntry(), 0);
    }

    void theSlotsTalkComesFromHisTalksAndItsCongregationFromTheList()
    {
        OutgoingSheet t;
        using namespace ctl::outgoing;
        t.selectWeek(0); // Jean-Baptiste Pierre, talk 35, to Okap Nò
        int preselected = 0;
        setModalHook([&](QDialog& d) {
            auto& dlg = dynamic_cast<CTalkListDlg&>(d);
            auto* list = dlg.findChild<LineListView*>(ctl::talkList::kList);
            // The list keeps talks counted from 0, so talk 35 carries 34 and talk 40 is looked for
            // as 39.
            preselected = list->itemData(list->currentRow()) + 1;
            for (int row = 0; row < list->count(); ++row)
                if (list->itemData(row) == 40 - 1)
                    list->setCurrentRow(row);
            dlg.ok();
            return dlg.result();
        });
        t.press(kTalk);
        QCOMPARE(preselected, 35);
        QCOMPARE(int(t.week(0).outTalk[0]), 40);
        QVERIFY(t.line(0).contains(q("\t40\tJean-Baptiste Pierre\t")));

        setModalHook([](QDialog&) { return int(QDialog::Rejected); });
        t.press(kTalk);
        QCOMPARE(int(t.week(0).outTalk[0]), 40); // cancelled: the talk stays

        setModalHook([&](QDialog& d) {
            auto& dlg = dynamic_cast<CCongListDlg&>(d);
            // The congregation list is set by position, so the id is first turned into one.
            // FindCong() has to find it, since its result is dereferenced.
            dlg.setPosition(*t.doc().FindCong(t.s.jakmel));
            dlg.change();
            return dlg.result();
        });
        t.press(kCongregation);
        QCOMPARE(int(t.week(0).outCong[0]), t.s.jakmel);
        // The new congregation also changes the slot's entry, which now ends in " - Samdi", as the
        // one for Frantz Louis to Jakmèl does.
        QCOMPARE(t.slotEntries(), (QStringList{q("Jean-Baptiste Pierre - Samdi")}));
    }

    void exchangeMovesASlotIntoAnotherWeeksFreeSlot()
    {
        OutgoingSheet t;
        using namespace ctl::outgoing;
        t.selectWeek(0);
        t.press(kExchange);
        QVERIFY(t.page->exchangeSource().has_value());
        QVERIFY(t.label(kExchangePrompt)->isVisible());
        QVERIFY(
            t.label(kExchangePrompt)->text().startsWith(q("Chanje ak yon lòt Oratè Jean-Baptiste Pierre (")));
        QCOMPARE(t.button(kExchange)->text(), q("Anile Echanj la"));
        QVERIFY(!t.button(kAdd)->isVisible());
        QVERIFY(!t.button(kPerform)->isVisible()); // the same week

        t.selectWeek(3);
        // While an exchange is waiting, the slot list gets an extra entry " +..." that stands for
        // a free slot. Week 3 has no speakers, so it is the only entry and has number 0.
        QCOMPARE(t.slotEntries(), (QStringList{" +..."}));
        t.selectSlot(0);
        QVERIFY(t.button(kPerform)->isVisible());
        QVERIFY(t.button(kPerform)->text().startsWith(q("Echanje Jean-Baptiste Pierre (")));
        t.press(kPerform);
        QVERIFY(!t.page->exchangeSource().has_value());
        QCOMPARE(int(t.week(3).outSpeaker[0]), t.s.pierre);
        QCOMPARE(int(t.week(3).outCong[0]), t.s.okap);
        QCOMPARE(int(t.week(3).outTalk[0]), 35);
        QCOMPARE(int(t.week(0).outSpeaker[0]), 0);
        // Week 3 is still the selected one, so the list now shows the speaker who was moved into
        // it.
        QCOMPARE(t.slotEntries(), (QStringList{q("Jean-Baptiste Pierre")}));
    }

    void anExchangeIntoAFullWeekIsRefusedAndKeepsWaiting()
    {
        OutgoingSheet t;
        t.fillSlots(5, {t.s.joseph, t.s.louis, t.s.charles, t.s.etienne, t.s.noel, t.s.joseph});
        t.selectWeek(0);
        t.press(ctl::outgoing::kExchange);
        t.selectWeek(5);
        // Six speakers and the " +..." entry, which is offered even though no slot is free. The
        // refusal comes only when the exchange is performed.
        QCOMPARE(t.slotEntries().size(), 7);
        t.selectSlot(6); // " +..."
        t.u.prompt.expect(str::kNoFreeOutgoingSlot, Prompt::AnswerOk);
        t.press(ctl::outgoing::kPerform);
        t.u.prompt.verify();
        QVERIFY(t.page->exchangeSource().has_value());
        QCOMPARE(int(t.week(0).outSpeaker[0]), t.s.pierre);
        QCOMPARE(int(t.week(5).outSpeaker[5]), t.s.joseph);

        // The refusal left the exchange waiting, so it can be finished with another target without
        // starting again. Pierre goes to slot 1 of week 5 with his talk 35, and Louis takes slot 0
        // of week 0.
        t.selectSlot(1); // an ordinary swap with Frantz Louis still works
        t.press(ctl::outgoing::kPerform);
        QCOMPARE(int(t.week(0).outSpeaker[0]), t.s.louis);
        QCOMPARE(int(t.week(5).outSpeaker[1]), t.s.pierre);
        QCOMPARE(int(t.week(5).outTalk[1]), 35);
    }

    // Sending a speaker out in an assembly week is allowed, but it is marked: "# " stands before
    // his name, and the label names him and the two things that clash.
    void aSpeakerSentOutInAnAssemblyWeekIsInConflict()
    {
        OutgoingSheet t;
        t.selectWeek(2);
        chooseInBrotherList(t.s.joseph);
        t.press(ctl::outgoing::kAdd);
        QVERIFY(t.line(2).contains(q("\t# Wilner Joseph")));
        QVERIFY(t.page->conflictSeen());
        auto* conflict = t.label(ctl::outgoing::kConflict);
        QVERIFY(conflict->isVisible());
        QVERIFY(conflict->text().startsWith(q("# Konfli Orè  ")));
        QVERIFY(conflict->text().endsWith(q("\nWilner Joseph\nAsanble - Oratè kap Soti")));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp file and not
// in a header.
OMBRY_QT_TEST(OutgoingPageTest)
#include "OutgoingPageTest.moc"
