/*
 * Takes one render request from its options to a PDF on disk. Everything that can refuse it comes
 * first: the report's name, the data folder, the weeks, the report's own check and the output
 * path. Only then is a GUI application made, the fonts loaded and the report drawn in memory, and
 * the finished bytes are saved in one go. An unknown report name returns 2, a refusal or a failed
 * drawing returns 1.
 */
#include "cli/RenderCommand.h"

#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"
#include "cli/RenderReports.h"
#include "cli/WeekOption.h"
#include "platform/PosixFiles.h"
#include "reports/qt/ReportPdf.h"
#include "store/CObDoc.h"
#include "store/DataFile.h"
#include "store/Settings.h"
#include "store/StringIds.h"

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>

namespace {

// Fonts need a GUI application; without a display it runs offscreen. One made here lives for the
// one command and is gone after it, with what it loaded.
std::unique_ptr<QGuiApplication> guiApplication()
{
    // An application that already exists is used as it is; the null result then leaves the caller
    // nothing to destroy.
    if (QGuiApplication::instance())
        return nullptr;
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // must outlast this function.
    static int argc = 1;
    static char name[] = "ombry-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int runRender(const CommonOptions& options, const RenderOptions& render, std::ostream& out, std::ostream& err)
{
    const RenderReport* report = findRenderReport(render.report);
    if (!report) {
        err << "ombry-cli: unknown report: " << render.report << " (see ombry-cli render --help)\n";
        return 2;
    }
    const auto folder = LoadedFolder::open(options, FolderUse::Read, err);
    if (!folder)
        return 1;
    CObDoc& doc = folder->doc();
    if (render.firstWeek && render.weeks && !insideHistory(doc, *render.firstWeek, *render.weeks, err))
        return 1;
    // One week is tested as a run of length 1.
    if (render.week && !insideHistory(doc, *render.week, 1, err))
        return 1;
    if (report->check) {
        if (const std::string fault = report->check(doc, render); !fault.empty()) {
            err << "ombry-cli: " << fault << "\n";
            return 1;
        }
    }
    if (folder->refusesOutput(render.pdf, err))
        return 1;
    // Declared before the fonts and the drawing, so it is destroyed after them.
    const auto app = guiApplication();
    ReportFonts fonts;
    LoadFonts(folder->settings().profile(), false, doc.languageCode(), fonts);
    const ReportContext context{doc, fonts, folder->clock().today()};
    // Made absolute so that a bare name has a folder too: "out.pdf" run in /tmp gives the folder
    // /tmp and the file name out.pdf.
    const std::filesystem::path pdf = std::filesystem::absolute(render.pdf).lexically_normal();
    const auto draw = [&](Surface& target, const ReportContext& at) {
        return report->draw(target, at, render);
    };
    const auto document = reportPdf(context, draw, render.dpi, dataPathOf(options));
    if (!document) {
        err << "ombry-cli: the PDF could not be made\n";
        return 1;
    }
    // The same safe save as the data files, over the folder the PDF goes into.
    PosixFiles files(pdf.parent_path().string());
    const bool written = static_cast<bool>(saveWhole(files, pdf.filename().string(), document->bytes));
    return reportWrite(written, str::kWriteFailed, pdf.string(), out, err);
}
