#include "support/QtTestMain.h"
#include "support/UiSupport.h"
#include "ui/widgets/CTypeAheadListBox.h"
#include "ui/widgets/LineListView.h"
#include "ui/widgets/TabStopList.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with an edit before the list, so that Tab brings the focus to the list as a user does.
template <class List> struct Window
{
    QDialog dialog;
    QLineEdit* edit = new QLineEdit(&dialog);
    List* list;

    explicit Window(List* l) : list(l)
    {
        list->setParent(&dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(edit);
        layout->addWidget(list);
        dialog.resize(300, 300);
    }
    bool open()
    {
        dialog.show();
        if (!QTest::qWaitForWindowActive(&dialog))
            return false;
        edit->setFocus();
        return edit->hasFocus();
    }
    QPoint rowCentre(int row) const { return list->visualRect(list->model()->index(row, 0)).center(); }
    QPoint belowTheLines() const
    {
        return QPoint(5, list->visualRect(list->model()->index(2, 0)).bottom() + 40);
    }
};

void fill(SelectionList& list)
{
    list.clear();
    for (const char* line : {"Akasya", "Delmas", "Jakm\xE8l"})
        list.addItem(QString::fromLatin1(line));
}

void fill(LineListView& list)
{
    list.setLines({"Akasya", "Delmas", "Jakm\xE8l"}, {10, 20, 30});
}

// Only what the user (or the program) selects counts: Tab into the list chooses nothing, the first
// arrow key chooses the first line, a click below the lines keeps the choice, Ctrl+click takes it
// back, and refilling chooses nothing.
template <class List, class Signal> void onlyASelectionCounts(List* list, Signal selectedRowChanged)
{
    Window<List> w(list);
    fill(*list);
    QVERIFY(w.open());
    QSignalSpy changes(list, selectedRowChanged);

    QTest::keyClick(w.edit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
    QVERIFY(!list->currentIndex().isValid()); // no row current, so none for the keys to act on
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(changes.size(), 0);

    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, w.belowTheLines());
    QCOMPARE(list->currentRow(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, w.rowCentre(1));
    QCOMPARE(list->currentRow(), -1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, w.rowCentre(2));
    QCOMPARE(list->currentRow(), 2);
    const QList<int> rows{0, 1, -1, 2};
    QCOMPARE(changes.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(changes[i][0].toInt(), rows[i]);

    fill(*list); // at most it says that nothing is chosen now
    QCOMPARE(list->currentRow(), -1);
    for (qsizetype i = rows.size(); i < changes.size(); ++i)
        QCOMPARE(changes[i][0].toInt(), -1);
    const qsizetype heard = changes.size();
    QTest::keyClick(list, Qt::Key_Tab, Qt::ShiftModifier); // away and back: still nothing chosen
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(changes.size(), heard);
}

} // namespace

class SelectionListTest : public QObject
{
    Q_OBJECT
  private slots:
    void everyListChoosesOnlyWhatIsSelected()
    {
        onlyASelectionCounts(new SelectionList, &SelectionList::selectedRowChanged);
        onlyASelectionCounts(new TabStopList, &SelectionList::selectedRowChanged);
        onlyASelectionCounts(new CTypeAheadListBox, &SelectionList::selectedRowChanged);
        onlyASelectionCounts(new LineListView(2), &LineListView::currentRowChanged);
    }

    // Qt selects a neighbour of a removed selected line; here nothing stays chosen.
    void removingTheSelectedLineLeavesNoneChosen()
    {
        SelectionList list;
        fill(list);
        list.setCurrentRow(1);
        QSignalSpy changes(&list, &SelectionList::selectedRowChanged);
        delete list.takeItem(1);
        QCOMPARE(list.currentRow(), -1);
        QCOMPARE(list.currentItem(), nullptr);
        QVERIFY(list.selectedItems().isEmpty());
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][0].toInt(), -1);
    }
};

OMBRY_QT_TEST(SelectionListTest)
#include "SelectionListTest.moc"
