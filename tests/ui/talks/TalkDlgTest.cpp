// The talk details and the category editor: what they show, what they store and how they step.
#include "platform/qt/Modal.h"
#include "store/StringIds.h"
#include "support/DocEdits.h"
#include "support/QtTestMain.h"
#include "support/TalkHistorySupport.h"
#include "ui/talks/CTalkDlg.h"
#include "ui/talks/CTalkListDlg.h"
#include "ui/talks/CTopicListDlg.h"
#include "ui/widgets/ControlIds.h"
#include "ui/widgets/LineListView.h"
#include "ui/widgets/SelectionList.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

namespace id = ctl::talk;

QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        out << list->item(row)->text();
    return out;
}

QStringList topicNames(const CObDoc& doc)
{
    QStringList out;
    for (const TopicRecord& t : doc.topics())
        out << toQt(getText(t.name));
    return out;
}

std::vector<int> topicsOf(const TalkRecord& t)
{
    std::vector<int> out;
    for (auto topic : t.topics)
        if (topic != 0)
            out.push_back(topic);
    return out;
}

int topicId(const CObDoc& doc, const QString& name)
{
    for (const TopicRecord& t : doc.topics())
        if (toQt(getText(t.name)) == name)
            return t.id;
    return 0;
}

void clickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void clickRow(LineListView* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 0)).center());
}

void addTopics(CObDoc& doc, int count)
{
    for (int i = 0; i < count; ++i) {
        TopicRecord r = zeroRecord<TopicRecord>();
        setText(r.name, "Ribrik " + std::string(1, char('A' + i / 10)) + std::to_string(i % 10));
        doc.AddTopic(r);
    }
}

} // namespace

class TalkDlgTest : public QObject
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

    // Opening shows the slot's texts, its own categories and the weeks it was given, latest
    // first; clicking a week names its speaker and congregation in the caption.
    void showsTalkCategoriesAndHistory()
    {
        const World w = buildWorld(doc());
        setIncoming(doc(), w.f - 20, w.rony, w.portAuPrince, 12);
        setIncoming(doc(), w.f - 15, w.fritz, 0, 12); // a speaker of no known congregation
        const int second = doc().topics()[1].id, fourth = doc().topics()[3].id;
        editTalk(doc(), 11, [&](TalkRecord& t) {
            std::fill(std::begin(t.topics), std::end(t.topics), 0);
            t.topics[0] = static_cast<std::uint16_t>(fourth); // the list keeps the table's order
            t.topics[1] = static_cast<std::uint16_t>(second);
        });

        CTalkDlg d(doc(), u->prompt, 11);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), toQt(doc().TalkText(12, TalkParts::Number)));
        QCOMPARE(child<QLineEdit>(d, id::kNumber)->text(), QStringLiteral("12"));
        QCOMPARE(child<QLineEdit>(d, id::kTitle)->text(), QStringLiteral("Renmen pwochen ou tankou tèt ou"));
        QCOMPARE(child<QPushButton>(d, id::kToggle)->text(),
                 QStringLiteral("Chwazi yon Ribrik Pou Chwazi 12"));
        QVERIFY(child<QPushButton>(d, id::kChangeCategories)->isHidden());
        QVERIFY(child<QListWidget>(d, id::kAllCategories)->isHidden());
        QCOMPARE(texts(child<QListWidget>(d, id::kOwnCategories)),
                 topicNames(doc()).mid(1, 1) + topicNames(doc()).mid(3, 1));
        QVERIFY(child<QPushButton>(d, id::kPrevious)->isHidden()); // no talk list to step through

        auto* history = child<LineListView>(d, id::kHistory);
        QCOMPARE(history->count(), 3);
        QCOMPARE(history->lines(),
                 (std::vector<std::string>{week(doc(), w.f - 10, kWithYear), week(doc(), w.f - 15, kWithYear),
                                           week(doc(), w.f - 20, kWithYear)}));
        QCOMPARE(history->currentRow(), 0);
        clickRow(history, 2);
        QCOMPARE(d.windowTitle(), toQt(week(doc(), w.f - 20, kWithYear) + " - " +
                                       doc().BrotherNameById(w.rony, false) + " - " + cp("Pòtoprens Sant")));
        clickRow(history, 1);
        QCOMPARE(d.windowTitle(),
                 toQt(week(doc(), w.f - 15, kWithYear) + " - " + doc().BrotherNameById(w.fritz, false)));
        QVERIFY(u->prompt.allAsked());
    }

    // The editing view lists every category with the talk's own ones ticked; clicks change the
    // ticks, and leaving the view keeps them in list order. OK stores texts and categories.
    void editingCategoriesAndOkStore()
    {
        CTalkDlg d(doc(), u->prompt, 2);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* toggle = child<QPushButton>(d, id::kToggle);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(d.editingCategories());
        QCOMPARE(toggle->text(), QStringLiteral("Gade Lis la Pou Chwazi 3"));
        QVERIFY(!child<QPushButton>(d, id::kChangeCategories)->isHidden());
        auto* all = child<QListWidget>(d, id::kAllCategories);
        QCOMPARE(texts(all), topicNames(doc()));
        const std::vector<int> before = topicsOf(doc().talks()[2]);
        QCOMPARE(before.size(), std::size_t(1));
        int own = -1;
        for (int row = 0; row < all->count(); ++row)
            if (all->item(row)->isSelected())
                own = row;
        QCOMPARE(doc().topics()[own].id, before[0]);

        clickRow(all, own); // untick its own
        clickRow(all, 7);
        clickRow(all, 0);
        QTest::mouseClick(toggle, Qt::LeftButton); // back to the view
        QCOMPARE(texts(child<QListWidget>(d, id::kOwnCategories)),
                 topicNames(doc()).mid(0, 1) + topicNames(doc()).mid(7, 1));
        QCOMPARE(topicsOf(doc().talks()[2]), before); // nothing stored yet

        auto* title = child<QLineEdit>(d, id::kTitle);
        title->clear();
        typeKeys(title, QStringLiteral("Bib la pale pou tout tan"));
        auto* number = child<QLineEdit>(d, id::kNumber);
        number->clear();
        typeKeys(number, QStringLiteral("3-ABCDEF")); // at most 5 characters
        QTest::mouseClick(title, Qt::LeftButton);
        QTest::keyClick(title, Qt::Key_Return); // OK is the default button
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const TalkRecord& t = doc().talks()[2];
        QCOMPARE(getText(t.title), std::string("Bib la pale pou tout tan"));
        QCOMPARE(getText(t.number), std::string("3-ABC"));
        QCOMPARE(topicsOf(t), (std::vector<int>{doc().topics()[0].id, doc().topics()[7].id}));
        QVERIFY(u->prompt.allAsked());
    }

    void twentySevenCategoriesKeepTheFirstTwentySix()
    {
        addTopics(doc(), 17); // 27 with the ten built in
        CTalkDlg d(doc(), u->prompt, 0);
        d.toggleCategories();
        auto* all = child<QListWidget>(d, id::kAllCategories);
        QCOMPARE(all->count(), 27);
        all->selectAll();
        d.ok();
        std::vector<int> first26;
        for (int i = 0; i < 26; ++i)
            first26.push_back(doc().topics()[i].id);
        QCOMPARE(topicsOf(doc().talks()[0]), first26);
    }

    // "Apre" and "Anvan" store the talk and follow the talk list with wrap-around; "Anile" keeps
    // the talk shown at that moment as it was.
    void stepsStoreAndWrap()
    {
        CTalkListDlg list(doc(), u->prompt, CTalkListDlg::TalkTable, zeroRecord<BrotherRecord>());
        QCOMPARE(list.stepTalk(-1), 29); // the last listed talk
        CTalkDlg d(doc(), u->prompt, 29, &list);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* title = child<QLineEdit>(d, id::kTitle);
        title->setText(QStringLiteral("Lavi sou latè"));
        QTest::mouseClick(child<QPushButton>(d, id::kNext), Qt::LeftButton);
        QCOMPARE(d.slot(), 0); // after the last comes the first
        QCOMPARE(getText(doc().talks()[29].title), cp("Lavi sou latè"));
        QCOMPARE(title->text(), QStringLiteral("Konbyen ou konnen Bondye byen?"));
        QCOMPARE(d.windowTitle(), toQt(doc().TalkText(1, TalkParts::Number)));

        QTest::mouseClick(child<QPushButton>(d, id::kPrevious), Qt::LeftButton);
        QCOMPARE(d.slot(), 29);
        QVERIFY(tabTo(child<QPushButton>(d, id::kPrevious)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Enter presses "Anvan", not OK
        QCOMPARE(d.slot(), 28);
        QVERIFY(d.isVisible());
        title->setText(QStringLiteral("Pa konte"));
        QTest::mouseClick(child<QPushButton>(d, ctl::kCancel), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(getText(doc().talks()[28].title), cp("Lavni latè a"));
        QVERIFY(u->prompt.allAsked());
    }

    // A category deleted in the editor leaves the talk being edited too, so OK cannot bring back
    // its id; the category lists are refilled from the new table.
    void deletedCategoryLeavesTheTalkBeingEdited()
    {
        const int gone = doc().topics()[2].id, kept = doc().topics()[5].id;
        editTalk(doc(), 4, [&](TalkRecord& t) {
            std::fill(std::begin(t.topics), std::end(t.topics), 0);
            t.topics[0] = static_cast<std::uint16_t>(gone);
            t.topics[1] = static_cast<std::uint16_t>(kept);
        });
        const QString goneName = topicNames(doc())[2];

        CTalkDlg d(doc(), u->prompt, 4);
        d.toggleCategories();
        bool opened = false;
        setModalHook([&](QDialog& dialog) {
            auto& topics = dynamic_cast<CTopicListDlg&>(dialog);
            opened = true;
            child<SelectionList>(topics, ctl::topics::kList)->setCurrentRow(2);
            topics.editSelected();
            child<QLineEdit>(topics, ctl::topics::kName)->clear();
            topics.ok();
            return int(QDialog::Rejected);
        });
        d.changeCategories();
        QVERIFY(opened);
        QVERIFY(!topicNames(doc()).contains(goneName));
        QCOMPARE(child<QListWidget>(d, id::kAllCategories)->count(), 9);

        // A new category may now take the freed id; the talk must not carry it.
        TopicRecord r = zeroRecord<TopicRecord>();
        setText(r.name, "Zanj yo");
        QCOMPARE(doc().AddTopic(r), gone);
        d.ok();
        QCOMPARE(topicsOf(doc().talks()[4]), (std::vector<int>{kept}));
        QVERIFY(u->prompt.allAsked());
    }

    // The arrows browse the categories without editing any; Enter (or a double click) edits the
    // chosen one, and what is typed then renames that one.
    void topicListBrowsesByKeysAndEditsOnRequest()
    {
        CTopicListDlg d(doc(), u->prompt);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto* list = child<SelectionList>(d, ctl::topics::kList);
        auto* edit = child<QLineEdit>(d, ctl::topics::kName);
        QVERIFY(list->hasFocus());
        const QStringList before = topicNames(doc());
        for (int row : {0, 1, 2}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(list->currentRow(), row);
            QVERIFY(list->hasFocus());
            QVERIFY(edit->isHidden() && !d.editing());
        }
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QVERIFY(d.editing() && edit->hasFocus());
        QCOMPARE(edit->text(), before[1]);
        edit->selectAll();
        typeKeys(edit, QStringLiteral("Zz lòt non"));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!d.editing() && list->hasFocus());
        QStringList renamed = before;
        renamed.removeAt(1);
        renamed << QStringLiteral("Zz lòt non");
        QCOMPARE(topicNames(doc()), renamed);

        // Browsing away from a category being edited leaves it as it was.
        const QPoint first = list->visualItemRect(list->item(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
        QVERIFY(d.editing() && edit->hasFocus());
        QCOMPARE(edit->text(), renamed[0]);
        typeKeys(edit, QStringLiteral("x"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first); // the same line again
        QCOMPARE(edit->text(), renamed[0] + 'x');
        QVERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(!d.editing() && edit->isHidden());
        QTest::keyClick(child<QPushButton>(d, ctl::kCancel), Qt::Key_Escape);
        QCOMPARE(topicNames(doc()), renamed);
        QVERIFY(u->prompt.allAsked());
    }

    // Adding through the keys: the edit shows for the new name, Enter stores it in name order
    // with the smallest free id; a duplicate name is refused with its message.
    void topicListAddsRenamesAndRefuses()
    {
        CTopicListDlg d(doc(), u->prompt);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Ribrik"));
        auto* list = child<SelectionList>(d, ctl::topics::kList);
        auto* edit = child<QLineEdit>(d, ctl::topics::kName);
        auto* add = child<QPushButton>(d, ctl::topics::kAdd);
        QCOMPARE(texts(list), topicNames(doc()));
        QVERIFY(edit->isHidden() && child<QPushButton>(d, ctl::kOk)->isHidden());

        QTest::mouseClick(add, Qt::LeftButton);
        QVERIFY(!edit->isHidden() && edit->hasFocus() && add->isHidden());
        typeKeys(edit, QStringLiteral("  Anj ak demon  "));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(edit->isHidden() && !add->isHidden());
        QCOMPARE(topicId(doc(), QStringLiteral("Anj ak demon")), 11);
        QCOMPARE(texts(list), topicNames(doc()));
        QCOMPARE(u->files.get("topic.dat").size(), std::size_t(11 * sizeof(TopicRecord)));

        // Renaming one to another's name (any case) is refused and changes nothing.
        const QString first = topicNames(doc())[0], second = topicNames(doc())[1];
        u->prompt.expect(str::kNameExists, Prompt::AnswerOk);
        clickRow(list, 1);
        QCOMPARE(edit->text(), second);
        edit->setText(first.toUpper());
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(u->prompt.allAsked());
        QCOMPARE(QString::fromStdString(u->prompt.asked().back()),
                 toQt(fromQt(first) + " " + cp("Non an deja la.") + "\n\n"));
        QCOMPARE(topicNames(doc())[1], second);
        QVERIFY(!edit->isHidden()); // still there to be corrected

        edit->setText(QStringLiteral("Zz dènye"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(topicNames(doc()).back(), QStringLiteral("Zz dènye"));
        QVERIFY(doc().refreshNeeded());
        QTest::mouseClick(child<QPushButton>(d, ctl::kCancel), Qt::LeftButton);
        QVERIFY(!d.isVisible());
    }
};

OMBRY_QT_TEST(TalkDlgTest)
#include "TalkDlgTest.moc"
