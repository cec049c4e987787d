// An empty Qt main window, started the way the program is: the yardstick of the start-up script.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("empty"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
