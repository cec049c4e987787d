// The bar style button's captions and cycle, and the digits typed into a margin list.
#include "rules/OptionsRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

TEST(OptionsRules, TheBarStyleButtonNamesItsStyleAndGoesRound)
{
    const char* const names[] = {"No", "Gri", "Nwa", "Blan", "Koul\xE8"};
    int style = 0;
    for (const char* name : names) {
        EXPECT_EQ(barStyleCaption(style), std::string("Enprime Tit e Dat ak Bar ") + name);
        style = nextBarStyle(style);
    }
    EXPECT_EQ(style, 0);
    EXPECT_EQ(barStyleCaption(9), "Enprime Tit e Dat ak Bar No"); // a stored value out of range
}

TEST(OptionsRules, TypedDigitsMakeTwoDigitMargins)
{
    struct Case
    {
        int highest;
        std::string typed;
        std::vector<std::optional<int>> chosen; // after each character
    };
    const std::optional<int> none;
    const Case cases[] = {
        {99, "75", {7, 75}},          {99, "99", {9, 99}},
        {99, "050", {0, 5, 0}},                                   // the third digit starts a new number
        {99, "1234", {1, 12, 3, 34}}, {99, "7x5", {7, none, 75}}, // other characters are ignored
        {40, "45", {4, 5}}, // 45 passes the highest: the second digit alone
        {40, "75", {7, 5}},           {5, "67", {none, none}},
    };
    for (const Case& c : cases) {
        TwoDigitEntry entry(c.highest);
        std::vector<std::optional<int>> chosen;
        for (char ch : c.typed)
            chosen.push_back(entry.type(ch));
        EXPECT_EQ(chosen, c.chosen) << c.typed << " up to " << c.highest;
    }
    TwoDigitEntry entry;
    entry.type('4');
    entry.restart();
    EXPECT_EQ(entry.type('2'), 2) << "after a restart a digit starts a new number";
}
