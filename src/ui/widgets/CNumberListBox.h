#pragma once
// A one-row list of the numbers "00" .. highest whose value is the entry at its top. Digits typed
// choose a number (see TwoDigitEntry), Up and Down step through the numbers round the end, and
// leaving the list brings the chosen entry to the top, so the value shown is the value kept.
#include "rules/OptionsRules.h"

#include <QListWidget>

class CNumberListBox : public QListWidget
{
    Q_OBJECT
  public:
    explicit CNumberListBox(int highest = kMaxMarginValue, QWidget* parent = nullptr);

    // The entry at the top of the list.
    int value() const;
    // Scrolls `value` to the top; nothing is selected.
    void setValue(int value);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void updateGeometries() override;

  private:
    void choose(int row);

    int m_highest;
    int m_top = 0;          // the value: the entry at the top
    bool m_laidOut = false; // the scroll range is set up (not while it is being set)
    TwoDigitEntry m_entry;
};
