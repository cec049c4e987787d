// The options dialog shown and used with real keys: the margin lists, the controls that show and
// hide others, the bar style button, OK and Anile through the window's command.
#include "app/CActionBoard.h"
#include "app/CMainFrame.h"
#include "platform/qt/Modal.h"
#include "rules/CommandIds.h"
#include "rules/CommandTable.h"
#include "store/CObDoc.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"
#include "ui/options/COptionsDlg.h"
#include "ui/widgets/CNumberListBox.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The shown entry of a number list: the one at its top.
QString topEntry(CNumberListBox* list)
{
    // A point just inside the viewport's top left corner hits the line scrolled to the top, and
    // that line is the list's value. An empty list gives an empty text, so the comparison fails
    // with something readable.
    const QModelIndex top = list->indexAt(QPoint(2, 2));
    return top.isValid() ? top.data().toString() : QString();
}

} // namespace

class OptionsDlgTest : public QObject
{
    Q_OBJECT
  private slots:
    void opensWithTheCurrentOptions();
    void marginListsTakeTypedDigitsAndArrows();
    void controlsShowAndHideAtOnce();
    void okTakesOverAndAnileKeepsThroughTheWindow();
};

void OptionsDlgTest::opensWithTheCurrentOptions()
{
    GeneralSettings o;
    // The settings hold text with one byte for è, while the edit shows it as Unicode; the
    // unchanged options at the end show that the way back gives the same byte.
    o.title = "Pwogram Jakm\xE8l";
    o.topMargin = 50;
    o.leftMargin = 7;
    o.barStyle = 4;
    o.readers = 0;
    o.serviceYear = true;
    o.noTalkNumbers = 1;
    // Two languages, because kAutoCap is shown for "eng" and hidden for "HT".
    for (const std::string language : {"HT", "eng"}) {
        COptionsDlg dlg(o, language);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.windowTitle(), QString("Opsyon yo"));
        QCOMPARE(topEntry(child<CNumberListBox>(dlg, ctl::options::kTopMargin)), QString("50"));
        // Entries have two digits, so a margin of 7 is shown as 07.
        QCOMPARE(topEntry(child<CNumberListBox>(dlg, ctl::options::kLeftMargin)), QString("07"));
        QCOMPARE(child<QLineEdit>(dlg, ctl::options::kTitle)->text(), QString::fromUtf8("Pwogram Jakmèl"));
        QCOMPARE(child<QPushButton>(dlg, ctl::options::kBarStyle)->text(),
                 QString::fromUtf8("Enprime Tit e Dat ak Bar Koulè"));
        QVERIFY(child<QPushButton>(dlg, ctl::options::kBarColour)->isVisible());
        QVERIFY(!child<QCheckBox>(dlg, ctl::options::kShowReader)->isVisible()); // readers are off
        QVERIFY(child<QRadioButton>(dlg, ctl::options::kServiceYear)->isChecked());
        QVERIFY(child<QCheckBox>(dlg, ctl::options::kNoTalkNumbers)->isChecked());
        QCOMPARE(child<QCheckBox>(dlg, ctl::options::kAutoCap)->isVisible(), language == "eng");
        // Nothing touched, nothing changed.
        QVERIFY(dlg.options() == o);
    }
}

void OptionsDlgTest::marginListsTakeTypedDigitsAndArrows()
{
    GeneralSettings o;
    o.topMargin = 50;
    o.leftMargin = 20;
    COptionsDlg dlg(o, "HT");
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* top = child<CNumberListBox>(dlg, ctl::options::kTopMargin);
    auto* left = child<CNumberListBox>(dlg, ctl::options::kLeftMargin);
    QVERIFY(tabTo(top));
    // A digit moves the number one place left and joins on the right: 7 gives 07, then 5 gives 75.
    // After two digits the next one starts afresh, so 9 gives 09 and another 9 gives 99.
    QTest::keyClicks(top, "75");
    QCOMPARE(topEntry(top), QString("75"));
    QTest::keyClicks(top, "9");
    // A third digit starts a new number.
    QCOMPARE(topEntry(top), QString("09"));
    QTest::keyClicks(top, "9");
    QCOMPARE(topEntry(top), QString("99"));
    QTest::keyClick(top, Qt::Key_Down);
    // Down from 99 goes round.
    QCOMPARE(topEntry(top), QString("00"));
    QTest::keyClick(top, Qt::Key_Up);
    QTest::keyClick(top, Qt::Key_Up);
    QCOMPARE(topEntry(top), QString("98"));
    QTest::keyClick(top, Qt::Key_Tab);
    QVERIFY(left->hasFocus());
    // Leaving the list keeps what it shows.
    QCOMPARE(topEntry(top), QString("98"));
    // The selection goes when the focus leaves, so the value must be read from the top line and
    // not from the selected one.
    QVERIFY(top->selectedItems().isEmpty());
    QTest::keyClick(left, Qt::Key_Up);
    QCOMPARE(topEntry(left), QString("19"));
    // A digit after an arrow key starts a new number, so one 0 makes it 00 and sets up the step
    // round the end.
    QTest::keyClicks(left, "0");
    QTest::keyClick(left, Qt::Key_Up);
    // Up from 00 goes round.
    QCOMPARE(topEntry(left), QString("99"));
    // Enter in a list is the dialog's: it presses OK.
    QTest::keyClick(left, Qt::Key_Return);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(int(dlg.options().topMargin), 98);
    QCOMPARE(int(dlg.options().leftMargin), 99);
}

void OptionsDlgTest::controlsShowAndHideAtOnce()
{
    GeneralSettings o;
    o.readers = 1;
    // Style 3 is "Blan", the last one before "Koulè", so the first click below already tests the
    // step that reveals the colour button and the second the step that hides it.
    o.barStyle = 3;
    COptionsDlg dlg(o, "HT");
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* readers = child<QCheckBox>(dlg, ctl::options::kReaders);
    auto* show = child<QCheckBox>(dlg, ctl::options::kShowReader);
    QVERIFY(show->isVisible());
    QVERIFY(tabTo(readers));
    QTest::keyClick(readers, Qt::Key_Space);
    QVERIFY(!show->isVisible());
    QTest::keyClick(readers, Qt::Key_Space);
    QVERIFY(show->isVisible());
    // The bar style goes round; only "Koulè" offers the colour.
    auto* bar = child<QPushButton>(dlg, ctl::options::kBarStyle);
    auto* colour = child<QPushButton>(dlg, ctl::options::kBarColour);
    QVERIFY(!colour->isVisible());
    const QStringList expected{"Koulè", "No", "Gri", "Nwa", "Blan"};
    for (const QString& name : expected) {
        QTest::mouseClick(bar, Qt::LeftButton);
        QCOMPARE(bar->text(), "Enprime Tit e Dat ak Bar " + name);
        QCOMPARE(colour->isVisible(), name == "Koulè");
    }
    // There are five styles, so five clicks come back to the starting style 3.
    QCOMPARE(int(dlg.options().barStyle), 3);
    // "Color" takes what the colour dialog chose.
    QTest::mouseClick(bar, Qt::LeftButton);
    // The hook must be in place before the colour button is clicked, because the click opens a
    // modal dialog and would otherwise wait for a user. It plays the user's part and returns the
    // result the caller gets; a dialog of another kind is rejected.
    const ModalHookScope colourChooser([](QDialog& d) {
        auto* colours = qobject_cast<QColorDialog*>(&d);
        if (!colours)
            return int(QDialog::Rejected);
        colours->setCurrentColor(QColor(0, 0, 128));
        colours->accept();
        return colours->result();
    });
    QTest::mouseClick(colour, Qt::LeftButton);
    QCOMPARE(int(dlg.options().barStyle), 4);
    // The blue byte sits highest: QColor(0, 0, 128) becomes 128 << 16, or 0x800000, with red and
    // green 0.
    QCOMPARE(dlg.options().barColor, 128 << 16); // 0x00BBGGRR
}

void OptionsDlgTest::okTakesOverAndAnileKeepsThroughTheWindow()
{
    UiDoc u;
    CMainFrame frame(*u.doc, u.prompt);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QVERIFY(!frame.board()->button(board::kHospitality)->isEnabled());
    // A copy, not a reference, so the comparison after Anile is with the values as they were.
    const GeneralSettings before = u.doc->options();
    // Anile after changes: the options stay as they were.
    setModalHook([](QDialog& d) {
        // The hook runs in place of the dialog's own modal loop, so it has to show the dialog
        // itself before it clicks on it.
        d.show();
        QTest::mouseClick(child<QCheckBox>(d, ctl::options::kHospitality), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, ctl::options::kBarStyle), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, ctl::kCancel), Qt::LeftButton);
        return d.result();
    });
    // The first run goes through the menu action, the second through runCommand(); both reach the
    // same dialog.
    frame.action(cmd::kOptions)->trigger(); // the menu bar item
    QVERIFY(u.doc->options() == before);
    // OK: the document takes them over, the settings file keeps them, the board follows.
    setModalHook([](QDialog& d) {
        d.show();
        QTest::mouseClick(child<QCheckBox>(d, ctl::options::kHospitality), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, ctl::options::kBarStyle), Qt::LeftButton);
        auto* title = child<QLineEdit>(d, ctl::options::kTitle);
        title->selectAll();
        typeKeys(title, QString::fromUtf8("Pwogram Okap Nò"));
        QTest::keyClick(title, Qt::Key_Return);
        return d.result();
    });
    frame.runCommand(cmd::kOptions);
    // One click each from the initial state: hospitality goes from 0 to 1 and the bar style one
    // step on, from 0 to 1.
    QCOMPARE(int(u.doc->options().hospitality), 1);
    QCOMPARE(int(u.doc->options().barStyle), 1);
    QCOMPARE(u.doc->options().title, std::string("Pwogram Okap N\xF2"));
    QVERIFY(frame.board()->button(board::kHospitality)->isEnabled());
    // A missing file gives an empty text here, so the checks below fail and print it rather than
    // stop on an empty optional.
    const std::string ini = u.iniFiles.read("ombry.INI", 1 << 20).value_or("");
    QVERIFY2(ini.find("Bar=1") != std::string::npos, ini.c_str());
    QVERIFY2(ini.find("Tit=Pwogram Okap N\xF2") != std::string::npos, ini.c_str());
    QVERIFY(u.prompt.allAsked());
}

OMBRY_QT_TEST(OptionsDlgTest)
#include "OptionsDlgTest.moc"
