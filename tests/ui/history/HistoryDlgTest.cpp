/*
 * Drives the talk history dialog and the speaker history dialog from code and compares their list
 * lines, captions, labels and button states with a known document. Before each slot a new document
 * is built and filled, and the tests then name weeks as offsets from w.f and people by the ids in
 * w. A test constructs a dialog without showing it, finds its widgets by control id, changes a
 * selection and reads what the other widgets show as a result. A dialog that opens on top of
 * another is answered by a modal hook, which has to be installed before the call that opens it.
 */
#include "platform/qt/Modal.h"
#include "support/QtTestMain.h"
#include "support/TalkHistorySupport.h"
#include "ui/history/CLocalTalkHistoryDlg.h"
#include "ui/history/CSpeakerHistoryDlg.h"
#include "ui/widgets/LineListView.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// D is deduced, so both dialog classes share this lookup. An id that names no LineListView child
// gives a null pointer, which the callers use unchecked.
template <class D> LineListView* view(D& d, const char* id)
{
    // d has a dependent type, so the template keyword is needed for the "<" to be read as the
    // start of template arguments.
    return d.template findChild<LineListView*>(id);
}

// Selects the row of list 1102 whose talk is `talk` (0 = "Tout").
void chooseTalk(CLocalTalkHistoryDlg& d, int talk)
{
    // Rows are matched by the talk number in their user data, not by position, because the list
    // skips some talks. A talk that is not listed leaves the current row as it was.
    auto* talks = d.findChild<QListWidget*>(ctl::localTalkHistory::kTalks);
    for (int row = 0; row < talks->count(); ++row)
        if (talks->item(row)->data(Qt::UserRole).toInt() == talk)
            talks->setCurrentRow(row);
}

// Gives -1 when no entry has exactly this text; passing that on to setCurrentIndex would leave the
// combo with nothing selected.
int comboRow(QComboBox* combo, const std::string& text)
{
    return combo->findText(toQt(text));
}

} // namespace

// Qt Test runs each private slot as a test of its own, except init and cleanup, which it calls
// around every one of them. The helpers above the slots build the expected texts from the same
// document the dialog reads.
class HistoryDlgTest : public QObject
{
    Q_OBJECT

    UiDoc* u = nullptr;
    // The ids and the base week f are valid only for the document built in the same init.
    World w{};
    CObDoc& doc() { return *u->doc; }
    std::string name(int id) { return doc().BrotherNameById(id, false); }
    std::string cong(int id) { return doc().CongNameById(id, false); }
    // Builds the expected text of one visiting speaker's line. The congregation comes from the
    // week's record, but the speaker and talk are the caller's, so a wrong speaker in the dialog
    // still shows. Talk 0 leaves out the number, as the dialog does under a talk filter: (f + 3,
    // w.rony, 6) ends its second column in " ( 6 )", and with 0 that column is the bare name.
    std::string localLine(int x, int speaker, int talk)
    {
        const HistoryRecord& r = doc().WeekRecord(x);
        return week(doc(), x) + "\t" + name(speaker) + (talk ? " ( " + std::to_string(talk) + " )" : "") +
               "\t" + cong(r.cong);
    }

  private slots:
    // A new document for each test keeps one test's selections and edits from reaching the next.
    void init()
    {
        u = new UiDoc;
        w = buildWorld(doc());
    }
    // Qt Test calls this after a failed test as well, so the document is released on that path
    // too.
    void cleanup() { delete u; }

    void captionsFollowTheMode()
    {
        const struct
        {
            CLocalTalkHistoryDlg::Mode mode;
            const char* caption;
            bool speakers, talks, ok;
        } cases[] = {
            {CLocalTalkHistoryDlg::Local, "Istwa Diskou Lokal", false, true, false},
            {CLocalTalkHistoryDlg::LocalOnly, "Istwa Diskou Lokal", false, true, false},
            {CLocalTalkHistoryDlg::Outgoing, "Istwa Diskou Deyò", true, true, false},
            {CLocalTalkHistoryDlg::ChooseIncoming, "Chwazi Oratè", false, false, true},
            {CLocalTalkHistoryDlg::ChooseOutgoing, "Chwazi Oratè", false, false, true},
        };
        // A separate dialog for each row, since the mode is given to the constructor.
        for (const auto& c : cases) {
            CLocalTalkHistoryDlg d(doc(), u->prompt, c.mode);
            QCOMPARE(d.windowTitle(), QString::fromUtf8(c.caption));
            // isHidden() tells whether the widget itself was hidden. isVisible() would be false
            // for every child here, because the dialog is never shown.
            QCOMPARE(!d.findChild<QComboBox*>(ctl::localTalkHistory::kSpeakers)->isHidden(), c.speakers);
            QCOMPARE(!d.findChild<QListWidget*>(ctl::localTalkHistory::kTalks)->isHidden(), c.talks);
            QCOMPARE(!d.findChild<QLabel*>(ctl::localTalkHistory::kTalkHeading)->isHidden(), c.talks);
            QCOMPARE(!d.findChild<QPushButton*>(ctl::kOk)->isHidden(), c.ok);
        }
    }

    // Visiting speakers' talks, latest first, from the first shown week + 20 back; the talk filter
    // drops the talk number from the lines; "Montre Istwa" only for a speaker who came twice.
    void localHistoryListsIncomingTalks()
    {
        CLocalTalkHistoryDlg d(doc(), u->prompt, CLocalTalkHistoryDlg::Local);
        LineListView* weeks = view(d, ctl::localTalkHistory::kWeeks);
        const int f = w.f;
        // Nine visits from f + 3 back to f - 12. The visit of w.wilner in week f + 22, which the
        // speaker history does list, must not appear here.
        const std::vector<std::string> expected = {
            localLine(f + 3, w.rony, 6), localLine(f + 1, w.makenson, 7), localLine(f - 4, w.jacques, 8),
            localLine(f - 5, w.rony, 6), localLine(f - 7, w.makenson, 7), localLine(f - 8, w.wilner, 2),
            localLine(f - 9, w.rony, 5), localLine(f - 10, w.wilner, 12), localLine(f - 12, w.arnold, 9)};
        QCOMPARE(weeks->lines(), expected);
        // One line is also spelled out in full, so that a mistake in the helpers that build the
        // expected lines cannot hide the same mistake in the dialog.
        QCOMPARE(weeks->line(0), cp("Fev 09, 2025\tWoni Chal ( 6 )\tPòtoprens Sant"));
        // For a visiting speaker the line data is the plain week index, with nothing in the upper
        // half.
        QCOMPARE(weeks->itemData(0), f + 3);
        QCOMPARE(weeks->currentRow(), 0);
        // The title belongs to the selected line, here row 0 with talk 6.
        QCOMPARE(d.findChild<QLabel*>(ctl::localTalkHistory::kTalkTitle)->text(),
                 QStringLiteral("Ki sa lavi a vle di? ( 6 ) "));

        auto* history = d.findChild<QPushButton*>(ctl::localTalkHistory::kHistory);
        weeks->setCurrentRow(8); // Anòl came once
        QVERIFY(history->isHidden());
        // Row 5 is w.wilner in week f - 8. He also holds row 7, week f - 10, and these two visits
        // are enough to bring the button back.
        weeks->setCurrentRow(5);
        QVERIFY(!history->isHidden());
        QCOMPARE(fromQt(history->text()), cp("Montre Istwa - Wilnè Jozèf"));

        // The talk filter offers talks 1..200 with titles longer than 9 characters.
        auto* talks = d.findChild<QListWidget*>(ctl::localTalkHistory::kTalks);
        // The "Tout" row and 29 talks.
        QCOMPARE(talks->count(), 1 + 29);
        QCOMPARE(talks->item(0)->text(), QStringLiteral("Tout"));
        // The match must be exact, as a partial one could also find a longer number containing 16.
        QVERIFY(talks->findItems(QStringLiteral("16"), Qt::MatchExactly).isEmpty());
        // Of the three visits by w.rony the one in f - 9 was talk 5, so two lines remain. The
        // number is gone from them, but the title label still gives it.
        chooseTalk(d, 6);
        QCOMPARE(weeks->lines(),
                 (std::vector<std::string>{localLine(f + 3, w.rony, 0), localLine(f - 5, w.rony, 0)}));
        QCOMPARE(d.findChild<QLabel*>(ctl::localTalkHistory::kTalkTitle)->text(),
                 QStringLiteral("Ki sa lavi a vle di? ( 6 ) "));
        QVERIFY(!history->isHidden()); // the button follows the first line, Woni came three times
        // Talk 9 was given by w.arnold alone, on his single visit, so the new first line hides the
        // button.
        chooseTalk(d, 9);
        QVERIFY(history->isHidden());
        // Going back to "Tout" must restore all nine lines, which the row numbers used below
        // depend on.
        chooseTalk(d, 0);
        QCOMPARE(weeks->count(), 9);

        // "Montre Istwa" opens the speaker history on him.
        QString shown;
        // The hook receives the nested dialog in place of a user. The cast to a reference throws
        // if any other kind of dialog is opened, so the type is checked along with the title.
        setModalHook([&](QDialog& dialog) {
            shown = dynamic_cast<CSpeakerHistoryDlg&>(dialog).windowTitle();
            return int(QDialog::Rejected);
        });
        weeks->setCurrentRow(7);
        d.showSpeakerHistory();
        QCOMPARE(shown, QString::fromUtf8("Istwa - Wilnè Jozèf - Okap Nò"));
        // Emptied so that a text left from the first opening cannot be taken for a second one.
        shown.clear();
        d.lineDoubleClicked(8); // once: nothing opens
        QVERIFY(shown.isEmpty());
    }

    void localOnlyHasNoSpeakerHistoryButton()
    {
        // The last argument preselects talk 12 in the filter, which is why the expected line has
        // no number. Its speaker came twice, so it is the mode, not the count of visits, that
        // hides the button.
        CLocalTalkHistoryDlg d(doc(), u->prompt, CLocalTalkHistoryDlg::LocalOnly, 12);
        QCOMPARE(view(d, ctl::localTalkHistory::kWeeks)->lines(),
                 (std::vector<std::string>{localLine(w.f - 10, w.wilner, 0)}));
        QCOMPARE(d.findChild<QListWidget*>(ctl::localTalkHistory::kTalks)->currentItem()->text(),
                 QStringLiteral("12"));
        QVERIFY(d.findChild<QPushButton*>(ctl::localTalkHistory::kHistory)->isHidden());
    }

    // Local brothers' talks elsewhere, one line per outgoing place with a talk; the place goes in
    // the upper half of the line data; the speaker combo filters.
    void outgoingHistoryListsLocalBrothersTalks()
    {
        CLocalTalkHistoryDlg d(doc(), u->prompt, CLocalTalkHistoryDlg::Outgoing);
        auto* speakers = d.findChild<QComboBox*>(ctl::localTalkHistory::kSpeakers);
        // "Tout Oratè" and the two local brothers who have outgoing talks.
        QCOMPARE(speakers->count(), 3);
        QCOMPARE(speakers->itemText(0), QStringLiteral("Tout Oratè"));
        QCOMPARE(fromQt(speakers->itemText(1)), name(w.jean));
        QCOMPARE(fromQt(speakers->itemText(2)), name(w.pierre));

        LineListView* weeks = view(d, ctl::localTalkHistory::kWeeks);
        const int f = w.f;
        // Like localLine, but the destination is passed in, since each outgoing place has a
        // congregation of its own and one week can hold several.
        auto line = [&](int x, int speaker, int talk, int dest) {
            return week(doc(), x) + "\t" + name(speaker) + (talk ? " ( " + std::to_string(talk) + " )" : "") +
                   "\t" + cong(dest);
        };
        // Week f - 9 gives two lines because two of its places have a talk; within a week they
        // follow the order of the places.
        QCOMPARE(weeks->lines(), (std::vector<std::string>{
                                     line(f + 2, w.jean, 2, w.okap), line(f - 3, w.pierre, 5, w.fortLiberte),
                                     line(f - 5, w.jean, 3, w.gonaives), line(f - 9, w.jean, 1, w.okap),
                                     line(f - 9, w.pierre, 4, w.portAuPrince)}));
        // Row 4 is the second place of week f - 9: place index 1 goes above bit 16 and the week
        // index stays in the low 16 bits.
        QCOMPARE(weeks->itemData(4), (1 << 16) | (f - 9));
        QVERIFY(d.findChild<QPushButton*>(ctl::localTalkHistory::kHistory)->isHidden());

        speakers->setCurrentIndex(2);
        QCOMPARE(weeks->lines(), (std::vector<std::string>{line(f - 3, w.pierre, 5, w.fortLiberte),
                                                           line(f - 9, w.pierre, 4, w.portAuPrince)}));
        // The talk filter works on top of the speaker filter: of the two lines left for w.pierre
        // only the one with talk 4 stays.
        chooseTalk(d, 4);
        QCOMPARE(weeks->lines(), (std::vector<std::string>{line(f - 9, w.pierre, 0, w.portAuPrince)}));
        // Both filters have to be reset before all five lines return.
        speakers->setCurrentIndex(0);
        chooseTalk(d, 0);
        QCOMPARE(weeks->count(), 5);
    }

    // The chooser lists the upcoming weeks earliest first and answers the chosen one.
    void chooserReturnsAnUpcomingWeek()
    {
        const int f = w.f;
        {
            CLocalTalkHistoryDlg d(doc(), u->prompt, CLocalTalkHistoryDlg::ChooseIncoming);
            LineListView* weeks = view(d, ctl::localTalkHistory::kWeeks);
            // Ascending order, the reverse of the history modes.
            QCOMPARE(weeks->lines(), (std::vector<std::string>{localLine(f + 1, w.makenson, 7),
                                                               localLine(f + 3, w.rony, 6)}));
            weeks->setCurrentRow(1);
            // The slot is called directly, with no event loop running; the outcome is read from
            // result() afterwards.
            d.ok();
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.chosenWeek(), f + 3);
        }
        {
            CLocalTalkHistoryDlg d(doc(), u->prompt, CLocalTalkHistoryDlg::ChooseOutgoing);
            QCOMPARE(view(d, ctl::localTalkHistory::kWeeks)->count(), 1);
            d.lineDoubleClicked(0); // a double click is OK
            QCOMPARE(d.result(), int(QDialog::Accepted));
            // In this mode the answer is the packed line data, here place index 3 in week f + 2. A
            // caller has to split it before using the week.
            QCOMPARE(d.chosenWeek(), (3 << 16) | (f + 2));
        }
        { // nothing upcoming for him: OK closes as Cancel
            // Talk 0 sets no talk filter, and the last argument limits the list to one speaker.
            CLocalTalkHistoryDlg d(doc(), u->prompt, CLocalTalkHistoryDlg::ChooseOutgoing, 0, w.pierre);
            QCOMPARE(view(d, ctl::localTalkHistory::kWeeks)->count(), 0);
            d.ok();
            QCOMPARE(d.result(), int(QDialog::Rejected));
            // With no line to choose, the answer is -1, which no real week index can equal.
            QCOMPARE(d.chosenWeek(), -1);
        }
        QVERIFY(u->prompt.allAsked());
    }

    // Brothers filtered by circuit and congregation; local brothers without talks left out.
    void speakerHistoryFiltersBrothers()
    {
        CSpeakerHistoryDlg d(doc(), u->prompt);
        auto* circuits = d.findChild<QComboBox*>(ctl::speakerHistory::kCircuits);
        auto* congs = d.findChild<QComboBox*>(ctl::speakerHistory::kCongregations);
        LineListView* brothers = view(d, ctl::speakerHistory::kBrothers);
        // The "all" entry and three circuits; likewise the "all" entry and five congregations
        // below.
        QCOMPARE(circuits->count(), 4);
        QCOMPARE(circuits->itemText(0), QStringLiteral("Tout Sikonskripsyon"));
        QCOMPARE(congs->count(), 6);
        QCOMPARE(congs->itemText(0), QStringLiteral("Tout Kongregasyons"));
        // Ordered by the text shown, which starts with the surname.
        const std::vector<std::string> all = {cp("Batis, Jean"),  cp("Chal, Woni"),   cp("Etyèn, Jak"),
                                              cp("Filip, Anòl"),  cp("Jozèf, Wilnè"), cp("Lwi, Pyè ( MS ) "),
                                              cp("Pòl, Makenson")};
        QCOMPARE(brothers->lines(), all); // Fritz Ogisten gives no talk
        QCOMPARE(brothers->currentRow(), 0);

        // Choosing a circuit refills the congregation combo: its first entry now states the number
        // found, 2, and the two congregations follow, which makes 3.
        circuits->setCurrentIndex(comboRow(circuits, cp("Nò 1")));
        QCOMPARE(congs->count(), 3);
        QCOMPARE(fromQt(congs->itemText(0)), cp("2 Kongregasyon nan Sikonskripsyon Nò 1"));
        QCOMPARE(brothers->lines(), (std::vector<std::string>{cp("Etyèn, Jak"), cp("Jozèf, Wilnè")}));
        congs->setCurrentIndex(comboRow(congs, cp("Okap Nò")));
        QCOMPARE(brothers->lines(), (std::vector<std::string>{cp("Jozèf, Wilnè")}));
        // Refilling the brothers list selects its first line, so the title and the weeks follow
        // without a click.
        QCOMPARE(fromQt(d.windowTitle()), cp("Istwa - Wilnè Jozèf - Okap Nò"));
        // The whole history is listed here, so week f + 22 is included. Each line holds only the
        // date and the talk, as the speaker is already in the title.
        QCOMPARE(view(d, ctl::speakerHistory::kWeeks)->lines(),
                 (std::vector<std::string>{week(doc(), w.f + 22) + "\t12", week(doc(), w.f - 8) + "\t2",
                                           week(doc(), w.f - 10) + "\t12"}));

        circuits->setCurrentIndex(comboRow(circuits, cp("Lwès 3"))); // no congregations
        QCOMPARE(congs->count(), 1);
        QCOMPARE(fromQt(congs->itemText(0)), cp("0 Kongregasyon nan Sikonskripsyon Lwès 3"));
        QCOMPARE(brothers->count(), 0);
        // With no brother left, the weeks and the title of the one shown before must be cleared as
        // well.
        QCOMPARE(view(d, ctl::speakerHistory::kWeeks)->count(), 0);
        QVERIFY(d.windowTitle().isEmpty());

        circuits->setCurrentIndex(0);
        QCOMPARE(brothers->lines(), all);
    }

    // A local brother's weeks: as visiting speaker at home and his outgoing places, latest first.
    void speakerHistoryShowsTheBrothersWeeks()
    {
        // The constructor taking a brother opens directly on him. FindBrother's result is
        // dereferenced, so the id must exist in the document.
        CSpeakerHistoryDlg d(doc(), u->prompt, *doc().FindBrother(w.jean));
        QCOMPARE(fromQt(d.windowTitle()), cp("Istwa - Jean Batis - Jakmèl"));
        LineListView* weeks = view(d, ctl::speakerHistory::kWeeks);
        const std::string out = "  ( kap Soti )";
        // The suffix marks the talks given elsewhere; the first line is a talk at home and has
        // none. Fev 02 is week f + 2, so Des 15, seven weeks earlier, is f - 5, and Nov 17 is f -
        // 9, the same places the outgoing history lists for him.
        QCOMPARE(weeks->lines(),
                 (std::vector<std::string>{"Out 17, 2025\t1", "Fev 02, 2025" + out + "\t2",
                                           "Des 15, 2024" + out + "\t3", "Nov 17, 2024" + out + "\t1"}));
        QCOMPARE(weeks->currentRow(), 0);
        QCOMPARE(d.findChild<QLabel*>(ctl::speakerHistory::kTalkTitle)->text(),
                 QStringLiteral("Out 17, 2025 - Konbyen ou konnen Bondye byen? ( 1 ) "));
        // A talk at home has no destination to show.
        QVERIFY(d.findChild<QLabel*>(ctl::speakerHistory::kPlace)->text().isEmpty());
        weeks->setCurrentRow(1);
        QCOMPARE(d.findChild<QLabel*>(ctl::speakerHistory::kTalkTitle)->text(),
                 QString::fromUtf8("Fevriye 02, 2025 - Ki jan pou nou jwenn vrè kè kontan? ( 2 ) "));
        QCOMPARE(fromQt(d.findChild<QLabel*>(ctl::speakerHistory::kPlace)->text()), cp("nan Okap Nò"));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the generated moc code has to be included after
// its definition.
OMBRY_QT_TEST(HistoryDlgTest)
#include "HistoryDlgTest.moc"
