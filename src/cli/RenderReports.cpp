/*
 * Holds the table that drives the render command, and the lookup into it by name. Each entry pairs
 * the parameters of a report with two functions: an optional check against the loaded folder and
 * the drawing itself. The caller finds an entry, runs its check where there is one, and draws only
 * when that returned an empty string. The functions capture nothing and get the document and
 * options as arguments, so the one table serves every call. Several of them read options without
 * testing them, relying on the parameters listed as required.
 */
#include "cli/RenderReports.h"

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
#include "store/CObDoc.h"

#include <algorithm>
#include <string>

namespace rp = render_param;

// Built on the first call and kept until the program ends, so references and pointers to its
// entries stay valid. In an entry the first number is the required parameters, the second the
// optional ones, and {} in place of the check leaves an empty function that must not be called.
const std::vector<RenderReport>& renderReports()
{
    static const std::vector<RenderReport> reports = {
        {"program",
         "The Program: the public talk schedule of a run of weeks",
         rp::kWeekRun,
         0,
         {},
         [](Surface& target, const ReportContext& context, const RenderOptions& o) {
             // Reading both values without a test is allowed only because kWeekRun is listed as
             // required; an empty optional here would be undefined behaviour.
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
        {"speaker-talks",
         "Speakers and their talks: every speaker of a congregation, a circuit or all of them", 0,
         rp::kCong | rp::kCircuit,
         [](CObDoc& doc, const RenderOptions& o) -> std::string {
             // Both parameters are optional, and 0 is let through without a lookup because it
             // stands for no restriction. Any other id must exist: --cong 7 with no congregation 7
             // stops here with a message. When both are given, the congregation is tested first
             // and only the first fault is told.
             if (o.cong && *o.cong != 0 && !doc.FindCong(*o.cong))
                 return "no congregation " + std::to_string(*o.cong) + " in the folder";
             if (o.circuit && *o.circuit != 0 && !doc.FindCircuit(*o.circuit))
                 return "no circuit " + std::to_string(*o.circuit) + " in the folder";
             return {};
         },
         [](Surface& target, const ReportContext& context, const RenderOptions& o) {
             // A parameter left out and an explicit 0 reach the drawing as the same value.
             return DrawSpeakerTalks(target, context, o.cong.value_or(0), o.circuit.value_or(0));
         }},
        {"talk-speakers",
         "Talks and their speakers: every talk with the brothers who can give it",
         0,
         0,
         {},
         [](Surface& target, const ReportContext& context, const RenderOptions&) {
             // The counts are worked out from the document at drawing time, so the table itself
             // holds no data of a folder.
             return DrawTalkSpeakers(target, context, countTalkSpeakers(context.doc));
         }},
        {"exchange-list",
         "The exchange list: the speakers exchanged with one congregation from the current week on",
         rp::kCong, 0,
         [](CObDoc& doc, const RenderOptions& o) -> std::string {
             // Here the congregation is required, so it is read without a test, and 0 gets no
             // special treatment as it does in speaker-talks: it is looked up like any other id.
             const std::string id = std::to_string(*o.cong);
             if (!doc.FindCong(*o.cong))
                 return "no congregation has id " + id;
             // Comes before the exchange test, which compares with the local congregation and
             // would otherwise blame the chosen one for a missing setting.
             if (doc.localCongregation() == 0)
                 return "the local congregation is not set";
             // An existing congregation can still have nothing to list; that is told as a fault
             // instead of drawing an empty list.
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
        {"talk-dates",
         "The talk dates list: when each talk was given in the last six years",
         0,
         0,
         {},
         [](Surface& target, const ReportContext& context, const RenderOptions&) {
             return DrawTalkDates(target, context, talkDateTable(context.doc));
         }},
        {"outgoing-notice",
         "The assignment notice of a local brother who gives a talk in another congregation",
         rp::kWeek | rp::kSlot, 0,
         [](CObDoc& doc, const RenderOptions& o) { return outgoingNoticeProblem(doc, *o.week, *o.slot); },
         [](Surface& target, const ReportContext& context, const RenderOptions& o) {
             // Week and slot are both required (2 | 4 = 6), and outgoingNoticeProblem has already
             // been asked about this same pair.
             return DrawOutgoingNotice(target, context, *o.week, *o.slot);
         }},
        {"incoming-letter", "The letter to the visiting speaker of a week", rp::kWeek, 0,
         [](CObDoc& doc, const RenderOptions& o) { return incomingLetterProblem(doc, *o.week); },
         [](Surface& target, const ReportContext& context, const RenderOptions& o) {
             // Only the week is needed here, as the letter's check and its drawing both take no
             // slot.
             return DrawIncomingLetter(target, context, *o.week);
         }},
        {"local-talk-chart",
         "The local talk chart: talk, speaker, congregation, phone and note of a run of weeks (at most 144)",
         rp::kWeekRun, 0,
         [](CObDoc&, const RenderOptions& o) {
             // The limit itself is still accepted; only a longer run is refused. The document is
             // not needed, since whether the weeks lie in the history is tested by runRender
             // before this check.
             return *o.weeks > kMostChartWeeks
                        ? "the local talk chart takes at most " + std::to_string(kMostChartWeeks) + " weeks"
                        : std::string();
         },
         [](Surface& target, const ReportContext& context, const RenderOptions& o) {
             return DrawLocalTalkChart(target, context, *o.firstWeek, *o.weeks);
         }},
        {"reader-schedule", "The Watchtower reader schedule of the weeks from the current one", 0, 0,
         [](CObDoc& doc, const RenderOptions&) {
             // Both branches are spelled as std::string because the lambda has no declared return
             // type: it is deduced from this expression.
             return doc.canScheduleReader() ? std::string()
                                            : std::string("readers are not scheduled in this folder");
         },
         [](Surface& target, const ReportContext& context, const RenderOptions&) {
             // The length of the schedule comes from the document, not from an option, so this
             // report takes no week parameters.
             return DrawReaderSchedule(target, context, readerWeekCount(context.doc));
         }},
        {"local-speakers", "The local speakers with their talks, then the talks none of them gives", 0, 0,
         [](CObDoc& doc, const RenderOptions&) -> std::string {
             // Two things must hold: a local congregation is set (its id is not 0) and that id
             // still names a congregation. Either failure gives the same message.
             return doc.localCongregation() != 0 && doc.FindCong(doc.localCongregation())
                        ? std::string()
                        : "the folder has no local congregation";
         },
         [](Surface& target, const ReportContext& context, const RenderOptions&) {
             return DrawLocalSpeakers(target, context);
         }},
        {"local-assignments",
         "The assignments of one local brother: his duties at home and his talks elsewhere, week by week",
         rp::kBrother, 0,
         [](CObDoc& doc, const RenderOptions& o) {
             // The lookup takes local brothers only, so the message speaks of a local brother and
             // not of an unknown id.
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

// Compares whole names, case included: "wish-list" finds its entry, "Wish-List" and "wish" give
// null. The pointer leads into the static table, so the caller neither frees it nor has to copy
// the entry.
const RenderReport* findRenderReport(std::string_view name)
{
    const auto& reports = renderReports();
    const auto found = std::find_if(reports.begin(), reports.end(),
                                    [name](const RenderReport& r) { return r.name == name; });
    return found == reports.end() ? nullptr : &*found;
}
