/*
 * Draws each printed report on one sample document and turns the pages into PNG files. A table
 * pairs a picture name with a call of the report's generator; reportPages builds the sample, fonts
 * and map pictures once and runs the table against them. Each report goes through a PDF on disk,
 * which the external program pdftoppm renders and which is then removed. A report that fails is
 * counted and the loop goes on, so one run tells about all of them.
 */
#include "ReportPages.h"

#include "platform/Clock.h"
#include "reports/CallListReport.h"
#include "reports/CoordinatorsReport.h"
#include "reports/ExchangeListReport.h"
#include "reports/LetterReport.h"
#include "reports/LocalAssignmentsReport.h"
#include "reports/LocalTalkChartReport.h"
#include "reports/OutgoingListReport.h"
#include "reports/ProgramReport.h"
#include "reports/ReaderScheduleReport.h"
#include "reports/SpeakerTalksReport.h"
#include "reports/TalkDatesReport.h"
#include "reports/TalkSpeakersReport.h"
#include "reports/WishListReport.h"
#include "reports/qt/ReportPdf.h"
#include "store/Profile.h"
#include "support/DocEdits.h"
#include "support/ReportSample.h"
#include "support/UiSupport.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <iostream>

namespace {

// One row a report: the picture's name and the generator with the sample's parameters.
struct ReportShot
{
    // Becomes part of the file names, so it must be unique in the table and usable in a path. A
    // repeated name would overwrite the earlier pictures.
    const char* name;
    // Has the sample as a third parameter because the table is built before any document exists.
    // The ids and weeks a report needs are looked up when it is drawn.
    std::function<int(Surface&, const ReportContext&, const SampleSchedule&)> draw;
};

const ReportShot kShots[] = {
    {"program", [](Surface& t, const ReportContext& c,
                   const SampleSchedule& s) { return DrawProgram(t, c, s.week(0), 12); }},
    {"wish_list", [](Surface& t, const ReportContext& c,
                     const SampleSchedule&) { return DrawWishList(t, c, c.doc.wishList()); }},
    {"talk_dates", [](Surface& t, const ReportContext& c,
                      const SampleSchedule&) { return DrawTalkDates(t, c, talkDateTable(c.doc)); }},
    {"local_talk_chart",
     [](Surface& t, const ReportContext& c, const SampleSchedule& s) {
         // Starts ten weeks before the sample's first row and covers 40, so the chart shows weeks
         // on both sides of that row.
         return DrawLocalTalkChart(t, c, s.week(0) - 10, 40);
     }},
    {"reader_schedule",
     [](Surface& t, const ReportContext& c, const SampleSchedule&) {
         return DrawReaderSchedule(t, c, readerWeekCount(c.doc));
     }},
    {"outgoing_notice", [](Surface& t, const ReportContext& c,
                           const SampleSchedule& s) { return DrawOutgoingNotice(t, c, s.week(1), 1); }},
    {"incoming_letter", [](Surface& t, const ReportContext& c,
                           const SampleSchedule& s) { return DrawIncomingLetter(t, c, s.week(0)); }},
    {"speaker_talks",
     [](Surface& t, const ReportContext& c, const SampleSchedule&) { return DrawSpeakerTalks(t, c, 0, 0); }},
    {"speaker_talks_cong", [](Surface& t, const ReportContext& c,
                              const SampleSchedule& s) { return DrawSpeakerTalks(t, c, s.okap, 0); }},
    {"talk_speakers", [](Surface& t, const ReportContext& c,
                         const SampleSchedule&) { return DrawTalkSpeakers(t, c, countTalkSpeakers(c.doc)); }},
    {"local_speakers",
     [](Surface& t, const ReportContext& c, const SampleSchedule&) { return DrawLocalSpeakers(t, c); }},
    {"exchange_list", [](Surface& t, const ReportContext& c,
                         const SampleSchedule& s) { return DrawExchangeList(t, c, s.jakmel); }},
    {"coordinators",
     [](Surface& t, const ReportContext& c, const SampleSchedule&) { return DrawCoordinators(t, c); }},
    {"local_assignments", [](Surface& t, const ReportContext& c,
                             const SampleSchedule& s) { return DrawLocalAssignments(t, c, s.joseph); }},
    {"call_list", [](Surface& t, const ReportContext& c,
                     const SampleSchedule& s) { return DrawCallList(t, c, s.week(0), 12); }},
    {"outgoing_list",
     [](Surface& t, const ReportContext& c, const SampleSchedule&) { return DrawOutgoingList(t, c); }},
};

// A street map of a hall as a JPEG of the letters' 7 x 5 inches: two roads, a side street, the hall.
void writeMap(const QString& file, const QString& hall)
{
    // 700 x 500 pixels have the same proportions as 7 x 5 inches, so the letter can fit the map in
    // without distorting it.
    QImage map(700, 500, QImage::Format_RGB32);
    map.fill(QColor(236, 232, 220));
    QPainter p(&map);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 28));
    p.drawLine(0, 300, 700, 260);
    p.drawLine(260, 0, 330, 500);
    p.setPen(QPen(QColor(250, 250, 250), 14));
    p.drawLine(330, 280, 700, 460);
    // Without this the hall would be outlined with the 14-pixel pen left over from the side
    // street.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 40, 40));
    p.drawRect(360, 190, 70, 50);
    p.setPen(Qt::black);
    p.setFont(QFont("DejaVu Sans", 16, QFont::Bold));
    p.drawText(440, 220, hall);
    // The painter must let go of the image before it is saved, so that all drawing is finished.
    p.end();
    map.save(file, "JPEG");
}

} // namespace

int reportPages(const QString& folder)
{
    UiDoc u;
    const SampleSchedule sample = buildReportSample(*u.doc);
    // Marks a talk as wanted after the sample is built, for the wish list report to have an entry
    // of its own.
    editWishList(*u.doc, [](WishRecord& w) { setTalkBit(w.wanted, 12, true); });
    Profile none;
    ReportFonts fonts;
    LoadFonts(none, true, u.doc->languageCode(), fonts);
    // Today's date comes from the document and not from the system clock. Text that cannot be
    // parsed gives a default LocalDate and does not stop the run.
    const ReportContext context{*u.doc, fonts, parseTodayText(u.doc->TodayText()).value_or(LocalDate{})};
    // The pictures the reports draw are files of a real folder.
    QTemporaryDir pictures;
    // The folder is deleted when its QTemporaryDir goes out of scope, so that object has to
    // outlive the loop below, where reportPdf is given its path.
    writeMap(pictures.filePath("lakay.jpg"), QString::fromUtf8("Sal Wayòm"));
    writeMap(pictures.filePath("jakmel.jpg"), QString::fromUtf8("Sal Wayòm Jakmèl"));
    int failures = 0;
    for (const ReportShot& shot : kShots) {
        // reportPdf calls a generator with two arguments. This wrapper supplies the sample as the
        // third.
        const auto draw = [&](Surface& target, const ReportContext& at) {
            return shot.draw(target, at, sample);
        };
        const auto pdf = reportPdf(context, draw, 100, pictures.path().toStdString());
        const QString file = folder + "/report_" + shot.name + ".pdf";
        QFile out(file);
        // The order matters: without a PDF the file is not even created. Comparing the written
        // length catches a disk that fills up midway.
        if (!pdf || !out.open(QIODevice::WriteOnly) ||
            out.write(pdf->bytes.data(), qint64(pdf->bytes.size())) != qint64(pdf->bytes.size())) {
            std::cerr << shot.name << ": the PDF could not be made\n";
            ++failures;
            // Skips the rendering, so one report adds at most one failure to the count.
            continue;
        }
        // Closing writes out what is still buffered. The other program would otherwise read a
        // cut-off file.
        out.close();
        // execute() waits for the program and returns its exit code, or a negative value if it
        // could not start or crashed. Anything but 0 is a failure, so a missing pdftoppm fails for
        // every report.
        if (QProcess::execute("pdftoppm", {"-png", "-r", "100", file, folder + "/report_" + shot.name}) !=
            0) {
            std::cerr << shot.name << ": pdftoppm could not render " << file.toStdString() << "\n";
            ++failures;
        }
        // The PDF is only a step on the way and is removed after a failed rendering as well.
        QFile::remove(file);
    }
    return failures;
}
