// The program keeps its settings file in the user's config folder, so that deleting the folder it
// runs from (a build folder) loses neither the local congregation nor the options; only a portable
// copy that already lies beside the program is used there.
#include "app/CMainFrame.h"
#include "app/CObApp.h"
#include "support/QtTestMain.h"
#include "support/UiSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class SettingsPlaceTest : public QObject
{
    Q_OBJECT
    QTemporaryDir config;
    QTemporaryDir data;
    fs::path beside; // the portable copy's place

  private slots:
    void init()
    {
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        const fs::path program = QCoreApplication::applicationFilePath().toStdString();
        beside = program.parent_path() / (program.stem().string() + ".INI");
        fs::remove(beside);
    }
    void cleanup() { fs::remove(beside); }

    void theProgramSavesItsSettingsInTheConfigFolder()
    {
        const CObApp::Paths paths = CObApp::processPaths();
        const fs::path inConfig = fs::path(config.path().toStdString()) / "ombry" / beside.filename();
        QCOMPARE(paths.settingsFile, inConfig.string());
        ScriptedPrompt prompt;
        {
            CObApp app({data.path().toStdString(), paths.settingsFile}, &prompt);
            QVERIFY(app.InitInstance());
            QVERIFY(app.mainFrame()->close());
            app.ExitInstance(0); // saves the fonts: the folder was made for them
        }
        QVERIFY(prompt.allAsked());
        QVERIFY(fs::exists(inConfig));
        QVERIFY(!fs::exists(beside));
    }

    void aCopyBesideTheProgramIsUsedInstead()
    {
        std::ofstream(beside) << "[Congregation]\r\nNumber=2\r\n";
        QCOMPARE(CObApp::processPaths().settingsFile, beside.string());
    }
};

OMBRY_QT_TEST(SettingsPlaceTest)
#include "SettingsPlaceTest.moc"
