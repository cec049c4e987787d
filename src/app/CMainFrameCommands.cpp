// The handlers of the main window's commands.
#include "app/CMainFrame.h"

#include "app/AvailabilityCommand.h"
#include "app/CActionBoard.h"
#include "app/CObApp.h"
#include "app/CObView.h"
#include "app/HistoryCommands.h"
#include "app/ScheduleCommands.h"
#include "exchange/CongExport.h"
#include "platform/Files.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "rules/CommandTable.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "ui/brothers/CBrotherListDlg.h"
#include "ui/congregations/CCongChooserDlg.h"
#include "ui/congregations/CCongListDlg.h"
#include "ui/congregations/CImportDlg.h"
#include "ui/duties/COurCongDlg.h"
#include "ui/names/CNameListDlg.h"
#include "ui/options/COptionsDlg.h"
#include "ui/talks/CWishListDlg.h"
#include "ui/widgets/NotInThisBuild.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace {

// An exchange file from anywhere (the chooser starts in the data folder), read within its bound,
// then the import dialog on it.
void importExchangeFile(CObDoc& doc, Prompt& prompt, QWidget* parent)
{
    // decodeName() turns the folder's bytes into Qt text by the platform's file name encoding;
    // encodeName() below does the reverse for the chosen path.
    QFileDialog chooser(parent, toQt(LoadString(str::kChooseImportFile)),
                        QFile::decodeName(QByteArray::fromStdString(doc.files().fullPath(""))),
                        toQt(LoadString(str::kImportFileFilter)) + QStringLiteral(" (*.c1d)"));
    chooser.setObjectName("importExchangeFile");
    chooser.setFileMode(QFileDialog::ExistingFile);
    if (runModal(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    const QString path = chooser.selectedFiles().first();
    const ExchangeRead read = readExchangeFile(QFile::encodeName(path).toStdString());
    // Any other status ends the import before the dialog opens. The reader supplies the message
    // number, which serves both as the prompt's id and as the text to format with the path.
    if (read.status != ExchangeRead::Read) {
        prompt.ask(read.messageId, FormatString(read.messageId, fromQt(path)), Prompt::Ok);
        return;
    }
    CImportDlg dialog(doc, prompt, path, read.file, parent);
    runModal(dialog);
}

} // namespace

// Enabling is updated after the handler returns, so whatever a dialog changed in the document is
// taken into account, and also after a command that was not handled. Calls can nest, because the
// schedule commands receive a callback to this method.
void CMainFrame::runCommand(int id)
{
    if (!dispatch(id))
        showNotInThisBuild(m_prompt);
    updateCommands();
}

// The commands this build handles; every other one says that it is not in this build.
bool CMainFrame::dispatch(int id)
{
    // True means that the command was recognised, not that it succeeded: a cancelled dialog also
    // returns true. False leads to the message in runCommand().
    switch (id) {
    case cmd::kBackToBoard:
        backToBoard();
        return true;
    case cmd::kClose:
        // Goes through closeEvent(), which may refuse while printing or previewing, or return from
        // a report to the board instead of closing.
        close();
        return true;
    case cmd::kProgram:
        m_view->OnProgram();
        return true;
    case cmd::kExportCalendar:
        m_view->OnExportCalendar();
        return true;
    case cmd::kPrint:
        m_view->OnFilePrint();
        return true;
    case cmd::kPrintPreview:
        m_view->OnFilePrintPreview();
        return true;
    case cmd::kPrintSetup:
        m_view->OnFilePrintSetup();
        return true;
    case cmd::kDefaultFonts:
        m_view->OnDefaultFonts();
        return true;
    case cmd::kOptions:
        editOptions();
        return true;
    // Seven font commands share one handler; the id passed on tells it which font is meant.
    case cmd::kTitleFont:
    case cmd::kDateFont:
    case cmd::kTalkFont:
    case cmd::kLegendFont:
    case cmd::kSpeakerFont:
    case cmd::kTextFont:
    case cmd::kSmallFont:
        m_view->OnFontCommand(id);
        return true;
    case cmd::kCongregations:
        editCongregations();
        return true;
    case cmd::kBrothers:
        editBrothers();
        return true;
    case cmd::kCircuits:
        editCircuits();
        return true;
    // The braces give the dialog its own scope; without them the later case labels would jump past
    // its initialization, which C++ does not allow.
    case cmd::kOurCongregation: {
        COurCongDlg dialog(m_doc, m_prompt, this);
        runModal(dialog);
        // The dialog's result is not looked at, so the views are refreshed after a cancel too.
        refreshViews();
        return true;
    }
    case cmd::kBuildExchange: {
        CCongChooserDlg chooser(m_doc, CongChooserMode::Export, this);
        if (runModal(chooser) == QDialog::Accepted)
            ExportCongregation(m_doc, chooser.chosenId());
        return true;
    }
    case cmd::kImportExchange:
        importExchangeFile(m_doc, m_prompt, this);
        if (m_doc.refreshNeeded())
            refreshViews(); // the congregations and brothers have changed
        return true;
    case cmd::kHistory:
        editHistory();
        return true;
    case cmd::kAvailability:
        runAvailabilityCommand(m_doc, m_prompt, this);
        return true;
    case cmd::kSummary:
    case cmd::kLocalTalks:
    case cmd::kChairman:
    case cmd::kHospitality:
    case cmd::kReader:
    case cmd::kOutgoing:
        // The callback lets the schedule code run another main window command. That inner command
        // finishes, with its own update of the enabling, before control comes back here.
        runScheduleCommand(m_doc, m_prompt, id, this, [this](int command) { runCommand(command); });
        refreshViews();
        return true;
    case cmd::kTalks:
        runTalkTable(m_doc, m_prompt, this);
        refreshViews();
        return true;
    case cmd::kTalksWeWant: {
        CWishListDlg dialog(m_doc, m_prompt, this);
        // No refresh of the views follows, but runCommand() still updates the enabling.
        runModal(dialog);
        return true;
    }
    case cmd::kTalkHistory:
        runTalkHistory(m_doc, m_prompt, this);
        return true;
    case cmd::kSpeakerHistory:
        runSpeakerHistory(m_doc, m_prompt, this);
        return true;
    case cmd::kOutgoingHistory:
        runOutgoingTalkHistory(m_doc, m_prompt, this);
        return true;
    case cmd::kNewDocument:
        newDocument();
        return true;
    case cmd::kOpenDocument:
        openDocument();
        return true;
    case cmd::kHelp:
    case cmd::kHelpContents:
    case cmd::kHelpIndex:
    case cmd::kContextHelp:
        // The help commands share this path; the topic depends on both the command and whether the
        // board or a report is showing.
        openHelp(QString::fromLatin1(helpTopic(id, m_view->mode())));
        return true;
    case cmd::kNextPane:
        movePane(1);
        return true;
    case cmd::kPrevPane:
        movePane(-1);
        return true;
    case cmd::kAbout:
        CObApp::OnAppAbout(this);
        return true;
    default:
        return false;
    }
}

// closeEvent() uses this as well when a report is showing. Window size and focus are not handled
// here but in modeChanged(), which is connected to the view's signal.
void CMainFrame::backToBoard()
{
    m_view->setMode(ViewMode::Board);
}

void CMainFrame::editCongregations()
{
    CCongListDlg dialog(m_doc, m_prompt, false, 0, this);
    runModal(dialog);
    // The document's own mark decides, not how the dialog was closed, so changes made before a
    // cancel can still reach the views.
    if (m_doc.refreshNeeded())
        refreshViews();
}

void CMainFrame::editBrothers()
{
    CBrotherListDlg dialog(m_doc, m_prompt, CBrotherListDlg::Edit, 0, 0, 0, 0, this);
    runModal(dialog);
    if (m_doc.refreshNeeded()) {
        // Rebuilt before the refresh, so that the views do not redraw from the old list.
        m_doc.BuildLocalBrothers(); // a brother may have joined or left the local congregation
        refreshViews();
    }
}

void CMainFrame::editCircuits()
{
    CNameListDlg dialog(m_doc, m_prompt, CNameListDlg::Circuits, CNameListDlg::Use::Edit, {}, this);
    runModal(dialog);
    if (m_doc.refreshNeeded())
        refreshViews();
}

// The dialog works on a copy; OK takes it over. The settings file is written either way, and the
// views follow a change (the board's duty buttons, the Program's look).
void CMainFrame::editOptions()
{
    // This has to be a copy: a reference would follow the assignment below, and the comparison at
    // the end would then find no change.
    const GeneralSettings before = m_doc.options();
    COptionsDlg dialog(before, m_doc.languageCode(), this);
    if (runModal(dialog) == QDialog::Accepted)
        m_doc.options() = dialog.options();
    m_doc.WriteSettings();
    // Pressing OK without altering anything compares equal and skips the refresh.
    if (!(m_doc.options() == before))
        refreshViews();
}

// The meeting history is kept for the local congregation only; without one the command does nothing.
void CMainFrame::editHistory()
{
    if (m_doc.canEditHistory())
        showNotInThisBuild(m_prompt);
}

// Ctrl+N runs the start-up load again on the same document.
void CMainFrame::newDocument()
{
    // The refresh must come after the load, since the views and the board's buttons depend on the
    // loaded data.
    m_doc.OnNewDocument();
    refreshViews();
}

// Ctrl+O offers the file dialog the program always had; opening a file changes nothing.
void CMainFrame::openDocument()
{
    QFileDialog dialog(this);
    dialog.setObjectName("openDocument");
    dialog.setFileMode(QFileDialog::ExistingFile);
    runModal(dialog);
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
