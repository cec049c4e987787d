#include "rules/FrameRules.h"

#include "rules/CommandTable.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"

#include <cstdio>

bool commandEnabled(int id, const CObDoc& doc, ViewMode mode)
{
    switch (id) {
    case cmd::kPrint:
    case cmd::kPrintPreview:
    case cmd::kBackToBoard:
        return mode == ViewMode::Report;
    case cmd::kRestore:
        return mode == ViewMode::Board;
    case cmd::kOurCongregation:
        return doc.canOpenOurCongregation();
    case cmd::kChairman:
        return doc.canScheduleChairman();
    case cmd::kHospitality:
        return doc.canScheduleHospitality();
    case cmd::kReader:
    case cmd::kReaderSchedule:
        return doc.canScheduleReader();
    case cmd::kBuildExchange:
        return doc.canBuildExchangeFile();
    case cmd::kIncomingLetter:
        return doc.canWriteIncomingLetter();
    default:
        return true;
    }
}

bool boardButtonEnabled(int button, const CObDoc& doc)
{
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
    return text.substr(0, text.find('\n'));
}

std::string statusDateText(const LocalDate& date)
{
    // The month is the build's own abbreviation, never the system locale's.
    const int month = date.month >= 1 && date.month <= 12 ? date.month : 1;
    char rest[16];
    std::snprintf(rest, sizeof rest, " %02d, %04d", date.day, date.year);
    return LoadString(str::kShortMonthBase + month) + rest;
}
