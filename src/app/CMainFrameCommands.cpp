// The main window's side of its commands: each goes to its handler, and the window's own actions
// that the handlers use.
#include "app/CMainFrame.h"

#include "app/CActionBoard.h"
#include "app/CObView.h"
#include "app/CommandHandlers.h"
#include "platform/Prompt.h"
#include "platform/qt/QtText.h"
#include "store/StringTable.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

// Every command that is sent has a handler (CommandHandlersTest); an id that has none does nothing.
void CMainFrame::runCommand(int id)
{
    if (const CommandHandler run = findCommandHandler(id))
        run({*this, m_doc, m_prompt, *m_view, id});
    updateCommands();
}

// closeEvent() uses this as well when a report is showing. Window size and focus are not handled
// here but in modeChanged(), which is connected to the view's signal.
void CMainFrame::backToBoard()
{
    m_view->setMode(ViewMode::Board);
}

void CMainFrame::openHelp(const QString& topic)
{
    // Checked first so that a missing page gets its own message; openUrl() reports just whether
    // the request could be handed to the desktop.
    if (!QFileInfo::exists(m_helpFile)) {
        m_prompt.ask(str::kHelpMissing, FormatString(str::kHelpMissing, fromQt(m_helpFile)), Prompt::Ok);
        return;
    }
    // The topic is set as a fragment rather than added to the path, where its # would be taken as
    // part of the file name. A topic "x" ends the address in ombry.html#x.
    QUrl page = QUrl::fromLocalFile(m_helpFile);
    if (!topic.isEmpty())
        page.setFragment(topic);
    if (!QDesktopServices::openUrl(page))
        m_prompt.ask(str::kHelpFailed, FormatString(str::kHelpFailed, fromQt(m_helpFile)), Prompt::Ok);
}

// Brings the view and the board's buttons up to date, but not the toolbar or the accelerators.
// Those wait for updateCommands(), which runCommand() calls after the handler; code that calls
// this from elsewhere has to call it too.
void CMainFrame::refreshViews()
{
    m_view->refresh();
    m_board->updateButtons();
}
