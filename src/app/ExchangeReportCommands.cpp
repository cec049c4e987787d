/*
 * Runs the exchange list and coordinators commands: choose if needed, hand the drawing to the
 * report pane, then put the view in Report mode. Only the exchange list asks a question first.
 */
#include "app/ExchangeReportCommands.h"

#include "app/CObView.h"
#include "platform/qt/Modal.h"
#include "reports/CoordinatorsReport.h"
#include "reports/ExchangeListReport.h"
#include "ui/congregations/CCongChooserDlg.h"
#include "ui/reports/CReportPane.h"

void runExchangeList(CObDoc& doc, CObView& view)
{
    CCongChooserDlg chooser(doc, CongChooserMode::Scheduled, &view);
    if (runModal(chooser) != QDialog::Accepted)
        return;
    // Copied out because the chooser ends with this function, while the callable given to the pane
    // keeps the id.
    const int congId = chooser.chosenId();
    view.reportPane()->showReport(ReportType::ExchangeList,
                                  [congId](Surface& target, const ReportContext& context) {
                                      return DrawExchangeList(target, context, congId);
                                  });
    view.setMode(ViewMode::Report);
}

void runCoordinators(CObView& view)
{
    view.reportPane()->showReport(ReportType::Coordinators, DrawCoordinators);
    view.setMode(ViewMode::Report);
}
