#include "app/CObApp.h"
#include "app/QtTranslation.h"
#include "store/StartUpArgs.h"

#include <QApplication>
#include <QLocale>

#include <filesystem>
#include <iostream>

namespace {

std::vector<std::string> arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

} // namespace

int main(int argc, char** argv)
{
    // The version and the usage need no display: they are answered before Qt starts.
    const StartUpArgs early = parseStartUpArgs(arguments(argc, argv), {});
    if (early.action == StartUpArgs::Action::PrintVersion) {
        std::cout << "ombry " << OMBRY_VERSION << '\n';
        return 0;
    }
    if (early.action == StartUpArgs::Action::PrintUsage) {
        std::cout << startUpUsage();
        return 0;
    }
    QApplication qt(argc, argv); // takes Qt's own options out of argv
    const StartUpArgs start = parseStartUpArgs(arguments(argc, argv), StartUpEnvironment::ofProcess());
    if (start.action != StartUpArgs::Action::Run) {
        std::cerr << "ombry: " << start.error << " (see ombry --help)\n";
        return 2;
    }
    std::error_code ec;
    if (!std::filesystem::create_directories(start.dataFolder, ec) && ec) {
        std::cerr << "ombry: cannot create the data folder " << start.dataFolder << ": " << ec.message()
                  << '\n';
        return 1;
    }
    installQtTranslation(qtLanguages(QLocale::system().uiLanguages()));
    CObApp app(CObApp::processPaths(start.dataFolder));
    if (!app.InitInstance())
        return 1;
    return app.ExitInstance(qt.exec());
}
