/*
 * Checks week numbering, date arithmetic on six-digit yymmdd texts, odd and even year parity, and
 * date formatting. The fast functions are compared with slow reference helpers that step a day or
 * a week at a time or walk the Mondays in order. Week numbers count from 1, with 3 January 2000 as
 * the Monday of week 1, while week indexes count from 0, so conversions between them add or
 * subtract one. The later tests build a Calendar, fill in its settings and follow a Monday through
 * the shift to the meeting day into the displayed text.
 */
#include "store/Calendar.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <optional>
#include <string>

namespace {

// The year is the two-digit one from the text, so 99 is followed by 0 and the century is lost.
struct Ymd
{
    int yy, month, day;
};

// Needs a text of six digits: stoi and substr throw on an empty text or on letters, so unreadable
// dates must not be passed in.
Ymd split(const std::string& t)
{
    return {std::stoi(t.substr(0, 2)), std::stoi(t.substr(2, 2)), std::stoi(t.substr(4, 2))};
}

std::string join(const Ymd& d)
{
    return makeDateText(d.yy, d.month, d.day);
}

// The counting rules written out step by step, as the reference the fast functions must match.
std::string stepOneDay(const std::string& text)
{
    // A day already past the month's end rolls over as if it were the last one: "040431" becomes
    // day 32, exceeds 30 and gives "040501", the same as from "040430".
    Ymd d = split(text);
    if (++d.day > DaysInMonth(d.month, d.yy)) {
        d.day = 1;
        if (++d.month == 13) {
            d.month = 1;
            d.yy = (d.yy + 1) % 100;
        }
    }
    return join(d);
}

std::string stepOneWeek(const std::string& text)
{
    Ymd d = split(text);
    // Seven days cross at most one month end, as no month is shorter than that. From "000131" the
    // day becomes 38, less 31 is 7, giving "000207". The old month's length has to be subtracted
    // before the month advances.
    d.day += 7;
    if (d.day > DaysInMonth(d.month, d.yy)) {
        d.day -= DaysInMonth(d.month, d.yy);
        if (++d.month == 13) {
            d.month = 1;
            d.yy = (d.yy + 1) % 100;
        }
    }
    return join(d);
}

int walkWeekOfDate(const std::string& date)
{
    // Compares texts, which works because yymmdd sorts by date within one century. A date between
    // two Mondays belongs to the earlier one, a date before week 1 gives 0, and anything after the
    // last Monday stays at 1999.
    for (int i = 1; i <= 1999; ++i) {
        const std::string monday = MondayOfWeek(i);
        if (date <= monday)
            return date == monday ? i : i - 1;
    }
    return 1999;
}

std::string lower(std::string s)
{
    // The cast to unsigned char matters: passing a negative char, as accented bytes are where char
    // is signed, to tolower is undefined.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "{L}" long month name, "{S}" abbreviated, "{l}" long in lower case.
std::string expand(std::string pattern, int month)
{
    // The name for October is split in two literals because a hex escape swallows following hex
    // digits; in one piece the final b would become part of the escape.
    static const char* const kLong[] = {"Janvye",
                                        "Fevriye",
                                        "Mas",
                                        "Avril",
                                        "Me",
                                        "Jen",
                                        "Jiy\xE8",
                                        "Out",
                                        "Septanm",
                                        "Okt\xF2"
                                        "b",
                                        "Novanm",
                                        "Desanm"};
    static const char* const kShort[] = {"Jan", "Fev", "Mas", "Avr", "Me",  "Jen",
                                         "Jiy", "Out", "Sep", "Okt", "Nov", "Des"};
    const std::pair<const char*, std::string> names[] = {
        {"{L}", kLong[month - 1]}, {"{S}", kShort[month - 1]}, {"{l}", lower(kLong[month - 1])}};
    // Keys are three characters long, hence the fixed 3. The search restarts from the front after
    // a replacement and still ends, because no month name contains a brace.
    for (const auto& [key, name] : names)
        for (auto at = pattern.find(key); at != std::string::npos; at = pattern.find(key))
            pattern.replace(at, 3, name);
    return pattern;
}

} // namespace

// Week 832 checks the count by hand: 831 weeks are 5817 days after 3 January 2000, which is 7
// December 2015. Zero and negative numbers mean no week and give an empty text.
TEST(CalendarWeeks, KnownMondaysAndNoWeek)
{
    // clang-format off
    const std::pair<int, const char*> cases[] = {
        {1, "000103"}, {52, "001225"}, {832, "151207"}, {1999, "380419"}, {0, ""}, {-3, ""}, {INT_MIN, ""}};
    // clang-format on
    for (const auto& [week, monday] : cases)
        EXPECT_EQ(MondayOfWeek(week), monday) << week;
    EXPECT_TRUE(IsValidDateText(MondayOfWeek(INT_MAX)));
}

TEST(CalendarWeeks, DirectMondayEqualsWeekByWeekStepAndWeekOfDateInvertsIt)
{
    // The Monday before week 1, so that the first step already crosses a year and century end: 27
    // + 7 - 31 = 3 gives "000103".
    std::string monday = "991227";
    // Past the century too: the year wraps 99 -> 00 as counting goes on.
    for (int week = 1; week <= 6000; ++week) {
        const std::string previous = monday;
        monday = stepOneWeek(monday);
        ASSERT_EQ(MondayOfWeek(week), monday) << week;
        ASSERT_EQ(AddDays(previous, 7), monday) << week;
        // WeekOfDate stops at 1999, and once the two-digit years come round again a text can no
        // longer tell which century it means. The inverse is therefore checked up to that week
        // only.
        if (week > 1999)
            continue;
        ASSERT_EQ(WeekOfDate(monday), week) << monday;
        for (int day = 1; day <= 6; ++day)
            ASSERT_EQ(WeekOfDate(AddDays(monday, day)), week) << monday << " + " << day;
    }
}

// "991231" gives 1999 rather than 0, since as text it sorts after the last Monday. Malformed texts
// give 0, the same answer as a date before week 1.
TEST(CalendarWeeks, WeekOfDateEdgesFollowTheTextualWalk)
{
    // clang-format off
    const std::pair<const char*, int> cases[] = {
        {"000101", 0}, {"000102", 0}, {"000103", 1}, {"380419", 1999}, {"380425", 1999}, {"991231", 1999},
        {"", 0}, {"abcdef", 0}, {"001301", 0}, {"000100", 0}, {"0001031", 0}};
    // clang-format on
    for (const auto& [date, week] : cases)
        EXPECT_EQ(WeekOfDate(date), week) << date;
    // Days past the month's length are valid texts and sort textually between real days.
    for (const char* date : {"040431", "050230", "050231", "000229", "000230", "380420", "371231"})
        EXPECT_EQ(WeekOfDate(date), walkWeekOfDate(date)) << date;
}

// Indexes round down, also below zero: 27 December 1999 is 7 days before the start and gives -1,
// the 26th is 8 days before and gives -2. Full years follow the Gregorian rule, so 29 February
// 2100 has no index, although a two-digit year 00 counts as leap.
TEST(CalendarWeeks, WeekIndexOfADayWithItsWholeYear)
{
    // clang-format off
    const std::pair<CivilDate, std::optional<int>> cases[] = {
        {{2000, 1, 3}, 0}, {{2000, 1, 9}, 0}, {{2000, 1, 2}, -1}, {{1999, 12, 27}, -1}, {{1999, 12, 26}, -2},
        {{2025, 1, 6}, 1305}, {{2025, 1, 12}, 1305}, {{2025, 1, 13}, 1306}, {{2027, 1, 10}, 1409},
        {{2024, 2, 29}, 1260}, {{2000, 2, 29}, 8}, {{2100, 3, 1}, 5226}, {{1, 1, 1}, -104303},
        {{2025, 2, 29}, std::nullopt}, {{2100, 2, 29}, std::nullopt}, {{2025, 4, 31}, std::nullopt},
        {{2025, 13, 1}, std::nullopt}, {{2025, 0, 1}, std::nullopt}, {{2025, 1, 0}, std::nullopt},
        {{0, 1, 1}, std::nullopt}, {{10000, 1, 1}, std::nullopt}};
    // clang-format on
    for (const auto& [date, index] : cases)
        EXPECT_EQ(weekIndexOfDay(date), index) << date.year << "-" << date.month << "-" << date.day;
}

TEST(CalendarWeeks, MondayOfAWeekIndexIsTheMondayOfTheWeekTexts)
{
    // Starts below zero to cover Mondays before 2000 and runs far past 2100, so that the round
    // trip crosses century years that are not leap years.
    for (int index = -200; index <= 60000; ++index) {
        const CivilDate monday = mondayOfWeekIndex(index);
        ASSERT_EQ(weekIndexOfDay(monday), index) << index;
        // Within 2000..2099 the date texts name the same Monday.
        if (monday.year >= 2000 && monday.year <= 2099 && index >= 0) {
            // The index is zero-based and the week number is not, hence index + 1. The comparison
            // ends with 2099 because the texts would have a 29 February in 2100 and real dates do
            // not.
            ASSERT_EQ(makeDateText(monday.year - 2000, monday.month, monday.day), MondayOfWeek(index + 1))
                << index;
        }
    }
}

TEST(CalendarDates, AddDaysMatchesDayByDayCounting)
{
    for (const char* start :
         {"991231", "000226", "040228", "050228", "040431", "050230", "371225", "990101"}) {
        // Count 0 must return the start text unchanged, even "040431", which is not a real day.
        // From count 1 on it behaves like the last day of its month.
        std::string expected = start;
        for (int count = 0; count <= 800; ++count) {
            ASSERT_EQ(AddDays(start, count), expected) << start << " + " << count;
            expected = stepOneDay(expected);
        }
    }
}

TEST(CalendarDates, AddDaysBackwardsLargeAndInvalid)
{
    EXPECT_EQ(AddDays("991231", 1), "000101");
    EXPECT_EQ(AddDays("000101", -1), "991231");
    EXPECT_EQ(AddDays("000301", -1), "000229");
    EXPECT_EQ(AddDays("040431", -1), "040429");    // day 31 of April counts as the 30th
    // A century of texts has 100 * 365 days plus 25 leap days, as year 00 is one of the leap
    // years. The cycle is therefore exactly 36525 days.
    EXPECT_EQ(AddDays("250106", 36525), "250106"); // one whole century
    // Going there and back holds for real days; "040431" would not come back as itself. The count
    // of 50000 is longer than a century, so the year wraps on the way out and again on the way
    // back.
    for (const char* date : {"000101", "240229", "991231"})
        for (int count : {1, 7, 365, 1461, 50000})
            EXPECT_EQ(AddDays(AddDays(date, count), -count), date) << date << " " << count;
    // Which date comes out is left open; the extreme counts must still end in a readable text.
    for (int count : {INT_MAX, INT_MIN})
        EXPECT_TRUE(IsValidDateText(AddDays("250106", count)));
    for (const char* bad : {"", "2501", "251301", "250100", "25010x"})
        EXPECT_EQ(AddDays(bad, 3), "") << bad;
}

// Months outside 1 to 12 give 31 instead of an error, so callers cannot use the result to detect a
// bad month.
TEST(CalendarDates, DaysInMonth)
{
    // clang-format off
    const struct { int month, yy, days; } cases[] = {
        {2, 0, 29}, {2, 1, 28}, {2, 24, 29}, {2, 99, 28}, {4, 5, 30}, {6, 5, 30}, {9, 5, 30}, {11, 5, 30},
        {1, 5, 31}, {12, 5, 31}, {0, 5, 31}, {13, 5, 31}};
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(DaysInMonth(c.month, c.yy), c.days) << c.month << "/" << c.yy;
}

// Days up to 31 are accepted in any month, so "040431" and "050231" pass, which is why the
// arithmetic has to cope with them. A leading blank or sign is refused, although a plain number
// conversion would accept it.
TEST(CalendarDates, ValidDateTexts)
{
    // clang-format off
    const std::pair<const char*, bool> cases[] = {
        {"040431", true}, {"050231", true}, {"991231", true}, {"000101", true},
        {"000132", false}, {"001301", false}, {"000001", false}, {"000100", false}, {"00010", false},
        {"0001011", false}, {"00a101", false}, {" 00101", false}, {"-00101", false}, {"", false}};
    // clang-format on
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IsValidDateText(text), valid) << '"' << text << '"';
}

TEST(CalendarDates, DateTextsFromFieldsAndToday)
{
    EXPECT_EQ(makeDateText(0, 1, 3), "000103");
    EXPECT_EQ(makeDateText(99, 12, 31), "991231");
    EXPECT_EQ(makeDateText(100, 1, 1), "");
    EXPECT_EQ(makeDateText(5, -1, 1), "");
    EXPECT_EQ(todayText(LocalDate{2025, 1, 6}), "250106");
    // Only the last two digits of the year survive, so 2100 reads as 00, just like 2000.
    EXPECT_EQ(todayText(LocalDate{2100, 3, 4}), "000304");
}

// Display and week parity are separate columns because they differ in the changeover weeks. For
// the Monday "241230" display already says odd, for 2025, while the week still counts as even.
// With the service year the same split falls on "240826", and December no longer has one.
struct ParityCase
{
    bool serviceYear;
    const char* monday;
    Parity display;
    Parity week;
};

TEST(CalendarParity, DisplayAndWeekParityAroundTheYearEnd)
{
    constexpr Parity E = Parity::Even, O = Parity::Odd;
    // clang-format off
    const ParityCase cases[] = {
        {false, "241223", E, E}, {false, "241230", O, E}, {false, "171225", O, O}, {false, "240826", E, E},
        {false, "250106", O, O}, {true,  "240819", E, E}, {true,  "240826", O, E}, {true,  "240902", O, O},
        {true,  "241230", O, O}, {true,  "250106", O, O}};
    // clang-format on
    for (const auto& c : cases) {
        Calendar cal;
        cal.settings.serviceYear = c.serviceYear;
        const int week = WeekOfDate(c.monday);
        // Guards the table itself: a date that is not a Monday would otherwise test the parity of
        // another week than the one named.
        ASSERT_EQ(MondayOfWeek(week), c.monday);
        EXPECT_EQ(cal.ParityForDisplay(c.monday), c.display) << c.monday << " service " << c.serviceYear;
        EXPECT_EQ(cal.ParityOfWeek(week - 1), c.week) << c.monday << " service " << c.serviceYear;
    }
    Calendar cal;
    EXPECT_EQ(cal.ParityOfWeek(-1), Parity::Even);
    EXPECT_EQ(cal.ParityForDisplay("garbage"), Parity::Even);
    cal.ParityOfWeek(INT_MAX); // must not overflow
}

TEST(CalendarParity, MeetingYearOfLateDecemberWeeks)
{
    // clang-format off
    const struct { const char* monday; std::uint8_t odd, even; int year; } cases[] = {
        {"211227", 0, 6, 2022},  // odd year, but after the 25th the even-year Sunday meeting applies
        {"211227", 6, 0, 2021},  // Monday meeting stays in the old year
        {"201228", 3, 0, 2020},  // Thursday 31 December
        {"201228", 4, 0, 2021},  // Friday 1 January
        {"211220", 6, 6, 2021},
        {"210104", 6, 6, 2021}};
    // clang-format on
    for (bool serviceYear : {false, true})
        for (const auto& c : cases) {
            Calendar cal;
            // Filled by position. The two offsets and the two flags at the end are neighbours of
            // the same type, so a changed field order would still compile and silently swap them.
            cal.settings = {25, c.odd, c.even, "HT", false, serviceYear};
            EXPECT_EQ(cal.MeetingYearOfWeek(WeekOfDate(c.monday) - 1), c.year)
                << c.monday << " " << int(c.odd) << "/" << int(c.even) << " service " << serviceYear;
        }
    EXPECT_EQ(Calendar{}.MeetingYearOfWeek(-1), 0);
}

// Code 0 uses the local offset for the week's parity; 1 to 7 are fixed days Monday to Sunday, and
// other codes leave the Monday alone. "241230" with code 0 takes the odd offset 5, and 30 + 5 - 31
// = 4 gives "250104".
TEST(CalendarShift, MovesTheMondayToTheMeetingDay)
{
    // clang-format off
    const struct { const char* monday; int code; std::uint8_t odd, even; const char* shown; } cases[] = {
        {"241223", 0, 0, 6, "241229"}, {"241230", 0, 5, 6, "250104"},  // late December: odd-year day
        {"241223", 0, 6, 0, "241223"}, {"241223", 0, 6, 200, "241229"}, // unreadable offset -> Sunday
        {"241223", 1, 5, 5, "241223"}, {"241223", 3, 5, 5, "241225"}, {"241223", 7, 5, 5, "241229"},
        {"241223", 8, 5, 5, "241223"}, {"241223", -1, 5, 5, "241223"}, {"241323", 1, 5, 5, ""}};
    // clang-format on
    for (const auto& c : cases) {
        Calendar cal;
        cal.settings.localOffsetOdd = c.odd;
        cal.settings.localOffsetEven = c.even;
        EXPECT_EQ(cal.ShiftToMeetingDay(c.monday, c.code), c.shown) << c.monday << " code " << c.code;
    }
}

TEST(CalendarFormat, HaitianExampleOf2025)
{
    Calendar cal;
    cal.settings.currentYY = 25;
    // Without kUnshifted the date would move to the meeting day and show 29 instead of 23.
    const unsigned options = kWithYear | kShortMonth | kUnshifted;
    EXPECT_EQ(cal.FormatDate("241223", options, 0), "Des 23, 2024");
    EXPECT_EQ(cal.FormatDate("241223", kWithYear | kUnshifted, 0), "Desanm 23, 2024");
    cal.settings.dayFirst = true;
    EXPECT_EQ(cal.FormatDate("241223", options, 0), "23 Des, 2024");
}

// The pattern holds the expected text with a placeholder for the month, which expand() fills in,
// so a row shows just the order, punctuation and zero padding of its language.
struct FormatCase
{
    const char* lang;
    bool dayFirst;
    const char* date;
    unsigned options;
    const char* pattern;
};

TEST(CalendarFormat, LanguageRules)
{
    // Most rows stay on the given date to keep language rules apart from the shift. The rows for
    // 29 and 30 mark where the century changes: with current year 25, 29 reads as 2029 and 30 as
    // 1930.
    constexpr unsigned Y = kWithYear | kUnshifted, N = kUnshifted;
    // clang-format off
    const FormatCase cases[] = {
        {"HT",       false, "240105", Y, "{L} 05, 2024"},  {"HT",       true,  "240105", N, "05 {L}"},
        {"HT",       false, "240105", N | kShortMonth, "{S} 05"},
        {"Deu",      true,  "240105", Y, "05. {L}. 2024"}, {"Deu",      false, "240105", Y, "{L} 05. 2024"},
        {"finnish",  true,  "240105", Y, "05.{L}.2024"},   {"finnish",  true,  "240105", N, "05. {L}"},
        {"finnish",  false, "240105", Y, "{L} 05. 2024"},
        {"hrvatski", true,  "240105", Y, "5. {L}. 2024"},  {"hrvatski", false, "240105", Y, "5.1.2024"},
        {"hrvatski", false, "241223", Y, "23.12.2024"},    {"hrvatski", false, "240105", N, "5.1"},
        {"spanish",  true,  "240105", Y, "05 {l}, 2024"},  {"spanish",  false, "240105", Y, "{L} 05, 2024"},
        {"rus",      true,  "240105", Y, "05 {l} 2024"},   {"rus",      false, "240105", Y, "{L} 05, 2024"},
        {"HT",       false, "290105", Y, "{L} 05, 2029"},  {"HT",       false, "300105", Y, "{L} 05, 1930"},
        {"HT",       false, "241223", kWithYear, "{L} 29, 2024"},  // shifted to the Sunday meeting
        {"HT",       false, "241230", kWithYear | kShortMonth, "{S} 05, 2025"}};
    // clang-format on
    for (const auto& c : cases) {
        Calendar cal;
        cal.settings.currentYY = 25;
        cal.settings.languageCode = c.lang;
        cal.settings.dayFirst = c.dayFirst;
        const std::string shown = cal.FormatDate(c.date, c.options, 0);
        // The month name has to come from the shifted date: "241230" moves to 5 January 2025, so
        // the row expects the name for January, not December. Code 1 stands for the unshifted
        // case, as it adds no days to a Monday.
        EXPECT_EQ(shown, expand(c.pattern,
                                split(cal.ShiftToMeetingDay(c.date, c.options & kUnshifted ? 1 : 0)).month))
            << c.lang << " dayFirst " << c.dayFirst << " " << c.date << " options " << c.options;
    }
}

// Length, digits, month and day are each broken in turn. "-41223" has the right length, so a check
// of the length alone would let it through.
TEST(CalendarFormat, UnreadableDatesGiveEmptyText)
{
    const Calendar cal;
    for (const char* bad : {"", "24122", "2412233", "241323", "241200", "2412a3", "-41223"})
        EXPECT_EQ(cal.FormatDate(bad, kWithYear, 0), "") << bad;
}

TEST(CalendarFormat, FormatWeekSharesOneText)
{
    Calendar cal;
    cal.settings.currentYY = 25;
    const unsigned options = kWithYear | kUnshifted;
    EXPECT_EQ(cal.FormatWeek(0, options, 0), "");
    EXPECT_EQ(cal.FormatWeek(-7, options, 0), "");
    const std::string& first = cal.FormatWeek(1, options, 0);
    // A real copy is needed, because FormatWeek returns a reference to one text held by the
    // calendar and the next call overwrites it. Callers that want two weeks at once must copy the
    // first.
    const std::string copy = first;
    const std::string& second = cal.FormatWeek(52, options, 0);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(copy, cal.FormatDate("000103", options, 0));
    EXPECT_EQ(first, cal.FormatDate("001225", options, 0)); // overwritten by the later call
    EXPECT_FALSE(cal.FormatWeek(INT_MAX, options, 0).empty());
}
