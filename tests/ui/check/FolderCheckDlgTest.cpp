// "Verifye Done yo" from the Ede menu: the findings of a damaged folder in a window, a clean folder
// said to be clean, Copy to the clipboard, Enter and Esc close it.
#include "app/CMainFrame.h"
#include "platform/qt/Modal.h"
#include "rules/CommandIds.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"
#include "ui/check/CFolderCheckDlg.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// The first slot goes through the frame's menu command with a modal hook; the second builds the
// dialog directly and shows it without a modal loop.
class FolderCheckDlgTest : public QObject
{
    Q_OBJECT
  private slots:
    void theMenuShowsTheFindingsAndEscClosesThem()
    {
        UiDoc u;
        u.addCong("Jakm\xE8l");
        // speaker.dat holds 256 bytes here; 256 + 3 = 259 leaves a partial record at the end, the
        // single finding expected below.
        u.files.put("speaker.dat", u.files.get("speaker.dat") + "abc");
        CMainFrame frame(*u.doc, u.prompt);
        frame.show();
        bool shown = false, closed = false;
        int count = -1;
        QString text, summary, copied;
        // Runs inside trigger(), in place of the user. The values are copied to locals and checked
        // afterwards, because QVERIFY returns without a value and so cannot stand in a function
        // that returns int.
        setModalHook([&](QDialog& d) {
            auto& dlg = dynamic_cast<CFolderCheckDlg&>(d);
            d.show();
            shown = QTest::qWaitForWindowExposed(&d);
            count = dlg.findingCount();
            text = dlg.findingsText();
            summary = d.findChild<QLabel*>("summary")->text();
            QTest::mouseClick(d.findChild<QPushButton*>("copy"), Qt::LeftButton);
            copied = QApplication::clipboard()->text();
            QTest::keyClick(&d, Qt::Key_Escape);
            closed = !d.isVisible();
            return d.result();
        });
        frame.action(cmd::kCheckFolder)->trigger();
        // The hook holds references to this slot's locals, so it is dropped before they go out of
        // scope.
        setModalHook({});
        QVERIFY(shown);
        QVERIFY(closed);
        QCOMPARE(count, 1);
        QCOMPARE(text, QString("speaker.dat: length 259 is not a whole number of 256-byte records"));
        QVERIFY(summary.startsWith("Gen 1 pwobl"));
        QCOMPARE(copied, text);
        QVERIFY(u.prompt.asked().empty());
        QCOMPARE(u.files.get("speaker.dat").size(), std::size_t(259)); // nothing changed
    }

    void aCleanFolderIsSaidToBeCleanAndEnterCloses()
    {
        UiDoc u;
        CFolderCheckDlg d(*u.doc);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.findingCount(), 0);
        QVERIFY(d.findChild<QLabel*>("summary")->text().startsWith("Pa gen anyen"));
        QVERIFY(!d.findChild<QPlainTextEdit*>("findings")->isVisible());
        QVERIFY(!d.findChild<QPushButton*>("copy")->isEnabled());
        // The key goes to whichever widget has the focus, not to the dialog itself, so this also
        // covers the focus the dialog sets when it opens.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!d.isVisible());
    }
};

OMBRY_QT_TEST(FolderCheckDlgTest)
#include "FolderCheckDlgTest.moc"
