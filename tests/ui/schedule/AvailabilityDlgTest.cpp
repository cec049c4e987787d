/*
 * Checks CAvailabilityDlg, which shows 52 weeks from the current one and stores those in which a
 * brother is unavailable, and runAvailabilityCommand(), which alternates it with the brother
 * chooser. AvailabilityDoc supplies the people, and its weeksOf() and fileEntries() read the
 * result from the document's table and from blackout.dat. Many tests set the list's selection
 * directly and call save(), which carries the changed rows into the table and writes it. In the
 * command test a modal hook plays the user for both dialogs.
 */
#include "app/AvailabilityCommand.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/RecordBytes.h"
#include "store/StringIds.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"
#include "ui/brothers/CBrotherListDlg.h"
#include "ui/schedule/CAvailabilityDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

// Two congregations, three brothers; week c is the current week number.
struct AvailabilityDoc
{
    // The order of the members matters, as they are initialised from top to bottom: u comes first,
    // the congregations precede the brothers that take their ids, and doc precedes c, which asks
    // it for the current week.
    UiDoc u;
    int okap = u.addCong("Okap");
    int jakmel = u.addCong("Jakm\xE8l");
    // The literal is split after \xE8 because the f is a hex digit and would be taken into the
    // escape.
    int pyer = u.addBrother("Py\xE8",
                            "Joz\xE8"
                            "f",
                            okap);
    int jak = u.addBrother("Jak", "Moriso", okap);
    int lik = u.addBrother("Lik", "Divalye", jakmel);
    CObDoc& doc = *u.doc;
    int c = doc.currentWeek();

    std::vector<int> weeksOf(int brother) const
    {
        std::vector<int> out;
        doc.UnavailableWeeks(brother, 1000, out);
        // The table keeps its own order, so the weeks are sorted for comparison with ascending
        // lists.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The (brother, week) pairs of blackout.dat, in file order.
    std::vector<std::pair<int, int>> fileEntries() const
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& r : wholeRecords<BlackoutRecord>(u.files.get("blackout.dat")))
            out.emplace_back(r.brother, r.week);
        return out;
    }
};

QListWidget* listOf(QDialog& d)
{
    return d.findChild<QListWidget*>(ctl::availability::kWeeks);
}

// Finds a button by its full caption, with any '&' in it, and gives null when there is none, so a
// test can also check that a button exists.
QPushButton* button(QDialog& d, const QString& caption)
{
    for (auto* b : d.findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

QString countOf(QDialog& d)
{
    return d.findChild<QLabel*>(ctl::availability::kCount)->text();
}

// Chooses the brother whose list line holds `surname` the way the user does: selects his line
// and presses "&Chwazi". Returns the dialog's result.
int chooseInList(QDialog& chooser, const QString& surname)
{
    // The views are searched without knowing which one holds the brothers; only column 0 is read
    // and the first match wins, so the surname must occur in one line only. Without a match the
    // result is Rejected, as if the user had cancelled.
    for (auto* view : chooser.findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* model = view->model();
        for (int row = 0; model && row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (!model->data(index).toString().contains(surname))
                continue;
            view->setCurrentIndex(index);
            view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
            if (QPushButton* choose = button(chooser, QStringLiteral("&Chwazi")))
                choose->click();
            return chooser.result();
        }
    }
    return QDialog::Rejected;
}

} // namespace

class AvailabilityDlgTest : public QObject
{
    Q_OBJECT
  private slots:

    void showsFiftyTwoWeeksWithHisMarks()
    {
        AvailabilityDoc a;
        // Row r stands for week c + r, so these three marks must appear as rows 3, 8 and 9.
        a.doc.AddUnavailable(a.pyer, a.c + 3);
        a.doc.AddUnavailable(a.pyer, a.c + 8);
        a.doc.AddUnavailable(a.pyer, a.c + 9);
        a.doc.AddUnavailable(a.jak, a.c + 4); // another brother's week is not his
        CAvailabilityDlg dlg(a.doc, a.u.prompt, a.pyer, false, false);
        QListWidget* list = listOf(dlg);
        QCOMPARE(list->count(), 52);
        QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), a.c);
        QCOMPARE(list->item(51)->data(Qt::UserRole).toInt(), a.c + 51);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Jan 12, 2025")); // the current week
        QCOMPARE(list->selectionMode(), QAbstractItemView::MultiSelection);
        // selectedItems() promises no row order, hence the sort.
        std::vector<int> selected;
        for (auto* item : list->selectedItems())
            selected.push_back(list->row(item));
        std::sort(selected.begin(), selected.end());
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        QCOMPARE(selected, (std::vector<int>{3, 8, 9}));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Pyè Jozèf"));
        QCOMPARE(countOf(dlg), QStringLiteral("3"));
        QVERIFY(button(dlg, "OK") && button(dlg, "Anile"));
        QVERIFY(a.u.prompt.allAsked());
    }

    void countFollowsEveryClick()
    {
        AvailabilityDoc a;
        a.doc.AddUnavailable(a.pyer, a.c + 1);
        CAvailabilityDlg dlg(a.doc, a.u.prompt, a.pyer, false, false);
        dlg.show();
        QListWidget* list = listOf(dlg);
        auto click = [&](int row) {
            list->scrollToItem(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
        };
        QCOMPARE(countOf(dlg), QStringLiteral("1"));
        click(4); // a click adds a week to the selection, it does not replace it
        QCOMPARE(countOf(dlg), QStringLiteral("2"));
        // Rows 1 and 4 are selected now; a second click on a selected row takes it out, which
        // brings the count from 2 back to 1.
        click(1);
        QCOMPARE(countOf(dlg), QStringLiteral("1"));
        QVERIFY(list->item(4)->isSelected() && !list->item(1)->isSelected());
    }

    void okStoresOnlyTheRowsThatChanged()
    {
        AvailabilityDoc a;
        a.doc.AddUnavailable(a.pyer, a.c + 2);
        a.doc.AddUnavailable(a.pyer, a.c + 5);
        a.doc.AddUnavailable(a.jak, a.c + 5);
        CAvailabilityDlg dlg(a.doc, a.u.prompt, a.pyer, false, false);
        QListWidget* list = listOf(dlg);
        list->item(7)->setSelected(true); // selected and deselected again: no change
        list->item(7)->setSelected(false);
        list->item(5)->setSelected(false);
        list->item(10)->setSelected(true);
        dlg.save();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Of weeks c + 2 and c + 5 the second was removed and c + 10 added; c + 7 went on and off
        // and leaves no trace.
        QCOMPARE(a.weeksOf(a.pyer), (std::vector<int>{a.c + 2, a.c + 10}));
        QCOMPARE(a.weeksOf(a.jak), (std::vector<int>{a.c + 5})); // only his entry of that week goes
        QVERIFY(!a.doc.unavailable().changed());                 // OK writes the table
        const auto stored = wholeRecords<BlackoutRecord>(a.u.files.get("blackout.dat"));
        QCOMPARE(int(stored.size()), 3);
        QVERIFY(std::any_of(stored.begin(), stored.end(),
                            [&](const auto& b) { return b.brother == a.pyer && b.week == a.c + 10; }));
        QVERIFY(a.u.prompt.allAsked());
    }

    void readOnlyShowsAndChangesNothing()
    {
        AvailabilityDoc a;
        a.doc.AddUnavailable(a.pyer, a.c + 2);
        // Saved up front so that changed() starts out false and the file has contents to compare
        // with at the end.
        a.doc.SaveUnavailable();
        const std::string before = a.u.files.get("blackout.dat");
        CAvailabilityDlg dlg(a.doc, a.u.prompt, a.pyer, true, false);
        dlg.show();
        QVERIFY(!button(dlg, "OK")->isVisible());
        QVERIFY(!dlg.findChild<QLabel*>(ctl::availability::kPrompt)->isVisible());
        QPushButton* close = button(dlg, QString::fromUtf8("Femèn"));
        QVERIFY(close && close->isVisible() && close->isDefault());
        listOf(dlg)->item(2)->setSelected(false);
        listOf(dlg)->item(3)->setSelected(true);
        dlg.save(); // not reachable by the user; still stores nothing
        close->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(a.weeksOf(a.pyer), (std::vector<int>{a.c + 2}));
        QVERIFY(!a.doc.unavailable().changed());
        QCOMPARE(a.u.files.get("blackout.dat"), before);
    }

    void weeksBeyondTheRowsStay()
    {
        AvailabilityDoc a;
        a.doc.AddUnavailable(a.pyer, a.c + 52); // the first week past the last row
        a.doc.AddUnavailable(a.pyer, a.c + 51);
        CAvailabilityDlg dlg(a.doc, a.u.prompt, a.pyer, false, false);
        QListWidget* list = listOf(dlg);
        // Only weeks with a row are counted: c + 51 is on the last row, c + 52 is beyond it.
        QCOMPARE(countOf(dlg), QStringLiteral("1"));
        QVERIFY(list->item(51)->isSelected());
        // Clearing takes away the mark on row 51. save() looks at the rows alone, so the entry for
        // c + 52 is left as it is.
        list->clearSelection();
        dlg.save();
        QCOMPARE(a.weeksOf(a.pyer), (std::vector<int>{a.c + 52}));
    }

    void manyWeeksAheadDoNotHideAMarkedRow()
    {
        AvailabilityDoc a;
        // The entries run from c + 52 to c + 111. A lookup that stopped after 52 finds would use
        // them all up here and never reach c + 6, which is added last.
        for (int w = a.c + 52; w < a.c + 52 + 60; ++w) // 60 weeks after the rows, first in table order
            a.doc.AddUnavailable(a.pyer, w);
        a.doc.AddUnavailable(a.pyer, a.c + 6);
        CAvailabilityDlg dlg(a.doc, a.u.prompt, a.pyer, false, false);
        QVERIFY(listOf(dlg)->item(6)->isSelected());
        QCOMPARE(countOf(dlg), QStringLiteral("1"));
    }

    void inactiveFlagRoundTrip()
    {
        AvailabilityDoc a;
        {
            // The last two arguments are read-only and the inactive flag the dialog starts with.
            CAvailabilityDlg dlg(a.doc, a.u.prompt, a.pyer, false, true);
            auto* box = dlg.findChild<QCheckBox*>(ctl::availability::kInactive);
            QVERIFY(box->isChecked());
            box->setChecked(false);
            dlg.reject();
            QVERIFY(dlg.inactive()); // cancel keeps the opener's value
        }
        {
            CAvailabilityDlg dlg(a.doc, a.u.prompt, a.pyer, false, true);
            dlg.findChild<QCheckBox*>(ctl::availability::kInactive)->setChecked(false);
            dlg.save();
            QVERIFY(!dlg.inactive());
        }
        {
            CAvailabilityDlg dlg(a.doc, a.u.prompt, a.pyer, false, false);
            dlg.findChild<QCheckBox*>(ctl::availability::kInactive)->setChecked(true);
            dlg.save();
            QVERIFY(dlg.inactive());
        }
    }

    void noBrotherShowsTheWeeksAndStoresNothing()
    {
        AvailabilityDoc a;
        // Brother 0 means none: the rows are shown and OK accepts, but there is nobody to store
        // the week for.
        CAvailabilityDlg dlg(a.doc, a.u.prompt, 0, false, false);
        QCOMPARE(listOf(dlg)->count(), 52);
        QCOMPARE(countOf(dlg), QStringLiteral("0"));
        listOf(dlg)->item(0)->setSelected(true);
        dlg.save();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(a.doc.unavailable().entries().empty());
        QVERIFY(a.u.prompt.allAsked());
    }

    // Removals go first and free their slots; the first refused addition stops OK and keeps
    // the dialog open with the user's selection.
    void fullTableStopsAtTheRefusedWeek()
    {
        AvailabilityDoc a;
        a.doc.AddUnavailable(a.pyer, a.c + 3);
        const int capacity = static_cast<int>(a.doc.unavailable().capacity());
        // Fills the remaining slots with entries of other brothers, one new id for each, so that
        // only a removal can make room.
        for (int b = 1000; static_cast<int>(a.doc.unavailable().entries().size()) < capacity; ++b)
            a.doc.AddUnavailable(b, a.c);
        CAvailabilityDlg dlg(a.doc, a.u.prompt, a.pyer, false, false);
        QListWidget* list = listOf(dlg);
        // Three changes for one slot: removing c + 3 frees it, c + 4 takes it and c + 6 is
        // refused.
        list->item(3)->setSelected(false);
        list->item(4)->setSelected(true);
        list->item(6)->setSelected(true);
        a.u.prompt.expect(str::kTableFull, Prompt::AnswerOk);
        dlg.save();
        QVERIFY(a.u.prompt.allAsked());
        // Rejected is 0, the value a dialog also has before it closes.
        QCOMPARE(dlg.result(), int(QDialog::Rejected)); // still open
        QCOMPARE(a.weeksOf(a.pyer), (std::vector<int>{a.c + 4}));
        // c + 4 is stored already, so with row 6 given up there is no change left and OK goes
        // through.
        list->item(6)->setSelected(false);
        dlg.save();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(a.weeksOf(a.pyer), (std::vector<int>{a.c + 4}));
    }

    // Choose Pyè, mark a week, choose Lik, mark a week, cancel the chooser: the table is
    // written with both when the command ends.
    void commandLoopWritesBothWeeksWhenItEnds()
    {
        AvailabilityDoc a;
        const QStringList choices{QStringLiteral("Jozèf"), QStringLiteral("Divalye")};
        int chooserRuns = 0, edits = 0;
        std::vector<QString> titles;
        // One hook serves both dialogs and tells them apart by type: the runs are chooser, edit,
        // chooser, edit, chooser.
        setModalHook([&](QDialog& d) {
            if (auto* edit = qobject_cast<CAvailabilityDlg*>(&d)) {
                titles.push_back(edit->windowTitle());
                listOf(*edit)->item(edits == 0 ? 2 : 7)->setSelected(true);
                edit->save();
                ++edits;
                return edit->result();
            }
            if (qobject_cast<CBrotherListDlg*>(&d) && chooserRuns < choices.size())
                return chooseInList(d, choices[chooserRuns++]);
            // Both choices are used up: the third run is counted and cancelled, which ends the
            // command's loop.
            ++chooserRuns;
            return int(QDialog::Rejected);
        });
        runAvailabilityCommand(a.doc, a.u.prompt, nullptr);
        QCOMPARE(chooserRuns, 3);
        QCOMPARE(titles, (std::vector<QString>{QStringLiteral("Pyè Jozèf"), QStringLiteral("Lik Divalye")}));
        // The file keeps the order in which the weeks were stored, so the entry of the first
        // brother comes first.
        QCOMPARE(a.fileEntries(), (std::vector<std::pair<int, int>>{{a.pyer, a.c + 2}, {a.lik, a.c + 7}}));
        QVERIFY(!a.doc.unavailable().changed());
        QVERIFY(a.u.prompt.allAsked());
    }
};

OMBRY_QT_TEST(AvailabilityDlgTest)
#include "AvailabilityDlgTest.moc"
