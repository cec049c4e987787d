#include "app/CMainFrame.h"

#include "app/CActionBoard.h"
#include "app/CObView.h"
#include "app/ToolIcons.h"
#include "platform/ProgramFiles.h"
#include "platform/Prompt.h"
#include "platform/qt/QtText.h"
#include "rules/CommandTable.h"
#include "rules/WrapStep.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "ui/reports/CReportPane.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <string>

namespace {

// The refusal while printing has no number in the string table; it is shown as it always was.
constexpr int kUseCloseButtonText = 0;
constexpr const char* kUseCloseButton = "Use Close Button";

} // namespace

CMainFrame::CMainFrame(CObDoc& doc, Prompt& prompt, QWidget* parent)
    : QMainWindow(parent), m_doc(doc), m_prompt(prompt),
      m_helpFile(QString::fromStdString(
          programFile(QCoreApplication::applicationDirPath().toStdString(), "ombry.html")))
{
    setObjectName("mainFrame");
    setWindowTitle(toQt(frameTitle()));
    setWindowIcon(programIcon());
    m_board = new CActionBoard(doc);
    m_view = new CObView(doc, m_board);
    setCentralWidget(m_view);
    buildMenu();
    buildToolBar();
    buildAccelerators();
    buildStatusBar();
    connect(m_board, &CActionBoard::commandRequested, this, &CMainFrame::runCommand);
    connect(m_board, &CActionBoard::closeRequested, this, &QWidget::close);
    connect(m_board, &CActionBoard::firstStepsChanged, this, &CMainFrame::fitBoard);
    connect(m_view, &CObView::modeChanged, this, &CMainFrame::modeChanged);
    connect(m_view, &CObView::command, this, &CMainFrame::runCommand);
    sizeForMode(ViewMode::Board);
    updateCommands();
}

QAction* CMainFrame::makeAction(int id, const char* label)
{
    const QString text = QString::fromUtf8(label);
    auto* a = new QAction(text, this);
    a->setObjectName(QString::number(id));
    if (const auto tab = text.indexOf('\t'); tab >= 0)
        a->setShortcut(QKeySequence(text.mid(tab + 1)));
    const QString plain = QString::fromUtf8(plainLabel(label));
    a->setToolTip(plain);
    a->setStatusTip(plain);
    a->setIcon(toolIcon(id, style()));
    a->setIconVisibleInMenu(false);
    connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
    m_actions[id] = a;
    return a;
}

// The popups and submenus appear in the order of their first command in the table.
void CMainFrame::buildMenu()
{
    std::map<std::string, QMenu*> menus;
    const auto menuFor = [&](QWidget* owner, const char* title) {
        QMenu*& menu = menus[title];
        if (!menu) {
            menu = new QMenu(QString::fromUtf8(title), owner);
            menu->setObjectName(QString::fromUtf8(plainLabel(title)));
            connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommands);
        }
        return menu;
    };
    for (const CommandRow& row : commandTable()) {
        if (!row.label)
            continue;
        QAction* a = makeAction(row.id, row.label);
        if (!row.popup) {
            menuBar()->addAction(a);
            continue;
        }
        const bool newPopup = !menus.count(row.popup);
        QMenu* popup = menuFor(menuBar(), row.popup);
        if (newPopup)
            menuBar()->addMenu(popup);
        QMenu* target = popup;
        if (row.submenu) {
            const bool newSubmenu = !menus.count(row.submenu);
            target = menuFor(popup, row.submenu);
            if (newSubmenu && row.separatorBefore)
                popup->addSeparator();
            if (newSubmenu)
                popup->addMenu(target);
            else if (row.separatorBefore)
                target->addSeparator();
        } else if (row.separatorBefore) {
            popup->addSeparator();
        }
        target->addAction(a);
    }
}

void CMainFrame::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Ba Zouti"));
    m_toolBar->setObjectName("toolbar");
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(24, 24));
    for (int slot = 0; slot < kToolbarSlots; ++slot) {
        if (const CommandRow* row = toolbarCommand(slot)) {
            QAction* a = m_actions.at(row->id);
            m_toolBar->addAction(a);
            m_toolBar->widgetForAction(a)->installEventFilter(this); // its keys once F6 brings the focus
        } else {
            m_toolBar->addSeparator();
        }
    }
}

void CMainFrame::buildAccelerators()
{
    for (const Accelerator& key : accelerators()) {
        auto* a = new QAction(this);
        a->setObjectName(QStringLiteral("key ") + key.keys);
        a->setShortcut(QKeySequence(QString::fromLatin1(key.keys)));
        const int id = key.command;
        connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
        addAction(a);
        m_accelerators.emplace_back(id, a);
    }
}

// Pane 1 shows the date of the day the window was created and is never updated.
void CMainFrame::buildStatusBar()
{
    m_message = new QLabel;
    m_message->setObjectName(ctl::mainFrame::kMessagePane);
    statusBar()->addWidget(m_message, 1);
    const LocalDate today = parseTodayText(m_doc.TodayText()).value_or(LocalDate{});
    m_datePane = new QLabel(toQt(statusDateText(today)));
    m_datePane->setObjectName(ctl::mainFrame::kDatePane);
    m_datePane->setToolTip(toQt(LoadString(str::kMonthActivityPane)));
    statusBar()->addPermanentWidget(m_datePane);
}

QAction* CMainFrame::action(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::setPaneText(int pane, const QString& text)
{
    if (QLabel* label = pane == 0 ? m_message : pane == 1 ? m_datePane : nullptr)
        label->setText(text);
}

QString CMainFrame::paneText(int pane) const
{
    const QLabel* label = pane == 0 ? m_message : pane == 1 ? m_datePane : nullptr;
    return label ? label->text() : QString();
}

void CMainFrame::updateCommands()
{
    const ViewMode mode = m_view->mode();
    const bool letter = m_view->reportPane()->letterShown();
    for (const auto& [id, a] : m_actions)
        a->setEnabled(commandEnabled(id, m_doc, mode, letter));
    for (const auto& [id, a] : m_accelerators)
        a->setEnabled(commandEnabled(id, m_doc, mode, letter));
    m_board->updateButtons();
}

// While printing or previewing the window refuses to close; a report goes back to the board;
// only the board closes the window, and then the tables are released.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_view->isPrinting() || m_view->isPreviewing()) {
        m_prompt.ask(kUseCloseButtonText, kUseCloseButton, Prompt::Ok);
        event->ignore();
        return;
    }
    if (m_view->mode() == ViewMode::Report) {
        backToBoard();
        event->ignore();
        return;
    }
    m_doc.FreeTables();
    event->accept();
}

void CMainFrame::movePane(int step)
{
    QWidget* focus = QApplication::focusWidget();
    const std::vector<QWidget*> panes{m_toolBar, m_view};
    int current = 1;
    if (focus && m_toolBar->isAncestorOf(focus))
        current = 0;
    else if (focus && m_view->isAncestorOf(focus))
        m_viewFocus = focus;
    const int count = static_cast<int>(panes.size());
    if (panes[static_cast<std::size_t>(wrapStep(current, step, count))] == m_toolBar)
        focusToolButton(-1, 1);
    else
        focusView();
}

// The next enabled toolbar button after slot `from` in direction `step`; none: the focus stays.
void CMainFrame::focusToolButton(int from, int step)
{
    const QList<QAction*> items = m_toolBar->actions();
    for (int i = from + step; i >= 0 && i < items.size(); i += step) {
        QAction* a = items.at(i);
        if (!a->isSeparator() && a->isEnabled()) {
            m_toolBar->widgetForAction(a)->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void CMainFrame::focusView()
{
    QWidget* page = m_view->currentWidget();
    if (m_viewFocus && page->isAncestorOf(m_viewFocus) && m_viewFocus->isEnabled())
        m_viewFocus->setFocus(Qt::TabFocusReason);
    else if (m_view->mode() == ViewMode::Board)
        m_board->focusFirstButton();
    else
        page->setFocus(Qt::TabFocusReason);
}

// A toolbar button that has the focus moves it with the arrow keys, Home and End, and runs its
// command with Enter.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QToolButton*>(watched);
    if (!button || event->type() != QEvent::KeyPress || !button->defaultAction())
        return QMainWindow::eventFilter(watched, event);
    const int slot = static_cast<int>(m_toolBar->actions().indexOf(button->defaultAction()));
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
        focusToolButton(slot, -1);
        return true;
    case Qt::Key_Right:
        focusToolButton(slot, 1);
        return true;
    case Qt::Key_Home:
        focusToolButton(-1, 1);
        return true;
    case Qt::Key_End:
        focusToolButton(static_cast<int>(m_toolBar->actions().size()), -1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        button->click();
        return true;
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}

namespace {
WindowRect windowRect(const QRect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}
} // namespace

void CMainFrame::modeChanged(ViewMode mode)
{
    // Each window is remembered as the user left it; a maximized report keeps its normal place.
    if (mode == ViewMode::Report) {
        m_boardPlace = WindowPoint{pos().x(), pos().y()};
    } else if (!isMaximized()) {
        m_reportPlace = WindowPoint{pos().x(), pos().y()};
        m_reportSize = size();
    }
    // A maximized report is restored before the board comes back. The board's fixed size is what
    // tells the window manager to offer no maximize button: changing the window's flags instead
    // would hide and re-map the window and take its keyboard focus.
    if (mode == ViewMode::Board && isMaximized())
        showNormal();
    sizeForMode(mode);
    updateCommands();
    if (mode == ViewMode::Board)
        m_board->focusFirstButton();
    else
        m_view->reportPane()->setFocus();
}

// The board window has the board's size, which the user cannot change; a report window can be
// moved, sized and maximized. Each mode comes back where it was left while the program runs.
void CMainFrame::sizeForMode(ViewMode mode)
{
    const QScreen* display = screen();
    const QRect desktop = display ? display->geometry() : QRect(0, 0, 1024, 768);
    const QRect work = display ? display->availableGeometry() : desktop;
    const QSize frameExtra = frameGeometry().size() - size(); // title bar and borders
    if (mode == ViewMode::Report) {
        WindowRect window = initialReportWindow(windowRect(work), logicalDpiX(), logicalDpiY());
        if (m_reportSize) { // the size the user gave it, with the frame the window has now
            window.width = m_reportSize->width() + frameExtra.width();
            window.height = m_reportSize->height() + frameExtra.height();
        }
        const WindowRect placed =
            placeReportWindow(window, m_reportPlace, windowRect(desktop), windowRect(work));
        setMinimumSize(minimumSizeHint());
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(std::max(0, placed.width - frameExtra.width()),
               std::max(0, placed.height - frameExtra.height()));
        move(placed.x, placed.y);
        return;
    }
    // The layouts above the board learn of a change of its size (the first steps come or go) only
    // through posted events; the size is wanted now.
    m_board->layout()->invalidate();
    m_view->updateGeometry();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // On a screen too small for it, the board is as small as its buttons allow.
    const QSize client = sizeHint().boundedTo(work.size() - frameExtra).expandedTo(minimumSizeHint());
    setFixedSize(client);
    const WindowRect placed =
        placeBoardWindow(client.width() + frameExtra.width(), client.height() + frameExtra.height(),
                         m_boardPlace, windowRect(desktop), windowRect(work));
    move(placed.x, placed.y);
}

// The board window takes the board's new size where it stands; a report keeps its window, and the
// board fits when it comes back.
void CMainFrame::fitBoard()
{
    if (m_view->mode() != ViewMode::Board)
        return;
    if (isVisible())
        m_boardPlace = WindowPoint{pos().x(), pos().y()};
    sizeForMode(ViewMode::Board);
}
