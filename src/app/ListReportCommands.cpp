/*
 * Runs the local assignments, call list and outgoing list commands. The first two take their
 * values from a modal chooser and return early on a cancel; the third goes straight to its report.
 * All of them end in show, which is the one place that changes the pane and the view's mode.
 */
#include "app/ListReportCommands.h"

#include "app/CObView.h"
#include "app/CommandHandlers.h"
#include "platform/qt/Modal.h"
#include "reports/CallListReport.h"
#include "reports/LocalAssignmentsReport.h"
#include "reports/OutgoingListReport.h"
#include "store/MasterRecords.h"
#include "ui/duties/CRoleListDlg.h"
#include "ui/reports/CReportPane.h"
#include "ui/reports/CWeekChooserDlg.h"

namespace {

void show(const CommandContext& c, ReportType type, ReportDrawing draw)
{
    c.view.reportPane()->showReport(type, std::move(draw));
    c.view.setMode(ViewMode::Report);
}

} // namespace

void showLocalAssignments(const CommandContext& c)
{
    CRoleListDlg chooser(c.doc, c.prompt, kRoleOutgoing, CRoleListDlg::ChooseOnly, -1, &c.view);
    // The dialog can be accepted with no brother selected; id 0 marks that and counts as a cancel.
    if (runModal(chooser) != QDialog::Accepted || chooser.chosenBrother() == 0)
        return;
    const int brother = chooser.chosenBrother();
    show(c, ReportType::LocalAssignments, [brother](Surface& target, const ReportContext& context) {
        return DrawLocalAssignments(target, context, brother);
    });
}

void showCallList(const CommandContext& c)
{
    CWeekChooserDlg chooser(c.doc, WeekChooserMode::CallList, &c.view);
    if (runModal(chooser) != QDialog::Accepted)
        return;
    // The week range is copied into the callable, since the chooser is gone once this function
    // returns.
    const int first = chooser.firstWeekIndex(), count = chooser.weekCount();
    show(c, ReportType::CallList, [first, count](Surface& target, const ReportContext& context) {
        return DrawCallList(target, context, first, count);
    });
}

void showOutgoingList(const CommandContext& c)
{
    show(c, ReportType::OutgoingList,
         [](Surface& target, const ReportContext& context) { return DrawOutgoingList(target, context); });
}
