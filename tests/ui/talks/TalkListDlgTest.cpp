#include "app/HistoryCommands.h"
#include "platform/qt/Modal.h"
#include "store/StringIds.h"
#include "support/DocEdits.h"
#include "support/QtTestMain.h"
#include "support/TalkHistorySupport.h"
#include "ui/talks/CTalkDlg.h"
#include "ui/talks/CTalkListDlg.h"
#include "ui/widgets/ControlIds.h"
#include "ui/widgets/LineListView.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Stands in for the talk details dialog: it holds a slot and steps through the list like its
// "Anvan" / "Apre" buttons do.
class StandInTalkDlg : public QDialog
{
  public:
    StandInTalkDlg(CTalkListDlg& list, int start) : m_list(list), slot(start) {}
    void next() { slot = m_list.stepTalk(+1); }
    void previous() { slot = m_list.stepTalk(-1); }

  private:
    CTalkListDlg& m_list;

  public:
    int slot;
};

QListWidget* grid(CTalkListDlg& d)
{
    return d.findChild<QListWidget*>(ctl::talkList::kGrid);
}
LineListView* list(CTalkListDlg& d)
{
    return d.findChild<LineListView*>(ctl::talkList::kList);
}
QLabel* label(CTalkListDlg& d, const char* id)
{
    return d.findChild<QLabel*>(id);
}
QPushButton* button(CTalkListDlg& d, const char* id)
{
    return d.findChild<QPushButton*>(id);
}

// Ticks or unticks talk `talk` in the grid, as a click does.
void tick(CTalkListDlg& d, int talk, bool on)
{
    QListWidget* g = grid(d);
    for (int row = 0; row < g->count(); ++row)
        if (g->item(row)->data(Qt::UserRole).toInt() == talk - 1)
            g->item(row)->setSelected(on);
}

std::vector<int> talksOf(const BrotherRecord& r)
{
    std::vector<int> out;
    for (int t = 1; t <= kTalkCount; ++t)
        if (hasTalkBit(r.talks, t))
            out.push_back(t);
    return out;
}

} // namespace

class TalkListDlgTest : public QObject
{
    Q_OBJECT

    UiDoc* u = nullptr;
    CObDoc& doc() { return *u->doc; }

  private slots:
    void init()
    {
        u = new UiDoc;
        setTalkTitles(doc());
    }
    void cleanup()
    {
        CTalkListDlg::setTalkDetailsFactory({});
        delete u;
    }

    // The brother's talks mode starts in the grid; ticks move the counters against the opening
    // set and the caption follows the grid; OK hands back the edited copy.
    void brotherTalksCountersFollowTheGrid()
    {
        CTalkListDlg d(doc(), u->prompt, CTalkListDlg::BrotherTalks,
                       brotherRecord("Jean", cp("Batis"), {1, 2, 3, 5, 200}));
        QVERIFY(!d.findChild<QFrame*>(ctl::talkList::kGridFrame)->isHidden());
        QVERIFY(list(d)->isHidden());
        QCOMPARE(grid(d)->count(), 30); // talks without a title are never in the grid
        QCOMPARE(grid(d)->item(0)->text(), QStringLiteral("  1"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Jean Batis - 4 Diskou"));
        QVERIFY(label(d, ctl::talkList::kAdded)->isHidden());

        tick(d, 10, true);
        tick(d, 11, true);
        tick(d, 12, true);
        tick(d, 2, false);
        QCOMPARE(label(d, ctl::talkList::kAdded)->text(), QStringLiteral("Ajoute 3"));
        QCOMPARE(label(d, ctl::talkList::kRemoved)->text(), QStringLiteral("Anile 1"));
        QVERIFY(!label(d, ctl::talkList::kAdded)->isHidden() &&
                !label(d, ctl::talkList::kRemoved)->isHidden());
        QCOMPARE(d.windowTitle(), QStringLiteral("Jean Batis - 6 Diskou"));

        d.showHoveredTalk(9);
        QCOMPARE(label(d, ctl::talkList::kTitle)->text(), QStringLiteral("Espwa pou lavni ( 10 ) "));

        // The list view shows only his talks; talk 200 has no title and stays in his set.
        QCOMPARE(button(d, ctl::talkList::kViewSwitch)->text(), QStringLiteral("Gade Lis la"));
        d.viewButton();
        QVERIFY(d.findChild<QFrame*>(ctl::talkList::kGridFrame)->isHidden() && !list(d)->isHidden());
        QCOMPARE(button(d, ctl::talkList::kViewSwitch)->text(), QStringLiteral("Chwazi Diskou"));
        QCOMPARE(list(d)->count(), 6);
        QCOMPARE(list(d)->line(0), "1\t" + cp("Konbyen ou konnen Bondye byen?"));
        d.listDoubleClicked(0); // back to the grid
        QVERIFY(!d.findChild<QFrame*>(ctl::talkList::kGridFrame)->isHidden());

        d.ok();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.talksChanged());
        QCOMPARE(talksOf(d.brother()), (std::vector<int>{1, 3, 5, 10, 11, 12, 200}));
        QVERIFY(u->prompt.allAsked());
    }

    void brotherTalksCancelKeepsNothing()
    {
        const std::string before = u->files.get("talk.dat");
        CTalkListDlg d(doc(), u->prompt, CTalkListDlg::BrotherTalks, brotherRecord("Jean", "Batis", {4}));
        tick(d, 4, false);
        d.cancel();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(u->files.get("talk.dat"), before); // only the table modes write the talk file
    }

    // A brother without talks: the list is empty, "Chanje Lis" opens the grid, OK there returns
    // to the list now showing the ticked talks, and OK chooses one of them.
    void chooseBrotherTalkCanChangeTheSet()
    {
        CTalkListDlg d(doc(), u->prompt, CTalkListDlg::ChooseBrotherTalk, brotherRecord("Pyer", "Lwi", {}));
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Chwazi Diskou"));
        QCOMPARE(list(d)->count(), 0);
        QCOMPARE(button(d, ctl::talkList::kViewSwitch)->text(), QStringLiteral("Chanje Lis"));
        QCOMPARE(button(d, ctl::kCancel)->text(), QStringLiteral("Anile"));

        d.viewButton();
        QVERIFY(!d.findChild<QFrame*>(ctl::talkList::kGridFrame)->isHidden());
        tick(d, 7, true);
        tick(d, 21, true);
        d.ok();
        QVERIFY(d.isVisible()); // still open, back in the list
        QVERIFY(!list(d)->isHidden());
        QCOMPARE(list(d)->count(), 2);

        // Cancel in the grid reverts to the set at opening and returns to the list.
        d.viewButton();
        tick(d, 9, true);
        d.cancel();
        QVERIFY(!list(d)->isHidden());
        QCOMPARE(list(d)->count(), 0);
        QVERIFY(talksOf(d.brother()).empty());

        d.viewButton();
        tick(d, 7, true);
        tick(d, 21, true);
        d.ok();
        list(d)->setCurrentRow(1);
        d.ok();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.chosenTalk(), 20);
        QCOMPARE(d.chosenTalkNumber(), 21);
        QCOMPARE(talksOf(d.brother()), (std::vector<int>{7, 21}));
    }

    void chooseModesReturnTheTalk()
    {
        { // one of his talks, preselected; a double click chooses
            CTalkListDlg d(doc(), u->prompt, CTalkListDlg::ChooseBrotherTalk,
                           brotherRecord(cp("Pyè"), "Lwi", {3, 7}), 7);
            QCOMPARE(list(d)->currentRow(), 1);
            d.listDoubleClicked(1);
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.chosenTalkNumber(), 7);
        }
        { // OK with nothing chosen acts as Cancel
            CTalkListDlg d(doc(), u->prompt, CTalkListDlg::ChooseBrotherTalk,
                           brotherRecord(cp("Pyè"), "Lwi", {}));
            d.ok();
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(d.chosenTalk(), -1);
        }
        { // the whole table: no free slots, no view button; the talk file is written on close
            CTalkListDlg d(doc(), u->prompt, CTalkListDlg::ChooseFromTable, zeroRecord<BrotherRecord>(), 12);
            QCOMPARE(d.windowTitle(), QStringLiteral("Chwazi Diskou"));
            QCOMPARE(list(d)->count(), 30);
            QCOMPARE(list(d)->currentRow(), 11);
            QVERIFY(button(d, ctl::talkList::kViewSwitch)->isHidden());
            list(d)->setCurrentRow(13);
            d.ok();
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.chosenTalk(), 13);
            QCOMPARE(u->files.get("talk.dat"), bytesOfAll(doc().talks()));
        }
    }

    // "Ajoute yon Nouvo Diskou" lists the free slots, selects the first and hides itself; "Edite"
    // opens the talk details for that slot, whose steps move through the list with wrap-around.
    void talkTableFreeSlotsAndSteps()
    {
        CTalkListDlg d(doc(), u->prompt, CTalkListDlg::TalkTable, zeroRecord<BrotherRecord>());
        QCOMPARE(d.windowTitle(), QStringLiteral("Chanje yon Diskou"));
        QCOMPARE(button(d, ctl::kOk)->text(), QStringLiteral("Edite"));
        QCOMPARE(button(d, ctl::kCancel)->text(), QStringLiteral("Fèmen"));
        QVERIFY(button(d, ctl::kCancel)->isDefault());
        QVERIFY(d.findChild<QFrame*>(ctl::talkList::kGridFrame)->isHidden());
        QCOMPARE(list(d)->count(), 30);
        QCOMPARE(list(d)->currentRow(), 0);

        QCOMPARE(button(d, ctl::talkList::kViewSwitch)->text(), QStringLiteral("Ajoute yon Nouvo Diskou"));
        d.viewButton();
        QCOMPARE(list(d)->count(), kTalkCount);
        QCOMPARE(list(d)->currentRow(), 30);
        QCOMPARE(list(d)->line(30), cp("31\tPlas sa disponib pou yon Nouvo Diskou"));
        QVERIFY(button(d, ctl::talkList::kViewSwitch)->isHidden());

        std::vector<int> seen;
        CTalkListDlg::setTalkDetailsFactory([&](CObDoc&, Prompt&, int slot, CTalkListDlg& owner) {
            return std::make_unique<StandInTalkDlg>(owner, slot);
        });
        setModalHook([&](QDialog& dialog) {
            auto& details = dynamic_cast<StandInTalkDlg&>(dialog);
            seen.push_back(details.slot);
            details.next();
            seen.push_back(details.slot);
            details.previous();
            seen.push_back(details.slot);
            editTalk(doc(), details.slot, [](TalkRecord& t) {
                setText(t.title, cp("Nouvo diskou sou lapè"));
            }); // as its OK stores
            return int(QDialog::Accepted);
        });
        d.ok();
        QCOMPARE(seen, (std::vector<int>{30, 31, 30}));
        // Back in the list: free slots hidden again, the new talk listed and selected.
        QCOMPARE(list(d)->count(), 31);
        QCOMPARE(list(d)->currentRow(), 30);
        QCOMPARE(list(d)->line(30), cp("31\tNouvo diskou sou lapè"));
        QVERIFY(!button(d, ctl::talkList::kViewSwitch)->isHidden());

        // Wrap-around at both ends.
        QCOMPARE(d.stepTalk(+1), 0);
        QCOMPARE(d.stepTalk(-1), 30);
        QVERIFY(u->prompt.allAsked());
    }

    // Closing the talk table writes talk.dat whole, changed or not; a double click edits.
    void talkTableWritesTheTalkFileOnClose()
    {
        int detailsSlot = -1;
        setModalHook([&](QDialog& dialog) {
            if (auto* details = dynamic_cast<CTalkDlg*>(&dialog)) {
                detailsSlot = details->slot();
                return int(QDialog::Rejected);
            }
            auto& d = dynamic_cast<CTalkListDlg&>(dialog);
            list(d)->setCurrentRow(2);
            d.listDoubleClicked(2); // the talk details of the third entry
            d.cancel();
            return d.result();
        });
        QCOMPARE(runTalkTable(doc(), u->prompt, nullptr), int(QDialog::Rejected));
        QCOMPARE(detailsSlot, 2);
        QVERIFY(u->prompt.allAsked());
        const std::string bytes = u->files.get("talk.dat");
        QCOMPARE(bytes.size(), std::size_t(kTalkCount * sizeof(TalkRecord)));
        QCOMPARE(bytes, bytesOfAll(doc().talks()));
        QCOMPARE(getText(recordAt<TalkRecord>(bytes, 15 * sizeof(TalkRecord)).title), cp("Lapriyè"));
    }
    // "Enpòte Tit" reads the chosen file, says how many titles change and stores them only on
    // Yes; a file with bad lines names each one and changes nothing.
    void importTitlesAsksAndStores()
    {
        QTemporaryDir dir;
        auto write = [&](const char* name, const std::string& bytes) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            f.open(QIODevice::WriteOnly);
            f.write(bytes.data(), qint64(bytes.size()));
            return f.fileName();
        };
        const QString good = write("good.txt", "# titles\n1\tKonbyen ou konnen Bondye byen?\n2\tNouvo tit\n"
                                               "31\tYon diskou nouvo\n");
        const QString bad = write("bad.txt", "1\tBon tit\n2 san tab\n3\tBon tit\n999\tPa egziste\n");
        const QString same = write("same.txt", "3\tBib la: yon liv pou tan pa nou\n");

        CTalkListDlg d(doc(), u->prompt, CTalkListDlg::TalkTable, zeroRecord<BrotherRecord>());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* import = button(d, ctl::talkList::kImportTitles);
        QCOMPARE(import->text(), QStringLiteral("Enpòte Tit"));
        QString chosen;
        d.setTitleFileChooser([&](QWidget*) { return chosen; });

        QTest::mouseClick(import, Qt::LeftButton); // the file dialog cancelled: nothing asked
        chosen = bad;
        u->prompt.expect(str::kTitleFileHasErrors, Prompt::AnswerOk);
        QTest::mouseClick(import, Qt::LeftButton);
        const QString message = toQt(u->prompt.asked().back());
        QVERIFY2(message.contains(QStringLiteral("Liy 2:")) && message.contains(QStringLiteral("Liy 4:")),
                 qPrintable(message));
        QVERIFY(!message.contains(QStringLiteral("Liy 1:")) && !message.contains(QStringLiteral("Liy 3:")));
        QCOMPARE(getText(doc().talks()[0].title), cp("Konbyen ou konnen Bondye byen?"));

        chosen = same;
        u->prompt.expect(str::kTitlesUnchanged, Prompt::AnswerOk);
        QTest::mouseClick(import, Qt::LeftButton);

        chosen = good;
        const std::string before = u->files.get("talk.dat");
        u->prompt.expect(str::kTitlesWillChange, Prompt::AnswerNo);
        QTest::mouseClick(import, Qt::LeftButton);
        QCOMPARE(toQt(u->prompt.asked().back()), QStringLiteral("2 tit ap chanje. Èske w vle chanje yo?"));
        QCOMPARE(getText(doc().talks()[1].title), cp("Ki jan pou nou jwenn vrè kè kontan?"));
        QCOMPARE(u->files.get("talk.dat"), before);

        u->prompt.expect(str::kTitlesWillChange, Prompt::AnswerYes);
        QTest::mouseClick(import, Qt::LeftButton);
        QCOMPARE(getText(doc().talks()[1].title), std::string("Nouvo tit"));
        QCOMPARE(u->files.get("talk.dat"), bytesOfAll(doc().talks()));
        QCOMPARE(list(d)->count(), 31); // the new talk is listed
        QCOMPARE(list(d)->line(1), std::string("2\tNouvo tit"));

        chosen = dir.filePath(QStringLiteral("missing.txt"));
        u->prompt.expect(str::kTitleFileUnreadable, Prompt::AnswerOk);
        QTest::mouseClick(import, Qt::LeftButton);
        QVERIFY(u->prompt.allAsked());

        CTalkListDlg choose(doc(), u->prompt, CTalkListDlg::ChooseFromTable, zeroRecord<BrotherRecord>());
        QVERIFY(button(choose, ctl::talkList::kImportTitles)->isHidden());
    }
};

OMBRY_QT_TEST(TalkListDlgTest)
#include "TalkListDlgTest.moc"
