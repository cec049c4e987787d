// The program holds its data folder's lock while it is open: a second start on the folder says so
// and opens nothing, and the first start after an interrupted change puts the folder right before it
// loads anything, saying what it did.
#include "app/CMainFrame.h"
#include "app/CObApp.h"
#include "platform/PosixFiles.h"
#include "store/Journal.h"
#include "store/StringIds.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"

#include <QCoreApplication>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened yields an empty string rather than an error, so a comparison with
// known contents still fails for a missing file.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

class FolderLockStartUpTest : public QObject
{
    Q_OBJECT
    fs::path dir;
    // Built from `dir` at each call, so it is usable only after init() has set the folder; every
    // CObApp of a test gets the same folder and settings file, which is what makes them compete
    // for one lock.
    CObApp::Paths paths() const { return {dir.string(), (dir / "ombry.INI").string()}; }

  private slots:
    void init()
    {
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() /
              ("ombry-lock-start-" + std::to_string(QCoreApplication::applicationPid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void cleanup() { fs::remove_all(dir); }

    void aSecondStartOnTheFolderIsRefused()
    {
        ScriptedPrompt firstPrompt;
        // Held by pointer so that it can be destroyed in the middle of the test, before the third
        // start.
        auto first = std::make_unique<CObApp>(paths(), &firstPrompt);
        QVERIFY(first->InitInstance());
        {
            ScriptedPrompt prompt;
            prompt.expect(str::kFolderInUse, Prompt::AnswerOk);
            CObApp second(paths(), &prompt);
            QVERIFY(!second.InitInstance());
            QVERIFY(!second.mainFrame());
            QVERIFY(prompt.allAsked());
            // Both applications live in this process, so the holder named in the message is the
            // test's own process id. The lock therefore has to refuse a second holder even within
            // one process.
            QCOMPARE(prompt.asked().back(), "Dosye done sa a deja louvri nan Ombry (pwosesis " +
                                                std::to_string(QCoreApplication::applicationPid()) + ").");
        }
        QVERIFY(first->mainFrame()->close());
        first->ExitInstance(0);
        first.reset(); // the program has ended: the folder is free again

        // Nothing is expected of this prompt: a start on the freed folder has no message to give.
        ScriptedPrompt prompt;
        CObApp third(paths(), &prompt);
        QVERIFY(third.InitInstance());
        QVERIFY(third.mainFrame()->isVisible());
        QVERIFY(third.mainFrame()->close());
        third.ExitInstance(0);
        QVERIFY(prompt.allAsked());
    }

    // A journal over history.dat and a talk.dat the change created; each case puts them back or
    // cannot, and removes the left-over temporary file.
    void anInterruptedChangeIsPutRightFirst_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<QString>("says");
        // In both rows talk.dat counts among the files to restore although it did not exist before
        // the change: putting it back means deleting it.
        QTest::newRow("put back") << false
                                  << QStringLiteral(
                                         "Ombry te mete dosye done a an l\u00f2d:\nYon travay ki pa t "
                                         "fini te anile. Fichye ki rem\u00e8t jan yo te ye: history.dat, "
                                         "talk.dat.\nFichye tanpor\u00e8 ki te rete epi ki efase: 1.");
        QTest::newRow("cannot") << true
                                << QStringLiteral(
                                       "Ombry te mete dosye done a an l\u00f2d:\nPa kapab rem\u00e8t "
                                       "tout fichye yo jan yo te ye (history.dat, talk.dat); Ombry ap "
                                       "eseye ank\u00f2 pwochen fwa li louvri.\nFichye tanpor\u00e8 "
                                       "ki te rete epi ki efase: 1.");
    }
    void anInterruptedChangeIsPutRightFirst()
    {
        QFETCH(bool, blocked);
        QFETCH(QString, says);
        const std::string history(128, 'h'); // two whole week records
        std::ofstream(dir / "history.dat", std::ios::binary) << history;
        {
            // The journal is begun while history.dat is whole and talk.dat is absent, then goes
            // out of scope with the change never completed. The file it leaves in the folder is
            // what the next start finds.
            PosixFiles files(dir.string());
            RollbackJournal journal(files);
            QVERIFY(journal.begin({"history.dat", "talk.dat"}));
        }
        // The old file has to go first in the blocked case, since a directory cannot be created
        // over a file of the same name.
        fs::remove(dir / "history.dat");
        if (blocked)
            fs::create_directories(dir / "history.dat" / "x"); // nothing can take its place
        else
            std::ofstream(dir / "history.dat", std::ios::binary) << "half";
        std::ofstream(dir / "talk.dat", std::ios::binary) << "new";
        std::ofstream(dir / ".cong.dat.0badf00d.tmp", std::ios::binary) << "left over";

        ScriptedPrompt prompt;
        prompt.expect(str::kFolderPutRight, Prompt::AnswerOk);
        CObApp app(paths(), &prompt);
        // The start succeeds in the blocked case too: a failed restore is reported, but the window
        // still opens.
        QVERIFY(app.InitInstance());
        QVERIFY(prompt.allAsked());
        // The prompt's text is in Latin-1 bytes while the expected one is Unicode, so it is
        // converted before comparing.
        QCOMPARE(QString::fromLatin1(prompt.asked().front().c_str()), says);
        QVERIFY(!fs::exists(dir / ".cong.dat.0badf00d.tmp"));
        QCOMPARE(fs::exists(dir / kJournalName), blocked); // kept for the next start
        if (!blocked) {
            QCOMPARE(readAll(dir / "history.dat"), history);
            QVERIFY(!fs::exists(dir / "talk.dat"));
        }
        QVERIFY(app.mainFrame()->close());
        app.ExitInstance(0);
    }
};

OMBRY_QT_TEST(FolderLockStartUpTest)
#include "FolderLockStartUpTest.moc"
