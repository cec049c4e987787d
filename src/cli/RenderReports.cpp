#include "cli/RenderReports.h"

#include "reports/CallListReport.h"
#include "reports/LocalAssignmentsReport.h"
#include "reports/OutgoingListReport.h"
#include "reports/ProgramReport.h"
#include "reports/WishListReport.h"
#include "store/CObDoc.h"

#include <algorithm>
#include <string>

namespace rp = render_param;

const std::vector<RenderReport>& renderReports()
{
    static const std::vector<RenderReport> reports = {
        {"program",
         "The Program: the public talk schedule of a run of weeks",
         rp::kWeekRun,
         0,
         {},
         [](Surface& target, const ReportContext& context, const RenderOptions& o) {
             return DrawProgram(target, context, *o.firstWeek, *o.weeks);
         }},
        {"wish-list",
         "The wish list: the talks the congregation wants to hear, with their priorities",
         0,
         0,
         {},
         [](Surface& target, const ReportContext& context, const RenderOptions&) {
             return DrawWishList(target, context, context.doc.wishList());
         }},
        {"local-assignments",
         "The assignments of one local brother: his duties at home and his talks elsewhere, week by week",
         rp::kBrother, 0,
         [](CObDoc& doc, const RenderOptions& o) {
             return doc.FindLocalBrother(*o.brother) ? std::string()
                                                     : "no local brother " + std::to_string(*o.brother);
         },
         [](Surface& target, const ReportContext& context, const RenderOptions& o) {
             return DrawLocalAssignments(target, context, *o.brother);
         }},
        {"call-list",
         "The call list: the visiting speakers of a run of weeks with their phones (at most 18)",
         rp::kWeekRun,
         0,
         {},
         [](Surface& target, const ReportContext& context, const RenderOptions& o) {
             return DrawCallList(target, context, *o.firstWeek, *o.weeks);
         }},
        {"outgoing-list",
         "The outgoing speakers: every talk a local brother gives elsewhere from the current week on",
         0,
         0,
         {},
         [](Surface& target, const ReportContext& context, const RenderOptions&) {
             return DrawOutgoingList(target, context);
         }},
    };
    return reports;
}

const RenderReport* findRenderReport(std::string_view name)
{
    const auto& reports = renderReports();
    const auto found = std::find_if(reports.begin(), reports.end(),
                                    [name](const RenderReport& r) { return r.name == name; });
    return found == reports.end() ? nullptr : &*found;
}
