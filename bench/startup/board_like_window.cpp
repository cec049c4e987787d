// A main window with as many widgets as the program's board (menus, a toolbar, a heading, a rich
// text label, three boxes of seven buttons, a status bar) and no data behind them: the second
// yardstick of the start-up script, what Qt alone takes to map such a window.
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("board-like"));
    for (int m = 0; m < 8; ++m) {
        QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Menu %1").arg(m));
        for (int a = 0; a < 12; ++a)
            menu->addAction(QStringLiteral("Action %1 %2\tCtrl+%3").arg(m).arg(a).arg(a));
    }
    QToolBar* tools = window.addToolBar(QStringLiteral("tools"));
    for (int a = 0; a < 15; ++a)
        tools->addAction(QStringLiteral("T%1").arg(a));
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    auto* heading = new QLabel(QStringLiteral("Heading of the board"));
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    heading->setFont(big);
    column->addWidget(heading);
    column->addWidget(
        new QLabel(QStringLiteral("<b>First:</b><br>1. <a href='1'>one</a><br>2. <a href='2'>two</a>")));
    auto* groups = new QHBoxLayout;
    for (int g = 0; g < 3; ++g) {
        auto* box = new QGroupBox(QStringLiteral("Group %1").arg(g));
        auto* buttons = new QVBoxLayout(box);
        for (int b = 0; b < 7; ++b)
            buttons->addWidget(new QPushButton(QStringLiteral("Button %1 %2").arg(g).arg(b)));
        groups->addWidget(box);
    }
    column->addLayout(groups);
    window.setCentralWidget(central);
    window.statusBar()->showMessage(QStringLiteral("Jan 06, 2025"));
    window.show();
    return app.exec();
}
