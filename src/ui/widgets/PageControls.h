#pragma once
// The buttons and labels of the schedule sheet's pages: made with their control id as objectName,
// and shown or hidden with the text the page rules computed for them.
#include "rules/WeekPageRules.h"

#include <string>

class QLabel;
class QPushButton;
class QWidget;

namespace pagectl {
QPushButton* button(const char* id, const std::string& text, QWidget* parent);
QLabel* label(const char* id, QWidget* parent);
// A button's or label's text and visibility as the rules give them.
void applyShown(QWidget* control, const Shown& state);
} // namespace pagectl
