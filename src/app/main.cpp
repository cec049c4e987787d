/*
 * Starts Qt, sets up the application object and runs the event loop.
 */
#include "app/CObApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    CObApp app(CObApp::processPaths());
    if (!app.InitInstance())
        return 1;
    return app.ExitInstance(qt.exec());
}
