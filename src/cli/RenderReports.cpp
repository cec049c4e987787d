#include "cli/RenderReports.h"

#include "reports/CoordinatorsReport.h"
#include "reports/ExchangeListReport.h"
#include "reports/ProgramReport.h"
#include "reports/WishListReport.h"
#include "store/CObDoc.h"

#include <algorithm>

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
        {"exchange-list",
         "The exchange list: the speakers exchanged with one congregation from the current week on",
         rp::kCong, 0,
         [](CObDoc& doc, const RenderOptions& o) -> std::string {
             const std::string id = std::to_string(*o.cong);
             if (!doc.FindCong(*o.cong))
                 return "no congregation has id " + id;
             if (doc.localCongregation() == 0)
                 return "the local congregation is not set";
             if (!exchange_list::hasExchange(doc, *o.cong))
                 return "congregation " + id + " exchanges no speaker with the local congregation in the " +
                        std::to_string(exchange_list::kWeeks) + " weeks from the current week";
             return {};
         },
         [](Surface& target, const ReportContext& context, const RenderOptions& o) {
             return DrawExchangeList(target, context, *o.cong);
         }},
        {"coordinators",
         "The talk coordinators of all congregations with their phones, addresses and e-mail",
         0,
         0,
         {},
         [](Surface& target, const ReportContext& context, const RenderOptions&) {
             return DrawCoordinators(target, context);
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
