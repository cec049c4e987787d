#pragma once
// The six "Pwograme" commands: each builds a fresh schedule sheet on its start page and runs it.
#include "rules/ScheduleRules.h"

#include <functional>

class CObDoc;
class Prompt;
class QWidget;

// Runs the sheet for `command` (cmd::kSummary, kLocalTalks, kChairman, kHospitality, kReader or
// kOutgoing) and returns its result (QDialog::Accepted / Rejected); -1 for a command that is not a
// schedule command or whose page is not in the sheet (hospitality or readers not scheduled).
// `mainCommand` receives the main-window commands of the sheet's "Edite" menu.
int runScheduleCommand(CObDoc& doc, Prompt& prompt, int command, QWidget* parent,
                       std::function<void(int)> mainCommand);
