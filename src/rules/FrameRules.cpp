/*
 * Decides what the main window offers and builds its title and date texts, from the document's
 * state and the view mode. Menu and toolbar commands find their rule in a table, while the board
 * buttons have a switch of their own, so a changed condition may have to be entered in both.
 * Either way an id without a rule counts as enabled.
 */
#include "rules/FrameRules.h"

#include "rules/CommandTable.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// A command's enabling rule; a command without one is always enabled.
struct EnablingRule
{
    int id;
    // A plain function pointer, to which lambdas without captures convert, so the table can be
    // constexpr. A rule sees nothing but these two arguments.
    bool (*enabled)(const CObDoc& doc, ViewMode mode);
};

bool inReport(const CObDoc&, ViewMode mode)
{
    return mode == ViewMode::Report;
}

// clang-format off
constexpr EnablingRule kEnablingRules[] = {
    {cmd::kPrint,           inReport},
    {cmd::kPrintPreview,    inReport},
    {cmd::kBackToBoard,     inReport},
    {cmd::kRestore,         [](const CObDoc&, ViewMode mode) { return mode == ViewMode::Board; }},
    {cmd::kOurCongregation, [](const CObDoc& doc, ViewMode) { return doc.canOpenOurCongregation(); }},
    {cmd::kChairman,        [](const CObDoc& doc, ViewMode) { return doc.canScheduleChairman(); }},
    {cmd::kHospitality,     [](const CObDoc& doc, ViewMode) { return doc.canScheduleHospitality(); }},
    {cmd::kReader,          [](const CObDoc& doc, ViewMode) { return doc.canScheduleReader(); }},
    {cmd::kReaderSchedule,  [](const CObDoc& doc, ViewMode) { return doc.canScheduleReader(); }},
    {cmd::kBuildExchange,   [](const CObDoc& doc, ViewMode) { return doc.canBuildExchangeFile(); }},
    {cmd::kIncomingLetter,  [](const CObDoc& doc, ViewMode) { return doc.canWriteIncomingLetter(); }},
    {cmd::kHistory,         [](const CObDoc& doc, ViewMode) { return doc.canEditHistory(); }},
};
// clang-format on

} // namespace

bool commandEnabled(int id, const CObDoc& doc, ViewMode mode, bool letterShown)
{
    // Sending by e-mail needs the letter shown, which the document does not know.
    if (id == cmd::kSendLetter)
        return mode == ViewMode::Report && letterShown;
    const auto it = std::ranges::find(kEnablingRules, id, &EnablingRule::id);
    // The end test must come first, because an id without a row leaves nothing to dereference.
    return it == std::end(kEnablingRules) || it->enabled(doc, mode);
}

bool boardButtonEnabled(int button, const CObDoc& doc)
{
    // These are board:: ids, not the cmd:: ids that commandEnabled takes.
    switch (button) {
    case board::kOurCongregation:
        return doc.canOpenOurCongregation();
    case board::kHospitality:
        return doc.canScheduleHospitality();
    case board::kReader:
        return doc.canScheduleReader();
    case board::kHistory:
        return doc.canEditHistory();
    default:
        return true;
    }
}

std::string helpTopic(int id, ViewMode mode)
{
    if (id == cmd::kHelpIndex)
        return "endeks";
    if (id == cmd::kContextHelp)
        return mode == ViewMode::Board ? "tablo" : "rapo";
    return {};
}

std::string frameTitle()
{
    const std::string& text = LoadString(str::kTitle);
    // Without a line break find returns npos, and substr then gives the whole text.
    return text.substr(0, text.find('\n'));
}

// A month outside 1 to 12 falls back to month 1, which keeps the string id among the twelve
// abbreviations.
std::string statusDateText(const LocalDate& date)
{
    // The month is the build's own abbreviation, never the system locale's.
    const int month = date.month >= 1 && date.month <= 12 ? date.month : 1;
    // A two-digit day and four-digit year need 10 bytes with the terminator, as in " 19, 2026";
    // snprintf cuts anything longer than the buffer.
    char rest[16];
    std::snprintf(rest, sizeof rest, " %02d, %04d", date.day, date.year);
    return LoadString(str::kShortMonthBase + month) + rest;
}
