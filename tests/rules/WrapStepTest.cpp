#include "rules/WrapStep.h"

#include <gtest/gtest.h>

TEST(WrapStep, WrapsAtBothEndsForAnyStep)
{
    struct Case
    {
        int index, step, count, expected;
    };
    const Case cases[] = {
        {0, 1, 3, 1},  {2, 1, 3, 0},   {0, -1, 3, 2},  {1, -1, 3, 0}, // next / previous, both ends
        {0, 0, 3, 0},  {2, 7, 3, 0},   {0, -7, 3, 2},  {5, 0, 3, 2},  // long steps, an index past the end
        {-1, 1, 3, 0}, {-1, -1, 3, 1}, {0, 1, 1, 0},   {0, -1, 1, 0}, // no current entry; a single one
        {0, 1, 0, -1}, {3, -1, 0, -1}, {0, 1, -2, -1},                // no entries at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapStep(c.index, c.step, c.count), c.expected)
            << c.index << " + " << c.step << " among " << c.count;
}
