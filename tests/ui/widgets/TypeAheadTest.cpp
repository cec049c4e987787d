/*
 * Checks type-ahead search at two levels: the bare search function, fed rows and a prefix by hand,
 * and the list box that feeds it from real key events. The prefix carries state from one letter to
 * the next, so each check looks at both the row found and the prefix left behind. The widget tests
 * need a shown window, and the focus test an active one, before keys are sent.
 */
#include "platform/qt/QtText.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"
#include "ui/widgets/CTypeAheadListBox.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace {

// The row numbers expected below are indexes into this order. Accented letters are single Latin-1
// bytes, so row 5 begins with 0xC8 and not with an ASCII E.
const std::vector<std::string> kRows = {"Akasya", "B\xE8l\xE8", "Bonbadopolis",
                                        "Delmas", "Desalin",    "\xC8l\xE8z"};

// One keystroke: the prefix going in, the letter typed, then the row and prefix expected, with -1
// for no match.
struct Typing
{
    const char* prefixBefore;
    char letter;
    int row;
    const char* prefixAfter;
};

} // namespace

class TypeAheadTest : public QObject
{
    Q_OBJECT
  private slots:
    void findFollowsThePrefix()
    {
        // clang-format off
        const Typing cases[] = {
            {"",    'd',  3, "d"},
            {"d",   'e',  3, "de"},
            {"de",  's',  4, "des"},
            {"D",   'E',  3, "DE"},    // case folded
            {"b",   'o',  2, "bo"},
            {"bo",  'd',  3, "d"},     // no "bod": restarts with the letter alone
            {"des", 'x', -1, ""},      // neither matches: emptied
            {"",    'e', -1, ""},      // no ASCII folding of accented letters
            {"b",   'l', -1, ""},      // "B\xE8l\xE8" begins with "b\xE8", not "bl"
        };
        // clang-format on
        for (const Typing& c : cases) {
            // The search rewrites its prefix argument, so each case starts from its own copy.
            std::string prefix = c.prefixBefore;
            QCOMPARE(typeAheadFind(kRows, prefix, c.letter), c.row);
            QCOMPARE(prefix, std::string(c.prefixAfter));
        }
    }

    void aPrefixPastFortyLettersIsEmptied()
    {
        // Fifty letters keep the row longer than the prefix, so the 41st letter still matches and
        // only the length limit can empty it.
        const std::vector<std::string> rows = {std::string(50, 'a')};
        std::string prefix;
        for (int i = 0; i < 40; ++i)
            QCOMPARE(typeAheadFind(rows, prefix, 'a'), 0);
        QCOMPARE(prefix.size(), std::size_t(40));
        QCOMPARE(typeAheadFind(rows, prefix, 'a'), 0); // still found, then emptied
        QVERIFY(prefix.empty());
    }

    void keysSelectIgnoreNonLettersAndFocusEmpties()
    {
        QDialog window;
        auto* edit = new QLineEdit(&window);
        auto* list = new CTypeAheadListBox(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(list);
        for (const auto& r : kRows)
            list->addItem(toQt(r));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QVERIFY(tabTo(list));
        QCOMPARE(list->currentRow(), -1); // the focus alone chooses nothing
        QTest::keyClicks(list, QStringLiteral("De"));
        QCOMPARE(list->currentRow(), 3);
        QCOMPARE(list->prefix(), std::string("De"));
        for (const QString& ignored :
             {QStringLiteral("1"), QStringLiteral(" "), QStringLiteral("è"), QStringLiteral("-")}) {
            typeKeys(list, ignored);
            QCOMPARE(list->currentRow(), 3);
            QCOMPARE(list->prefix(), std::string("De"));
        }
        QTest::keyClick(list, Qt::Key_Down); // navigation keys still move
        QCOMPARE(list->currentRow(), 4);
        QTest::keyClick(list, Qt::Key_Tab, Qt::ShiftModifier); // away and back: the prefix is emptied
        QVERIFY(tabTo(list));
        // This line proves the reset. A leftover "De" would fail on "Dea", restart with "a" and
        // reach row 0 as well.
        QVERIFY(list->prefix().empty());
        QTest::keyClicks(list, QStringLiteral("a"));
        QCOMPARE(list->currentRow(), 0);
    }

    void theFoundEntryScrollsToTheTop()
    {
        CTypeAheadListBox list;
        // The only M row sits mid-list, with enough rows below it to let it scroll right up to the
        // top edge.
        for (int i = 0; i < 60; ++i)
            list.addItem(i == 30 ? QStringLiteral("Mibalè") : QStringLiteral("Kongregasyon %1").arg(i));
        list.resize(200, 120);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTest::keyClicks(&list, QStringLiteral("m"));
        QCOMPARE(list.currentRow(), 30);
        const QRect rect = list.visualItemRect(list.item(30));
        QVERIFY(rect.isValid());
        QCOMPARE(rect.top(), 0);
    }
};

OMBRY_QT_TEST(TypeAheadTest)
#include "TypeAheadTest.moc"
