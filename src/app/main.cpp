#include "app/CObApp.h"
#include "app/QtTranslation.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    installQtTranslation(qtLanguages(QLocale::system().uiLanguages()));
    CObApp app(CObApp::processPaths());
    if (!app.InitInstance())
        return 1;
    return app.ExitInstance(qt.exec());
}
