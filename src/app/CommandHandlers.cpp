/*
 * Carries out the main window's commands. A caller gets a function for a command id from
 * findCommandHandler and calls it with a CommandContext, which names the frame, document, prompt
 * and view to work on. A handler either runs a modal dialog with the frame as its parent or passes
 * the work on to the view, the frame or a report function. Nothing is kept here between commands:
 * changes live in the document, the view and the frame. Where a handler refreshes the views, it
 * does so after its dialog has closed, so that they are drawn from the changed data.
 */
#include "app/CommandHandlers.h"

#include "app/AvailabilityCommand.h"
#include "app/CMainFrame.h"
#include "app/CObApp.h"
#include "app/CObView.h"
#include "app/CrossReportCommands.h"
#include "app/ExchangeReportCommands.h"
#include "app/GridReportCommands.h"
#include "app/HistoryCommands.h"
#include "app/LetterReportCommands.h"
#include "app/ListReportCommands.h"
#include "app/ScheduleCommands.h"
#include "backup/PosixFolders.h"
#include "exchange/CongExport.h"
#include "platform/Files.h"
#include "platform/Prompt.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "rules/CommandTable.h"
#include "rules/FrameRules.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "ui/backup/CBackupDlg.h"
#include "ui/brothers/CBrotherListDlg.h"
#include "ui/check/CFolderCheckDlg.h"
#include "ui/congregations/CCongChooserDlg.h"
#include "ui/congregations/CCongListDlg.h"
#include "ui/congregations/CImportDlg.h"
#include "ui/duties/COurCongDlg.h"
#include "ui/names/CNameListDlg.h"
#include "ui/options/COptionsDlg.h"
#include "ui/talks/CWishListDlg.h"

#include <QFile>
#include <QFileDialog>

#include <algorithm>
#include <iterator>

namespace {

using Context = CommandContext;

// Refreshes the views when a dialog has changed what they show.
void refreshIfNeeded(const Context& c)
{
    // The document's own flag decides, not the dialog's result, so a handler can call this after a
    // cancelled dialog too. It must come after runModal has returned; asked earlier, it would miss
    // what the dialog changes.
    if (c.doc.takeRefreshNeeded())
        c.frame.refreshViews();
}

// The dialog's result is dropped on purpose of the flag: whichever way it closes, refreshIfNeeded
// asks the document whether anything shown has changed.
void editCongregations(const Context& c)
{
    CCongListDlg dialog(c.doc, c.prompt, false, 0, &c.frame);
    runModal(dialog);
    refreshIfNeeded(c);
}

// Follows the same sequence as editCongregations, with the brother list opened in its Edit mode.
void editBrothers(const Context& c)
{
    CBrotherListDlg dialog(c.doc, c.prompt, CBrotherListDlg::Edit, 0, 0, 0, 0, &c.frame);
    runModal(dialog);
    refreshIfNeeded(c);
}

// The name list dialog takes the list to show and the use it is opened for as arguments; here they
// are the circuits, for editing.
void editCircuits(const Context& c)
{
    CNameListDlg dialog(c.doc, c.prompt, CNameListDlg::Circuits, CNameListDlg::Use::Edit, {}, &c.frame);
    runModal(dialog);
    refreshIfNeeded(c);
}

// Unlike the list editors above, this refreshes the views without asking the document, so they are
// redrawn even when the dialog was cancelled.
void editOurCongregation(const Context& c)
{
    COurCongDlg dialog(c.doc, c.prompt, &c.frame);
    runModal(dialog);
    c.frame.refreshViews();
}

// No refresh follows: the views are left as they are when this dialog closes.
void editTalksWeWant(const Context& c)
{
    CWishListDlg dialog(c.doc, c.prompt, &c.frame);
    runModal(dialog);
}

// The dialog works on a copy; OK hands it back. The settings file is written either way, and the
// views follow a change (the board's duty buttons, the Program's look).
void editOptions(const Context& c)
{
    // A copy rather than a reference, so that the values from before the dialog are still at hand
    // to commit when it is cancelled.
    const GeneralSettings before = c.doc.options();
    COptionsDlg dialog(before, c.doc.languageCode(), &c.frame);
    // The conditional runs the dialog first and reads its options only after OK; on any other
    // result the old values go through the same commit.
    c.doc.commitOptions(runModal(dialog) == QDialog::Accepted ? dialog.options() : before);
    refreshIfNeeded(c);
}

// The chosen id is read only once the chooser was accepted; a cancelled chooser exports nothing.
void buildExchangeFile(const Context& c)
{
    CCongChooserDlg chooser(c.doc, CongChooserMode::Export, &c.frame);
    if (runModal(chooser) == QDialog::Accepted)
        ExportCongregation(c.doc, chooser.chosenId());
}

// An exchange file from anywhere (the chooser starts in the data folder), read within its bound,
// then the import dialog on it.
void importExchangeFile(CObDoc& doc, Prompt& prompt, QWidget* parent)
{
    QFileDialog chooser(parent, toQt(LoadString(str::kChooseImportFile)),
                        QFile::decodeName(QByteArray::fromStdString(doc.files().fullPath(""))),
                        toQt(LoadString(str::kImportFileFilter)) + QStringLiteral(" (*.c1d)"));
    chooser.setObjectName("importExchangeFile");
    chooser.setFileMode(QFileDialog::ExistingFile);
    // The emptiness test has to precede first() below, which is undefined on an empty list.
    if (runModal(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    const QString path = chooser.selectedFiles().first();
    // The path takes two forms: encodeName gives the bytes the file system expects for opening the
    // file, while the message below uses fromQt for text to be shown.
    const ExchangeRead read = readExchangeFile(QFile::encodeName(path).toStdString());
    // The status is tested before the file's content is used, so a failed read ends in a message
    // and never reaches the import dialog.
    if (read.status != ExchangeRead::Read) {
        // One message id serves twice, as the identity of the question and as the string the path
        // is formatted into.
        prompt.ask(read.messageId, FormatString(read.messageId, fromQt(path)), Prompt::Ok);
        return;
    }
    CImportDlg dialog(doc, prompt, path, read.file, parent);
    runModal(dialog);
}

// Cancelling the chooser, a failed read and a finished import all return here alike, and the
// document's flag tells whether to redraw.
void importExchange(const Context& c)
{
    importExchangeFile(c.doc, c.prompt, &c.frame);
    refreshIfNeeded(c); // the congregations and brothers have changed
}

// "Anrejistre" and "Retabli": a restore has read every table and the settings again; the view's
// report fonts follow the settings restored.
void backupOrRestore(const Context& c)
{
    // Declared before the dialog that is given it, so that it is destroyed after the dialog.
    PosixFolders folders;
    // Two commands share this handler and the id tells them apart: kRestore opens the dialog in
    // Restore mode, kBackup in Backup mode.
    const bool restore = c.id == cmd::kRestore;
    CBackupDlg dialog(c.doc, c.prompt, folders, restore ? CBackupDlg::Restore : CBackupDlg::Backup, &c.frame);
    // Only an accepted restore reloads the fonts; after a backup or a cancel the fonts in memory
    // stay, including changes not yet written to the settings file.
    if (runModal(dialog) == QDialog::Accepted && restore)
        c.view.reloadFonts();
    refreshIfNeeded(c);
}

// A schedule page may send another command (a page that leads to the next).
void schedulePage(const Context& c)
{
    CMainFrame& frame = c.frame;
    // The callback captures the frame alone, not the context, and sends the next command through
    // runCommand, as a new command with its own id.
    runScheduleCommand(c.doc, c.prompt, c.id, &frame, [&frame](int command) { frame.runCommand(command); });
    frame.refreshViews();
}

// The views are refreshed whatever the talk table did, without asking the document.
void talkTable(const Context& c)
{
    runTalkTable(c.doc, c.prompt, &c.frame);
    c.frame.refreshViews();
}

// Ctrl+N runs the start-up load again on the same document.
void newDocument(const Context& c)
{
    c.doc.OnNewDocument();
    c.frame.refreshViews();
}

// Ctrl+O offers the file dialog the program always had; opening a file changes nothing.
void openDocument(const Context& c)
{
    QFileDialog dialog(&c.frame);
    dialog.setObjectName("openDocument");
    dialog.setFileMode(QFileDialog::ExistingFile);
    runModal(dialog);
}

// Serves the seven single-font commands. The view finds the font from the id and returns without a
// dialog for an id it does not know, so a new font command needs an entry in OnFontCommand as well
// as a row here.
void fontCommand(const Context& c)
{
    c.view.OnFontCommand(c.id);
}

void help(const Context& c)
{
    // The topic depends on the view's mode as well as the id, so the mode is read at the moment of
    // the command. Topic names have to be Latin-1 text, or the conversion would garble them.
    c.frame.openHelp(QString::fromLatin1(helpTopic(c.id, c.view.mode())));
}

// clang-format off
constexpr CommandHandlerRow kHandlers[] = {
    // File
    {cmd::kPrint,            [](const Context& c) { c.view.OnFilePrint(); }},
    {cmd::kPrintPreview,     [](const Context& c) { c.view.OnFilePrintPreview(); }},
    {cmd::kPrintSetup,       [](const Context& c) { c.view.OnFilePrintSetup(); }},
    {cmd::kBuildExchange,    buildExchangeFile},
    {cmd::kImportExchange,   importExchange},
    {cmd::kExportCalendar,   [](const Context& c) { c.view.OnExportCalendar(); }},
    {cmd::kBackup,           backupOrRestore},
    {cmd::kRestore,          backupOrRestore},
    {cmd::kBackToBoard,      [](const Context& c) { c.frame.backToBoard(); }},
    {cmd::kClose,            [](const Context& c) { c.frame.close(); }},
    // Edit
    {cmd::kCongregations,    editCongregations},
    {cmd::kBrothers,         editBrothers},
    {cmd::kOurCongregation,  editOurCongregation},
    {cmd::kTalksWeWant,      editTalksWeWant},
    {cmd::kCircuits,         editCircuits},
    {cmd::kTalks,            talkTable},
    {cmd::kHistory,          [](const Context& c) { runHistoryEditor(c.doc, c.prompt, &c.frame); }},
    {cmd::kAvailability,     [](const Context& c) { runAvailabilityCommand(c.doc, c.prompt, &c.frame); }},
    // Schedule pages
    {cmd::kSummary,          schedulePage},
    {cmd::kLocalTalks,       schedulePage},
    {cmd::kChairman,         schedulePage},
    {cmd::kHospitality,      schedulePage},
    {cmd::kReader,           schedulePage},
    {cmd::kOutgoing,         schedulePage},
    // Reports
    {cmd::kProgram,          [](const Context& c) { c.view.OnProgram(); }},
    {cmd::kOutgoingNotice,   [](const Context& c) { runOutgoingNotice(c.doc, c.prompt, c.view); }},
    {cmd::kIncomingLetter,   [](const Context& c) { runIncomingLetter(c.doc, c.prompt, c.view); }},
    {cmd::kSendLetter,       [](const Context& c) { sendLetterByMail(c.doc, c.prompt, c.view); }},
    {cmd::kSpeakerHistory,   [](const Context& c) { runSpeakerHistory(c.doc, c.prompt, &c.frame); }},
    {cmd::kTalkHistory,      [](const Context& c) { runTalkHistory(c.doc, c.prompt, &c.frame); }},
    {cmd::kOutgoingHistory,  [](const Context& c) { runOutgoingTalkHistory(c.doc, c.prompt, &c.frame); }},
    {cmd::kTalkDates,        [](const Context& c) { runTalkDates(c.doc, c.view); }},
    {cmd::kLocalTalkSheet,   [](const Context& c) { runLocalTalkChart(c.doc, c.view); }},
    {cmd::kReaderSchedule,   [](const Context& c) { runReaderSchedule(c.doc, c.view); }},
    {cmd::kSpeakerTalks,     [](const Context& c) { runSpeakerTalks(c.doc, c.view, &c.frame); }},
    {cmd::kTalkSpeakers,     [](const Context& c) { runTalkSpeakers(c.doc, c.view); }},
    {cmd::kLocalSpeakers,    [](const Context& c) { runLocalSpeakers(c.view); }},
    {cmd::kExchangeList,     [](const Context& c) { runExchangeList(c.doc, c.view); }},
    {cmd::kCoordinators,     [](const Context& c) { runCoordinators(c.view); }},
    {cmd::kLocalAssignments, showLocalAssignments},
    {cmd::kCallList,         showCallList},
    {cmd::kOutgoingList,     showOutgoingList},
    // Fonts
    {cmd::kTitleFont,        fontCommand},
    {cmd::kDateFont,         fontCommand},
    {cmd::kTalkFont,         fontCommand},
    {cmd::kLegendFont,       fontCommand},
    {cmd::kSpeakerFont,      fontCommand},
    {cmd::kTextFont,         fontCommand},
    {cmd::kSmallFont,        fontCommand},
    {cmd::kDefaultFonts,     [](const Context& c) { c.view.OnDefaultFonts(); }},
    // Options and help
    {cmd::kOptions,          editOptions},
    {cmd::kHelpContents,     help},
    {cmd::kHelpIndex,        help},
    {cmd::kContextHelp,      help},
    {cmd::kCheckFolder,      [](const Context& c) { CFolderCheckDlg dialog(c.doc, &c.frame); runModal(dialog); }},
    {cmd::kAbout,            [](const Context& c) { CObApp::OnAppAbout(&c.frame); }},
    // Reached by accelerators only
    {cmd::kHelp,             help},
    {cmd::kNewDocument,      newDocument},
    {cmd::kOpenDocument,     openDocument},
    {cmd::kNextPane,         [](const Context& c) { c.frame.movePane(1); }},
    {cmd::kPrevPane,         [](const Context& c) { c.frame.movePane(-1); }},
};
// clang-format on

} // namespace

// The span refers to a constant array with static storage, so it stays valid for the whole run and
// a caller may keep it.
std::span<const CommandHandlerRow> commandHandlers()
{
    return kHandlers;
}

// Searches the rows in order and returns the function of the first match; were an id listed twice,
// the later row would never run. For example, kRestore yields backupOrRestore. An id without a row
// yields nullptr, which the caller must test before calling.
CommandHandler findCommandHandler(int id)
{
    const auto it = std::ranges::find(kHandlers, id, &CommandHandlerRow::id);
    return it == std::end(kHandlers) ? nullptr : it->run;
}
