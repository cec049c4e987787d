#include "app/CObApp.h"
#include "app/QtTranslation.h"
#include "store/StartUpArgs.h"

#include <QApplication>
#include <QLocale>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

namespace {

std::vector<std::string> arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

// Whether Qt can take nothing out of these arguments: its own options all begin with a dash.
bool noQtOptions(const std::vector<std::string>& args)
{
    return std::none_of(args.begin(), args.end(),
                        [](const std::string& a) { return a.starts_with('-') && a != "--user-data"; });
}

bool makeDataFolder(const std::string& folder)
{
    std::error_code ec;
    if (!std::filesystem::create_directories(folder, ec) && ec) {
        std::cerr << "ombry: cannot create the data folder " << folder << ": " << ec.message() << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The version and the usage need no display: they are answered before Qt starts.
    const std::vector<std::string> given = arguments(argc, argv);
    const StartUpArgs early = parseStartUpArgs(given, StartUpEnvironment::ofProcess());
    if (early.action == StartUpArgs::Action::PrintVersion) {
        std::cout << "ombry " << OMBRY_VERSION << '\n';
        return 0;
    }
    if (early.action == StartUpArgs::Action::PrintUsage) {
        std::cout << startUpUsage();
        return 0;
    }
    // Where the folder is already known, it opens while the window system starts.
    std::optional<CObApp> app;
    if (early.action == StartUpArgs::Action::Run && noQtOptions(given)) {
        if (!makeDataFolder(early.dataFolder))
            return 1;
        app.emplace(CObApp::processPaths(early.dataFolder));
        app->BeginOpening();
    }
    QApplication qt(argc, argv); // takes Qt's own options out of argv
    if (!app) {
        const StartUpArgs start = parseStartUpArgs(arguments(argc, argv), StartUpEnvironment::ofProcess());
        if (start.action != StartUpArgs::Action::Run) {
            std::cerr << "ombry: " << start.error << " (see ombry --help)\n";
            return 2;
        }
        if (!makeDataFolder(start.dataFolder))
            return 1;
        app.emplace(CObApp::processPaths(start.dataFolder));
    }
    installQtTranslation(qtLanguages(QLocale::system().uiLanguages()));
    const int exitCode = app->InitInstance() ? app->ExitInstance(qt.exec()) : 1;
    app.reset(); // its windows go before the QApplication
    return exitCode;
}
