// The wish list: its lines, priorities, adding through the talk picker, OK and Cancel, and the
// printout read back from a PDF file.
#include "app/CMainFrame.h"
#include "platform/qt/Modal.h"
#include "rules/CommandIds.h"
#include "rules/TalkPicker.h"
#include "rules/WishListRules.h"
#include "store/StringIds.h"
#include "store/WishList.h"
#include "support/DocEdits.h"
#include "support/QtTestMain.h"
#include "support/TalkHistorySupport.h"
#include "ui/schedule/CTalkPickDlg.h"
#include "ui/talks/CWishListDlg.h"
#include "ui/widgets/ControlIds.h"
#include "ui/widgets/SelectionList.h"
#include "ui/widgets/TabStopList.h"

#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace id = ctl::wishes;

void want(WishRecord& w, std::initializer_list<int> talks)
{
    for (int t : talks)
        setTalkBit(w.wanted, t, true);
}

QStringList lines(CWishListDlg& d)
{
    auto* list = child<TabStopList>(d, id::kList);
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        out << list->item(row)->text();
    return out;
}

void clickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& file)
{
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfPageText(const QString& file, int page)
{
    const QString n = QString::number(page);
    return run(QStringLiteral("pdftotext"), {"-f", n, "-l", n, "-layout", file, "-"});
}

PrinterChooser pdfTo(const QString& file)
{
    return [file](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::Letter)); // the shortest page it must fit
        return true;
    };
}

} // namespace

class WishListDlgTest : public QObject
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
    void cleanup() { delete u; }

    // One line per wanted talk up to 200 with its priority letter and the last week it was
    // heard; a click shows the title and the priority, a radio button changes it.
    void linesAndPriorities()
    {
        const World w = buildWorld(doc());
        WishRecord wishes = doc().wishList();
        want(wishes, {3, 7, 12, 30, 201});
        setTalkBit(wishes.high, 12, true);
        setTalkBit(wishes.high, 7, true);
        setTalkBit(wishes.low, 7, true); // high wins wherever it is shown
        setTalkBit(wishes.low, 30, true);
        doc().commitWishList(wishes);
        const WishRecord before = wishes;
        const std::string file = u->files.get("wishlist.dat");

        CWishListDlg d(doc(), u->prompt);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Diskou nou Bezwen"));
        const QString heard7 = toQt(week(doc(), w.f + 1, kWithYear | kShortMonth));
        const QString heard12 = toQt(week(doc(), w.f + 22, kWithYear | kShortMonth)); // ahead counts
        QCOMPARE(lines(d),
                 QStringList({"  3\tM\t    -", "  7\tG\t" + heard7, " 12\tG\t" + heard12, " 30\tB\t    -"}));
        QVERIFY(!child<QPushButton>(d, id::kRemove)->isHidden());

        auto* list = child<TabStopList>(d, id::kList);
        clickRow(list, 3);
        QCOMPARE(d.selectedTalk(), 30);
        QCOMPARE(child<QLabel>(d, id::kTitle)->text(), QStringLiteral("Sèvi ak sajès chak jou"));
        QVERIFY(child<QRadioButton>(d, id::kLow)->isChecked());
        QTest::mouseClick(child<QRadioButton>(d, id::kHigh), Qt::LeftButton);
        QCOMPARE(lines(d).at(3), QStringLiteral(" 30\tG\t    -"));
        QCOMPARE(list->currentRow(), 3);
        QVERIFY(list->hasFocus());
        clickRow(list, 1);
        QVERIFY(child<QRadioButton>(d, id::kHigh)->isChecked());
        QTest::mouseClick(child<QRadioButton>(d, id::kMedium), Qt::LeftButton);
        QCOMPARE(PriorityOf(d.wishes(), 7), wish::kMedium);
        QVERIFY(!hasTalkBit(d.wishes().low, 7)); // no stale low bit left to come back

        // "Anile" forgets it all and writes nothing.
        QTest::mouseClick(child<QPushButton>(d, ctl::kCancel), Qt::LeftButton);
        QCOMPARE(bytesOf(doc().wishList()), bytesOf(before));
        QCOMPARE(u->files.get("wishlist.dat"), file);
        QVERIFY(u->prompt.allAsked());
    }

    // "Efase" takes the talk out of all three sets; without lines there is nothing to delete.
    // OK stores the working copy and writes wishlist.dat.
    void removeAndOk()
    {
        editWishList(doc(), [](WishRecord& w) {
            want(w, {4, 9});
            setTalkBit(w.high, 9, true);
        });
        CWishListDlg d(doc(), u->prompt);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* list = child<TabStopList>(d, id::kList);
        auto* remove = child<QPushButton>(d, id::kRemove);
        clickRow(list, 1);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(lines(d), QStringList({"  4\tM\t    -"}));
        QVERIFY(!hasTalkBit(d.wishes().high, 9));
        QTest::mouseClick(remove, Qt::LeftButton); // nothing selected: nothing happens
        QCOMPARE(list->count(), 1);
        clickRow(list, 0);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(list->count(), 0);
        QVERIFY(remove->isHidden());
        QVERIFY(hasTalkBit(doc().wishList().wanted, 4)); // gone only from in the working copy

        QTest::mouseClick(child<QPushButton>(d, ctl::kOk), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(u->files.get("wishlist.dat"), std::string(sizeof(WishRecord), '\0'));
    }

    // "Ajoute" hands the wanted set to the picker in its multiple-choice mode and takes back
    // the edited set: new talks at medium priority, dropped ones without their priority.
    void addThroughTheTalkPicker()
    {
        editWishList(doc(), [](WishRecord& w) {
            want(w, {2, 3});
            setTalkBit(w.low, 3, true);
        });
        CWishListDlg d(doc(), u->prompt);
        TalkPickRequest seen;
        bool accept = false;
        d.setTalkPicker(
            [&](CObDoc&, Prompt&, const TalkPickRequest& request, std::uint8_t(&set)[32], QWidget*) {
                seen = request;
                setTalkBit(set, 3, false);
                setTalkBit(set, 20, true);
                return accept;
            });
        d.addTalks(); // cancelled in the picker: nothing changes
        QCOMPARE(lines(d).size(), 2);
        QVERIFY(!seen.single);
        QVERIFY(seen.hideWantedBox);
        QVERIFY(hasTalkBit(seen.talkSet, 2) && hasTalkBit(seen.talkSet, 3));
        accept = true;
        d.addTalks();
        QCOMPARE(lines(d), QStringList({"  2\tM\t    -", " 20\tM\t    -"}));
        QVERIFY(!hasTalkBit(d.wishes().low, 3));
        d.ok();
        QVERIFY(hasTalkBit(doc().wishList().wanted, 20));
    }

    // "Efase" is hidden while there is nothing to delete and comes back with the first wanted
    // talk, without reopening the dialog.
    void removeButtonFollowsTheLines()
    {
        CWishListDlg d(doc(), u->prompt);
        auto* remove = child<QPushButton>(d, id::kRemove);
        QVERIFY(remove->isHidden());
        d.setTalkPicker([](CObDoc&, Prompt&, const TalkPickRequest&, std::uint8_t(&set)[32], QWidget*) {
            setTalkBit(set, 17, true);
            return true;
        });
        d.addTalks();
        QCOMPARE(lines(d), QStringList({" 17\tM\t    -"}));
        QVERIFY(!remove->isHidden());
    }

    // "Ajoute" opens the talk picker in its multiple mode; the talks chosen there join the list.
    void addOpensTheTalkPickerForSeveralTalks()
    {
        CWishListDlg d(doc(), u->prompt);
        bool opened = false;
        setModalHook([&](QDialog& dialog) {
            auto* picker = qobject_cast<CTalkPickDlg*>(&dialog);
            opened = picker != nullptr;
            if (!picker)
                return int(QDialog::Rejected);
            auto* list = child<SelectionList>(dialog, ctl::talkPick::kMultipleList);
            list->item(0)->setSelected(true);
            QTest::mouseClick(child<QPushButton>(dialog, ctl::kOk), Qt::LeftButton);
            return dialog.result();
        });
        QTest::mouseClick(child<QPushButton>(d, id::kAdd), Qt::LeftButton);
        QVERIFY(opened);
        QCOMPARE(lines(d).size(), 1);
        QVERIFY(lines(d).at(0).startsWith("  1\t"));
    }

    void reopeningSelectsTheLastTalk()
    {
        editWishList(doc(), [](WishRecord& w) { want(w, {5, 6, 8}); });
        {
            CWishListDlg d(doc(), u->prompt);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            clickRow(child<TabStopList>(d, id::kList), 2);
            QTest::mouseClick(child<QPushButton>(d, ctl::kCancel), Qt::LeftButton);
        }
        editWishList(doc(),
                     [](WishRecord& w) { setTalkBit(w.wanted, 1, true); }); // found by number, not by row
        CWishListDlg d(doc(), u->prompt);
        QCOMPARE(child<TabStopList>(d, id::kList)->currentRow(), 3);
        QCOMPARE(d.selectedTalk(), 8);
        QVERIFY(child<QRadioButton>(d, id::kMedium)->isChecked());
    }

    // 41 lines make two pages, each with its header; an empty list prints the header alone.
    void printoutPagesOfFortyLines()
    {
        QTemporaryDir dir;
        std::vector<TalkRecord> talks = doc().talks();
        WishRecord wishes = doc().wishList();
        for (int t = 1; t <= 41; ++t) {
            setText(talks[t - 1].title, "Diskou " + std::to_string(t));
            setTalkBit(wishes.wanted, t, true);
        }
        setTalkBit(wishes.high, 41, true);
        doc().commitTalks(talks);
        doc().commitWishList(wishes);
        const QString file = dir.filePath(QStringLiteral("wish.pdf"));
        {
            CWishListDlg d(doc(), u->prompt);
            d.setPrinterChooser(pdfTo(file));
            QTest::mouseClick(child<QPushButton>(d, id::kPrint), Qt::LeftButton);
        }
        QCOMPARE(pdfPages(file), 2);
        const QString first = pdfPageText(file, 1), second = pdfPageText(file, 2);
        QVERIFY2(first.contains(QStringLiteral("Diskou nou Bezwen")), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Priyorite")) && first.contains(QStringLiteral("Dènye:")));
        QVERIFY2(first.contains(QStringLiteral("Diskou 40")) && !first.contains(QStringLiteral("Diskou 41")),
                 qPrintable(first));
        QVERIFY2(second.contains(QStringLiteral("Priyorite")), qPrintable(second));
        QVERIFY(QRegularExpression(QStringLiteral("41\\s+Diskou 41\\s+Gwo\\s+-")).match(second).hasMatch());

        const QString empty = dir.filePath(QStringLiteral("empty.pdf"));
        doc().commitWishList(WishRecord{});
        CWishListDlg d(doc(), u->prompt);
        d.setPrinterChooser(pdfTo(empty));
        d.print();
        QCOMPARE(pdfPages(empty), 1);
        QVERIFY(pdfPageText(empty, 1).contains(QStringLiteral("Priyorite")));
    }

    // A printer that cannot start says that no printer is available; a cancelled print dialog
    // says nothing.
    void printerThatCannotStart()
    {
        editWishList(doc(), [](WishRecord& w) { want(w, {1}); });
        CWishListDlg d(doc(), u->prompt);
        d.setPrinterChooser([](QPrinter&, QWidget*) { return false; });
        d.print();
        d.setPrinterChooser(pdfTo(QStringLiteral("/nonexistent-folder/x/wish.pdf")));
        u->prompt.expect(str::kNoPrinter, Prompt::AnswerOk);
        d.print();
        QVERIFY(u->prompt.allAsked());
    }

    // The menu's "Diskou nou vle" opens the wish list; its OK reaches the document.
    void menuCommandOpensTheWishList()
    {
        CMainFrame frame(doc(), u->prompt);
        int opened = 0;
        setModalHook([&](QDialog& dialog) {
            auto& d = dynamic_cast<CWishListDlg&>(dialog);
            ++opened;
            d.setPriority(wish::kHigh); // nothing selected: nothing changes
            d.ok();
            return d.result();
        });
        frame.action(cmd::kTalksWeWant)->trigger();
        QCOMPARE(opened, 1);
        QCOMPARE(u->files.get("wishlist.dat"), std::string(sizeof(WishRecord), '\0'));
        QVERIFY(u->prompt.allAsked());
    }
};

OMBRY_QT_TEST(WishListDlgTest)
#include "WishListDlgTest.moc"
