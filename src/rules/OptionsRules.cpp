/*
 * Turns a bar style number into its caption and successor, and single digit keys into a margin
 * value, remembering the first digit between calls.
 */
#include "rules/OptionsRules.h"

#include "store/StringIds.h"
#include "store/StringTable.h"

std::string barStyleCaption(int style)
{
    const int shown = style >= 0 && style < kBarStyleCount ? style : 0;
    return FormatString(str::kBarStyleButton, LoadString(str::kBarStyleNone + shown));
}

int nextBarStyle(int style)
{
    return style >= 0 && style < kBarStyleCount - 1 ? style + 1 : 0;
}

std::optional<int> TwoDigitEntry::type(char c)
{
    if (c < '0' || c > '9')
        return std::nullopt;
    const int digit = c - '0';
    // With highest 30, typing 4 then 2 gives 4, then 2, because 42 is too high.
    if (m_digits == 1) {
        m_digits = 2;
        const int number = m_first * 10 + digit;
        if (number <= m_highest)
            return number;
        return digit <= m_highest ? std::optional<int>(digit) : std::nullopt;
    }
    m_digits = 1;
    m_first = digit;
    if (digit > m_highest)
        return std::nullopt;
    return digit;
}
