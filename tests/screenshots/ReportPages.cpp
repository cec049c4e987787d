#include "ReportPages.h"

#include "platform/Clock.h"
#include "reports/CallListReport.h"
#include "reports/LocalAssignmentsReport.h"
#include "reports/OutgoingListReport.h"
#include "reports/ProgramReport.h"
#include "reports/WishListReport.h"
#include "reports/qt/ReportPdf.h"
#include "store/Profile.h"
#include "support/ReportSample.h"
#include "support/UiSupport.h"

#include <QFile>
#include <QProcess>

#include <iostream>

namespace {

// One row a report: the picture's name and the generator with the sample's parameters.
struct ReportShot
{
    const char* name;
    std::function<int(Surface&, const ReportContext&, const SampleSchedule&)> draw;
};

const ReportShot kShots[] = {
    {"program", [](Surface& t, const ReportContext& c,
                   const SampleSchedule& s) { return DrawProgram(t, c, s.week(0), 12); }},
    {"wish_list", [](Surface& t, const ReportContext& c,
                     const SampleSchedule&) { return DrawWishList(t, c, c.doc.wishList()); }},
    {"local_assignments", [](Surface& t, const ReportContext& c,
                             const SampleSchedule& s) { return DrawLocalAssignments(t, c, s.joseph); }},
    {"call_list", [](Surface& t, const ReportContext& c,
                     const SampleSchedule& s) { return DrawCallList(t, c, s.week(0), 12); }},
    {"outgoing_list",
     [](Surface& t, const ReportContext& c, const SampleSchedule&) { return DrawOutgoingList(t, c); }},
};

} // namespace

int reportPages(const QString& folder)
{
    UiDoc u;
    const SampleSchedule sample = buildReportSample(*u.doc);
    setTalkBit(u.doc->wishList().wanted, 12, true);
    Profile none;
    ReportFonts fonts;
    LoadFonts(none, true, u.doc->languageCode(), fonts);
    const ReportContext context{*u.doc, fonts, parseTodayText(u.doc->TodayText()).value_or(LocalDate{})};
    int failures = 0;
    for (const ReportShot& shot : kShots) {
        const auto draw = [&](Surface& target, const ReportContext& at) {
            return shot.draw(target, at, sample);
        };
        const auto pdf = reportPdf(context, draw, 100, u.doc->files().fullPath(""));
        const QString file = folder + "/report_" + shot.name + ".pdf";
        QFile out(file);
        if (!pdf || !out.open(QIODevice::WriteOnly) ||
            out.write(pdf->bytes.data(), qint64(pdf->bytes.size())) != qint64(pdf->bytes.size())) {
            std::cerr << shot.name << ": the PDF could not be made\n";
            ++failures;
            continue;
        }
        out.close();
        if (QProcess::execute("pdftoppm", {"-png", "-r", "100", file, folder + "/report_" + shot.name}) !=
            0) {
            std::cerr << shot.name << ": pdftoppm could not render " << file.toStdString() << "\n";
            ++failures;
        }
        QFile::remove(file);
    }
    return failures;
}
