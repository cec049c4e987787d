/*
 * Shows letters to speakers in the report pane and mails the one on display. The two run commands
 * let the user pick a week, then give the pane both a drawing and the week it belongs to.
 * sendLetterByMail asks the pane for that week again, so it works only while a letter is shown,
 * and renders the pane's own drawing to the PDF.
 */
#include "app/LetterReportCommands.h"

#include "app/CObView.h"
#include "platform/PosixFiles.h"
#include "platform/Prompt.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "reports/LetterMail.h"
#include "reports/LetterReport.h"
#include "reports/qt/ReportPdf.h"
#include "store/CObDoc.h"
#include "store/DataFile.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "ui/history/CLocalTalkHistoryDlg.h"
#include "ui/reports/CReportPane.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// The chooser's answer: the week index in the lower half, the outgoing place in the upper one.
bool chooseWeek(CObDoc& doc, Prompt& prompt, CObView& view, CLocalTalkHistoryDlg::Mode mode, int& week,
                int& slot)
{
    // A negative answer means no choice and has to be refused before unpacking: -1 would pass the
    // masks as week 65535, slot 65535. The outputs are written only on success.
    CLocalTalkHistoryDlg chooser(doc, prompt, mode, 0, 0, &view);
    if (runModal(chooser) != QDialog::Accepted || chooser.chosenWeek() < 0)
        return false;
    // For example 0x0002000F gives week 15 here and slot 2 on the next line.
    week = chooser.chosenWeek() & 0xFFFF;
    slot = (chooser.chosenWeek() >> 16) & 0xFFFF;
    return true;
}

} // namespace

void runOutgoingNotice(CObDoc& doc, Prompt& prompt, CObView& view)
{
    int week = 0, slot = 0;
    if (!chooseWeek(doc, prompt, view, CLocalTalkHistoryDlg::ChooseOutgoing, week, slot))
        return;
    // Week and slot go in twice: captured for the drawing, and as arguments to the pane, where
    // sendLetterByMail looks them up.
    view.reportPane()->showReport(
        ReportType::OutgoingNotices,
        [week, slot](Surface& target, const ReportContext& context) {
            return DrawOutgoingNotice(target, context, week, slot);
        },
        week, slot);
    view.setMode(ViewMode::Report);
}

void runIncomingLetter(CObDoc& doc, Prompt& prompt, CObView& view)
{
    int week = 0, slot = 0;
    if (!chooseWeek(doc, prompt, view, CLocalTalkHistoryDlg::ChooseIncoming, week, slot))
        return;
    // An incoming letter is identified by its week alone, so the chosen slot is dropped and 0 is
    // passed.
    view.reportPane()->showReport(
        ReportType::IncomingLetters,
        [week](Surface& target, const ReportContext& context) {
            return DrawIncomingLetter(target, context, week);
        },
        week, 0);
    view.setMode(ViewMode::Report);
}

void sendLetterByMail(CObDoc& doc, Prompt& prompt, CObView& view)
{
    CReportPane& pane = *view.reportPane();
    if (view.mode() != ViewMode::Report || !pane.letterShown() || !pane.drawing())
        return;
    const bool notice = pane.report() == ReportType::OutgoingNotices;
    // A letter whose week changed since it was chosen may show nothing: there is nothing to send.
    const int week = pane.firstWeek(), slot = pane.selection();
    if (!(notice ? outgoingNoticeProblem(doc, week, slot) : incomingLetterProblem(doc, week)).empty())
        return;
    const LetterMail mail = letterMail(doc, notice, week, slot);
    // The address and the mail program are both checked before the folder is created, so a refusal
    // leaves nothing on disk.
    if (mail.address.empty()) {
        prompt.ask(str::kNoMailAddress, FormatString(str::kNoMailAddress, mail.recipient), Prompt::Ok);
        return;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty()) {
        prompt.ask(str::kInstallXdgUtils, LoadString(str::kInstallXdgUtils), Prompt::Ok);
        return;
    }
    const std::string folder = lettersFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    const std::string path = (std::filesystem::path(folder) / mail.fileName).string();
    // With an error_code, a failure is recorded instead of thrown; it is tested below with the PDF
    // and the save, so all three end in one message. saveWhole is not reached if either of the
    // others failed.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const auto pdf = reportPdf(pane.context(), pane.drawing(), 300, doc.files().fullPath(""));
    PosixFiles files(folder);
    if (error || !pdf || !saveWhole(files, mail.fileName, pdf->bytes)) {
        prompt.ask(str::kWriteFailed, FormatString(str::kWriteFailed, path), Prompt::Ok);
        return;
    }
    QStringList arguments;
    for (const std::string& argument : xdgEmailArguments(mail, path))
        arguments << toQt(argument);
    // The mail program runs on its own after this function returns, so the saved PDF has to stay
    // in the folder for it to attach.
    QProcess::startDetached(program, arguments);
    prompt.ask(str::kLetterSaved, FormatString(str::kLetterSaved, path), Prompt::Ok);
}
