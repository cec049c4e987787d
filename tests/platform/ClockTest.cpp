/*
 * Checks that six-digit yymmdd texts become dates only when they are valid, and that OMBRY_TODAY
 * sets the system clock's date.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Clock, TodayTextSetsTheDateOnlyWhenValid)
{
    // Years count from 2000, so 99 means 2099.
    const struct
    {
        const char* text;
        bool valid;
        int year, month, day;
    } cases[] = {{"250106", true, 2025, 1, 6}, {"991231", true, 2099, 12, 31}, {"251301", false, 0, 0, 0},
                 {"250100", false, 0, 0, 0},   {"2501", false, 0, 0, 0},       {"25o106", false, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = parseTodayText(c.text);
        ASSERT_EQ(d.has_value(), c.valid);
        if (d) {
            EXPECT_EQ(d->year, c.year);
            EXPECT_EQ(d->month, c.month);
            EXPECT_EQ(d->day, c.day);
        }
    }
}

// The environment outlives the test, so whatever runs later in this process sees the value set
// last.
TEST(Clock, SystemClockHonoursOmbryToday)
{
    ::setenv("OMBRY_TODAY", "260305", 1);
    const LocalDate d = SystemClock().today();
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.day, 5);
    ::setenv("OMBRY_TODAY", "250106", 1);
}
