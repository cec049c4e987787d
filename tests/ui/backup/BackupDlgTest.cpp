// The backup dialog in both modes and the folder picker, shown and driven with clicks and keys.
#include "app/CMainFrame.h"
#include "app/CObView.h"
#include "backup/Backup.h"
#include "backup/MemoryFolders.h"
#include "backup/PosixFolders.h"
#include "platform/qt/Modal.h"
#include "rules/CommandIds.h"
#include "store/CObDoc.h"
#include "store/Settings.h"
#include "store/StringIds.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"
#include "ui/backup/CBackupDlg.h"
#include "ui/backup/CSelectFolderDialog.h"
#include "ui/widgets/ControlIds.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fixed clock of these tests, so the name of a set is known: the leading 2025, 6, 9, 5 give
// "25006_0905" in "Omb_25006_0905_06Jan25". The fourth value is the minute, and the restore test
// raises it to 6 to get "0906".
constexpr backup::SetTime kMonday{2025, 6, 9, 5, 6, 1};

// A click on a radio button's circle: the button may be wider than its caption.
void clickRadio(QRadioButton* radio)
{
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
}

// Must run before a dialog is built: the folder has to exist and the profile has to name it. The
// profile holds the path with its closing slash, while the folder is added, and later listed,
// without one.
void useSetsFolder(UiDoc& u, MemoryFolders& folders)
{
    folders.add("/sets");
    u.settings->profile().setString("Sovgad", "Chemen", "/sets/");
}

} // namespace

class BackupDlgTest : public QObject
{
    Q_OBJECT
  private slots:
    void okMakesASetAndThenCloses();
    void restoreOffersOkOnlyForASetAndReloadsAfterIt();
    void folderPickerRefusesDoubleSlashesAndCreatesAMissingPath();
    void aRestoreThroughTheMenuReadsTheReportFontsAgain();
};

// The same button does two things in turn: the first OK makes the set and leaves the dialog open
// with its result on show, the second closes it with Accepted.
void BackupDlgTest::okMakesASetAndThenCloses()
{
    UiDoc u;
    u.addCong("Jakm\xE8l");
    MemoryFolders folders;
    useSetsFolder(u, folders);
    CBackupDlg dlg(*u.doc, u.prompt, folders, CBackupDlg::Backup);
    // Set before OK is pressed, since the name of the set is built from this time.
    dlg.setClock([] { return kMonday; });
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* status = child<QLabel>(dlg, ctl::backup::kStatus);
    QCOMPARE(status->text(), QStringLiteral("Klike OK pou fè yon sovgad nan: /sets/"));
    // The size depends on the data, so just the caption in front of it is compared.
    QVERIFY(child<QLabel>(dlg, ctl::backup::kSpace)->text().startsWith("Bezwen Espas: "));

    // The media hides Browse; the folder brings it back.
    auto* browse = child<QPushButton>(dlg, ctl::backup::kBrowse);
    clickRadio(child<QRadioButton>(dlg, ctl::backup::kMedia));
    QCOMPARE(status->text(), QStringLiteral("Klike OK pou fè yon sovgad sou floppy disk."));
    QVERIFY(browse->isHidden());
    clickRadio(child<QRadioButton>(dlg, ctl::backup::kFolder));
    QVERIFY(browse->isVisible());

    auto* ok = child<QPushButton>(dlg, ctl::kOk);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(status->text(), QStringLiteral("Sovgad la fini!"));
    QCOMPARE(child<QPushButton>(dlg, ctl::kCancel)->text(), QString::fromUtf8("Femèn"));
    // Comparing the whole list also proves that one press made one set and not two.
    QCOMPARE(backup::listSets(folders, "/sets"), std::vector<std::string>{"Omb_25006_0905_06Jan25"});
    QVERIFY(dlg.isVisible());
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return); // after the backup, OK closes
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

// The set is made of a document without congregations, so an empty list at the end can come from
// nothing but the restore.
void BackupDlgTest::restoreOffersOkOnlyForASetAndReloadsAfterIt()
{
    UiDoc u;
    MemoryFolders folders;
    useSetsFolder(u, folders);
    QVERIFY(backup::backupToFolder(*u.doc, folders, "/sets", false, kMonday).ok());
    u.addCong("Okap"); // after the backup: the restore takes it away
    QCOMPARE(u.doc->congs().size(), std::size_t(1));

    CBackupDlg dlg(*u.doc, u.prompt, folders, CBackupDlg::Restore);
    // One minute after kMonday. The restore first makes a safety set of the present data, and
    // within the same minute its name would equal that of the set being restored.
    dlg.setClock([] { return backup::SetTime{2025, 6, 9, 6, 6, 1}; });
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* ok = child<QPushButton>(dlg, ctl::kOk);
    auto* sets = child<QListWidget>(dlg, ctl::backup::kSets);
    QVERIFY(ok->isHidden()); // the folder of the sets is not a set
    QVERIFY(sets->isVisible());
    QVERIFY(child<QGroupBox>(dlg, ctl::backup::kSpaceGroup)->isHidden());
    QCOMPARE(child<QLabel>(dlg, ctl::backup::kStatus)->text(), QString());

    sets->setFocus(); // focus alone chooses nothing
    QVERIFY(ok->isHidden());
    // The items are painted on the viewport and visualItemRect() is in its coordinates, so the
    // click goes there and not to the list widget itself.
    QTest::mouseClick(sets->viewport(), Qt::LeftButton, {}, sets->visualItemRect(sets->item(0)).center());
    QCOMPARE(child<QLabel>(dlg, ctl::backup::kStatus)->text(),
             QStringLiteral("Klike OK pou retabli depi sovgad yo: /sets/Omb_25006_0905_06Jan25/"));
    QVERIFY(ok->isVisible());

    // The message comes up inside the click, so its answer has to be ready beforehand.
    u.prompt.expect(str::kSafetySetMade, Prompt::AnswerOk);
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    // The message must name the safety set, 0906, and not the restored one, 0905.
    QVERIFY(u.prompt.asked().back().find("/sets/Omb_25006_0906_06Jan25") != std::string::npos);
    QVERIFY(u.doc->congs().empty());
    QVERIFY(u.doc->refreshNeeded());
}

void BackupDlgTest::folderPickerRefusesDoubleSlashesAndCreatesAMissingPath()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Turns the path into the bytes the file system uses, the form that the folder classes take as
    // std::string.
    const std::string base = QFile::encodeName(root.path()).toStdString();
    ScriptedPrompt prompt;
    PosixFolders folders;
    CSelectFolderDialog dlg(base, prompt, folders);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* edit = child<QLineEdit>(dlg, ctl::selectFolder::kFolderEdit);

    // A refused path costs one message and leaves the picker open, so the next path can be typed
    // into the same dialog.
    prompt.expect(str::kInvalidFolder, Prompt::AnswerOk);
    edit->setFocus();
    // Selected first, so that the typed path replaces what the field holds instead of being added
    // to it.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(base + "//sets"));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(dlg.isVisible());

    prompt.expect(str::kCreatePathQuestion, Prompt::AnswerYes);
    edit->selectAll();
    // Neither "sovgad" nor "2025" exists yet: one Yes has to create both levels.
    QTest::keyClicks(edit, QString::fromStdString(base + "/sovgad/2025/"));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.folder(), base + "/sovgad/2025/");
    QVERIFY(QDir(root.path() + "/sovgad/2025").exists());
    QVERIFY(prompt.allAsked());
}

// The fonts the program holds are saved at exit: after a restore they must be the set's, or the
// exit writes the fonts of before over the settings restored.
void BackupDlgTest::aRestoreThroughTheMenuReadsTheReportFontsAgain()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const std::string sets = QFile::encodeName(root.path()).toStdString();
    UiDoc u;
    // The frame is given no folders object, so the set of this test lies in a real directory where
    // the menu command can find it.
    CMainFrame frame(*u.doc, u.prompt);
    ReportFonts fonts;
    LoadFonts(u.settings->profile(), false, u.doc->languageCode(), fonts);
    // The view gets a pointer to this local, which is how the test sees the fonts that the restore
    // reads.
    frame.view()->setFonts(&fonts);
    const int before = fonts.fonts[1].height;

    // The set gets a height 7 larger than the one in use. Saving the settings before the backup
    // puts that height into the set.
    ReportFonts inSet = fonts;
    inSet.fonts[1].height = before + 7;
    SaveFonts(u.settings->profile(), inSet);
    QVERIFY(u.settings->save());
    PosixFolders folders;
    QVERIFY(backup::backupToFolder(*u.doc, folders, sets, false, kMonday).ok());
    // Puts the old height back into the settings, so after this the larger one exists in the set
    // alone.
    SaveFonts(u.settings->profile(), fonts);
    QVERIFY(u.settings->save());
    u.settings->profile().setString("Sovgad", "Chemen", sets + "/");

    // Stands in for the modal run of the restore dialog. It is shown first because the click needs
    // the item's laid-out place; item 0 is the one set made above.
    setModalHook([](QDialog& d) {
        d.show();
        auto* list = child<QListWidget>(d, ctl::backup::kSets);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::mouseClick(child<QPushButton>(d, ctl::kOk), Qt::LeftButton);
        return d.result();
    });
    u.prompt.expect(str::kSafetySetMade, Prompt::AnswerOk);
    frame.runCommand(cmd::kRestore);
    QVERIFY(u.prompt.allAsked());
    // Had the command restored the files without reading the fonts again, this would still be
    // `before`.
    QCOMPARE(fonts.fonts[1].height, before + 7);
}

// The class with Q_OBJECT is defined in a .cpp, so its moc file is included below, once the class
// is complete.
OMBRY_QT_TEST(BackupDlgTest)

#include "BackupDlgTest.moc"
