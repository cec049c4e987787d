// The import command of the main window: the file chooser, then the import dialog on the chosen file.
#include "app/CActionBoard.h"
#include "app/CMainFrame.h"
#include "exchange/CongImport.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "rules/CommandIds.h"
#include "rules/CommandTable.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/TextField.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"
#include "ui/congregations/CImportDlg.h"

#include <QAction>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

namespace {

// Answers the file chooser with `path` and presses OK in the import dialog.
struct Answers
{
    QString path;
    QStringList opened;
    QString title, filter;
    bool existingOnly = false;

    // The hook refers to this object through `this`, so an Answers must stay where it was built.
    // `path` is read when the chooser comes up and has to be set before the command runs. Any
    // other dialog is recorded and rejected.
    ModalHookScope modal{[this](QDialog& d) {
        opened << d.metaObject()->className();
        if (auto* chooser = qobject_cast<QFileDialog*>(&d)) {
            title = chooser->windowTitle();
            filter = chooser->nameFilters().join(';');
            existingOnly = chooser->fileMode() == QFileDialog::ExistingFile;
            chooser->selectFile(path);
            return int(QDialog::Accepted);
        }
        if (auto* import = qobject_cast<CImportDlg*>(&d)) {
            // The dialog's own OK handling runs and its own result goes back, so a refusal inside
            // the dialog would not be reported as accepted.
            child<QPushButton>(*import, ctl::kOk)->click();
            return import->result();
        }
        return int(QDialog::Rejected);
    }};
};

} // namespace

class ImportCommandTest : public QObject
{
    Q_OBJECT
  private slots:
    void chooserStartsTheImportDialogOnTheChosenFile()
    {
        QTemporaryDir dir;
        auto h = zeroRecord<ExchangeHeader>();
        setText(h.name, "Okap");
        auto b = zeroRecord<ExchangeBrother>();
        setText(b.first, "Jan");
        setText(b.surname, "Batis");
        const QString path = dir.filePath("Okap.c1d");
        // The file is the header record followed directly by one brother record. The temporary
        // stream closes at the end of the statement, so the whole file is on disk before the
        // import reads it.
        std::ofstream(path.toStdString(), std::ios::binary) << bytesOf(h) + bytesOf(b);

        UiDoc u;
        u.addCong("Kafou");
        CMainFrame frame{*u.doc, u.prompt};
        Answers answers;
        answers.path = path;
        frame.action(cmd::kImportExchange)->trigger();
        QCOMPARE(answers.opened, QStringList({"QFileDialog", "CImportDlg"}));
        QCOMPARE(answers.title, toQt(LoadString(str::kChooseImportFile)));
        QCOMPARE(answers.filter, QStringLiteral("Dosye Done Kongregasyon (.C1D) (*.c1d)"));
        QVERIFY(answers.existingOnly);
        // Kafou was there before and Okap comes from the header's name: 1 + 1 = 2.
        QCOMPARE(u.doc->congs().size(), std::size_t(2));
        QVERIFY(u.doc->BrotherIdByName("Jan Batis"));
    }

    void aFileAboveTheBoundIsRefusedWithAMessage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("big.c1d");
        // One byte over the bound, the smallest size that has to be refused.
        std::ofstream(path.toStdString(), std::ios::binary) << std::string(kMaxExchangeFileBytes + 1, '\0');
        UiDoc u;
        CMainFrame frame{*u.doc, u.prompt};
        Answers answers;
        answers.path = path;
        u.prompt.expect(str::kImportTooLarge, Prompt::AnswerOk);
        frame.action(cmd::kImportExchange)->trigger();
        // The chooser alone came up: the size is refused before the import dialog opens, and no
        // congregation is added.
        QCOMPARE(answers.opened, QStringList({"QFileDialog"}));
        QVERIFY(u.doc->congs().empty());
    }
};

OMBRY_QT_TEST(ImportCommandTest)
#include "ImportCommandTest.moc"
