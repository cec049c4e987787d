/*
 * Drives the talk, speaker and congregation pickers with mouse, keyboard and direct calls, then
 * checks their lists, labels and results and what they write to the document. A new document with
 * the buildWorld data is made before each test, so a test may change it freely, but it must do so
 * before it constructs the dialog that reads it. The helpers at the top read rows and send events
 * to both kinds of list. Dialogs opened by a picker go to a modal hook, and messages go to the
 * document's prompt; both must be prepared before the click or key that brings them up.
 */
#include "support/DocEdits.h"
#include "support/TalkHistorySupport.h"

#include "platform/qt/Modal.h"
#include "store/StringIds.h"
#include "support/QtTestMain.h"
#include "ui/brothers/CContactDlg.h"
#include "ui/history/CLocalTalkHistoryDlg.h"
#include "ui/history/CSpeakerHistoryDlg.h"
#include "ui/schedule/CAvailabilityDlg.h"
#include "ui/schedule/CCongPickDlg.h"
#include "ui/schedule/CSpeakerPickDlg.h"
#include "ui/schedule/CTalkPickDlg.h"
#include "ui/widgets/CTipListBox.h"
#include "ui/widgets/ControlIds.h"
#include "ui/widgets/LineListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

QStringList lines(const QListWidget* list)
{
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        out << list->item(row)->text();
    return out;
}

// Returns the first row whose text begins with start, or -1. The match is on a prefix: "  2" also
// fits "  20", and gives talk 2 only because that row comes earlier. A result of -1 for "  6"
// therefore means that no talk from 60 to 69 is listed either.
int rowOf(const QListWidget* list, const QString& start)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().startsWith(start))
            return row;
    return -1;
}

// The click goes to the viewport at the centre of the row, so the dialog must be shown and the row
// scrolled into view first. A bad row, such as the -1 of rowOf, fails the test, but the macro
// returns from this helper only and the caller runs on.
void clickRow(QListWidget* list, int row)
{
    QVERIFY2(row >= 0 && row < list->count(), "no such row");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Sends a plain click and then the double click at the same point, so the row has already been
// clicked when the double click arrives. The row is not checked here; callers pass one that
// exists.
void doubleClickRow(QListWidget* list, int row)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Sends the move events straight to the viewport, with no button held, so the real mouse pointer
// plays no part. sendEvent returns after delivery, which lets the caller check the labels at once.
void moveOver(QListWidget* list, int row)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    for (int i = 0; i < 2; ++i) { // the first move only starts the tracking
        QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, {}, {});
        QApplication::sendEvent(list->viewport(), &move);
    }
}

// LineListView holds std::string lines and no items, so this and the next helpers repeat the ones
// above for it. Each line is converted with toQt before it is compared.
QStringList lines(const LineListView* list)
{
    QStringList out;
    for (const std::string& line : list->lines())
        out << toQt(line);
    return out;
}

int rowOf(const LineListView* list, const QString& start)
{
    const QStringList all = lines(list);
    for (int row = 0; row < all.size(); ++row)
        if (all[row].startsWith(start))
            return row;
    return -1;
}

QString lineText(const LineListView* list, int row)
{
    return toQt(list->line(row));
}

// There is no item to ask for its rectangle, so it is taken from the model index. It is in
// viewport coordinates, as clickRow needs.
QRect rowRect(LineListView* list, int row)
{
    return list->visualRect(list->model()->index(row, 0));
}

void clickRow(LineListView* list, int row)
{
    QVERIFY2(row >= 0 && row < list->count(), "no such row");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect(list, row).center());
}

// Waits until the window is exposed, because visibility checks and row rectangles mean little
// before that. It does not wait for the window to become active; tests that move the focus by
// keyboard do that themselves.
void show(QDialog& dlg)
{
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
}

QString text(const QWidget& dlg, const char* id)
{
    return child<QLabel>(dlg, id)->text();
}

QString q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Zero stands for none: without a speaker the talks of everybody are offered, and without a talk
// no row is current when the dialog opens. The single mode is the default of the request and is
// not set here.
TalkPickRequest singleRequest(int speaker = 0, int talk = 0)
{
    TalkPickRequest r;
    r.title = "Janv 2025";
    r.speaker = speaker;
    r.talk = talk;
    return r;
}

} // namespace

// The three pickers on a small world of circuits, congregations, speakers and weeks.
class PickerDlgTest : public QObject
{
    Q_OBJECT
    UiDoc* u = nullptr;
    World w{};

    CObDoc& doc() { return *u->doc; }
    // Requests and WeekRecord take this index, while the calendar and availability calls take a
    // number one higher. A test with x = x0() + 2 therefore passes x as the request's week and x +
    // 1 to AddUnavailable, IsAvailable and FormatWeek.
    int x0() { return w.f - 1; } // the week index of the first shown week

  private slots:
    // Runs before each test function, and cleanup after it, so bits, titles and weeks changed by
    // one test never reach the next.
    void init()
    {
        u = new UiDoc;
        w = buildWorld(doc());
    }
    void cleanup() { delete u; }

    // --- the talk picker ---

    void talkPickerOffersTheSpeakersTalksAndReturnsTheClickedOne()
    {
        // The speaker has talks 2 and 12 prepared, so the list has two rows, and the requested
        // talk 12 makes row 1 current.
        CTalkPickDlg dlg(doc(), u->prompt, singleRequest(w.wilner, 12));
        show(dlg);
        QCOMPARE(dlg.windowTitle(), q("Janv 2025"));
        auto* list = child<CTipListBox>(dlg, ctl::talkPick::kSingleList);
        // Single and multiple mode use lists with different ids, and only the one for the
        // requested mode exists.
        QVERIFY(dlg.findChild<QWidget*>(ctl::talkPick::kMultipleList) == nullptr);
        QCOMPARE(lines(list), (QStringList{"  2", "  12"}));
        QCOMPARE(list->currentRow(), 1); // the week's talk
        QCOMPARE(text(dlg, ctl::talkPick::kTitle), q("Renmen pwochen ou tankou tèt ou ( 12 ) "));
        QCOMPARE(text(dlg, ctl::talkPick::kByWhom), q("Wilnè Jozèf - Okap Nò"));
        auto* history = child<QPushButton>(dlg, ctl::talkPick::kTalkHistory);
        QVERIFY(history->isVisible());
        QCOMPARE(history->text(), q("Montre Istwa - Diskou 12"));

        moveOver(list, 0); // the information follows the mouse, the choice stays
        QCOMPARE(text(dlg, ctl::talkPick::kTitle), q("Ki jan pou nou jwenn vrè kè kontan? ( 2 ) "));
        // Leaving the list puts the labels back to the current row. Row 0 was only hovered, so the
        // title returns from talk 2 to talk 12.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(list->viewport(), &leave);
        QCOMPARE(text(dlg, ctl::talkPick::kTitle), q("Renmen pwochen ou tankou tèt ou ( 12 ) "));

        clickRow(list, 0);
        QCOMPARE(text(dlg, ctl::talkPick::kTitle), q("Ki jan pou nou jwenn vrè kè kontan? ( 2 ) "));
        QCOMPARE(history->text(), q("Montre Istwa - Diskou 2"));
        QTest::keyClick(list, Qt::Key_Return); // the default button
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.chosenTalk(), 2);
    }

    void talkPickerOkWithoutATalkGivesNoneAndDoubleClickChooses()
    {
        // OK with nothing chosen is accepted here and yields talk 0. The speaker and congregation
        // pickers differ: they end as rejected when OK finds no selection.
        CTalkPickDlg none(doc(), u->prompt, singleRequest());
        show(none);
        auto* list = child<CTipListBox>(none, ctl::talkPick::kSingleList);
        QCOMPARE(list->count(), 30); // the talks with a title
        QCOMPARE(list->currentRow(), -1);
        QVERIFY(!child<QPushButton>(none, ctl::talkPick::kTalkHistory)->isVisible());
        list->setFocus(); // the focus chooses nothing
        child<QPushButton>(none, ctl::kOk)->click();
        QCOMPARE(none.result(), int(QDialog::Accepted));
        QCOMPARE(none.chosenTalk(), 0);

        CTalkPickDlg twice(doc(), u->prompt, singleRequest());
        show(twice);
        auto* list2 = child<CTipListBox>(twice, ctl::talkPick::kSingleList);
        doubleClickRow(list2, rowOf(list2, "  7"));
        QCOMPARE(twice.result(), int(QDialog::Accepted));
        QCOMPARE(twice.chosenTalk(), 7);
    }

    void talkPickerFiltersRefillTheList()
    {
        // The edit takes the index of the record, so 200 is talk 201. Its title is set on purpose:
        // talks without one are left out anyway, and the test must show that the number alone
        // keeps this one off the list.
        editTalk(doc(), 200,
                 [](TalkRecord& t) { setText(t.title, "Yon diskou an plis"); }); // talk 201: never offered
        CTalkPickDlg dlg(doc(), u->prompt, singleRequest(0, 6));
        show(dlg);
        auto* list = child<CTipListBox>(dlg, ctl::talkPick::kSingleList);
        QCOMPARE(rowOf(list, "  201"), -1);
        // Row 0 of this filter lifts the restriction, row 1 drops the talks now on the program and
        // row 2 also drops those given in the last six months.
        auto* history = child<SelectionList>(dlg, ctl::talkPick::kHistoryFilter);
        QCOMPARE(lines(history).at(1), q("Pa Sou Pwogram Aktyèl"));
        QCOMPARE(history->count(), 8);
        // Talk 6 is also the requested talk. When the refill removes it, the choice goes with it,
        // so the title empties and the history button hides.
        clickRow(history, 1); // talk 6 (week f + 3) and 7 (f + 1) are planned
        QCOMPARE(rowOf(list, "  6"), -1);
        QCOMPARE(rowOf(list, "  7"), -1);
        QVERIFY(rowOf(list, "  9") >= 0);                                            // given twelve weeks ago
        QVERIFY(!child<QPushButton>(dlg, ctl::talkPick::kTalkHistory)->isVisible()); // talk 6 went
        QCOMPARE(text(dlg, ctl::talkPick::kTitle), QString());
        // Talk 9 tells the two filters apart: given twelve weeks ago, it is not on the current
        // program but lies within six months.
        clickRow(history, 2); // six months: talk 9 goes too
        QCOMPARE(rowOf(list, "  9"), -1);
        clickRow(history, 0);
        QCOMPARE(list->count(), 30);
        QCOMPARE(child<SelectionList>(dlg, ctl::talkPick::kCategories)->item(0)->text(), q("Tout Kategori"));
    }

    void aCategoryListsOnlyItsTalks()
    {
        QVERIFY(doc().topics().size() >= 2);
        // This is a copy of the records. The changes below take effect only through commitTalks,
        // which must come before the dialog is built.
        std::vector<TalkRecord> talks = doc().talks();
        // All topics are cleared first, so that the two talks marked below are the only ones in a
        // category and the expected lists are exact.
        for (TalkRecord& t : talks)
            std::fill(std::begin(t.topics), std::end(t.topics), std::uint16_t(0));
        const std::uint16_t second = doc().topics()[1].id;
        talks[4].topics[0] = second;               // talk 5
        // The last topic slot is used for talk 9 and the first for talk 5, so the test fails if
        // the category filter looks at the first slot only.
        talks[8].topics[kTalkTopics - 1] = second; // talk 9
        doc().commitTalks(talks);
        CTalkPickDlg dlg(doc(), u->prompt, singleRequest());
        show(dlg);
        auto* categories = child<SelectionList>(dlg, ctl::talkPick::kCategories);
        QCOMPARE(categories->count(), int(doc().topics().size()) + 1);
        // Row 0 means all categories, so topic n sits in row n + 1. The topic with index 1,
        // carried by talks 5 and 9, is thus row 2.
        clickRow(categories, 2);
        auto* list = child<CTipListBox>(dlg, ctl::talkPick::kSingleList);
        QCOMPARE(lines(list), (QStringList{"  5", "  9"}));
        clickRow(categories, 1); // no talk carries the first
        QCOMPARE(list->count(), 0);
        clickRow(categories, 0);
        QCOMPARE(list->count(), 30);
    }

    void wantedOnlyListsTheWishListAndShowsPriorities()
    {
        // The wanted talks come with the request, while their priority is read from the document's
        // wish list. Talks 3, 4 and 7 are wanted; only 3 is marked high, so 4 shows the medium
        // priority.
        TalkPickRequest r = singleRequest();
        r.wantedOnly = true;
        for (int t : {3, 4, 7})
            setTalkBit(r.talkSet, t, true);
        editWishList(doc(), [](WishRecord& wish) { setTalkBit(wish.high, 3, true); });
        CTalkPickDlg dlg(doc(), u->prompt, r);
        show(dlg);
        auto* box = child<QCheckBox>(dlg, ctl::talkPick::kWantedOnly);
        auto* list = child<CTipListBox>(dlg, ctl::talkPick::kSingleList);
        QVERIFY(box->isChecked());
        QCOMPARE(lines(list), (QStringList{"  3", "  4"})); // 7 is on the program
        moveOver(list, 0);
        QCOMPARE(text(dlg, ctl::talkPick::kPriority), q("Gwo Priyorite"));
        moveOver(list, 1);
        QCOMPARE(text(dlg, ctl::talkPick::kPriority), q("Mwayen Priyorite"));
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!box->isChecked());
        QCOMPARE(list->count(), 30);
        moveOver(list, 0);
        QCOMPARE(text(dlg, ctl::talkPick::kPriority), QString()); // only with the box ticked

        // Every wanted talk already planned: the box opens cleared, with every talk listed.
        TalkPickRequest planned = singleRequest();
        planned.wantedOnly = true;
        setTalkBit(planned.talkSet, 7, true);
        // This dialog is never shown: the state of the box and the filled list are settled when
        // the constructor returns.
        CTalkPickDlg all(doc(), u->prompt, planned);
        QVERIFY(!child<QCheckBox>(all, ctl::talkPick::kWantedOnly)->isChecked());
        QCOMPARE(child<CTipListBox>(all, ctl::talkPick::kSingleList)->count(), 30);
    }

    void multipleModeKeepsTheBitsOfTalksNotListed()
    {
        // The bit set is both input and result. It starts as {2, 250}; the clicks turn 2 off and 5
        // and 9 on, and 250 has no row, so its bit must pass through untouched, which gives {5, 9,
        // 250}.
        TalkPickRequest r;
        r.single = false;
        r.hideWantedBox = true;
        setTalkBit(r.talkSet, 2, true);
        setTalkBit(r.talkSet, 250, true); // no title: not listed, kept
        CTalkPickDlg dlg(doc(), u->prompt, r);
        show(dlg);
        QVERIFY(!child<QCheckBox>(dlg, ctl::talkPick::kWantedOnly)->isVisible());
        auto* list = child<CTipListBox>(dlg, ctl::talkPick::kMultipleList);
        QVERIFY(list->item(rowOf(list, "  2"))->isSelected());
        // A plain click toggles a row in this mode and leaves the other rows selected, so no
        // modifier key is needed.
        clickRow(list, rowOf(list, "  2")); // off
        clickRow(list, rowOf(list, "  5")); // on
        clickRow(list, rowOf(list, "  9")); // on
        child<QPushButton>(dlg, ctl::kOk)->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The 32 bytes hold 256 bits, one per talk number. The whole array is compared, so a stray
        // bit for a talk that has no row fails as well.
        std::uint8_t expected[32] = {};
        for (int t : {5, 9, 250})
            setTalkBit(expected, t, true);
        QVERIFY(std::memcmp(dlg.talkSet(), expected, 32) == 0);
    }

    // Space chooses (single mode) or toggles (multiple mode) the talk that has the focus, not the
    // next one, although every talk's text begins with blanks.
    void spaceTakesTheFocusedTalkInBothModes()
    {
        for (const bool single : {true, false}) {
            TalkPickRequest r = singleRequest();
            r.single = single;
            r.hideWantedBox = true;
            CTalkPickDlg dlg(doc(), u->prompt, r);
            dlg.show();
            dlg.activateWindow();
            // Keyboard focus needs the active window, and being exposed is not enough for that.
            // Without this wait tabTo could fail now and then.
            QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dlg; }));
            CTipListBox* list = dlg.talkList();
            QVERIFY(tabTo(list));
            QTest::keyClick(list, Qt::Key_Home);
            QTest::keyClick(list, Qt::Key_Down); // talk 2
            // Item views in Qt also pass Space to their type-ahead search. Since the rows begin
            // with blanks, that search would match the next row and take the focus from talk 2 to
            // talk 3.
            QTest::keyClick(list, Qt::Key_Space);
            QCOMPARE(list->selectedItems().size(), 1);
            QCOMPARE(list->selectedItems().front()->text(), QStringLiteral("  2"));
            child<QPushButton>(dlg, ctl::kOk)->click();
            if (single) {
                QCOMPARE(dlg.chosenTalk(), 2);
            } else {
                std::uint8_t expected[32] = {};
                setTalkBit(expected, 2, true);
                QVERIFY(std::memcmp(dlg.talkSet(), expected, 32) == 0);
            }
        }
    }

    // Talks 1..200 fill more columns than the grid shows: the scroll bar says so, and End (as the
    // arrows) reaches talk 200 and scrolls it into view, in both modes.
    void everyTalkOfAFullTableCanBeReached()
    {
        // Titles decide what is listed, so giving one to each of the talks 1 to 200 fills the
        // list. Talk n is the record with index n - 1.
        std::vector<TalkRecord> talks = doc().talks();
        for (int talk = 1; talk <= 200; ++talk)
            setText(talks[talk - 1].title, "Diskou " + std::to_string(talk));
        doc().commitTalks(talks);
        for (const bool single : {true, false}) {
            TalkPickRequest r = singleRequest();
            r.single = single;
            r.hideWantedBox = true;
            CTalkPickDlg dlg(doc(), u->prompt, r);
            dlg.show();
            dlg.activateWindow();
            QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dlg; }));
            CTipListBox* list = dlg.talkList();
            QCOMPARE(list->count(), 200);
            // Checks the premise of the test: if row 199 were in view from the start, the
            // scrolling checks below would prove nothing.
            QVERIFY2(!list->viewport()->rect().contains(list->visualItemRect(list->item(199))),
                     "the grid is meant to hold more talks than it shows");
            QVERIFY(list->horizontalScrollBar()->isVisible());
            QVERIFY(tabTo(list));
            QTest::keyClick(list, Qt::Key_End);
            QCOMPARE(list->currentIndex().row(), 199);
            QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(199))));
            QTest::keyClick(list, Qt::Key_Home);
            QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(0))));
            QTest::keyClick(list, Qt::Key_Down);
            // Presses Right until the current row no longer changes. The start value -1 differs
            // from any real row, so at least one key is sent; in the last column Right has nowhere
            // to go, row equals the current row and the loop ends.
            for (int row = -1; row != list->currentIndex().row();) { // column by column to the last
                row = list->currentIndex().row();
                QTest::keyClick(list, Qt::Key_Right);
            }
            const QModelIndex last = list->currentIndex();
            // Only the left edges are compared, because Right may end on another row of the last
            // column than 199. It is enough that the column is the same and is scrolled into view.
            QCOMPARE(list->visualRect(last).left(), list->visualItemRect(list->item(199)).left());
            QVERIFY(list->viewport()->rect().contains(list->visualRect(last)));
            // The Right keys may have stopped short of talk 200, so End goes back to it before
            // Space chooses it.
            QTest::keyClick(list, Qt::Key_End);
            QTest::keyClick(list, Qt::Key_Space);
            child<QPushButton>(dlg, ctl::kOk)->click();
            if (single) {
                QCOMPARE(dlg.chosenTalk(), 200);
            } else {
                std::uint8_t expected[32] = {};
                setTalkBit(expected, 200, true);
                QVERIFY(std::memcmp(dlg.talkSet(), expected, 32) == 0);
            }
        }
    }

    void talkHistoryButtonOpensTheTalksHistory()
    {
        CTalkPickDlg dlg(doc(), u->prompt, singleRequest(w.wilner, 12));
        show(dlg);
        QString caption;
        // The hook receives the dialog that the picker opens, and its return value serves as that
        // dialog's result. The cast to a reference throws if a dialog of another class was opened,
        // and a hook that never ran leaves the caption empty.
        setModalHook([&](QDialog& d) {
            caption = dynamic_cast<CLocalTalkHistoryDlg&>(d).windowTitle();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QPushButton>(dlg, ctl::talkPick::kTalkHistory), Qt::LeftButton);
        QVERIFY(!caption.isEmpty());
        QVERIFY(dlg.isVisible());
    }

    // --- the speaker picker ---

    void speakerPickerFiltersByCircuitAndCongregation()
    {
        // He has talk 2 prepared, like speakers who are listed, so only the inactive flag can
        // explain why he is missing.
        const int suspended = addBrother(doc(), "Frantz", "Kanpe", w.okap, {2}, 0, kInactive);
        QVERIFY(suspended != 0);
        SpeakerPickRequest r;
        r.title = "Semèn";
        r.week = x0() + 2;
        CSpeakerPickDlg dlg(doc(), u->prompt, r);
        show(dlg);
        auto* list = child<LineListView>(dlg, ctl::speakerPick::kSpeakers);
        auto* circuits = child<QComboBox>(dlg, ctl::speakerPick::kCircuits);
        auto* congs = child<QComboBox>(dlg, ctl::speakerPick::kCongregations);
        QCOMPARE(circuits->itemText(0), q("Tout Sikonskripsyon"));
        QCOMPARE(congs->itemText(0), q("Tout Kongregasyons"));
        QCOMPARE(list->currentRow(), -1);
        QCOMPARE(rowOf(list, "Frantz"), -1); // suspended: never listed
        QCOMPARE(rowOf(list, "Fritz"), -1);  // no talk prepared
        QVERIFY(lineText(list, rowOf(list, q("Pyè"))).startsWith(q("Pyè Lwi ( MS ) \tJakmèl\t")));
        QCOMPARE(lineText(list, rowOf(list, q("Wilnè"))),
                 q("Wilnè Jozèf\tOkap Nò\t") + toQt(week(doc(), w.f - 8, 10)) + " ( 2 ) ");

        // Choosing a circuit refills the congregation box, and its first entry then gives the
        // number of congregations in that circuit. The congregation must therefore be looked up
        // after the circuit is set.
        circuits->setCurrentIndex(circuits->findText(q("Nò 1")));
        QCOMPARE(congs->itemText(0), q("2 Kongregasyon nan Sikonskripsyon Nò 1"));
        QCOMPARE(lines(list).size(), 2); // Wilnè (Okap Nò) and Jak (Fò Libète)
        congs->setCurrentIndex(congs->findText(q("Okap Nò")));
        QCOMPARE(lines(list).size(), 1);
        QVERIFY(lineText(list, 0).startsWith(q("Wilnè")));
    }

    void anUnavailableSpeakerIsMarkedAndRefused()
    {
        const int x = x0() + 2;
        // The request gives week x and the mark is entered for x + 1; both mean the same week.
        doc().AddUnavailable(w.rony, x + 1);
        SpeakerPickRequest r;
        r.title = "Semèn";
        r.week = x;
        // With a talk given, only speakers who have it prepared are listed, which leaves a single
        // row for talk 6.
        r.talk = 6;
        CSpeakerPickDlg dlg(doc(), u->prompt, r);
        show(dlg);
        auto* list = child<LineListView>(dlg, ctl::speakerPick::kSpeakers);
        QCOMPARE(lines(list).size(), 1);
        QVERIFY(lineText(list, 0).startsWith(q("* Woni Chal")));
        clickRow(list, 0);
        auto* availability = child<QPushButton>(dlg, ctl::speakerPick::kAvailability);
        QVERIFY(availability->isVisible());
        QCOMPARE(availability->text(), q("Montre Disponibilite - Woni Chal"));
        QVERIFY(!child<QPushButton>(dlg, ctl::speakerPick::kChooseTalk)->isVisible()); // a talk is given
        // The expected message must be registered before the key is sent, because Enter presses OK
        // and the refusal comes up during that call. The picker then stays open with the speaker
        // still selected.
        u->prompt.expect(str::kNotAvailable, Prompt::AnswerOk);
        QTest::keyClick(list, Qt::Key_Return);
        u->prompt.verify();
        QCOMPARE(u->prompt.asked().back(),
                 fromQt(q("Woni Chal Pa Disponib - ")) + doc().calendar().FormatWeek(x + 1, 2, 0));
        QVERIFY(dlg.isVisible());

        // Made available through button 4, he can be chosen; the star goes.
        setModalHook([&](QDialog& d) {
            auto& avail = dynamic_cast<CAvailabilityDlg&>(d);
            auto* weeks = avail.findChild<QListWidget*>();
            // Selected weeks are those in which he is unavailable. Clearing all of them and saving
            // removes the mark, which the check on IsAvailable confirms.
            for (int row = 0; row < weeks->count(); ++row)
                weeks->item(row)->setSelected(false);
            avail.save();
            return avail.result();
        });
        QTest::mouseClick(availability, Qt::LeftButton);
        QVERIFY(doc().IsAvailable(w.rony, x + 1));
        QVERIFY(lineText(list, 0).startsWith(q("Woni Chal")));
        // The lines are rebuilt after the availability dialog, and the selection has to survive
        // that, so that his buttons still refer to him.
        QCOMPARE(list->currentRow(), 0);
        clickRow(list, 0); // back in the list, Enter presses OK again
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.chosenBrother(), w.rony);
    }

    void speakerButtonsOpenHistoryContactAndRemarks()
    {
        SpeakerPickRequest r;
        r.title = "Semèn";
        r.week = x0() + 2;
        // A preselected speaker is current as soon as the dialog opens, so his buttons are there
        // without a click.
        r.preselect = w.wilner;
        CSpeakerPickDlg dlg(doc(), u->prompt, r);
        show(dlg);
        auto* list = child<LineListView>(dlg, ctl::speakerPick::kSpeakers);
        QVERIFY(lineText(list, list->currentRow()).startsWith(q("Wilnè")));
        auto* history = child<QPushButton>(dlg, ctl::speakerPick::kHistory);
        QVERIFY(history->isVisible());
        QCOMPARE(history->text(), q("Montre Istwa - Wilnè Jozèf"));
        auto* chooseTalk = child<QPushButton>(dlg, ctl::speakerPick::kChooseTalk);
        QCOMPARE(chooseTalk->text(), q("Chwazi yon Diskou   - Wilnè Jozèf ( 2 )"));
        QStringList opened;
        // Records the class of each dialog opened and rejects it, which leaves the picker open for
        // the second button. The comparison below covers both the classes and their order.
        setModalHook([&](QDialog& d) {
            opened << d.metaObject()->className();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(history, Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(dlg, ctl::speakerPick::kContact), Qt::LeftButton);
        QCOMPARE(opened, (QStringList{"CSpeakerHistoryDlg", "CContactDlg"}));
        QCOMPARE(text(dlg, ctl::speakerPick::kRemarks), QString());
    }

    void speakerRemarksShowWithoutTheirMarks()
    {
        BrotherRecord b = brotherRecord("Jozye", "Dominik", {2});
        b.congregation = static_cast<std::uint16_t>(w.okap);
        BrotherExtRecord ext = zeroRecord<BrotherExtRecord>();
        // The leading mark is not shown: "! Pa gen machin" appears as " - Pa gen machin -", the
        // bare text set between dashes.
        setText(ext.remarks, cp("! Pa gen machin"));
        QVERIFY(doc().AddBrother(b, ext));
        SpeakerPickRequest r;
        r.title = "Semèn";
        r.week = x0() + 2;
        CSpeakerPickDlg dlg(doc(), u->prompt, r);
        show(dlg);
        auto* list = child<LineListView>(dlg, ctl::speakerPick::kSpeakers);
        clickRow(list, rowOf(list, "Jozye"));
        QCOMPARE(text(dlg, ctl::speakerPick::kRemarks), q(" - Pa gen machin -"));
        QVERIFY(child<QPushButton>(dlg, ctl::speakerPick::kContact)->isVisible());
        QVERIFY(!child<QPushButton>(dlg, ctl::speakerPick::kHistory)->isVisible()); // never came
    }

    void aTalkChosenForTheSpeakerIsWrittenAtOnce()
    {
        const int x = x0() + 3; // an empty week
        // Making him unavailable separates two steps: the talk is written as soon as it is chosen,
        // but the OK that follows refuses the speaker and leaves the picker open.
        doc().AddUnavailable(w.wilner, x + 1);
        SpeakerPickRequest r;
        r.title = "Semèn";
        r.week = x;
        CSpeakerPickDlg dlg(doc(), u->prompt, r);
        show(dlg);
        auto* list = child<LineListView>(dlg, ctl::speakerPick::kSpeakers);
        clickRow(list, rowOf(list, q("* Wilnè")));
        QString caption;
        setModalHook([&](QDialog& d) {
            auto& talks = dynamic_cast<CTalkPickDlg&>(d);
            caption = talks.windowTitle();
            auto* talkList = talks.talkList();
            talkList->setCurrentRow(rowOf(talkList, "  2"));
            talks.ok();
            return talks.result();
        });
        // Registered before the click, since the whole chain runs inside it: the talk picker
        // closes, the talk is stored, and then OK asks about his availability.
        u->prompt.expect(str::kNotAvailable, Prompt::AnswerOk); // then OK checks him
        QTest::mouseClick(child<QPushButton>(dlg, ctl::speakerPick::kChooseTalk), Qt::LeftButton);
        QCOMPARE(caption, toQt(doc().calendar().FormatWeek(x + 1, 2, 0)) + q(" - Wilnè Jozèf"));
        QCOMPARE(int(doc().WeekRecord(x).talk), 2);
        QVERIFY(dlg.isVisible());
        // Cancel does not undo the stored talk. Week x keeps talk 2, while its incoming speaker
        // stays 0 because he was never accepted.
        child<QPushButton>(dlg, ctl::kCancel)->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(int(doc().WeekRecord(x).talk), 2); // stays written
        QCOMPARE(int(doc().WeekRecord(x).incoming), 0);
    }

    void aFixedCongregationHidesTheBoxesAndOkWithoutSelectionCancels()
    {
        SpeakerPickRequest r;
        r.title = "Semèn";
        r.week = x0();
        // A fixed congregation takes the place of the two filter boxes: they are hidden and only
        // its speakers are listed.
        r.fixedCong = w.portAuPrince;
        CSpeakerPickDlg dlg(doc(), u->prompt, r);
        show(dlg);
        QVERIFY(!child<QComboBox>(dlg, ctl::speakerPick::kCircuits)->isVisible());
        QVERIFY(!child<QComboBox>(dlg, ctl::speakerPick::kCongregations)->isVisible());
        auto* list = child<LineListView>(dlg, ctl::speakerPick::kSpeakers);
        QCOMPARE(lines(list).size(), 1);
        QCOMPARE(list->currentRow(), -1); // the focus chooses nothing
        // No row is current, so OK has nobody to return: the dialog ends as rejected with brother
        // 0, and not as accepted with an empty choice.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(dlg.chosenBrother(), 0);
    }

    // --- the congregation picker ---

    void congPickerListsCongregationsWithSpeakersForTheTalk()
    {
        CongPickRequest r;
        r.title = "Semèn";
        r.week = x0() + 2;
        r.talk = 2;
        CCongPickDlg dlg(doc(), u->prompt, r);
        show(dlg);
        auto* list = child<TabStopList>(dlg, ctl::congPick::kCongregations);
        // Jakmèl (Jean) and Okap Nò (Wilnè) have talk 2; the others are not listed.
        QCOMPARE(lines(list).size(), 2);
        // The number in parentheses counts the speakers who have the requested talk, one in each
        // of these congregations. The part after the tab is empty when there is no visit to show.
        QCOMPARE(list->item(0)->text(), q("Jakmèl ( 1 ) \t")); // its visit lies beyond the window
        QCOMPARE(list->item(1)->text(),
                 q("Okap Nò ( 1 ) \tWilnè Jozèf ( 12 ) \t") + toQt(week(doc(), w.f + 22, 10)));
        auto* button = child<QPushButton>(dlg, ctl::congPick::kChooseSpeaker);
        QVERIFY(!button->isVisible());
        clickRow(list, 1);
        QVERIFY(button->isVisible());
        QCOMPARE(button->text(), q("Chwazi yon Oratè ki Soti nan Okap Nò"));
        auto* circuits = child<QComboBox>(dlg, ctl::congPick::kCircuits);
        // The new filter empties the list and so removes the selection. The button must hide with
        // it, as its text names the congregation that was selected.
        circuits->setCurrentIndex(circuits->findText(q("Lwès 3"))); // none there
        QCOMPARE(list->count(), 0);
        QVERIFY(!button->isVisible());
        child<QPushButton>(dlg, ctl::kOk)->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected)); // no selection: as cancelled
    }

    void aSpeakerChosenInsideIsWrittenAndClosesWithOk()
    {
        const int x = x0() + 2;
        CongPickRequest r;
        r.title = "Semèn";
        r.week = x;
        r.talk = 2;
        CCongPickDlg dlg(doc(), u->prompt, r);
        show(dlg);
        auto* list = child<TabStopList>(dlg, ctl::congPick::kCongregations);
        clickRow(list, 1);
        QString caption;
        // Starts as true so that the check below fails if the hook never runs. The boxes must be
        // hidden because the congregation is already settled.
        bool boxesShown = true;
        setModalHook([&](QDialog& d) {
            auto& speakers = dynamic_cast<CSpeakerPickDlg&>(d);
            caption = speakers.windowTitle();
            boxesShown = !speakers.findChild<QComboBox*>(ctl::speakerPick::kCircuits)->isHidden();
            auto* l = speakers.findChild<LineListView*>(ctl::speakerPick::kSpeakers);
            l->setCurrentRow(0);
            speakers.ok();
            return speakers.result();
        });
        // Accepting the speaker inside also accepts this picker, with no further click on OK. By
        // then the speaker is both returned and written to the week.
        QTest::mouseClick(child<QPushButton>(dlg, ctl::congPick::kChooseSpeaker), Qt::LeftButton);
        QCOMPARE(caption, toQt(doc().calendar().FormatWeek(x + 1, 2, 0)) + q(" - Diskou 2"));
        QVERIFY(!boxesShown);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.chosenCong(), w.okap);
        QCOMPARE(dlg.chosenSpeaker(), w.wilner);
        QCOMPARE(int(doc().WeekRecord(x).incoming), w.wilner);

        CCongPickDlg twice(doc(), u->prompt, r);
        show(twice);
        // A double click on a congregation accepts it alone: row 0 is Jakmèl, and the speaker
        // comes back as 0.
        doubleClickRow(child<TabStopList>(twice, ctl::congPick::kCongregations), 0);
        QCOMPARE(twice.result(), int(QDialog::Accepted));
        QCOMPARE(twice.chosenCong(), w.jakmel);
        QCOMPARE(twice.chosenSpeaker(), 0);
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so the moc output has
// to be included at the end, after the class.
OMBRY_QT_TEST(PickerDlgTest)
#include "PickerDlgTest.moc"
