/*
 * Converts between yymmdd texts, week numbers and whole-year dates, and derives a week's meeting
 * day, year parity and display text from the settings. Date arithmetic on texts parses them,
 * clamps the day to its month, counts it as a day of the 100-year cycle, shifts it there and
 * writes it back as text. Dates with a whole year take a separate route through a day count based
 * on 1970, which does not wrap. Both routes count weeks from Monday 27 December 1999, and a week
 * index is the week number minus one. FormatWeek chains MondayOfWeek and FormatDate and keeps the
 * result in the calendar object.
 */
#include "store/Calendar.h"

#include "store/StringTable.h"

#include <algorithm>
#include <optional>

namespace {

// Date texts can only name 2000..2099 and the year wraps 99 -> 00, so all arithmetic runs on the
// day's position in one 100-year cycle (every fourth year, 00 included, is a leap year).
constexpr int kCycleDays = 100 * 365 + 25;
constexpr int kFourYearDays = 4 * 365 + 1;
constexpr int kLastSearchedWeek = 1999;

struct Ymd
{
    int yy;
    int month;
    int day;
};

constexpr int monthLength(int month, int yy)
{
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return 30;
    if (month == 2)
        return yy % 4 == 0 ? 29 : 28;
    return 31;
}

int digit(char c)
{
    return c - '0';
}

std::optional<Ymd> parseDate(const std::string& text)
{
    if (!IsValidDateText(text))
        return std::nullopt;
    // The day may still lie past the end of its month here, as in 010231; clampDay settles that
    // before any counting.
    return Ymd{digit(text[0]) * 10 + digit(text[1]), digit(text[2]) * 10 + digit(text[3]),
               digit(text[4]) * 10 + digit(text[5])};
}

// A day past the month's end behaves like its last day when counting.
Ymd clampDay(Ymd d)
{
    d.day = std::min(d.day, monthLength(d.month, d.yy));
    return d;
}

constexpr int dayOfCycle(const Ymd& d)
{
    // (yy + 3) / 4 counts the leap years before yy: 0 for 00, 1 for 01 to 04, 2 for 05. With day -
    // 1 below, 1 January 00 is day 0.
    int days = 365 * d.yy + (d.yy + 3) / 4;
    for (int m = 1; m < d.month; ++m)
        days += monthLength(m, d.yy);
    return days + d.day - 1;
}

Ymd dateOfCycleDay(int days)
{
    int yy = 4 * (days / kFourYearDays);
    int rest = days % kFourYearDays;
    // The first year of each four-year block is the leap year. Taking its 366 days off first lets
    // the other three divide evenly by 365, so day 366 becomes 1 January 01.
    if (rest >= 366) {
        rest -= 366;
        yy += 1 + rest / 365;
        rest %= 365;
    }
    int month = 1;
    while (rest >= monthLength(month, yy))
        rest -= monthLength(month++, yy);
    return Ymd{yy, month, rest + 1};
}

std::string textOf(const Ymd& d)
{
    return makeDateText(d.yy, d.month, d.day);
}

int wrapCycle(long long days)
{
    // A C++ remainder keeps the sign of the dividend, so the day before 000101, which is -1, has
    // to be lifted to 36524, that is 991231.
    const long long r = days % kCycleDays;
    return static_cast<int>(r < 0 ? r + kCycleDays : r);
}

// Works out to 36520, five days before the cycle ends. Week 1 is then day 36527, which wraps to
// day 2, 000103.
constexpr int kEpochMondayDay = dayOfCycle(Ymd{99, 12, 27});

// The Monday of week number `week` (>= 1); long long so that a week index of INT_MAX has a successor.
Ymd mondayDate(long long week)
{
    // Reducing the week first keeps the product small and does not change the date, since 7 *
    // kCycleDays is a whole number of cycles.
    return dateOfCycleDay(wrapCycle(kEpochMondayDay + 7 * (week % kCycleDays)));
}

// A week index names week number index + 1; a negative index is no week.
std::optional<Ymd> mondayOfIndex(int weekIndex)
{
    if (weekIndex < 0)
        return std::nullopt;
    return mondayDate(static_cast<long long>(weekIndex) + 1);
}

std::string twoDigits(int value)
{
    const char text[] = {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
    return std::string(text, sizeof text);
}

// Bytes outside A to Z pass unchanged, so accented and Cyrillic letters keep their case.
std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void removeAll(std::string& text, char c)
{
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

// Days since 1 January 1970 of a Gregorian day, and back (valid far beyond years 1..9999).
constexpr long long daysFromCivil(long long year, int month, int day)
{
    // The year is counted from March, which puts the leap day at its very end. January and
    // February therefore belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // Subtracting 399 makes the division round down for negative years, so yearOfEra stays within
    // 0..399.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate civilFromDays(long long days)
{
    // Undoes daysFromCivil: the constant moves the origin from 1 January 1970 back to 1 March of
    // year 0.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // The corrections take out the leap days passed so far, so that dividing by 365 gives the
    // right year even on the last day of a leap year.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shifted = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    const int month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    return {static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

constexpr bool leapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The epoch Monday, 27 December 1999, begins week number 0, the week before week index 0.
constexpr long long kEpochMondayCivil = daysFromCivil(1999, 12, 27);

} // namespace

int DaysInMonth(int month, int yy)
{
    return monthLength(month, yy);
}

std::string AddDays(const std::string& date, int count)
{
    const auto d = parseDate(date);
    if (!d)
        return {};
    // The text comes back as it was, so 010231 stays 010231, while a count of 1 clamps it to 28
    // February and gives 010301.
    if (count == 0)
        return date;
    // The sum is made in long long because a count near INT_MAX plus the day of the cycle would
    // overflow an int.
    return textOf(dateOfCycleDay(wrapCycle(dayOfCycle(clampDay(*d)) + static_cast<long long>(count))));
}

std::string MondayOfWeek(int week)
{
    if (week < 1)
        return {};
    // Seven days per week from the epoch Monday; the cycle makes this equal to stepping week by week.
    return textOf(mondayDate(week));
}

int WeekOfDate(const std::string& date)
{
    const auto d = parseDate(date);
    if (!d)
        return 0;
    // Six-digit texts sort in date order, so a plain comparison is enough. The last Monday is
    // 380419; that day and later ones, 991231 included, give 1999.
    static const std::string lastMonday = MondayOfWeek(kLastSearchedWeek);
    if (date >= lastMonday)
        return kLastSearchedWeek;
    // Before the last searched Monday the year is 00..38, the century after the epoch's.
    const int daysSinceEpoch = dayOfCycle(clampDay(*d)) + (kCycleDays - kEpochMondayDay);
    // 000103 is day 2 of the cycle, and 2 + 5 = 7 gives week 1; 000102 gives 6 and so week 0.
    return daysSinceEpoch / 7;
}

bool IsValidDateText(const std::string& text)
{
    if (text.size() != 6)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    const int month = digit(text[2]) * 10 + digit(text[3]);
    const int day = digit(text[4]) * 10 + digit(text[5]);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string makeDateText(int yy, int month, int day)
{
    for (int v : {yy, month, day})
        if (v < 0 || v > 99)
            return {};
    const char text[] = {static_cast<char>('0' + yy / 10),    static_cast<char>('0' + yy % 10),
                         static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10),
                         static_cast<char>('0' + day / 10),   static_cast<char>('0' + day % 10)};
    return std::string(text, sizeof text);
}

std::string todayText(const LocalDate& date)
{
    // Adding 100 corrects the negative remainder of years before 2000: 1999 gives -1, then 99.
    const int yy = ((date.year - 2000) % 100 + 100) % 100;
    return makeDateText(yy, date.month, date.day);
}

std::optional<int> weekIndexOfDay(const CivilDate& date)
{
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1)
        return std::nullopt;
    // February is decided by leapYear, because monthLength makes every fourth year a leap year and
    // would accept 29 February 1900. The 1 passed to it is just a non-leap year.
    const int length = date.month == 2 && leapYear(date.year) ? 29 : monthLength(date.month, 1);
    if (date.day > length)
        return std::nullopt;
    const long long days = daysFromCivil(date.year, date.month, date.day) - kEpochMondayCivil;
    // Floor division: the days before the epoch Monday belong to earlier weeks.
    const long long weekNumber = days >= 0 ? days / 7 : -((-days + 6) / 7);
    // 3 January 2000 is day 7, week number 1, index 0; 26 December 1999 is day -1, week number -1,
    // index -2.
    return static_cast<int>(weekNumber - 1);
}

CivilDate mondayOfWeekIndex(int weekIndex)
{
    return civilFromDays(kEpochMondayCivil + 7 * (static_cast<long long>(weekIndex) + 1));
}

int Calendar::localOffset(Parity parity) const
{
    const int offset = parity == Parity::Odd ? settings.localOffsetOdd : settings.localOffsetEven;
    return std::min(offset, 6); // an unreadable setting counts as Sunday, the default
}

Parity Calendar::ParityForDisplay(const std::string& date) const
{
    const auto d = parseDate(date);
    if (!d)
        return Parity::Even;
    bool odd = d->yy % 2 == 1;
    // In service years September already counts as the next year, so 000904 is Odd.
    if (settings.serviceYear && d->month >= 9)
        odd = !odd;
    // A week whose Monday is after the 25th of the year's last month meets in the next year.
    const int lastMonth = settings.serviceYear ? 8 : 12;
    // Thus 991228 is Even by calendar years, and 000828 is Odd by service years.
    if (d->month == lastMonth && d->day > 25)
        odd = !odd;
    return odd ? Parity::Odd : Parity::Even;
}

Parity Calendar::ParityOfWeek(int weekIndex) const
{
    const auto d = mondayOfIndex(weekIndex);
    if (!d)
        return Parity::Even;
    // The Monday alone decides, without the rule for days after the 25th in ParityForDisplay. With
    // the service year off, index 104 begins on 011231 and gives Odd here but Even there.
    bool odd = d->yy % 2 == 1;
    if (settings.serviceYear && d->month >= 9)
        odd = !odd;
    return odd ? Parity::Odd : Parity::Even;
}

int Calendar::MeetingYearOfWeek(int weekIndex) const
{
    const auto d = mondayOfIndex(weekIndex);
    if (!d)
        return 0;
    // Parity only selects which local offset applies to the week; the service-year setting plays
    // no part in the meeting year.
    const bool lateDecember = d->month == 12 && d->day > 25;
    const bool odd = (d->yy % 2 == 1) != lateDecember;
    const int offset = localOffset(odd ? Parity::Odd : Parity::Even);
    // The meeting itself falls in the next year when Monday plus the offset passes 31 December.
    const bool nextYear = d->month == 12 && d->day > 31 - offset;
    // For the Monday 011231 an offset of 6 puts the meeting in 2002, while an offset of 0 leaves
    // it in 2001.
    return 2000 + d->yy + (nextYear ? 1 : 0);
}

// For code 0 the offset follows the parity that ParityForDisplay gives the Monday, so a change to
// that rule also moves meeting days.
std::string Calendar::ShiftToMeetingDay(const std::string& monday, int dayCode) const
{
    if (!IsValidDateText(monday))
        return {};
    int offset = 0;
    if (dayCode >= 1 && dayCode <= 7)
        offset = dayCode - 1;
    else if (dayCode == 0)
        offset = localOffset(ParityForDisplay(monday));
    return offset == 0 ? monday : AddDays(monday, offset);
}

std::string Calendar::FormatDate(const std::string& date, unsigned options, int dayCode) const
{
    if (!IsValidDateText(date))
        return {};
    const std::string& lang = settings.languageCode;
    const bool dotStyle = lang == "Deu" || lang == "finnish" || lang == "hrvatski";
    const bool lowerMonth = lang == "spanish" || (lang == "rus" && settings.dayFirst);
    const bool croatian = lang == "hrvatski";

    // The shift comes before the date is taken apart, so the month and year shown are those of the
    // meeting day, not of the Monday.
    const auto shown = parseDate((options & kUnshifted) ? date : ShiftToMeetingDay(date, dayCode));
    if (!shown)
        return {};
    const Ymd& d = *shown;
    // The month texts must sit at consecutive string ids, January at the base plus 1.
    std::string month =
        LoadString((options & kShortMonth ? str::kShortMonthBase : str::kLongMonthBase) + d.month);

    std::string text;
    if (settings.dayFirst) {
        if (lowerMonth)
            month = lowerAscii(month);
        if (croatian)
            text = std::to_string(d.day) + ". " + month;
        else
            text = twoDigits(d.day) + (dotStyle ? ". " : " ") + month;
    } else if (croatian) {
        text = std::to_string(d.day) + "." + std::to_string(d.month);
    } else {
        text = month + " " + twoDigits(d.day);
    }

    if (options & kWithYear) {
        // With currentYY at 24, 28 is shown as 2028 and 29 as 1929.
        const char* century = d.yy < settings.currentYY + 5 ? "20" : "19";
        text += std::string(dotStyle ? ". " : ", ") + century + twoDigits(d.yy);
        if (lang == "rus" && settings.dayFirst)
            removeAll(text, ',');
        // This strips the spaces of the whole text, not just the one before the year: 5.3. 2024
        // becomes 5.3.2024.
        if ((lang == "finnish" && settings.dayFirst) || (croatian && !settings.dayFirst))
            removeAll(text, ' ');
    }
    return text;
}

const std::string& Calendar::FormatWeek(int week, unsigned options, int dayCode)
{
    // A week below 1 ends as an empty text, since MondayOfWeek returns "" and FormatDate passes
    // that on.
    m_weekText = FormatDate(MondayOfWeek(week), options, dayCode);
    return m_weekText;
}
