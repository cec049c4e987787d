/*
 * Runs the three cross-list report commands. Each function gathers its input first, hands the
 * report pane a report type with a drawing callable, and then switches the view to Report mode.
 * Choices and counts travel inside the callable by value, so the drawing depends on no local of
 * the command.
 */
#include "app/CrossReportCommands.h"

#include "app/CObView.h"
#include "platform/qt/Modal.h"
#include "reports/SpeakerTalksReport.h"
#include "reports/TalkSpeakersReport.h"
#include "ui/congregations/CCongChooserDlg.h"
#include "ui/reports/CReportPane.h"

void runSpeakerTalks(CObDoc& doc, CObView& view, QWidget* parent)
{
    CCongChooserDlg chooser(doc, CongChooserMode::Any, parent);
    if (runModal(chooser) != QDialog::Accepted)
        return;
    const int cong = chooser.chosenId(), circuit = chooser.circuitFilter();
    view.reportPane()->showReport(ReportType::SpeakerTalks,
                                  [cong, circuit](Surface& target, const ReportContext& context) {
                                      return DrawSpeakerTalks(target, context, cong, circuit);
                                  });
    view.setMode(ViewMode::Report);
}

void runTalkSpeakers(CObDoc& doc, CObView& view)
{
    // The init-capture runs countTalkSpeakers while the callable is being built, so drawing again
    // reuses these counts and does not read the document for them.
    view.reportPane()->showReport(
        ReportType::TalkSpeakers,
        [counts = countTalkSpeakers(doc)](Surface& target, const ReportContext& context) {
            return DrawTalkSpeakers(target, context, counts);
        });
    view.setMode(ViewMode::Report);
}

void runLocalSpeakers(CObView& view)
{
    view.reportPane()->showReport(ReportType::LocalSpeakers, DrawLocalSpeakers);
    view.setMode(ViewMode::Report);
}
