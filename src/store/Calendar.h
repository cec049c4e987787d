#pragma once
// The calendar every week of the schedule hangs on: date texts yymmdd (2000..2099), week numbers
// counted from Monday 27 December 1999, meeting-year parity and display of dates. Qt-free; every
// function is total and returns an empty text (or 0 / Even) for input it cannot read.
#include "platform/Clock.h"

#include <cstdint>
#include <optional>
#include <string>

// Inputs the calendar takes from the document.
struct CalendarSettings
{
    int currentYY = 0;               // two-digit current year (year - 2000)
    std::uint8_t localOffsetOdd = 6; // local congregation's day offset (0 Monday .. 6 Sunday) in odd years
    std::uint8_t localOffsetEven = 6;
    std::string languageCode = "HT";
    bool dayFirst = false;    // setting "Yon lòt Fòma Dat"
    bool serviceYear = false; // setting "Service Year"
};

enum CalendarOption : unsigned
{
    kWithYear = 2,
    kShortMonth = 8,
    kUnshifted = 0x20
};

enum class Parity
{
    Even,
    Odd
};

// 30 for April, June, September, November; February 28, 29 when yy % 4 == 0; 31 otherwise.
int DaysInMonth(int month, int yy);
// The date `count` days later (earlier for a negative count); the year wraps 99 -> 00 and back.
// A day past the month's length counts as the month's last day. Not a date text -> "".
std::string AddDays(const std::string& date, int count);
// The Monday of week `week` (week 1 begins on 000103); "" for week < 1.
std::string MondayOfWeek(int week);
// The week whose Monday is the latest one not after `date`: 0 before 000103, at most 1999.
// Not a date text -> 0.
int WeekOfDate(const std::string& date);
// Six digits, month 1..12, day 1..31 (not checked against the month's length).
bool IsValidDateText(const std::string& text);
// Each field written as two digits; "" when a field is outside 0..99.
std::string makeDateText(int yy, int month, int day);
// Today's date text; the year is taken modulo 100 as the date text can only hold two digits.
std::string todayText(const LocalDate& date);

// A day with its whole year (1..9999, Gregorian leap years), for dates typed on the command line,
// which a two-digit date text cannot hold.
struct CivilDate
{
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const CivilDate&) const = default;
};
// The week index of the Monday-to-Sunday week holding `date`: 0 for 3..9 January 2000, negative
// before it. Nothing for a day that does not exist.
std::optional<int> weekIndexOfDay(const CivilDate& date);
// The Monday of week index `weekIndex` with its whole year, counted without the date texts' wrap.
CivilDate mondayOfWeekIndex(int weekIndex);

// Holds the settings and the one shared week text of FormatWeek.
class Calendar
{
  public:
    CalendarSettings settings;

    Parity ParityForDisplay(const std::string& date) const;
    // weekIndex = week number - 1; a negative index is no week and gives Even.
    Parity ParityOfWeek(int weekIndex) const;
    // The four-digit meeting year of the week; 0 for a negative index.
    int MeetingYearOfWeek(int weekIndex) const;
    // dayCode 1..7 = Monday..Sunday, 0 = the local meeting day; other codes leave the Monday.
    std::string ShiftToMeetingDay(const std::string& monday, int dayCode) const;
    std::string FormatDate(const std::string& date, unsigned options, int dayCode) const;
    // Writes into the shared text and returns it; the next call overwrites it (callers copy).
    const std::string& FormatWeek(int week, unsigned options, int dayCode);

  private:
    int localOffset(Parity parity) const;

    std::string m_weekText;
};
