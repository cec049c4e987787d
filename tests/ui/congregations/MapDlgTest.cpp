// The map dialog shown and driven with real clicks and keys over a real data folder: a JPEG of the
// folder shows stretched and hides "Règ Kat", a damaged or foreign file is told under "CPicture
// Error" and leaves no name, and a map from elsewhere is copied in under a name of at most 27
// characters, asking before it replaces a file.
#include "platform/PosixFiles.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "support/CountedFiles.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"
#include "ui/congregations/CMapDlg.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fstream>

namespace {

std::string jpegBytes(int width, int height, QColor colour, const char* format = "JPG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

void writeFile(const QString& path, const std::string& bytes)
{
    std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary) << bytes;
}

std::string readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// Remembers the caption of every error besides answering as scripted.
class CaptionPrompt : public ScriptedPrompt
{
  public:
    void showError(int textId, const std::string& caption, const std::string& text) override
    {
        captions.push_back(caption);
        ask(textId, text, Ok);
    }
    std::vector<std::string> captions;
};

// Answers the file chooser with `path` (or cancels it without one) and keeps what it showed.
struct FileChooser
{
    QString path;
    QString title, filter, folder;
    bool existingOnly = false;
    ModalHookScope modal{[this](QDialog& d) {
        auto* chooser = qobject_cast<QFileDialog*>(&d);
        if (!chooser)
            return int(QDialog::Rejected);
        title = chooser->windowTitle();
        filter = chooser->nameFilters().join(';');
        folder = chooser->directory().absolutePath();
        existingOnly = chooser->fileMode() == QFileDialog::ExistingFile;
        if (path.isEmpty())
            return int(QDialog::Rejected);
        chooser->selectFile(path);
        return int(QDialog::Accepted);
    }};
};

// A data folder on disk and the dialog over it, shown.
struct Shown
{
    QTemporaryDir dir;
    PosixFiles disk{QFile::encodeName(dir.path()).toStdString()};
    StepCount steps; // fails none unless a test says which
    CountedFiles files{disk, steps};
    CaptionPrompt prompt;
    std::unique_ptr<CMapDlg> dlg;

    void open(const std::string& mapName)
    {
        dlg = std::make_unique<CMapDlg>(files, prompt, mapName);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    }
    QPushButton* button(const char* id) { return child<QPushButton>(*dlg, id); }
    bool rulesShown() { return button(ctl::map::kRules)->isVisible(); }
    void choose() { QTest::mouseClick(button(ctl::map::kChoose), Qt::LeftButton); }
    void pressOk() { QTest::mouseClick(button(ctl::kOk), Qt::LeftButton); }
    QString inFolder(const QString& name) const { return dir.filePath(name); }
};

} // namespace

class MapDlgTest : public QObject
{
    Q_OBJECT
  private slots:
    void withoutAMapTheRulesShowAndOkStoresNoName()
    {
        Shown s;
        s.open("");
        QVERIFY(s.rulesShown());
        QVERIFY(!s.dlg->picture().loaded());
        s.prompt.expect(str::kMapRules, Prompt::AnswerOk);
        QTest::mouseClick(s.button(ctl::map::kRules), Qt::LeftButton);
        QVERIFY(s.prompt.allAsked());
        QCOMPARE(s.prompt.asked().back(), LoadString(str::kMapRules));
        // A cancelled chooser opens in the data folder with the map filter and changes nothing.
        FileChooser chooser;
        s.choose();
        QCOMPARE(chooser.title, toQt(LoadString(str::kChooseMapFile)));
        QCOMPARE(chooser.filter, QStringLiteral("Dosye Kat Kongregasyon (.JPG) (*.jpg *.JPG)"));
        QCOMPARE(QFileInfo(chooser.folder).canonicalFilePath(), QFileInfo(s.dir.path()).canonicalFilePath());
        QVERIFY(chooser.existingOnly);
        QVERIFY(s.rulesShown());
        s.pressOk();
        QCOMPARE(s.dlg->result(), int(QDialog::Accepted));
        QCOMPARE(s.dlg->mapName(), std::string());
    }

    void aMapOfTheFolderShowsStretchedOverTheArea()
    {
        Shown s;
        writeFile(s.inFolder("okap.jpg"), jpegBytes(70, 50, Qt::red));
        s.open("okap.jpg   "); // trailing blanks of the record are not part of the name
        QVERIFY(s.dlg->picture().loaded());
        QVERIFY(!s.rulesShown());
        QCOMPARE(s.dlg->picture().naturalSize(), QSize(70, 50));
        QCOMPARE(s.dlg->picture().sizeFor(300, 300), QSize(218, 156));
        auto* area = s.dlg->findChild<QWidget*>(ctl::map::kPicture);
        QVERIFY(area);
        const QImage shot = area->grab().toImage();
        // Red from corner to corner, not just the picture's own 70 x 50 pixels.
        for (const QPoint at :
             {QPoint(area->width() / 2, area->height() / 2), QPoint(area->width() - 5, area->height() - 5)}) {
            const QColor c = shot.pixelColor(at);
            QVERIFY2(c.red() > 200 && c.green() < 60, qPrintable(c.name()));
        }
        // Enter on the focused "Anile" cancels.
        QVERIFY(tabTo(s.button(ctl::kCancel)));
        QTest::keyClick(s.button(ctl::kCancel), Qt::Key_Return);
        QCOMPARE(s.dlg->result(), int(QDialog::Rejected));
    }

    // A stored name is a bare name of the data folder: a folder part in it leads nowhere else.
    void aFolderPartInTheStoredNameIsDropped()
    {
        Shown s;
        writeFile(s.inFolder("okap.jpg"), jpegBytes(70, 50, Qt::red));
        QDir(s.dir.path()).mkdir("other");
        writeFile(s.inFolder("other/okap.jpg"), jpegBytes(140, 100, Qt::blue));
        for (const char* stored : {"other/okap.jpg", "../other/okap.jpg", "C:\\Kat\\okap.jpg"}) {
            s.open(stored);
            QVERIFY2(s.dlg->picture().loaded(), stored);
            QCOMPARE(s.dlg->picture().naturalSize(), QSize(70, 50));
            s.pressOk();
            QCOMPARE(s.dlg->mapName(), std::string("okap.jpg"));
        }
    }

    void choosingAMapOfTheFolderTakesItsName()
    {
        Shown s;
        writeFile(s.inFolder("kafou.jpg"), jpegBytes(140, 100, Qt::blue));
        s.open("");
        FileChooser chooser;
        chooser.path = s.inFolder("kafou.jpg");
        s.choose();
        QVERIFY(s.dlg->picture().loaded());
        QVERIFY(!s.rulesShown());
        s.pressOk();
        QCOMPARE(s.dlg->mapName(), std::string("kafou.jpg"));
    }

    // A file that is no JPEG, or a JPEG cut short or spoilt, is told and leaves no name.
    void aFileThatIsNoGoodPictureIsToldAndStoresNoName()
    {
        const std::string good = jpegBytes(140, 100, Qt::blue);
        const std::pair<const char*, std::string> cases[] = {
            {"cut in half", good.substr(0, good.size() / 2)},
            {"its end cut off", good.substr(0, good.size() - 40)}, // decodes, the missing rows grey
            {"no picture", "This is no picture at all, only words."},
            {"a PNG", jpegBytes(20, 20, Qt::blue, "PNG")},
            {"empty", ""},
        };
        for (const auto& [what, bytes] : cases) {
            Shown s;
            writeFile(s.inFolder("okap.jpg"), good);
            writeFile(s.inFolder("bad.jpg"), bytes);
            s.open("okap.jpg");
            QVERIFY2(s.dlg->picture().loaded(), what);
            FileChooser chooser;
            chooser.path = s.inFolder("bad.jpg");
            s.prompt.expect(0, Prompt::AnswerOk);
            s.choose();
            QVERIFY2(s.prompt.allAsked(), what);
            QCOMPARE(s.prompt.asked().back(), std::string(CPicture::kNotAPicture));
            QCOMPARE(s.prompt.captions, std::vector<std::string>{"CPicture Error"});
            QVERIFY2(!s.dlg->picture().loaded(), what);
            QVERIFY2(s.rulesShown(), what);
            s.pressOk();
            QCOMPARE(s.dlg->mapName(), std::string());
        }
    }

    void aMissingMapIsToldWithTheFileError()
    {
        Shown s;
        s.prompt.expect(0, Prompt::AnswerOk);
        s.open("gone.jpg");
        QVERIFY(s.prompt.allAsked());
        QVERIFY2(s.prompt.asked().back().find("gone.jpg: No such file or directory") != std::string::npos,
                 s.prompt.asked().back().c_str());
        QCOMPARE(s.prompt.captions, std::vector<std::string>{"CPicture Error"});
        QVERIFY(s.rulesShown());
        s.pressOk();
        QCOMPARE(s.dlg->mapName(), std::string());
    }

    // Outside input is bounded: a huge picture keeps no more pixels than a printed map needs, and a
    // file above the bound is not read at all.
    void anEnormousMapIsCutToWhatItIsDrawnAt()
    {
        Shown s;
        writeFile(s.inFolder("large.jpg"), jpegBytes(3000, 1000, Qt::blue));
        s.open("large.jpg");
        QVERIFY(s.dlg->picture().loaded());
        QCOMPARE(s.dlg->picture().naturalSize(), QSize(3000, 1000));
        QCOMPARE(s.dlg->picture().decodedSize(), QSize(CPicture::kMaxWidth, 1000));

        const std::string map = jpegBytes(70, 50, Qt::red);
        writeFile(s.inFolder("padded.jpg"), map + std::string(CPicture::kMaxFileBytes, '\0'));
        s.prompt.expect(0, Prompt::AnswerOk);
        s.open("padded.jpg");
        QVERIFY(s.prompt.allAsked());
        QVERIFY2(s.prompt.asked().back().find("padded.jpg: File too large") != std::string::npos,
                 s.prompt.asked().back().c_str());
        QVERIFY(!s.dlg->picture().loaded());
    }

    void aMapFromElsewhereIsCopiedInUnderANameOfAtMost27()
    {
        QTemporaryDir elsewhere;
        const QString longName = QStringLiteral("katò-kongregasyon-okap-2027.jpg"); // 31 characters
        const std::string map = jpegBytes(140, 100, Qt::blue);
        writeFile(elsewhere.filePath(longName), map);
        const std::string copied = "kat\xF2-kongregasyon-okap-.jpg"; // 27 characters (Windows-1252)
        QCOMPARE(CMapDlg::folderNameOf(longName), copied);
        const QString onDisk = toQt(copied);

        Shown s;
        s.open("");
        FileChooser chooser;
        chooser.path = elsewhere.filePath(longName);
        // Declined: nothing is copied and nothing changes.
        s.prompt.expect(str::kCopyMapIn, Prompt::AnswerNo);
        s.choose();
        QVERIFY(s.prompt.allAsked());
        QVERIFY(!QFile::exists(s.inFolder(onDisk)));
        QVERIFY(!s.dlg->picture().loaded());

        s.prompt.expect(str::kCopyMapIn, Prompt::AnswerYes);
        s.choose();
        QVERIFY(s.prompt.allAsked());
        QCOMPARE(readFile(s.inFolder(onDisk)), map);
        QVERIFY(s.dlg->picture().loaded());
        QVERIFY(!s.rulesShown());

        // A file of that name is there now: it is replaced only when the user says so.
        const std::string other = jpegBytes(70, 50, Qt::red);
        writeFile(elsewhere.filePath(longName), other);
        s.prompt.expect(str::kCopyMapIn, Prompt::AnswerYes);
        s.prompt.expect(str::kReplaceMapFile, Prompt::AnswerNo);
        s.choose();
        QVERIFY(s.prompt.allAsked());
        QCOMPARE(readFile(s.inFolder(onDisk)), map);
        s.prompt.expect(str::kCopyMapIn, Prompt::AnswerYes);
        s.prompt.expect(str::kReplaceMapFile, Prompt::AnswerYes);
        s.choose();
        QVERIFY(s.prompt.allAsked());
        QCOMPARE(readFile(s.inFolder(onDisk)), other);
        s.pressOk();
        QCOMPARE(s.dlg->mapName(), copied);
    }

    // Whichever step of the copy fails, the failure is told once with the file's path, the name is
    // not taken, and the folder holds the whole map or none of it (a folder sync that fails comes
    // after the file is in place).
    void aCopyThatFailsAtAnyStepIsToldOnceAndLeavesNoPartOfTheMap()
    {
        QTemporaryDir elsewhere;
        const std::string map = jpegBytes(140, 100, Qt::blue);
        writeFile(elsewhere.filePath("okap.jpg"), map);
        const auto copyWithStepFailing = [&](Shown& s, int step) {
            s.open("");
            FileChooser chooser;
            chooser.path = elsewhere.filePath("okap.jpg");
            s.steps = StepCount{};
            s.steps.failAt = step;
            s.prompt.expect(str::kCopyMapIn, Prompt::AnswerYes);
            if (step > 0)
                s.prompt.expect(str::kWriteFailed, Prompt::AnswerOk);
            s.choose();
            QVERIFY(s.prompt.allAsked());
        };
        int steps = 0;
        {
            Shown clean;
            copyWithStepFailing(clean, 0);
            steps = clean.steps.steps;
            QCOMPARE(readFile(clean.inFolder("okap.jpg")), map);
        }
        QVERIFY(steps >= 5);
        for (int n = 1; n <= steps; ++n) {
            Shown s;
            copyWithStepFailing(s, n);
            const std::string told = s.prompt.asked().back();
            QCOMPARE(int(std::count(s.prompt.asked().begin(), s.prompt.asked().end(), told)), 1);
            QVERIFY2(told.find(QFile::encodeName(s.inFolder("okap.jpg")).toStdString()) != std::string::npos,
                     told.c_str());
            const QStringList left = QDir(s.dir.path()).entryList(QDir::Files);
            QVERIFY2(left.isEmpty() || (left == QStringList{"okap.jpg"} && s.steps.failedFolderSync &&
                                        readFile(s.inFolder("okap.jpg")) == map),
                     qPrintable(QString::number(n) + ": " + left.join(' ')));
            s.pressOk();
            QCOMPARE(s.dlg->mapName(), std::string());
        }
    }

    void aDamagedMapFromElsewhereIsNeitherCopiedNorNamed()
    {
        QTemporaryDir elsewhere;
        const std::string good = jpegBytes(140, 100, Qt::blue);
        writeFile(elsewhere.filePath("okap.jpg"), good.substr(0, good.size() - 40));
        Shown s;
        s.open("");
        FileChooser chooser;
        chooser.path = elsewhere.filePath("okap.jpg");
        s.prompt.expect(0, Prompt::AnswerOk);
        s.choose();
        QVERIFY(s.prompt.allAsked());
        QVERIFY(!QFile::exists(s.inFolder("okap.jpg")));
        s.pressOk();
        QCOMPARE(s.dlg->mapName(), std::string());
    }
};

OMBRY_QT_TEST(MapDlgTest)
#include "MapDlgTest.moc"
