#pragma once
// The rules of the options dialog that need no widget: the bar style button and the typing of a
// two-digit margin. Qt-free.
#include <optional>
#include <string>

constexpr int kBarStyleCount = 5; // none, gray, black, white (rules only), colour
constexpr int kColourBar = 4;     // the style that uses the bar colour
constexpr int kMaxMarginValue = 99;

// "Enprime Tit e Dat ak Bar %1" with the name of `style`.
std::string barStyleCaption(int style);
// The style after `style`, from the last back to none.
int nextBarStyle(int style);

// Digits typed into a margin list. The first digit selects its own value; the second completes a
// two-digit number, or stands alone when that number would pass the highest value; the digit after
// those two starts a new number.
class TwoDigitEntry
{
  public:
    explicit TwoDigitEntry(int highest = kMaxMarginValue) : m_highest(highest) {}
    // The value to select after the character `c`; nothing for anything but a digit, or for a
    // value above the highest.
    std::optional<int> type(char c);
    // The next digit starts a new number.
    void restart() { m_digits = 0; }

  private:
    int m_highest;
    int m_first = 0;
    int m_digits = 0;
};
