/*
 * Prepares what is needed to send a letter or notice by e-mail, without sending anything itself.
 * letterMail picks the brother and the talk from the week's record, looks up his address and
 * composes the subject, body and file name. xdgEmailArguments then turns the result and the path
 * of the PDF into an argument list.
 */
#include "reports/LetterMail.h"

#include "reports/LetterReport.h"
#include "store/CObDoc.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <cstdio>

LetterMail letterMail(CObDoc& doc, bool notice, int week, int slot)
{
    LetterMail mail;
    const HistoryRecord r = doc.weeks().WeekRecord(week);
    const bool inPlace = slot >= 0 && slot < kOutgoingSlots;
    // A notice with a slot out of range falls back to 0 for brother, talk and day instead of
    // indexing the arrays.
    const int brother = notice ? (inPlace ? r.outSpeaker[slot] : 0) : r.incoming;
    const int talk = notice ? (inPlace ? r.outTalk[slot] : 0) : r.talk;
    const int dayCode = notice && inPlace ? noticeDayCode(doc, week, r.outCong[slot]) : 0;
    mail.recipient = doc.BrotherNameById(brother, false);
    BrotherRecord record;
    contact::ContactLines lines;
    if (readContact(doc, brother, record, lines))
        mail.address = plainMailAddress(trimBlanks(lines.email));
    const std::string date = doc.calendar().FormatWeek(week + 1, kWithYear, dayCode);
    mail.subject = LoadString(str::kTalkAssignment) + " - " + date;
    if (talk != 0)
        mail.subject += " - " + doc.TalkText(talk, TalkParts::Title | TalkParts::Number);
    // The subject may end in a talk text or a date; blanks at its end are dropped either way.
    while (!mail.subject.empty() && mail.subject.back() == ' ')
        mail.subject.pop_back();
    mail.body = FormatString(str::kLetterMailBody, date);
    const CivilDate monday = mondayOfWeekIndex(week);
    char name[48];
    // The slot keeps several notices of one week apart; the same week and slot give the same name
    // again.
    if (notice)
        std::snprintf(name, sizeof name, "avi-%04d-%02d-%02d-%d.pdf", monday.year, monday.month, monday.day,
                      slot);
    else
        std::snprintf(name, sizeof name, "let-%04d-%02d-%02d.pdf", monday.year, monday.month, monday.day);
    mail.fileName = name;
    return mail;
}

std::string plainMailAddress(const std::string& text)
{
    const auto at = text.find('@');
    if (at == std::string::npos || at == 0 || text.front() == '-' ||
        text.find('@', at + 1) != std::string::npos)
        return {};
    // Explicit ranges, not the locale's idea of a letter, so accented bytes are refused.
    const auto plain = [](char c, bool domain) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        return alnum || c == '.' || c == '-' || (!domain && (c == '_' || c == '%' || c == '+'));
    };
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != at && !plain(text[i], i > at))
            return {};
    const std::string domain = text.substr(at + 1);
    const auto dot = domain.find('.');
    if (domain.empty() || dot == std::string::npos || dot == 0 || domain.back() == '.')
        return {};
    return text;
}

std::vector<std::string> xdgEmailArguments(const LetterMail& mail, const std::string& pdfPath)
{
    return {"--subject", mail.subject, "--body", mail.body, "--attach", pdfPath, mail.address};
}

std::string lettersFolder(const char* xdgCacheHome, const char* home)
{
    // A relative "cache" with home "/home/u" gives "/home/u/.cache/ombry/letters".
    std::string cache = xdgCacheHome ? xdgCacheHome : "";
    if (cache.empty() || cache.front() != '/')
        cache = std::string(home ? home : "") + "/.cache";
    return cache + "/ombry/letters";
}
